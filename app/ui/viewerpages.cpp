// The drawing window's pages: the drawing list built on a worker, the page of cells loaded on the
// worker pool with the next page prefetched, the layout, the refresh of changed cells.
#include "app/ui/viewerapp.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMimeDatabase>
#include <QTreeWidget>
#include <sys/stat.h>

#include "app/ui/helpcommands.h"
#include "app/inisettingsstore.h"
#include "app/ui/mainframe.h"
#include "browse/kindpatterns.h"
#include "browse/statustexts.h"
#include "browse/ui/counterdlg.h"
#include "browse/ui/folderframe.h"
#include "display/caption.h"
#include "display/doccontext.h"
#include "display/workerpool.h"
#include "resources/messages.h"

namespace {

constexpr int kPageLoadDelay = 5;   // seconds before the progress counter shows
constexpr int kListingDelay = 3;
constexpr int kListFileMenu = 163;   // the file list's menu with a selection
constexpr int kListEmptyMenu = 183;  // and without one
constexpr const char* kAppTitle = "Zumira6";

// Reads size and modification time in whole seconds, following symbolic links. On failure it
// returns false and leaves both outputs as they were.
bool ReadFileStatus(const std::string& path, uint64_t& size, int64_t& modified)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    size = static_cast<uint64_t>(st.st_size);
    modified = static_cast<int64_t>(st.st_mtim.tv_sec);
    return true;
}

QString FromBytes(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Makes a folder current everywhere: settings, pane, tree and listeners, then the list from its
// first page. A missing closing slash is added, because the rest of the code compares and joins
// folder names in that form; an empty name stays empty.
void CViewerApp::SetCurrentFolder(const std::string& folder)
{
    m_values.folder = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    if (m_pFolderFrame)
        m_pFolderFrame->SetFolder(FromBytes(m_values.folder));
    if (m_pFolderView)
        m_pFolderView->SetCurrentFolder(m_values.folder);
    emit currentFolderChanged(m_values.folder);
    BuildDrawingList(true);
}

// With load false the list is read and the status texts follow, but the page on view is not loaded
// again.
void CViewerApp::BuildDrawingList(bool load)
{
    RebuildList(load ? std::function<void()>([this] {
        m_page.SetFirstIndex(0);
        LoadPage();
    })
                     : std::function<void()>());
}

// Starts a listing of the current folder and returns before it is done. OnListBuilt takes over the
// result on the window's thread and then calls next, which is where callers put the work that
// needs the new list.
void CViewerApp::RebuildList(std::function<void()> next)
{
    m_loader.DropPrefetch();
    m_pMainFrame->setWindowTitle(QStringLiteral("%1 - %2").arg(QString::fromLatin1(kAppTitle), FromBytes(DisplayPath(m_values.folder, m_displayPairs))));
    // Each listing takes a new number. An older listing sees that the shared number has moved on,
    // stops early, and has its result dropped in OnListBuilt.
    const uint64_t generation = ++*m_pListGeneration;
    // From here on the inputs are copied, so the worker does not read settings that the window may
    // change meanwhile.
    const std::string folder = m_values.folder;
    const std::vector<std::string> patterns = BuildKindPatterns(m_kinds, m_values);
    const bool hidden = m_values.viewHide != 0;
    const int sort = m_values.sort;
    if (m_values.cellsPerPage > 0 && m_pCounter) {
        m_pCounter->SetTitle(QString::fromUtf8(kTextListingTitle));
        m_pCounter->SetCounter(QString::fromUtf8(kTextListingLabel), nullptr);
        m_pCounter->Start(kListingDelay, m_pMainFrame.get());
    }
    // Keeps page commands and LoadPage waiting until OnListBuilt clears it.
    m_bLoading = true;
    // The listing runs on a worker so that a slow or dead mount never freezes the window; a newer
    // listing makes an older one's result worthless.
    QPointer<QObject> self(this);
    // The worker itself does not use the application object; this is captured for the posted call
    // alone, which is guarded by self.
    StartOnWorkers([this, self, generation, folder, patterns, hidden, sort, current = m_pListGeneration, next]() {
        auto list = std::make_shared<CDrawingList>();
        list->Build(folder, patterns, hidden, sort, [current, generation] { return *current != generation; });
        // Runs only while the application object still exists, and on its thread.
        PostToUiThread(self, [this, generation, list, next]() { OnListBuilt(generation, list, next); });
    });
}

void CViewerApp::OnListBuilt(uint64_t generation, const std::shared_ptr<CDrawingList>& list,
                             const std::function<void()>& next)
{
    // A listing that was overtaken leaves the loading flag set, as the flag now belongs to the
    // newer one.
    if (generation != *m_pListGeneration || m_bExited)
        return;
    if (m_pCounter)
        m_pCounter->Stop();
    m_list = std::move(*list);
    // The old selection refers to positions in the old list. Callers that want to keep files
    // selected restore them by path in next.
    m_selection.Reset();
    m_page.SetFileCount(m_list.GetCount());
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(m_list.GetCount()));
    for (int i = 0; i < m_list.GetCount(); ++i)
        names.push_back(m_list.GetEntry(i).m_strName);
    m_pMainFrame->GetToolBar()->SetFiles(names);
    // Must be cleared before next runs: LoadPage does nothing while it is set.
    m_bLoading = false;
    UpdateStatusTexts();
    emit listBuilt();
    if (next)
        next();
    m_pMainFrame->UpdateCommandStates();
}

