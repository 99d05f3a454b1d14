// The rows of the file list: a table model over the drawing list, with the row order of the
// column sort and the information texts the workers read; names, sizes and times are read
// from the drawing list itself, never copied.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "browse/drawinglist.h"
#include "browse/listcolumns.h"

class CFileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CFileListModel(CDrawingList& list, QObject* parent = nullptr);

    // Rows again from the list in its own order; the information texts are forgotten.
    void Reload();
    // Orders the rows by column (Reset of the model: the views' selection must be mirrored again).
    void Sort(int column, bool ascending, bool details);
    // Texts read by the workers; entries outside the list are ignored.
    void SetRowInfo(int entry, tagROWINFO info);
    void SetRowInfos(std::vector<std::pair<int, tagROWINFO>> infos);
    // Called from data() for a visible row whose texts are not there yet, so that the workers
    // read the rows in the order they come into view.
    void SetInfoRequester(std::function<void(int entry)> request);
    // The decoration of column 0 for an entry (an icon); none without a provider.
    void SetIconProvider(std::function<QVariant(int entry)> provider);

    int GetEntry(int row) const;  // -1 outside the rows
    int GetRow(int entry) const;  // -1 outside the list
    bool HasRowInfo(int entry) const;
    CDrawingList& GetList() const { return m_list; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void StoreInfo(int entry, tagROWINFO&& info);

    CDrawingList& m_list;
    std::vector<int> m_vecOrder;  // row -> entry
    std::vector<int> m_vecRowOf;  // entry -> row
    std::vector<tagROWINFO> m_vecInfo;
    std::vector<uint8_t> m_vecHasInfo;
    std::vector<uint8_t> m_vecRequested;  // mutable bookkeeping of data(): asked once each
    std::function<void(int)> m_fnRequest;
    std::function<QVariant(int)> m_fnIcon;
};
