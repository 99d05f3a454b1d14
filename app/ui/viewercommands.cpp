// The application's commands: divisions, pages, sort, refresh, no display, selection; and the
// clicks, keys, wheel and boxes that lead to them.
#include "app/ui/viewerapp.h"

#include <QDrag>
#include <QEvent>
#include <QWheelEvent>

#include "app/ui/mainframe.h"
#include "browse/statustexts.h"
#include "browse/ui/counterdlg.h"
#include "browse/ui/filemimedata.h"
#include "platform/userfolders.h"
#include "browse/ui/folderframe.h"
#include "resources/commandids.h"

namespace {

// Opened from a cell's caption. A click in the rest of the cell opens the file menu below instead.
constexpr int kDivisionMenu = 161;
constexpr int kCellFileMenu = 134;
// One notch of a common mouse wheel, 15 degrees, in the eighths of a degree that Qt reports: 15 *
// 8 = 120.
constexpr int kWheelStep = 120;

// A range test, so the division ids have to stay consecutive from kCmdDivide1 to kCmdDivideCustom;
// an unrelated id put between them would be handled as a division.
bool IsDivisionCommand(int id)
{
    return id >= kCmdDivide1 && id <= kCmdDivideCustom;
}

// The sort ids are a range too, and their order matters: the distance from kCmdSortNameDesc is the
// value kept in m_values.sort.
bool IsSortCommand(int id)
{
    return id >= kCmdSortNameDesc && id <= kCmdSortDateAsc;
}

}  // namespace

// The commands that read the list again or turn the page. OnCommand holds these back while
// m_bLoading is set; the others, such as selecting all or restyling the list, run during a load as
// well.
bool CViewerApp::IsPageCommand(int id) const
{
    return IsDivisionCommand(id) || IsSortCommand(id) || id == kCmdPrevPage || id == kCmdNextPage
           || id == kCmdWindowUpdate || id == kCmdNoDisplay || id == kCmdListList || id == kCmdListDetails;
}

// Returns true when the id belongs to the application, even if there was nothing to do, and false
// to leave the id to the caller.
bool CViewerApp::OnCommand(int id)
{
    // A page command that arrives while a page loads is ignored, but taken.
    if (IsPageCommand(id) && m_bLoading)
        return true;
    // One cell has its own handler because it goes straight to the current file, while the other
    // divisions first work out the start of the page that holds it.
    if (IsDivisionCommand(id)) {
        if (id == kCmdDivide1)
            OnOneCell();
        else
            OnDivision(id);
        return true;
    }
    if (IsSortCommand(id)) {
        // The first sort id gives 0, the next one 1 and so on; OnUpdateCommand uses the same
        // subtraction for the check mark.
        OnSort(id - kCmdSortNameDesc);
        return true;
    }
    switch (id) {
    case kCmdPrevPage:
        OnPreviousPage();
        return true;
    case kCmdNextPage:
        OnNextPage();
        return true;
    case kCmdWindowUpdate:
        OnRefresh();
        return true;
    case kCmdNoDisplay:
        OnNoDisplay();
        return true;
    case kCmdSelectAll:
        // The file list widget keeps its own row selection, so it has to do the selecting itself.
        // With cells the selection object does it and the cells are marked afterwards.
        if (m_values.cellsPerPage == 0 && m_pFileList)
            m_pFileList->SelectAll();
        else
            SelectAll();
        return true;
    case kCmdListList:
    case kCmdListDetails:
        // The two ids are consecutive, so the difference is 0 for the list and 1 for details, the
        // styles SetListMode takes.
        SetListMode(id - kCmdListList);
        return true;
    case kCmdUpdateList:
        if (m_pFileList)
            m_pFileList->Fill(GetListSettings());
        return true;
    // SetListMode ends in this command when just the style changes. It stores the new style first,
    // since the value applied here is the stored one.
    case kCmdListStyle:
        if (m_pFileList)
            m_pFileList->SetListStyle(m_values.listStyle);
        return true;
    case kCmdListColours:
        if (m_pFileList)
            m_pFileList->SetRowColours(m_looks, IsOfficeLook(m_nLook));
        return true;
    case kCmdFolderColours:
        if (m_pFolderFrame)
            m_pFolderFrame->SetCaptionColours(m_looks, UsesGradientCaption(m_nLook));
        if (m_pFolderView)
            m_pFolderView->SetTreeColours(m_looks);
        return true;
    case kCmdExpandFolder:
        if (m_pFolderView)
            m_pFolderView->ExpandFolder(m_values.folder, true);
        return true;
    case kCmdUpdateDrive:
        if (m_pFolderView)
            m_pFolderView->UpdateDrive();
        return true;
    case kCmdMyDocuments:
        GoToFolder(GetUserFolder(EUserFolder::Documents));
        return true;
    case kCmdDesktop:
        GoToFolder(GetUserFolder(EUserFolder::Desktop));
        return true;
    case kCmdUserFolder:
        GoToFolder(GetUserFolder(EUserFolder::Home));
        return true;
    default:
        return false;
    }
}

