// The file list's table model over the drawing list.
#include "browse/filelistmodel.h"

#include <numeric>

#include "browse/listsort.h"

// Keeps a reference to the list, which must outlive the model. There are no rows until Reload is
// called.
CFileListModel::CFileListModel(CDrawingList& list, QObject* parent) : QAbstractTableModel(parent), m_list(list)
{
}

// Must follow every rebuild of the list, since all the vectors here take their size from its
// count. An entry is an index into the drawing list and a row is its place in the view; after this
// call the two are equal, until Sort separates them.
void CFileListModel::Reload()
{
    beginResetModel();
    const int n = m_list.GetCount();
    m_vecOrder.resize(n);
    std::iota(m_vecOrder.begin(), m_vecOrder.end(), 0);
    m_vecRowOf = m_vecOrder;
    m_vecInfo.assign(n, tagROWINFO{});
    m_vecHasInfo.assign(n, 0);
    // Clearing the marks lets data() ask again for each entry, as the earlier texts are gone.
    m_vecRequested.assign(n, 0);
    endResetModel();
}

void CFileListModel::Sort(int column, bool ascending, bool details)
{
    const int n = static_cast<int>(m_vecOrder.size());
    std::vector<std::string> texts(n);
    // Entries whose information has not arrived are sorted by what GetColumnText gives without it.
    // Texts that arrive later do not move the rows; that takes another Sort.
    for (int e = 0; e < n; ++e)
        texts[e] = GetColumnText(m_list.GetEntry(e), m_vecHasInfo[e] ? &m_vecInfo[e] : nullptr, column);
    beginResetModel();
    // m_vecOrder maps row to entry and m_vecRowOf is its inverse: order {2, 0, 1} gives row 0 for
    // entry 2, row 1 for entry 0 and row 2 for entry 1. Both change inside the reset, so no view
    // sees them disagree.
    m_vecOrder = SortListRows(texts, column, ascending, details);
    for (int r = 0; r < n; ++r)
        m_vecRowOf[m_vecOrder[r]] = r;
    endResetModel();
}

// Does no range check; the caller must have tested entry.
void CFileListModel::StoreInfo(int entry, tagROWINFO&& info)
{
    m_vecInfo[entry] = std::move(info);
    m_vecHasInfo[entry] = 1;
    m_vecRequested[entry] = 1;
}

void CFileListModel::SetRowInfo(int entry, tagROWINFO info)
{
    std::vector<std::pair<int, tagROWINFO>> one;
    one.emplace_back(entry, std::move(info));
    SetRowInfos(std::move(one));
}

void CFileListModel::SetRowInfos(std::vector<std::pair<int, tagROWINFO>> infos)
{
    int first = -1;
    int last = -1;
    for (auto& [entry, info] : infos) {
        // Skips entries outside the current vectors, which a batch gathered for a longer list
        // could contain.
        if (entry < 0 || entry >= static_cast<int>(m_vecInfo.size()))
            continue;
        StoreInfo(entry, std::move(info));
        const int row = m_vecRowOf[entry];
        // The entries of a batch may be scattered over the sorted view: rows 7, 3 and 5 give the
        // span 3 to 7.
        first = first < 0 ? row : std::min(first, row);
        last = std::max(last, row);
    }
    // One signal for the batch: the views repaint only the part of the span they show.
    if (first >= 0)
        emit dataChanged(index(first, kColumnAttributes), index(last, kColumnInfo2), {Qt::DisplayRole});
}

// The callback gets an entry, not a row, and runs inside data(), so a slow one would hold up
// painting.
void CFileListModel::SetInfoRequester(std::function<void(int entry)> request)
{
    m_fnRequest = std::move(request);
}

void CFileListModel::SetIconProvider(std::function<QVariant(int entry)> provider)
{
    m_fnIcon = std::move(provider);
}

int CFileListModel::GetEntry(int row) const
{
    return row >= 0 && row < static_cast<int>(m_vecOrder.size()) ? m_vecOrder[row] : -1;
}

int CFileListModel::GetRow(int entry) const
{
    return entry >= 0 && entry < static_cast<int>(m_vecRowOf.size()) ? m_vecRowOf[entry] : -1;
}

bool CFileListModel::HasRowInfo(int entry) const
{
    return entry >= 0 && entry < static_cast<int>(m_vecHasInfo.size()) && m_vecHasInfo[entry];
}

int CFileListModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invalid root index has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_vecOrder.size());
}

int CFileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kFileListColumns;
}

QVariant CFileListModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1, for which GetEntry gives -1, so it ends here as well.
    const int entry = GetEntry(index.row());
    if (entry < 0)
        return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (IsRightAligned(column) ? Qt::AlignRight : Qt::AlignLeft));
    if (role == Qt::DecorationRole)
        return column == kColumnName && m_fnIcon ? m_fnIcon(entry) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Only the columns from kColumnAttributes on need the gathered information, so it is asked for
    // when a view first wants such a text, once per entry until the next Reload.
    if (column >= kColumnAttributes && !m_vecHasInfo[entry] && !m_vecRequested[entry] && m_fnRequest) {
        // data() is const for the views, but asking for a row's texts once is not a change of
        // what the model shows.
        const_cast<uint8_t&>(m_vecRequested[entry]) = 1;
        // The mark is set before this call, so a requester that answers at once and causes another
        // data() does not ask twice. Such an answer is already used by the return below.
        m_fnRequest(entry);
    }
    // Names are bytes; fromUtf8 shows what is not UTF-8 as U+FFFD while the path stays exact.
    return QString::fromUtf8(GetColumnText(m_list.GetEntry(entry), m_vecHasInfo[entry] ? &m_vecInfo[entry] : nullptr,
                                           column));
}

QVariant CFileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(GetColumnTitle(section));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (IsRightAligned(section) ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

Qt::ItemFlags CFileListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}
