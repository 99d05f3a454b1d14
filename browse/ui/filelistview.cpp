// The file list window: fill, sort, selection mirror, keys, menus and drag of list mode.
#include "browse/ui/filelistview.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeDatabase>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "browse/ui/filemimedata.h"
#include "info/fileinformation.h"
#include "resources/commandids.h"

namespace {

// Shows the drawings of a shared list in a sortable list control and passes the user's actions on
// as signals. A row is a position on screen and an entry an index into the list; sorting changes
// only the rows, and the model converts between the two. The selection lives twice, as flags in
// the list and in Qt's selection model: OnSelectionChanged copies the view's changes to the flags,
// MirrorSelection copies the flags to the view, and m_bMirroring keeps the second from setting off
// the first. File information arrives later in batches through OnInfoReady.
constexpr uint32_t kSortedEven = 0xEBEBEB;

}  // namespace

CFileListView::CFileListView(CDrawingList& list, CDrawingSelection& selection, QWidget* parent, QThreadPool* pool)
    : QWidget(parent), m_list(list), m_selection(selection), m_model(list), m_prober(pool), m_pCtrl(new CZuListCtrl(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pCtrl);
    setFocusProxy(m_pCtrl);
    m_model.SetInfoRequester([this](int entry) { m_prober.Request(entry); });
    m_model.SetIconProvider([this](int entry) { return IconFor(entry); });
    m_pCtrl->SetModel(&m_model);
    m_pCtrl->SetDragDataMaker([this] { return MakeDragData(); });
    connect(m_pCtrl->GetSelectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CFileListView::OnSelectionChanged);
    connect(m_pCtrl, &CZuListCtrl::headerClicked, this, &CFileListView::OnHeaderClicked);
    connect(m_pCtrl, &CZuListCtrl::keyCommand, this, &CFileListView::OnKeyCommand);
    connect(m_pCtrl, &CZuListCtrl::columnResized, this, [this](int column, int width) {
        if (column < 0 || column >= kFileListColumns)
            return;
        m_arrStoredWidths[column] = width;
        emit columnWidthChanged(column, width);
    });
    // Only a move takes files out of the listing, so a finished copy or an abandoned drag reports
    // nothing.
    connect(m_pCtrl, &CZuListCtrl::dragFinished, this, [this](Qt::DropAction action) {
        if (action == Qt::MoveAction)
            emit filesMoved();
    });
    connect(m_pCtrl, &CZuListCtrl::rowDoubleClicked, this, [this] { emit commandRequested(kCmdOpenWithApp); });
    connect(m_pCtrl, &CZuListCtrl::contextMenuAt, this,
            [this](const QPoint& global) { emit contextMenuRequested(m_selection.GetSelectedCount() > 0, global); });
    connect(&m_prober, &CInfoProber::infoReady, this, &CFileListView::OnInfoReady);
    SetRowColours(m_colours);
}

CFileListView::~CFileListView()
{
    // The model calls back into the prober while the views go; nothing is asked any more.
    m_model.SetInfoRequester({});
    m_prober.Cancel();
}

// The order of steps matters: flags are cleared before the recount, the model is reloaded before
// anything asks for rows, and the sort comes before the information requests, which follow row
// order.
void CFileListView::Fill(const tagLISTSETTINGS& settings)
{
    m_nLastDivide = settings.lastDivide;
    // Sort order and widths are taken from the settings on the first fill only; later fills keep
    // what the user has set in this window since.
    if (!m_bFilled) {
        m_sort.SetFromSortValue(settings.sort);
        m_arrStoredWidths = settings.listWidth;
        m_bFilled = true;
    }
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_list.SetSelected(i, false);
    m_selection.Recount();
    m_prober.Start(m_list.GetPaths(), settings.textExtensions);
    m_nPendingInfo = m_list.GetCount();
    {
        // A selection change caused by the reload must not reach OnSelectionChanged, which would
        // look up old row numbers in the new list and change the wrong flags.
        const QSignalBlocker block(m_pCtrl->GetSelectionModel());
        m_model.Reload();
    }
    // The style comes before Resort, because Resort asks the control for it when sorting and
    // placing the sort mark.
    SetListStyle(settings.listStyle);
    BuildColumns();
    Resort();
    // Every row is asked for, first row first; rows that come into view are asked for again
    // by the model and so go before them.
    std::vector<int> entries(m_list.GetCount());
    for (int r = 0; r < m_list.GetCount(); ++r)
        entries[r] = m_model.GetEntry(r);
    m_prober.RequestAll(entries);
    const int current = settings.currentFile.empty() ? -1 : m_list.FindPath(settings.currentFile);
    if (current >= 0)
        FocusEntry(current);
    // The clearing above ran silently, so without this signal a fill that focuses no file would
    // leave listeners with the old selection.
    emit selectionChanged();
}