// An empty name, as for a user folder that is not known, leaves the current folder alone.
void CViewerApp::GoToFolder(const std::string& folder)
{
    if (folder.empty())
        return;
    // This comes first because it puts the closing slash on m_values.folder, and the tree is then
    // expanded with that form of the path.
    SetCurrentFolder(folder);
    if (m_pFolderView)
        m_pFolderView->ExpandFolder(m_values.folder);
}

void CViewerApp::OnFolderSelected(const std::string& path)
{
    std::string folder = path;
    // The stored folder ends in a slash, so one is added before the comparison: "/home/a" then
    // equals the stored "/home/a/" and the list is not read again for nothing.
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    if (folder.empty() || folder == m_values.folder)
        return;
    SetCurrentFolder(folder);
}

// Tab in the tree: from the cells to the file list, from the file list back to the cells.
void CViewerApp::OnFolderTab()
{
    if (m_values.view == 0)
        return;
    // A count above 0 means cells, 0 the file list. The -1 asks SetListMode for the style used
    // last.
    if (m_values.cellsPerPage > 0)
        SetListMode(-1);
    else
        m_pMainFrame->ExecuteCommand(m_values.lastDivide);
}

// Fills in the state of one command for menus and tool bar. The cell count c tells the modes
// apart: above 0 for cells, 0 for the file list, -1 after OnNoDisplay. Commands without a check
// mark leave bChecked as the caller set it, and false means that the id is not handled here.
bool CViewerApp::OnUpdateCommand(int id, tagCOMMANDSTATE& state)
{
    const int c = m_values.cellsPerPage;
    if (IsDivisionCommand(id)) {
        state.bEnabled = true;
        state.bChecked = m_values.view != 0 && c > 0 && m_values.divideMode == id;
        return true;
    }
    if (IsSortCommand(id)) {
        state.bEnabled = c > 0;
        state.bChecked = m_values.sort == id - kCmdSortNameDesc;
        return true;
    }
    switch (id) {
    case kCmdPrevPage:
        // Pages exist just for cells; the file list shows the whole folder and scrolls by itself.
        state.bEnabled = c > 0 && m_page.HasPreviousPage();
        return true;
    case kCmdNextPage:
        state.bEnabled = c > 0 && m_page.HasNextPage();
        return true;
    case kCmdWindowUpdate:
    case kCmdKindBox:
    case kCmdFolderColours:
    case kCmdExpandFolder:
    case kCmdUpdateDrive:
        state.bEnabled = true;
        return true;
    case kCmdMyDocuments:
        // An unknown folder disables its command, which matches GoToFolder ignoring an empty path.
        state.bEnabled = !GetUserFolder(EUserFolder::Documents).empty();
        return true;
    case kCmdDesktop:
        state.bEnabled = !GetUserFolder(EUserFolder::Desktop).empty();
        return true;
    case kCmdUserFolder:
        state.bEnabled = !GetUserFolder(EUserFolder::Home).empty();
        return true;
    case kCmdNoDisplay:
        state.bEnabled = true;
        state.bChecked = m_values.view == 0;
        return true;
    case kCmdSortMenu:
        state.bEnabled = c > 0;
        return true;
    case kCmdSelectAll:
        state.bEnabled = c >= 0 && m_values.view != 0 && m_list.GetCount() > 0;
        return true;
    case kCmdListList:
    case kCmdListDetails:
        state.bEnabled = true;
        // The style is remembered while cells are shown, so the style alone is not enough for a
        // check mark: the list must be on view too.
        state.bChecked = m_values.view != 0 && c == 0 && m_values.listStyle == id - kCmdListList;
        return true;
    case kCmdUpdateList:
    case kCmdListStyle:
    case kCmdListColours:
        state.bEnabled = true;
        return true;
    case kCmdSetFrame:
        state.bEnabled = m_list.GetCount() > 0;
        return true;
    default:
        return false;
    }
}

