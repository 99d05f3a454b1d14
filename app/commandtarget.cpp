// The command chain: state first, then the first target that takes the command.
#include "app/commandtarget.h"

tagCOMMANDSTATE RouteUpdateCommand(std::span<CCommandTarget* const> targets, int id)
{
    for (CCommandTarget* target : targets) {
        tagCOMMANDSTATE state;
        if (target && target->OnUpdateCommand(id, state))
            return state;
    }
    return {};
}

bool RouteCommand(std::span<CCommandTarget* const> targets, int id)
{
    // A key or a posted command must not run what its menu item would show disabled.
    if (!RouteUpdateCommand(targets, id).bEnabled)
        return false;
    for (CCommandTarget* target : targets)
        if (target && target->OnCommand(id))
            return true;
    return false;
}
