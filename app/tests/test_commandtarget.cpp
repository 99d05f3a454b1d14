// The command chain: the first target that decides wins, an undecided command is disabled and
// never runs, a disabled command never reaches a handler.
#include "app/commandtarget.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

class CFakeTarget : public CCommandTarget {
public:
    std::map<int, bool> enabled;  // decided commands and their state
    std::vector<int> ran;

    bool OnCommand(int id) override
    {
        if (!enabled.contains(id))
            return false;
        ran.push_back(id);
        return true;
    }
    bool OnUpdateCommand(int id, tagCOMMANDSTATE& state) override
    {
        const auto it = enabled.find(id);
        if (it == enabled.end())
            return false;
        state.bEnabled = it->second;
        return true;
    }
};

TEST(CommandTarget, FirstDecidingTargetWinsAndUndecidedIsDisabled)
{
    CFakeTarget view;
    CFakeTarget app;
    view.enabled = {{1, false}};
    app.enabled = {{1, true}, {2, true}};
    CCommandTarget* const chain[] = {&view, nullptr, &app};

    EXPECT_FALSE(RouteUpdateCommand(chain, 1).bEnabled);  // the view decides first
    EXPECT_TRUE(RouteUpdateCommand(chain, 2).bEnabled);
    EXPECT_FALSE(RouteUpdateCommand(chain, 3).bEnabled);  // nobody knows it

    EXPECT_FALSE(RouteCommand(chain, 1));
    EXPECT_TRUE(RouteCommand(chain, 2));
    EXPECT_FALSE(RouteCommand(chain, 3));
    EXPECT_TRUE(view.ran.empty());
    EXPECT_EQ(app.ran, std::vector<int>{2});
}

}  // namespace