// Changes the number of cells and keeps the page that holds the current file. After "no display"
// the list is empty and there is no page to keep, so a new list is built from the first page.
void CViewerApp::OnDivision(int mode)
{
    // Has to run before the page start is worked out below, which needs the new cell count.
    SetDivision(m_values, mode);
    m_values.drawingOrDetails = 1;
    // The prefetched page was made for the old cell count and size.
    m_loader.DropPrefetch();
    if (m_values.view != 0) {
        const int first = CPageState::FirstIndexForDivision(m_selection.GetCurrentIndex(), m_values.cellsPerPage);
        ShowFromIndex(first);
        return;
    }
    m_values.view = 1;
    BuildDrawingList(true);
}

void CViewerApp::OnOneCell()
{
    m_loader.DropPrefetch();
    const bool wasOff = m_values.view == 0;
    SetDivision(m_values, kCmdDivide1);
    m_values.drawingOrDetails = 1;
    if (wasOff)
        m_values.view = 1;
    // The index may not fit the list that is about to be read; ShowFromIndex brings it into range
    // once the new count is known.
    ShowFromIndex(m_selection.GetCurrentIndex());
}

// The list is read again; the current file, when it is still there, decides the page.
void CViewerApp::ShowFromIndex(int index)
{
    // This runs on the window's thread after the new list is in place. The index was taken from
    // the old list, so the file's path is looked up first and the index serves as the fallback
    // when the file is gone.
    RebuildList([this, index] {
        const int n = m_list.GetCount();
        int i = index;
        int found = -1;
        if (n > 0 && n >= i && !m_strCurrentFile.empty())
            found = m_list.FindPath(m_strCurrentFile);
        if (found >= 0)
            i = found;
        // Rounds down to the start of a page: with 4 cells and the file at index 10, 10 % 4 is 2
        // and the page starts at 8. With one cell each index is a page start, and the test also
        // keeps 0 out of the division.
        const int c = m_values.cellsPerPage;
        if (c > 1)
            i -= i % c;
        m_page.SetCellsPerPage(c);
        m_page.SetFileCount(n);
        // For an empty list n - 1 is -1, so the upper bound is raised to 0 and the first index
        // becomes 0.
        m_page.SetFirstIndex(std::clamp(i, 0, std::max(0, n - 1)));
        LoadPage();
        if (found < 0) {
            m_strCurrentFile.clear();
            return;
        }
        // Follows LoadPage because the selection is drawn on the cells, which LoadPage puts in
        // place before their drawings arrive. If the page has to wait, PlaceCell takes the mark
        // from the list later.
        SelectOnly(found);
    });
}

void CViewerApp::OnSort(int sort)
{
    if (sort == m_values.sort)
        return;
    m_values.sort = sort;
    // Forgetting the current file makes the new order start without a file to return to. With the
    // file list on view the new value is merely stored here.
    m_strCurrentFile.clear();
    if (m_values.cellsPerPage != 0)
        BuildDrawingList(true);
}

