// The commands that zoom and pan the drawing of a one-cell page: enabled while the page's only
// cell shows a vector drawing, carried out by that cell.
#pragma once

#include "app/commandtarget.h"

class CViewerApp;
class CDrawView;

class CNavigationTarget final : public CCommandTarget {
public:
    explicit CNavigationTarget(const CViewerApp& app) : m_app(app) {}

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, tagCOMMANDSTATE& state) override;

    // ZoomUp, ZoomDown, Up, Down, Left, Right and ViewAll.
    static bool IsNavigationCommand(int id);

private:
    CDrawView* GetNavigableCell() const;

    const CViewerApp& m_app;
};
