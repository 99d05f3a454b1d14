// The toolbar resource: the button order, the image-only buttons, the menu and combo buttons and
// the single right-click command.
#include "resources/toolbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "resources/commandids.h"

namespace {

constexpr int kExpected[] = {
    32820, 32837, 32796, 0, 32808, 0, 32807, 57612, 57607, 0, 32799, 32786, 0, 32788, 32864, 32784,
    32785, 0, 32775, 32776, 32777, 32778, 32779, 32780, 0, 32782, 32783, 0, 32804,
    32771, 32773, 32774, 32772, 32817, 57667, 32857, 32818, 32814, 32811, 32854, 32859, 32858, 32861,
    32860, 32863, 32862, 32810,
};
constexpr size_t kFirstImageOnly = 29;  // 32771, up to the last button but one

TEST(ToolbarTest, ButtonsInResourceOrder)
{
    const auto buttons = GetToolbarButtons();
    EXPECT_EQ(std::vector<int>(buttons.begin(), buttons.end()),
              std::vector<int>(std::begin(kExpected), std::end(kExpected)));
}

TEST(ToolbarTest, ImageOnlyButtonsAreTheTailButTheLast)
{
    const auto buttons = GetToolbarButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(buttons[i]);
        const bool imageOnly = i >= kFirstImageOnly && i + 1 < buttons.size();
        EXPECT_EQ(IsImageOnlyButton(buttons[i]), imageOnly);
    }
    EXPECT_FALSE(IsImageOnlyButton(kCmdOptions));
    EXPECT_FALSE(IsImageOnlyButton(0));
    EXPECT_FALSE(IsImageOnlyButton(kCmdAbout));  // not on the bar at all
}

TEST(ToolbarTest, MenuAndComboButtons)
{
    for (const int id : GetToolbarButtons()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(IsMenuButton(id), id == 32820 || id == 32837 || id == 32864);
        EXPECT_EQ(IsComboButton(id), id == 32799 || id == 32786);
    }
}

TEST(ToolbarTest, OnlyTheKindBoxHasARightClickCommand)
{
    const auto buttons = GetToolbarButtons();
    // Index 10 counts the separators: it is the kind box.
    ASSERT_GT(buttons.size(), 10u);
    EXPECT_EQ(buttons[10], kCmdKindBox);
    for (int i = -1; i <= static_cast<int>(buttons.size()); ++i)
        EXPECT_EQ(GetRightClickCommand(i), i == 10 ? kCmdKindDialog : 0) << i;
}

}  // namespace