void CViewerApp::OnNoDisplay()
{
    m_values.view = 0;
    // Distinct from 0, which stands for the file list.
    m_values.cellsPerPage = -1;
    m_values.divideMode = 0;
    m_values.drawingOrDetails = 0;
    m_strCurrentFile.clear();
    ++*m_pListGeneration;  // a listing on its way is no longer wanted
    m_loader.DropPrefetch();
    m_list.Clear();
    m_selection.Reset();
    m_page.Clear();
    m_pMainFrame->GetToolBar()->ClearFiles();
    // LoadPage returns at once while this flag is set, so it must be cleared first; the call then
    // removes the cells and finishes the empty page.
    m_bLoading = false;
    LoadPage();
}

// Repeats the command of the mode on view, which reads the folder again and keeps the page of the
// current file where there are cells. With a count of -1 nothing but the tree is refreshed.
void CViewerApp::OnRefresh()
{
    if (m_pFolderView)
        m_pFolderView->RefreshCurrentFolder();
    const int c = m_values.cellsPerPage;
    if (c >= 2)
        OnDivision(m_values.divideMode);
    else if (c == 1)
        OnOneCell();
    else if (c == 0)
        SetListMode(m_values.listStyle);
}

// The file list in style 0 (list) or 1 (details), or -1: the style it had last.
void CViewerApp::SetListMode(int style)
{
    int requested = style;
    // Coming from cells or from no display, the style is stored right away, so the comparison
    // further down finds it equal and the list is built anew.
    if (m_values.cellsPerPage != 0) {
        SetDivision(m_values, 0);
        if (requested < 0) {
            // A stored style outside 0 and 1 comes back as details.
            if (m_values.listStyle < 0 || (m_values.listStyle > 1 && m_kinds.GetSelection() != 0))
                m_values.listStyle = 1;
            requested = m_values.listStyle;
        } else {
            m_values.listStyle = requested;
        }
    }
    // Reached with -1 when the list is already on view: the present style is kept and the folder
    // read again.
    if (requested < 0)
        requested = m_values.listStyle;
    m_values.drawingOrDetails = m_values.listStyle == 1 ? 1 : 0;
    m_loader.DropPrefetch();
    if (m_values.view == 0) {
        m_values.view = 1;
        BuildDrawingList(true);
        return;
    }
    // The same style again means a refresh. A different one, say 1 while 0 is on view, needs no
    // new listing: it is stored and applied through kCmdListStyle.
    if (requested == m_values.listStyle) {
        BuildDrawingList(true);
        return;
    }
    m_values.listStyle = requested;
    m_values.drawingOrDetails = requested == 1 ? 1 : 0;
    m_pMainFrame->ExecuteCommand(kCmdListStyle);
}

// The page object reports whether it moved, so on the first page nothing is loaded again.
void CViewerApp::OnPreviousPage()
{
    if (m_values.cellsPerPage > 0 && m_page.PreviousPage())
        LoadPage();
}

void CViewerApp::OnNextPage()
{
    if (m_values.cellsPerPage > 0 && m_page.NextPage())
        LoadPage();
}

// Any scroll position is turned into the start of a page. If that is the page already on view, the
// bar is set back to the page start, or its thumb would rest between two pages.
void CViewerApp::OnPageScrolled(int position)
{
    if (m_bLoading)
        return;
    const int start = m_page.PageStartFromScrollPosition(position);
    if (start != m_page.GetFirstIndex()) {
        m_page.SetFirstIndex(start);
        LoadPage();
    } else {
        m_pMainFrame->ShowPageScrollBar(m_page.GetScrollRange().max, m_page.GetScrollRange().page, start);
    }
}