// Collects what a worker needs to load and paint a document. Cell and thumbnail sizes come from
// m_layout, so Relayout has to run first. Pictures and painter are passed as pointers to members,
// which therefore have to outlive the loads.
tagDOCCONTEXT CViewerApp::MakeDocContext() const
{
    tagDOCCONTEXT context =
        BuildDocContext(m_values, m_kinds, m_bDwgLibrary, m_layout.cellWidth, m_layout.cellHeight);
    context.thumbSize = m_layout.thumbSize;
    context.pictures = &m_pictures;
    m_decoders.FillContext(context);
    context.painter = &m_cellPainter;
    context.paintRatio = m_pMainFrame->GetClient()->devicePixelRatioF();
    context.bAntialias = m_values.antialias != 0;
    return context;
}

// Lists the files for the page starting at first, one per slot, and stops at the end of the list:
// with 10 files, 4 cells and first at 8 there are two requests, for files 8 and 9. LoadPage and
// the prefetch share it, so both ask for the same drawing size.
std::vector<tagLOADREQUEST> CViewerApp::PageRequests(int first) const
{
    std::vector<tagLOADREQUEST> requests;
    const int c = m_values.cellsPerPage;
    // The drawing area of each cell, which the loader paints ahead: the cell less its caption
    // (taller with the small icon of a mixed kind selection) and its frame.
    const int fontHeight = QFontMetrics(QApplication::font()).height();
    const int caption = CaptionHeight(fontHeight, ShowsSmallIcons());
    for (int i = 0; i < c && i < kMaxCells && first + i < m_list.GetCount(); ++i) {
        const tagPIXRECT cell = GetCellRect(m_layout, i);
        // Measured from the cell's own corner, as just the width and height are wanted.
        const tagPIXRECT draw = DrawingRect({0, 0, cell.Width(), cell.Height()}, m_values.clrBack, caption);
        requests.push_back({i, first + i, m_list.GetPath(first + i), draw.Width(), draw.Height()});
    }
    return requests;
}

void CViewerApp::DestroyCells()
{
    for (auto& cell : m_cells) {
        delete cell.data();
        cell = nullptr;
    }
}

void CViewerApp::UpdatePageScrollBar()
{
    const tagSCROLLRANGE range = m_page.GetScrollRange();
    if (range.hasRange)
        m_pMainFrame->ShowPageScrollBar(range.max, range.page, range.pos);
    else
        m_pMainFrame->HidePageScrollBar();
}

