// The navigation commands, decided by the one cell of the page.
#include "app/ui/navigationtarget.h"

#include "app/ui/viewerapp.h"
#include "resources/commandids.h"

// Both handlers ask this first, so a new navigation command must be added here to be handled at
// all.
bool CNavigationTarget::IsNavigationCommand(int id)
{
    switch (id) {
    case kCmdZoomUp:
    case kCmdZoomDown:
    case kCmdUp:
    case kCmdDown:
    case kCmdLeft:
    case kCmdRight:
    case kCmdViewAll:
        return true;
    default:
        return false;
    }
}

// Null when the page has several cells, is loading, or its cell is missing or not navigable.
// Enabling and running both rely on it and so agree.
CDrawView* CNavigationTarget::GetNavigableCell() const
{
    if (m_app.GetValues().cellsPerPage != 1 || m_app.IsLoading())
        return nullptr;
    CDrawView* cell = m_app.GetCell(0);
    return cell && cell->IsNavigable() ? cell : nullptr;
}

bool CNavigationTarget::OnCommand(int id)
{
    if (!IsNavigationCommand(id))
        return false;
    CDrawView* cell = GetNavigableCell();
    return cell && cell->Navigate(id);
}

bool CNavigationTarget::OnUpdateCommand(int id, tagCOMMANDSTATE& state)
{
    if (!IsNavigationCommand(id))
        return false;
    state.bEnabled = GetNavigableCell() != nullptr;
    return true;
}
