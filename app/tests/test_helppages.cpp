// Where the manual is found and how a topic becomes the address of its page.
#include "app/helppages.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace {

TEST(HelpPages, TopicsPagesAndTheManualFolder)
{
    EXPECT_STREQ(GetHelpPage("filelist"), "filelist.html");
    EXPECT_STREQ(GetHelpPage("cells"), "window.html#cells");
    EXPECT_STREQ(GetHelpPage("no such topic"), "index.html");
    EXPECT_STREQ(GetHelpPage(""), "index.html");

    EXPECT_EQ(GetManualPageUrl("/usr/share/zumira6/manual", "window.html#cells"),
              "file:///usr/share/zumira6/manual/window.html#cells");
    EXPECT_EQ(GetManualPageUrl("/opt/図面 ツール/manual", "index.html"),
              "file:///opt/%E5%9B%B3%E9%9D%A2%20%E3%83%84%E3%83%BC%E3%83%AB/manual/index.html");

    // The installed manual wins over the source tree's; a folder without index.html is no manual.
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "share/zumira6/manual");
    const std::vector<std::string> candidates = GetManualFolderCandidates((root / "bin").string());
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front(), (root / "share/zumira6/manual").string());
    EXPECT_EQ(FindManualFolder({candidates.front()}), "");
    std::ofstream(root / "share/zumira6/manual/index.html") << "<html></html>";
    EXPECT_EQ(FindManualFolder(candidates), candidates.front());
    EXPECT_EQ(FindManualFolder({}), "");
}

}  // namespace