// Shows the page at the current first index. Cells are placed at once and their documents follow
// through OnDocLoaded, until OnPageFinished ends the load. The file list and the empty display
// need no worker and are finished before this returns.
void CViewerApp::LoadPage()
{
    if (!m_pFolderFrame || m_bLoading)
        return;
    // The request is noted rather than lost, so that the page can be loaded once the plugins are
    // listed.
    if (!m_bPluginsListed) {
        m_bPageAwaitsPlugins = true;
        return;
    }
    m_bLoading = true;
    m_page.SetCellsPerPage(m_values.cellsPerPage);
    m_page.SetFileCount(m_list.GetCount());
    CClientArea* client = m_pMainFrame->GetClient();
    // Painting is held until the load ends, so the page appears as a whole. Each way out below has
    // to lead to the call that turns it on again.
    client->setUpdatesEnabled(false);
    UpdatePageScrollBar();
    // The file list exists just in its own mode. ShowFileList makes a new one when it is needed
    // again.
    if (m_values.cellsPerPage != 0 && m_pFileList)
        delete m_pFileList.data();
    if (m_values.view == 0 || m_values.cellsPerPage <= 0) {
        DestroyCells();
        Relayout();
        if (m_values.view != 0 && m_values.cellsPerPage == 0)
            ShowFileList();
        client->setUpdatesEnabled(true);
        FinishPage();
        return;
    }
    // Sets the cell size on which the requests, the cells' places and the document context below
    // depend.
    Relayout();
    if (m_pCounter) {
        m_pCounter->SetTitle(QString::fromUtf8(kTextLoadingTitle));
        m_pCounter->SetCounter(QString(), nullptr);
        m_pCounter->Start(kPageLoadDelay, m_pMainFrame.get());
    }
    const int first = m_page.GetFirstIndex();
    std::vector<tagLOADREQUEST> requests;
    std::array<bool, kMaxCells> used{};
    // Nothing here touches the files: a dead mount must not hold this thread. A file gone since
    // the listing is found by its load, and its cell is left empty then.
    for (const tagLOADREQUEST& request : PageRequests(first)) {
        PlaceCell(request.slot, request.index);
        used[static_cast<size_t>(request.slot)] = true;
        requests.push_back(request);
    }
    // The last page may be short: with two files left and four cells, slots 0 and 1 are kept and
    // any cells in the others are removed.
    for (int slot = 0; slot < kMaxCells; ++slot)
        if (!used[static_cast<size_t>(slot)]) {
            delete m_cells[static_cast<size_t>(slot)].data();
            m_cells[static_cast<size_t>(slot)] = nullptr;
        }
    // Marks this as a new page, for which OnDocLoaded removes the cell of a missing file and
    // OnPageFinished does the full ending.
    m_bRefreshing = false;
    // Comes last because prefetched documents may be delivered during the call, and their cells
    // must be there already.
    m_loader.LoadPage(std::move(requests), MakeDocContext());
}

// A cell of the last page is given the new entry rather than made again: 25 widgets made and
// destroyed would cost a page flip more than its drawings do.
CDrawView* CViewerApp::PlaceCell(int slot, int index)
{
    CDrawView* cell = m_cells[static_cast<size_t>(slot)];
    if (cell)
        cell->Reset(index);
    else
        cell = CreateCell(slot, index);
    const tagPIXRECT rc = GetCellRect(m_layout, slot);
    cell->setGeometry(rc.left, rc.top, rc.Width(), rc.Height());
    cell->SetSelected(m_list.IsSelected(index));
    cell->SetSingleCell(m_values.cellsPerPage == 1);
    // Every page takes "Touch_Pan" as it is now (the options may have changed it).
    cell->SetTouch(m_nInputKind == 2, m_values.touchPan != 0);
    // The old drawing goes and the file name stands as the caption until the document arrives.
    cell->SetDocument(nullptr, FromBytes(m_list.GetEntry(index).m_strName));
    return cell;
}