// Fill, resizeEvent and showEvent all call this, and the first call that finds the window visible
// with a width does the work. After that the widths are not computed again, so later resizes leave
// the columns alone.
void CFileListView::BuildColumns()
{
    // The widths depend on the client width, so they wait until the window has its size.
    if (m_bColumnsBuilt || !isVisible() || width() <= 0)
        return;
    m_pCtrl->SetColumnWidths(
        ComputeColumnWidths(m_arrStoredWidths, m_pCtrl->GetClientWidth(), m_pCtrl->GetScrollBarWidth()));
    m_bColumnsBuilt = true;
}

void CFileListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Before the first Fill the stored widths have not been read from the settings, so columns
    // built now would be fixed at the wrong widths.
    if (m_bFilled)
        BuildColumns();
}

void CFileListView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_bFilled)
        BuildColumns();
}

void CFileListView::SetListStyle(int style)
{
    m_pCtrl->SetListStyle(style);
    SetRowColours(m_colours, m_bOfficeLook);
    m_pCtrl->SetSortMark(m_pCtrl->GetListStyle() == 1 ? m_sort.GetSortedColumn() : -1, m_sort.IsAscending());
}

int CFileListView::GetListStyle() const
{
    return m_pCtrl->GetListStyle();
}

// Keeps both arguments so that SetListStyle can apply the same colours again after a change of
// style.
void CFileListView::SetRowColours(const tabLOOKCOLOURS& colours, bool officeLook)
{
    m_colours = colours;
    m_bOfficeLook = officeLook;
    tagROWCOLOURS rows;
    rows.clrEven = 0xFFFFFF;
    rows.clrOdd = colours.altRow;
    rows.clrSortedEven = kSortedEven;
    rows.clrSortedOdd = colours.altSortedRow;
    rows.clrListBack = officeLook ? colours.altRow : 0xFFFFFF;
    m_pCtrl->SetRowColours(rows);
}

void CFileListView::SelectAll()
{
    // Only the view is told; its selection signal brings the change to the list's flags through
    // OnSelectionChanged.
    m_pCtrl->GetCurrentView()->selectAll();
}

// These are the widths from the settings with the user's changes applied, not the ones
// ComputeColumnWidths fitted to the window.
std::array<int32_t, kFileListColumns> CFileListView::GetColumnWidths() const
{
    return m_arrStoredWidths;
}

std::unique_ptr<QMimeData> CFileListView::MakeDragData() const
{
    const std::vector<std::string> paths = m_selection.GetSelectedPathList(-1);
    if (paths.empty())
        return nullptr;
    return MakeFileMimeData(paths);
}

void CFileListView::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (m_bMirroring)
        return;
    // Ranges of a row selection span every column: only their rows count.
    for (const QItemSelectionRange& range : deselected)
        for (int r = range.top(); r <= range.bottom(); ++r)
            m_list.SetSelected(m_model.GetEntry(r), false);
    for (const QItemSelectionRange& range : selected)
        for (int r = range.top(); r <= range.bottom(); ++r)
            m_list.SetSelected(m_model.GetEntry(r), true);
    m_selection.Recount();
    // The current row need not be selected: Ctrl+click on a selected row deselects it but leaves
    // it current. Such a row is not passed on as the current drawing.
    const int focused = m_model.GetEntry(m_pCtrl->GetSelectionModel()->currentIndex().row());
    if (focused >= 0 && m_list.IsSelected(focused))
        m_selection.SetCurrentIndex(focused);
    emit selectionChanged();
}

void CFileListView::OnHeaderClicked(int column)
{
    const int stored = m_sort.Click(column, GetListStyle() == 1);
    Resort();
    if (stored >= 0)
        emit sortChanged(stored);
}

