// Numeric commands routed through a chain of targets: the active view, its frame, the main frame,
// the application. Each target handles what it knows and says so; a command that no target
// decides is disabled, so a command whose work is not built yet can never be chosen.
#pragma once

#include <span>

struct tagCOMMANDSTATE {
    bool bEnabled = false;
    bool bChecked = false;
};

class CCommandTarget {
public:
    virtual ~CCommandTarget() = default;

    // True when this target carried the command out.
    virtual bool OnCommand(int id) = 0;
    // True when this target decides the command's state, which it then sets.
    virtual bool OnUpdateCommand(int id, tagCOMMANDSTATE& state) = 0;
};

// The first target (null ones skipped) that decides the state; disabled when none does.
tagCOMMANDSTATE RouteUpdateCommand(std::span<CCommandTarget* const> targets, int id);
// Runs the command on the first target that handles it, only when the route enables it. True
// when a target carried it out.
bool RouteCommand(std::span<CCommandTarget* const> targets, int id);