// Makes the widget for a slot and ties its signals to the handlers. These pass on the cell's file
// index, so a cell reused through Reset needs no new connections.
CDrawView* CViewerApp::CreateCell(int slot, int index)
{
    auto* cell = new CDrawView(index, GetCellLook(), QApplication::font(), m_pMainFrame->GetClient());
    connect(cell, &CDrawView::clicked, this, &CViewerApp::OnCellClicked);
    connect(cell, &CDrawView::oneCellToggled, this, &CViewerApp::OnOneCellToggle);
    connect(cell, &CDrawView::commandRequested, m_pMainFrame.get(), &CMainFrame::ExecuteCommand);
    connect(cell, &CDrawView::selectRequested, this, [this](int i, bool toggle) {
        if (toggle)
            ToggleSelect(i);
        else
            SelectOnly(i);
    });
    connect(cell, &CDrawView::contextMenuRequested, this, &CViewerApp::OnCellContextMenu);
    connect(cell, &CDrawView::dragRequested, this, &CViewerApp::OnCellDrag);
    connect(cell, &CDrawView::listModeRequested, this, [this] { SetListMode(-1); });
    connect(cell, &CDrawView::focusChanged, m_pMainFrame.get(), [this] { m_pMainFrame->UpdateCommandStates(); });
    // A switch made in one cell holds for all: it is stored for later pages and passed on to the
    // cells now on view.
    connect(cell, &CDrawView::touchPanToggled, this, [this](bool on) {
        m_values.touchPan = on ? 1 : 0;
        for (const auto& other : m_cells)
            if (other)
                other->SetTouch(m_nInputKind == 2, on);
    });
    cell->show();
    m_cells[static_cast<size_t>(slot)] = cell;
    return cell;
}

// Receives one document from the loader and hands it to the cell in its slot. A result from an
// older load is dropped, since the slot may show another file by now.
void CViewerApp::OnDocLoaded(uint64_t generation, int slot, std::shared_ptr<CDrawDoc> doc)
{
    // Prefetched documents arrive inside LoadPage, so the loader's own generation is the one to match.
    if (generation != m_loader.GetGeneration() || slot < 0 || slot >= kMaxCells)
        return;
    CDrawView* cell = m_cells[static_cast<size_t>(slot)];
    if (!cell || !doc)
        return;
    if (doc->IsFileMissing()) {
        // A file deleted since the listing leaves its cell empty; one deleted since its cell
        // was shown keeps the cell it had.
        if (!m_bRefreshing) {
            delete cell;
            m_cells[static_cast<size_t>(slot)] = nullptr;
        }
        return;
    }
    SupplyIcon(*doc, m_icons);
    uint64_t size = 0;
    int64_t modified = 0;
    // For a new page, size and time come from the listing, which saves a file access on this
    // thread. In a refresh the file has changed since the listing, so they are read afresh.
    if (!m_bRefreshing) {
        const CFileInfo& entry = m_list.GetEntry(cell->GetIndex());
        doc->SetCaptionInfo(m_values.sort, entry.m_nFullSize, entry.m_timeModified);
    } else if (ReadFileStatus(doc->GetPathName(), size, modified)) {
        doc->SetCaptionInfo(m_values.sort, size, modified);
    }
    if (ShowsSmallIcons())
        cell->SetSmallIcon(SmallIconFor(doc->GetPathName()));
    // Taken before the document is moved into the cell on the next line.
    const QString caption = BuildCaption(*doc);
    cell->SetDocument(std::move(doc), caption);
}

QString CViewerApp::BuildCaption(const CDrawDoc& doc) const
{
    tagCAPTIONPARTS parts;
    parts.fileName = doc.GetFileName();
    parts.versionSuffix = doc.GetStore().m_strVersionSuffix;
    parts.captionInfo = doc.GetCaptionInfo();
    parts.title = doc.GetStore().m_strTitle;
    parts.comment = doc.GetStore().m_strComment;
    parts.viewAttr = m_values.viewAttr;
    parts.memo = m_values.memo;
    parts.cellsPerPage = m_values.cellsPerPage;
    return FromBytes(BuildCaptionText(parts));
}

// Captions show the file's small icon when the kind selection is not a single kind.
bool CViewerApp::ShowsSmallIcons() const
{
    // Single kinds have the rows below the count; all files and the multiple-kinds row come at the
    // count and after it.
    return m_kinds.GetSelection() >= m_kinds.GetKindCount();
}

