// What the desktop's opener is given: a path always as a file URL, so that a name beginning with
// "-" or holding a colon or a space cannot be read as an option, a scheme or two arguments.
#include "platform/desktopopen.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopOpen, PathsBecomeFileUrlsAndAddressesStayAsGiven)
{
    const struct {
        const char* target;
        const char* argument;
    } kRows[] = {
        {"/home/u/図面/a b.jww", "file:///home/u/%E5%9B%B3%E9%9D%A2/a%20b.jww"},
        {"/tmp/-rf", "file:///tmp/-rf"},
        {"/tmp/c:d#e", "file:///tmp/c:d%23e"},
        {"https://example.jp/a?b=1", "https://example.jp/a?b=1"},
        {"file:///usr/share/zumira6/manual/window.html#cells", "file:///usr/share/zumira6/manual/window.html#cells"},
    };
    for (const auto& row : kRows)
        EXPECT_EQ(DesktopOpenArgument(row.target), row.argument) << row.target;
    EXPECT_FALSE(OpenWithDesktop(""));
}

}  // namespace