// Brings a file into view by its index; an index out of range is ignored. If its page is already
// shown, the cell just gets the focus.
void CViewerApp::ShowPageOf(int index)
{
    if (index < 0 || index >= m_list.GetCount() || m_values.cellsPerPage <= 0)
        return;
    if (m_page.ShowPageOf(index)) {
        // Set before the load because FinishPage gives the focus to the folder tree when there is
        // no current file.
        m_strCurrentFile = m_list.GetPath(index);
        LoadPage();
        return;
    }
    // The file is on the page shown, so the difference is its slot: index 14 on a page starting at
    // 12 is slot 2.
    if (CDrawView* cell = m_cells[static_cast<size_t>(index - m_page.GetFirstIndex())])
        cell->setFocus();
}

void CViewerApp::OnKindChosen(int row)
{
    // The multiple-kinds row is chosen through the kind dialog, which selects it on OK; until
    // then, and after Cancel, the box shows the kind in force.
    if (row == m_kinds.GetKindCount() + 1) {
        m_pMainFrame->GetToolBar()->SelectKindEntry(m_kinds.GetSelection());
        // Queued, so the dialog opens after the box has finished handling the choice that led
        // here.
        QMetaObject::invokeMethod(
            m_pMainFrame.get(), [frame = m_pMainFrame.get()] { frame->ExecuteCommand(kCmdKindDialog); },
            Qt::QueuedConnection);
        return;
    }
    if (m_kinds.SelectKind(row))
        BuildDrawingList(true);
}

void CViewerApp::OnFileChosen(int index)
{
    ShowPageOf(index);
}

void CViewerApp::OnCellClicked(int index, Qt::KeyboardModifiers modifiers)
{
    // Ctrl is tested first and so wins when Shift is held as well.
    if (modifiers & Qt::ControlModifier)
        ToggleSelect(index);
    else if (modifiers & Qt::ShiftModifier)
        SelectRange(index);
    else
        SelectOnly(index);
}

// Switches between one cell and the last division with several cells, keeping the file in question
// as the current one.
void CViewerApp::OnOneCellToggle(int index)
{
    if (m_bLoading)
        return;
    if (m_values.cellsPerPage == 1) {
        const int mode = m_values.lastMultiMode;
        // The remembered mode is tried on a copy. If it does not give at least two cells, the real
        // settings stay untouched.
        tagVIEWERSETTINGS probe = m_values;
        SetDivision(probe, mode);
        if (probe.cellsPerPage >= 2)
            OnDivision(mode);
        return;
    }
    m_selection.SetCurrentIndex(index);
    // The path must be stored before the switch: the folder is read again and the file found by
    // its path, not by its index.
    m_strCurrentFile = m_list.GetPath(index);
    OnOneCell();
}

void CViewerApp::OnCellContextMenu(int index, const QPoint& globalPos, bool inCaption)
{
    if (inCaption) {
        m_pMainFrame->ShowPopupMenu(kDivisionMenu, globalPos);
        return;
    }
    // A click on a file that is already selected keeps the whole selection, so the menu can act on
    // several files.
    if (!m_list.IsSelected(index))
        SelectOnly(index);
    m_pMainFrame->ShowPopupMenu(kCellFileMenu, globalPos);
}

// The selected files go to another program; when it moved them, the window reads the folder again.
void CViewerApp::OnCellDrag(int index)
{
    const std::vector<std::string> paths = m_selection.GetSelectedPathList(index);
    CDrawView* cell = GetCell(index - m_page.GetFirstIndex());
    if (paths.empty() || !cell)
        return;
    auto* drag = new QDrag(cell);
    // The drag object takes ownership of the data, hence the release.
    drag->setMimeData(MakeFileMimeData(paths).release());
    // Returns when the drag is over, with what the target did; copying is the default.
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    if (action == Qt::MoveAction)
        m_pMainFrame->ExecuteCommand(kCmdWindowUpdate);
}

void CViewerApp::SelectOnly(int index)
{
    const tagSELECTIONCHANGE change = m_selection.SelectOnly(index, m_values.cellsPerPage);
    ApplySelectionChange(change.changed);
    // The focus moves only if the file was not selected before, and a file on another page has no
    // cell to take it.
    if (change.newlySelected)
        if (CDrawView* cell = GetCell(index - m_page.GetFirstIndex()))
            cell->setFocus();
}