void CFileListView::Resort()
{
    QItemSelectionModel* selection = m_pCtrl->GetSelectionModel();
    // The current position is remembered as an entry, since its row number means another file
    // after the sort. If entry 7 moves from row 2 to row 5, the current row becomes 5.
    const int current = m_model.GetEntry(selection->currentIndex().row());
    {
        const QSignalBlocker block(selection);
        m_model.Sort(m_sort.GetSortedColumn(), m_sort.IsAscending(), GetListStyle() == 1);
    }
    m_pCtrl->SetSortMark(GetListStyle() == 1 ? m_sort.GetSortedColumn() : -1, m_sort.IsAscending());
    // The flags belong to entries and are untouched by sorting, so the selection is rebuilt from
    // them at the new rows.
    MirrorSelection();
    if (current >= 0) {
        const QModelIndex index = m_model.index(m_model.GetRow(current), 0);
        m_bMirroring = true;
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_bMirroring = false;
        m_pCtrl->GetCurrentView()->scrollTo(index);
    }
}

// The selection model shows the bytes: one range per run of selected rows.
void CFileListView::MirrorSelection()
{
    QItemSelection ranges;
    const int rows = m_model.rowCount();
    const int last = kFileListColumns - 1;
    for (int r = 0; r < rows;) {
        if (!m_list.IsSelected(m_model.GetEntry(r))) {
            ++r;
            continue;
        }
        // With rows 1, 2, 3 and 5 of six selected, the first run grows to end 3 and gives the
        // range 1 to 3; the loop goes on at row 4, skips it, and adds 5 to 5.
        int end = r;
        while (end + 1 < rows && m_list.IsSelected(m_model.GetEntry(end + 1)))
            ++end;
        ranges.select(m_model.index(r, 0), m_model.index(end, last));
        r = end + 1;
    }
    // The flags are the source here, so writing them back would be needless, and each sort would
    // announce a selection change that never happened.
    m_bMirroring = true;
    m_pCtrl->GetSelectionModel()->select(ranges, QItemSelectionModel::ClearAndSelect);
    m_bMirroring = false;
}

// Replaces the whole selection with this one row. m_bMirroring stays off on purpose:
// OnSelectionChanged has to run to set the entry's flag.
void CFileListView::FocusEntry(int entry)
{
    const QModelIndex index = m_model.index(m_model.GetRow(entry), 0);
    m_pCtrl->GetSelectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_pCtrl->GetCurrentView()->scrollTo(index);
}

void CFileListView::OnKeyCommand(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Tab:
        emit commandRequested(m_nLastDivide);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts on exactly one file; with none or several selected it does nothing. Delete
        // and F2 are sent whatever the selection, so the receiver must cope with any count.
        if (m_selection.GetSelectedCount() == 1)
            emit commandRequested(modifiers & Qt::ControlModifier ? kCmdDivide1 : kCmdOpenWithApp);
        break;
    case Qt::Key_Delete:
        emit commandRequested(kCmdDelete);
        break;
    case Qt::Key_F2:
        emit commandRequested(kCmdRename);
        break;
    default:
        break;
    }
}

void CFileListView::OnInfoReady(uint64_t generation, const std::vector<tagPROBERESULT>& results)
{
    // A batch queued before the last Fill carries entry numbers of the former list and would put
    // its texts on the wrong files.
    if (generation != m_prober.GetGeneration())
        return;
    std::vector<std::pair<int, tagROWINFO>> infos;
    infos.reserve(results.size());
    for (const tagPROBERESULT& r : results)
        infos.emplace_back(r.entry, r.info);
    m_model.SetRowInfos(std::move(infos));
    // The count starts at the number of files. For 250 files in batches of 100, 100 and 50 it goes
    // 150, 50, 0, and only the last batch can sort.
    m_nPendingInfo -= static_cast<int>(results.size());
    // Rows sorted by an information column move only once every text is there, not under the
    // user's pointer at every batch.
    if (m_nPendingInfo <= 0 && m_sort.GetSortedColumn() >= kColumnAttributes)
        Resort();
}

// The icon of the file's MIME type by its name, one lookup per extension.
QVariant CFileListView::IconFor(int entry)
{
    const std::string& name = m_list.GetEntry(entry).m_strName;
    const std::string extension = GetFileExtension(name);
    auto it = m_mapIcons.find(extension);
    if (it == m_mapIcons.end()) {
        static const QMimeDatabase database;
        // MatchExtension goes by the name alone and does not open the file, so drawing the rows
        // causes no reads for icons.
        const QMimeType type = database.mimeTypeForFile(QString::fromUtf8(name), QMimeDatabase::MatchExtension);
        QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
        // When the theme has neither the type's icon nor its generic one, the style's file icon is
        // cached instead, so that the extension is not looked up again for each row.
        if (icon.isNull())
            icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
        it = m_mapIcons.emplace(extension, icon).first;
    }
    return it->second;
}
