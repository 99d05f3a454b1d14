// The list control of the file list: a table for the details style and a flow of names for
// the list style over one model and one selection, with the banded row colours, the keys the
// file list takes before the views see them, the context menu position and the drag out.
#pragma once

#include <QMimeData>
#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QAbstractItemModel;
class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QStackedLayout;
class QTableView;

// The background bands, 0x00BBGGRR.
struct tagROWCOLOURS {
    uint32_t clrEven = 0xFFFFFF;
    uint32_t clrOdd = 0xFFFFFF;
    uint32_t clrSortedEven = 0xEBEBEB;
    uint32_t clrSortedOdd = 0xEBEBEB;
    uint32_t clrListBack = 0xFFFFFF;  // the list style's background
};

class CZuListCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CZuListCtrl(QWidget* parent = nullptr);

    // The model shows in both styles; the control does not own it.
    void SetModel(QAbstractItemModel* model);
    QItemSelectionModel* GetSelectionModel() const;
    // 0 list, anything else details. Only the view changes: rows, selection and sort stay.
    void SetListStyle(int style);
    int GetListStyle() const { return m_nStyle; }
    QAbstractItemView* GetCurrentView() const;
    QTableView* GetTableView() const;
    QListView* GetFlowView() const;

    void SetRowColours(const tagROWCOLOURS& colours);
    // The sorted column is marked (indicator and its own bands) in details style only.
    void SetSortMark(int column, bool ascending);
    void SetColumnWidths(const std::array<int, 7>& widths);
    int GetColumnWidth(int column) const;
    // The width the details columns are laid into, and the vertical scroll bar's width.
    int GetClientWidth() const;
    int GetScrollBarWidth() const;
    // Makes the drag data when rows are dragged out; without it nothing is dragged.
    void SetDragDataMaker(std::function<std::unique_ptr<QMimeData>()> maker);
    // The drag data the maker gives (null without one).
    std::unique_ptr<QMimeData> MakeDragData() const;
    int GetRowHeight() const;

signals:
    void headerClicked(int column);
    void columnResized(int column, int width);
    // Tab, Enter, Delete and F2, eaten before the view sees them.
    void keyCommand(int key, Qt::KeyboardModifiers modifiers);
    void rowDoubleClicked(int row);
    void contextMenuAt(const QPoint& global);
    // A drag out of rows ended with a drop the target took.
    void dragFinished(Qt::DropAction action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpTable();
    void SetUpFlow();
    QPoint KeyboardMenuPoint() const;

    QStackedLayout* m_pStack;
    QTableView* m_pTable;
    QListView* m_pFlow;
    int m_nStyle = 1;
    std::function<std::unique_ptr<QMimeData>()> m_fnDragData;
};