QIcon CViewerApp::SmallIconFor(const std::string& path)
{
    // By the name alone: sniffing the content would read every file again on this thread.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(FromBytes(path), QMimeDatabase::MatchExtension);
    // Icons are kept by type, so a page with 25 files of one type searches the theme once.
    auto it = m_mapSmallIcons.find(type.name().toStdString());
    if (it == m_mapSmallIcons.end()) {
        // Tries the icon of the type, then that of its general group, then a plain text page.
        QIcon icon = QIcon::fromTheme(type.iconName());
        if (icon.isNull())
            icon = QIcon::fromTheme(type.genericIconName(), QIcon::fromTheme(QStringLiteral("text-x-generic")));
        it = m_mapSmallIcons.emplace(type.name().toStdString(), icon).first;
    }
    return it->second;
}

void CViewerApp::OnPageFinished(uint64_t generation, bool)
{
    if (generation != m_loader.GetGeneration())
        return;
    // A refresh changed some documents in place. The usual ending is skipped because it would move
    // the focus and make the first file of the page the current one.
    if (m_bRefreshing) {
        m_bRefreshing = false;
        m_bLoading = false;
        return;
    }
    if (m_pCounter)
        m_pCounter->Stop();
    m_pMainFrame->GetClient()->setUpdatesEnabled(true);
    FinishPage();
    // Started after the visible page is complete, so the two do not compete for the workers.
    PrefetchNextPage();
}

// The common end of a page load, with or without cells. It sets the current position and the
// focus, releases the loading flag and reports the page as loaded.
void CViewerApp::FinishPage()
{
    m_page.SetCurrentIndex(m_page.GetFirstIndex());
    m_selection.SetCurrentIndex(m_page.GetFirstIndex());
    if (m_pFolderFrame)
        m_pFolderFrame->setEnabled(true);
    // One cell or the file list takes the focus for the keyboard. With several cells the tree gets
    // it if no file is current; otherwise the focus stays where the selection put it.
    if (m_values.cellsPerPage == 1 && m_cells[0])
        m_cells[0]->setFocus();
    else if (m_values.cellsPerPage == 0 && m_pFileList)
        m_pFileList->GetListCtrl()->setFocus();
    else if (m_strCurrentFile.empty() && m_pFolderView)
        m_pFolderView->GetTree()->setFocus();  // the tree itself, which answers Tab
    // Cleared before the pending refresh below, which would otherwise find a load under way and
    // put itself off again.
    m_bLoading = false;
    UpdateStatusTexts();
    m_pMainFrame->UpdateCommandStates();
    emit pageLoaded();
    if (m_bContentsPending)
        RefreshFolderContents();
}

// A copy of the settings the file list works with, taken anew for each fill so that the list
// starts from the current file and style.
tagLISTSETTINGS CViewerApp::GetListSettings() const
{
    tagLISTSETTINGS settings;
    settings.listStyle = m_values.listStyle;
    settings.sort = m_values.sort;
    settings.listWidth = m_values.listWidth;
    settings.textExtensions = m_values.activeTextExtensions;
    settings.lastDivide = m_values.lastDivide;
    settings.currentFile = m_strCurrentFile;
    return settings;
}

// The file list in the right-hand area, made the first time; it shows the drawing list.
void CViewerApp::ShowFileList()
{
    if (!m_pFileList) {
        m_pFileList = new CFileListView(m_list, m_selection, m_pMainFrame->GetClient());
        SetHelpTopic(m_pFileList, "filelist");
        m_pFileList->SetRowColours(m_looks, IsOfficeLook(m_nLook));
        connect(m_pFileList, &CFileListView::selectionChanged, this, &CViewerApp::OnListSelectionChanged);
        connect(m_pFileList, &CFileListView::commandRequested, m_pMainFrame.get(), &CMainFrame::ExecuteCommand);
        connect(m_pFileList, &CFileListView::contextMenuRequested, this, [this](bool hasSelection, const QPoint& at) {
            m_pMainFrame->ShowPopupMenu(hasSelection ? kListFileMenu : kListEmptyMenu, at);
        });
        // The new order is just recorded here; no listing is started for it.
        connect(m_pFileList, &CFileListView::sortChanged, this, [this](int sort) { m_values.sort = sort; });
        connect(m_pFileList, &CFileListView::filesMoved, this, &CViewerApp::RefreshFolderContents);
        connect(m_pFileList, &CFileListView::columnWidthChanged, this, [this](int column, int width) {
            if (column >= 0 && column < kListColumnCount)
                m_values.listWidth[static_cast<size_t>(column)] = width;
        });
    }
    const tagPIXRECT rc = GetCellRect(m_layout, 0);
    m_pFileList->setGeometry(rc.left, rc.top, rc.Width(), rc.Height());
    m_pFileList->show();
    // Filled on each call, also when the widget already existed, because the drawing list behind
    // it may be new.
    m_pFileList->Fill(GetListSettings());
}

