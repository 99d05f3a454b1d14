// The column lists of the CSV options dialog: what opens, each button's move and the selection
// it leaves.
#include "info/csvchoice.h"

#include <gtest/gtest.h>

namespace {

using V = std::vector<int>;

}  // namespace

TEST(CsvChoice, OpensFromTheStoredColumns)
{
    const struct {
        V stored;
        V chosen;
    } cases[] = {
        {{}, {}},
        {{3, 1, 0, 5}, {3, 1}},          // the first 0 ends the list
        {{14, 99, -1, 14, 2}, {14, 2}},  // unknown numbers and repeats dropped
    };
    for (const auto& c : cases) {
        const CCsvChoice choice(c.stored);
        EXPECT_EQ(choice.GetChosen(), c.chosen);
        EXPECT_EQ(choice.GetAvailable().size() + choice.GetChosen().size(), 14u);
        EXPECT_TRUE(std::is_sorted(choice.GetAvailable().begin(), choice.GetAvailable().end()));
        EXPECT_EQ(choice.GetChosenSelection(), c.chosen.empty() ? -1 : 0);
        EXPECT_EQ(choice.GetAvailableSelection(), 0);
    }
}

TEST(CsvChoice, MovesAndTheSelectionTheyLeave)
{
    CCsvChoice choice({5, 2});
    // Available 1 3 4 6 ... 14; the last one moved leaves the previous one selected.
    choice.SelectAvailable(11);
    ASSERT_EQ(choice.GetAvailable()[11], 14);
    choice.MoveSelected();
    EXPECT_EQ(choice.GetChosen(), (V{5, 2, 14}));
    EXPECT_EQ(choice.GetAvailableSelection(), 10);
    // A middle one leaves its next neighbour selected.
    choice.SelectAvailable(1);
    choice.MoveSelected();
    EXPECT_EQ(choice.GetChosen(), (V{5, 2, 14, 3}));
    EXPECT_EQ(choice.GetAvailable()[static_cast<size_t>(choice.GetAvailableSelection())], 4);
    // "<" puts a column back at its place by number.
    choice.SelectChosen(0);
    choice.ReturnSelected();
    EXPECT_EQ(choice.GetChosen(), (V{2, 14, 3}));
    EXPECT_EQ(choice.GetAvailable(), (V{1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(choice.GetChosenSelection(), 0);
    choice.MoveAll();
    EXPECT_EQ(choice.GetChosen(), (V{2, 14, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(choice.GetAvailableSelection(), -1);
    // Nothing left to move: the buttons do nothing.
    choice.MoveSelected();
    choice.MoveAll();
    EXPECT_EQ(choice.GetChosen().size(), 14u);
    const std::array<int, 15> stored = choice.GetStoredColumns();
    EXPECT_EQ(stored[0], 2);
    EXPECT_EQ(stored[13], 13);
    EXPECT_EQ(stored[14], 0);
    choice.ReturnAll();
    EXPECT_TRUE(choice.GetChosen().empty());
    EXPECT_EQ(choice.GetChosenSelection(), -1);
    EXPECT_EQ(choice.GetAvailable().size(), 14u);
    choice.ReturnSelected();
    EXPECT_EQ(choice.GetStoredColumns(), (std::array<int, 15>{}));
}

TEST(CsvChoice, EmptyingAListByOneMove)
{
    CCsvChoice choice({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    choice.MoveSelected();
    EXPECT_EQ(choice.GetAvailableSelection(), -1);
    EXPECT_TRUE(choice.GetAvailable().empty());
    CCsvChoice one({7});
    one.ReturnSelected();
    EXPECT_EQ(one.GetChosenSelection(), -1);
    EXPECT_EQ(one.GetAvailable().size(), 14u);
}