void CViewerApp::ToggleSelect(int index)
{
    ApplySelectionChange(m_selection.ToggleSelect(index).changed);
}

void CViewerApp::SelectRange(int index)
{
    ApplySelectionChange(m_selection.SelectRange(index).changed);
}

void CViewerApp::SelectAll()
{
    ApplySelectionChange(m_selection.SelectAll().changed);
}

std::string CViewerApp::SelectedPaths(int index) const
{
    return m_selection.SelectedPaths(index);
}

// The common end of the selection methods above. The list already holds the new state; this passes
// it to the cells, the status bar and the commands.
void CViewerApp::ApplySelectionChange(const std::vector<int>& changed)
{
    const int first = m_page.GetFirstIndex();
    // Changed files may lie on other pages. GetCell gives null for them, and PlaceCell reads their
    // mark when their page is shown.
    for (const int index : changed)
        if (CDrawView* cell = GetCell(index - first))
            cell->SetSelected(m_list.IsSelected(index));
    m_strCurrentFile = m_selection.GetCurrentFile();
    UpdateSelectionText();
    m_pMainFrame->UpdateCommandStates();
}

void CViewerApp::UpdateSelectionText()
{
    CZuStatusBar* bar = m_pMainFrame->GetStatusBar();
    const int count = m_selection.GetSelectedCount();
    bar->SetPaneText(EStatusPane::Selection,
                     QString::fromStdString(FormatSelectionText(count, m_selection.GetSelectedBytes())));
    bar->SetPaneIconState(EStatusPane::Selection, SelectionIconState(count));
}

void CViewerApp::UpdateStatusTexts()
{
    CZuStatusBar* bar = m_pMainFrame->GetStatusBar();
    UpdateSelectionText();
    bar->SetPaneText(EStatusPane::Count, QString::fromStdString(FormatCountText(m_list.GetCount())));
    // The page object needs the present counts before its text and icon are asked for.
    m_page.SetCellsPerPage(m_values.cellsPerPage);
    m_page.SetFileCount(m_list.GetCount());
    bar->SetPaneText(EStatusPane::Page, QString::fromStdString(m_page.FormatPageText()));
    bar->SetPaneIconState(EStatusPane::Page, m_page.GetPageIconState());
}

// Accepts any number, so callers may pass an unchecked difference: file 3 on a page starting at 8
// gives slot -5 and null.
CDrawView* CViewerApp::GetCell(int slot) const
{
    return slot >= 0 && slot < kMaxCells ? m_cells[static_cast<size_t>(slot)].data() : nullptr;
}

int CViewerApp::GetCellCount() const
{
    int count = 0;
    for (const auto& cell : m_cells)
        count += cell ? 1 : 0;
    return count;
}

// The wheel turns the pages outside a one-cell drawing that zooms (which takes its wheel itself).
bool CViewerApp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || !m_pMainFrame || watched != m_pMainFrame->GetClient())
        return QObject::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint pos = wheel->position().toPoint();
    // Over the folder pane the event goes on unhandled, so the tree can scroll.
    if (m_values.cellsPerPage <= 0 || (m_pFolderFrame && m_pFolderFrame->geometry().contains(pos)))
        return false;
    // Fine-grained wheels and touchpads send small steps, which add up here: three steps of 50
    // make 150, which turns one page back and leaves 30 for the next event.
    m_nWheelDelta += wheel->angleDelta().y();
    while (m_nWheelDelta >= kWheelStep) {
        m_nWheelDelta -= kWheelStep;
        m_pMainFrame->ExecuteCommand(kCmdPrevPage);
    }
    while (m_nWheelDelta <= -kWheelStep) {
        m_nWheelDelta += kWheelStep;
        m_pMainFrame->ExecuteCommand(kCmdNextPage);
    }
    return true;
}