// The file list's counterpart to ApplySelectionChange: the rows show their own selection, so there
// are no cells to mark.
void CViewerApp::OnListSelectionChanged()
{
    m_strCurrentFile = m_selection.GetCurrentFile();
    UpdateSelectionText();
    m_pMainFrame->UpdateCommandStates();
}

// Reads the folder again and keeps selection and page. During a load the wish is just noted;
// however many arrive, FinishPage answers them with one refresh.
void CViewerApp::RefreshFolderContents()
{
    if (m_bLoading) {
        m_bContentsPending = true;
        return;
    }
    m_bContentsPending = false;
    // The selection is taken as paths before the listing starts, since files added or removed
    // shift the indices and OnListBuilt resets the selection.
    RefreshKeeping(m_selection.GetSelectedPathList(-1), m_list.GetPath(m_selection.GetAnchor()), m_page.GetFirstIndex());
}

// Reads the folder again and shows the page with the given file selected.
void CViewerApp::RefreshSelecting(const std::string& path)
{
    m_strCurrentFile = path;
    RefreshKeeping({path}, path, -1);
}

// first: the page start to keep; -1 for the page of the anchor's file.
void CViewerApp::RefreshKeeping(const std::vector<std::string>& selected, const std::string& anchor, int first)
{
    RebuildList([this, selected, anchor, first] {
        // Restored before the page is loaded, so that PlaceCell finds the marks when it sets up
        // the cells.
        m_selection.RestoreSelection(selected, anchor);
        m_strCurrentFile = m_selection.GetCurrentFile();
        const int c = m_values.cellsPerPage;
        const int n = m_list.GetCount();
        // If the anchor's file is gone the search gives a negative index, and the first page is
        // shown.
        const int at = first >= 0 ? first : std::max(0, m_list.FindPath(anchor));
        m_page.SetCellsPerPage(c);
        m_page.SetFileCount(n);
        // The folder may have shrunk: a page kept at 12 in a list of now 9 files is limited to
        // index 8, and the page holding that file is shown.
        m_page.SetFirstIndex(c > 0 && n > 0 ? m_page.PageStartOf(std::min(at, n - 1)) : 0);
        LoadPage();
        // The list's fill starts from the current file alone; the others come back here.
        if (c == 0 && m_pFileList) {
            m_selection.RestoreSelection(selected, anchor);
            m_pFileList->MirrorSelection();
            OnListSelectionChanged();
        }
    });
}

void CViewerApp::SetUserCommands(std::vector<tagUSERCOMMAND> commands)
{
    // Counted before the new commands replace the old ones, as saving needs both the new list and
    // the former number.
    const int oldCount = static_cast<int>(m_values.userCommands.size());
    m_values.userCommands = std::move(commands);
    if (m_pSettings) {
        SaveUserCommands(*m_pSettings, m_values.userCommands, oldCount);
        m_pSettings->Flush();
    }
}

// Loads the following page ahead with the present sizes and settings. Code that changes either has
// to call DropPrefetch, or the next page would come up in its old form.
void CViewerApp::PrefetchNextPage()
{
    if (!m_start.bPrefetch || !m_page.HasNextPage() || m_values.cellsPerPage <= 0)
        return;
    std::vector<tagLOADREQUEST> requests = PageRequests(m_page.GetFirstIndex() + m_values.cellsPerPage);
    m_loader.Prefetch(std::move(requests), MakeDocContext());
}

// Fits pane, file list and cells to the size of the client area. It also runs while cells are on
// view, so those present are moved rather than made again.
void CViewerApp::Relayout()
{
    if (!m_pMainFrame || !m_pFolderFrame)
        return;
    const QSize client = m_pMainFrame->GetClient()->size();
    const tagGRIDLAYOUT layout = ComputeGridLayout(client.width(), client.height(), m_values.driveX,
                                                   m_values.cellsPerPage, m_values.columns, m_values.rows);
    // A new cell size makes the prefetched page's thumbnails the wrong size.
    if (layout.cellWidth != m_layout.cellWidth || layout.cellHeight != m_layout.cellHeight)
        m_loader.DropPrefetch();
    // Without cells the thumbnail size of the last division is kept instead of the one just
    // computed.
    const int thumb = m_layout.thumbSize;
    m_layout = layout;
    if (m_values.cellsPerPage == 0)
        m_layout.thumbSize = thumb;
    m_pFolderFrame->setGeometry(0, 0, layout.paneWidth, client.height());
    if (m_pFileList) {
        const tagPIXRECT rc = GetCellRect(m_layout, 0);
        m_pFileList->setGeometry(rc.left, rc.top, rc.Width(), rc.Height());
    }
    for (int i = 0; i < kMaxCells; ++i)
        if (CDrawView* cell = m_cells[static_cast<size_t>(i)]) {
            const tagPIXRECT rc = GetCellRect(m_layout, i);
            cell->setGeometry(rc.left, rc.top, rc.Width(), rc.Height());
        }
}

// Loads again those cells whose files changed on disk and leaves the others alone. Nothing happens
// while another load is under way or when no cells are on view.
void CViewerApp::RefreshChangedCells()
{
    // Network shares send no change notifications: their folders are read again on activation.
    if (m_pFolderView && m_pFolderView->IsNetworkFolder(m_values.folder)) {
        m_pFolderView->RefreshCurrentFolder();
        RefreshFolderContents();
        return;
    }
    if (m_values.view == 0 || m_bLoading || m_values.cellsPerPage <= 0)
        return;
    Relayout();
    std::vector<tagLOADREQUEST> requests;
    for (int i = 0; i < kMaxCells; ++i) {
        CDrawView* cell = m_cells[static_cast<size_t>(i)];
        // A cell whose document has not arrived has no time to compare with.
        if (!cell || !cell->GetDocument())
            continue;
        uint64_t size = 0;
        int64_t modified = 0;
        // A file that cannot be read any more keeps its old cell.
        if (!ReadFileStatus(cell->GetDocument()->GetPathName(), size, modified)
            || modified == cell->GetDocument()->GetTimeModified())
            continue;
        // A time that differs in either direction counts, so a file replaced by an older copy is
        // loaded again as well.
        requests.push_back({i, cell->GetIndex(), cell->GetDocument()->GetPathName()});
    }
    if (requests.empty())
        return;
    m_bLoading = true;
    m_loader.DropPrefetch();
    // Set before the load starts, as documents may arrive during the call. It makes OnDocLoaded
    // keep the cells of missing files and OnPageFinished leave focus and position alone.
    m_bRefreshing = true;
    m_loader.LoadPage(std::move(requests), MakeDocContext());
}

// Recolours the documents already loaded instead of reading their files again. The prefetched page
// still carries the old colour and is dropped.
void CViewerApp::SetBackground(uint32_t colour)
{
    m_values.clrBack = colour;
    m_loader.DropPrefetch();
    for (const auto& cell : m_cells) {
        if (!cell)
            continue;
        // A zoomed cell may be painting its document on a worker meanwhile.
        cell->ChangeDocument([colour](CDrawDoc& doc) {
            doc.GetStore().m_options.clrBackground = colour;
            // Follows the new background, because colours chosen against the old one may have to
            // be adapted.
            doc.GetStore().FixBackgroundColours();
        });
        cell->SetLook(GetCellLook());
    }
}
