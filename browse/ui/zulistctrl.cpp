// The table and the flow of names of the file list, its bands, keys, menu point and drag.
#include "browse/ui/zulistctrl.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTableView>

namespace {

// Shows one model in two stacked views, a table and a flow of names, and turns their input into
// the control's own signals. SetModel gives both views the same selection, and SetListStyle
// chooses the one that is visible. The event filter sits on both views and their viewports, and
// takes certain keys and the menu request before they do. Drag data comes from a maker owned by
// the control, which the views reach through a pointer. Colours arrive with red in the lowest
// byte, so 0x0000FF is pure red.
QColor ToColour(uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The action the drop target took, or IgnoreAction when nothing was dragged.
Qt::DropAction StartFileDrag(QWidget* source, const std::function<std::unique_ptr<QMimeData>()>& maker)
{
    if (!maker)
        return Qt::IgnoreAction;
    std::unique_ptr<QMimeData> data = maker();
    // A maker may return null to say that there is nothing to drag.
    if (!data)
        return Qt::IgnoreAction;
    // Made with new because Qt deletes the drag object itself once the drag is over.
    auto* drag = new QDrag(source);
    // The drag takes ownership of the data, hence the release.
    drag->setMimeData(data.release());
    // Blocks until the drop or a cancel. Copy is the default among the offered actions.
    return drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
}

// The details table: paints the bands itself, below the last row too, and drags files.
class CBandTableView : public QTableView {
public:
    explicit CBandTableView(QWidget* parent) : QTableView(parent) {}
    tagROWCOLOURS m_colours;
    // -1 means that no column is marked.
    int m_nSortedColumn = -1;
    // Points at the control's own member, so a maker set later is used without wiring the view
    // again. It must be set before a drag starts, since startDrag does not test it.
    const std::function<std::unique_ptr<QMimeData>()>* m_pDragMaker = nullptr;
    std::function<void(Qt::DropAction)> m_fnDragDone;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The bands go first and the cells are drawn over them. The painter in PaintBands ends
        // with that call, which matters because two painters may not be active on one widget.
        PaintBands();
        QTableView::paintEvent(event);
    }
    // Replaces Qt's own version, which would take the data from the model and remove the selected
    // rows itself after a move.
    void startDrag(Qt::DropActions) override { m_fnDragDone(StartFileDrag(this, *m_pDragMaker)); }

private:
    // The row numbering runs on past the last row, so that the empty space shows the bands.
    void PaintBands()
    {
        QPainter painter(viewport());
        // At least 1, because the height is a divisor and the loop's step below.
        const int h = std::max(1, verticalHeader()->defaultSectionSize());
        const int offset = verticalOffset();
        const int height = viewport()->height();
        const int columns = model() ? model()->columnCount() : 0;
        // Starts at the row cut by the upper edge: with h 20 and offset 50 that is row 2 at top
        // -10, then row 3 at 10. Using the row number, and not the position on screen, makes the
        // bands scroll with the rows.
        for (int row = offset / h, top = row * h - offset; top < height; ++row, top += h) {
            const bool odd = row % 2 == 1;
            painter.fillRect(QRect(0, top, viewport()->width(), h), ToColour(odd ? m_colours.clrOdd : m_colours.clrEven));
            // The mark may name a column the model does not have, or one that is hidden; then the
            // plain band stays.
            if (m_nSortedColumn >= 0 && m_nSortedColumn < columns && !isColumnHidden(m_nSortedColumn)) {
                const QRect band(columnViewportPosition(m_nSortedColumn), top, columnWidth(m_nSortedColumn), h);
                painter.fillRect(band, ToColour(odd ? m_colours.clrSortedOdd : m_colours.clrSortedEven));
            }
        }
    }
};

class CFlowView : public QListView {
public:
    explicit CFlowView(QWidget* parent) : QListView(parent) {}
    const std::function<std::unique_ptr<QMimeData>()>* m_pDragMaker = nullptr;
    std::function<void(Qt::DropAction)> m_fnDragDone;

protected:
    void startDrag(Qt::DropActions) override { m_fnDragDone(StartFileDrag(this, *m_pDragMaker)); }
};

// The header knows only the Qt type, as the class is private to this file. The cast holds because
// the constructor creates m_pTable as a CBandTableView.
CBandTableView* Table(QTableView* view)
{
    return static_cast<CBandTableView*>(view);
}

}  // namespace

CZuListCtrl::CZuListCtrl(QWidget* parent)
    : QWidget(parent), m_pStack(new QStackedLayout(this)), m_pTable(new CBandTableView(this)), m_pFlow(new CFlowView(this))
{
    m_pStack->setContentsMargins(0, 0, 0, 0);
    // A cancelled or refused drag comes back as IgnoreAction and gives no signal.
    const auto dragDone = [this](Qt::DropAction action) {
        if (action != Qt::IgnoreAction)
            emit dragFinished(action);
    };
    Table(m_pTable)->m_pDragMaker = &m_fnDragData;
    Table(m_pTable)->m_fnDragDone = dragDone;
    static_cast<CFlowView*>(m_pFlow)->m_pDragMaker = &m_fnDragData;
    static_cast<CFlowView*>(m_pFlow)->m_fnDragDone = dragDone;
    SetUpTable();
    SetUpFlow();
    m_pStack->addWidget(m_pFlow);
    m_pStack->addWidget(m_pTable);
    // A stacked layout shows the first widget it was given, here the flow, so the table is chosen
    // explicitly to match the initial style 1.
    m_pStack->setCurrentWidget(m_pTable);
    // Focus given to the control goes on to the visible view. SetListStyle moves the proxy along.
    setFocusProxy(m_pTable);
}

void CZuListCtrl::SetUpTable()
{
    QTableView* t = m_pTable;
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setShowGrid(false);
    t->setWordWrap(false);
    t->setDragEnabled(true);
    t->setDragDropMode(QAbstractItemView::DragOnly);
    t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    t->verticalHeader()->hide();
    // Fixed, equal rows keep 100,000 rows as cheap as 10: no row is measured.
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Text height plus 4 pixels. The bands and GetRowHeight read this same value.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 4);
    t->horizontalHeader()->setSectionsClickable(true);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setStretchLastSection(false);
    // With automatic filling on, Qt would paint a background of its own beneath the bands on each
    // repaint.
    t->viewport()->setAutoFillBackground(false);
    t->setAutoFillBackground(false);
    connect(t->horizontalHeader(), &QHeaderView::sectionClicked, this, &CZuListCtrl::headerClicked);
    // Fires for widths set by code as well as by dragging, which is why SetColumnWidths blocks the
    // header's signals.
    connect(t->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { emit columnResized(column, width); });
    connect(t, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { emit rowDoubleClicked(i.row()); });
    // Both are watched because keys arrive at the view, while a mouse menu request arrives at its
    // viewport.
    t->installEventFilter(this);
    t->viewport()->installEventFilter(this);
}

void CZuListCtrl::SetUpFlow()
{
    QListView* f = m_pFlow;
    f->setViewMode(QListView::ListMode);
    // Names run down and, with wrapping on, continue at the top of the next column.
    f->setFlow(QListView::TopToBottom);
    f->setWrapping(true);
    f->setResizeMode(QListView::Adjust);
    // Lets the layout measure one item and use its size for the rest.
    f->setUniformItemSizes(true);
    f->setSelectionMode(QAbstractItemView::ExtendedSelection);
    f->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f->setDragEnabled(true);
    f->setDragDropMode(QAbstractItemView::DragOnly);
    f->setMovement(QListView::Static);
    connect(f, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { emit rowDoubleClicked(i.row()); });
    f->installEventFilter(this);
    f->viewport()->installEventFilter(this);
}

void CZuListCtrl::SetModel(QAbstractItemModel* model)
{
    m_pTable->setModel(model);
    m_pFlow->setModel(model);
    // One selection for both styles, so that a style change keeps it; the flow's own goes.
    QItemSelectionModel* created = m_pFlow->selectionModel();
    // Qt refuses a selection that belongs to another model, so both views must have the new model
    // before this line.
    m_pFlow->setSelectionModel(m_pTable->selectionModel());
    // Qt does not delete a replaced selection model. It goes only after the flow has stopped using
    // it.
    delete created;
}

// Null until SetModel is called. Setting another model creates a new object, so connections to the
// selection have to be made again after that.
QItemSelectionModel* CZuListCtrl::GetSelectionModel() const
{
    return m_pTable->selectionModel();
}

void CZuListCtrl::SetListStyle(int style)
{
    // Set first, because GetCurrentView reads it. A style of 5, for example, is stored as 1.
    m_nStyle = style == 0 ? 0 : 1;
    QAbstractItemView* view = GetCurrentView();
    // Noted before the swap, since hiding the old view takes the focus away from it.
    const bool focused = hasFocus() || (focusWidget() != nullptr && isAncestorOf(focusWidget()));
    m_pStack->setCurrentWidget(view);
    setFocusProxy(view);
    if (focused)
        view->setFocus();
    const QModelIndex current = GetSelectionModel() ? GetSelectionModel()->currentIndex() : QModelIndex();
    // The views share the current row but not the scroll position, so the newly shown one may be
    // somewhere else.
    if (current.isValid())
        view->scrollTo(current);
}

QAbstractItemView* CZuListCtrl::GetCurrentView() const
{
    // The cast gives the two branches a common type, which the two view pointers do not have by
    // themselves.
    return m_nStyle == 0 ? static_cast<QAbstractItemView*>(m_pFlow) : m_pTable;
}

QTableView* CZuListCtrl::GetTableView() const
{
    return m_pTable;
}

QListView* CZuListCtrl::GetFlowView() const
{
    return m_pFlow;
}

void CZuListCtrl::SetRowColours(const tagROWCOLOURS& colours)
{
    Table(m_pTable)->m_colours = colours;
    QPalette palette = m_pFlow->palette();
    // The flow paints no bands, so its background comes from the palette.
    palette.setColor(QPalette::Base, ToColour(colours.clrListBack));
    m_pFlow->setPalette(palette);
    // Qt knows nothing of the band colours, so the repaint must be asked for.
    m_pTable->viewport()->update();
}

void CZuListCtrl::SetSortMark(int column, bool ascending)
{
    // Changes only what is drawn; no rows are sorted here. A negative column removes both the band
    // and the arrow.
    Table(m_pTable)->m_nSortedColumn = column;
    QHeaderView* header = m_pTable->horizontalHeader();
    header->setSortIndicatorShown(column >= 0);
    // Qt's descending arrow points down, as the platform's descending mark did.
    header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_pTable->viewport()->update();
}

void CZuListCtrl::SetColumnWidths(const std::array<int, 7>& widths)
{
    // Without this, each width set here would be sent out as columnResized, as if the user had
    // dragged the header.
    const QSignalBlocker block(m_pTable->horizontalHeader());
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        m_pTable->setColumnWidth(c, widths[c]);
}

int CZuListCtrl::GetColumnWidth(int column) const
{
    return m_pTable->columnWidth(column);
}

int CZuListCtrl::GetClientWidth() const
{
    // The width of the whole control, with the scroll bar not taken off.
    return width();
}

int CZuListCtrl::GetScrollBarWidth() const
{
    // The size hint is known even while the bar is hidden.
    return m_pTable->verticalScrollBar()->sizeHint().width();
}

void CZuListCtrl::SetDragDataMaker(std::function<std::unique_ptr<QMimeData>()> maker)
{
    m_fnDragData = std::move(maker);
}

std::unique_ptr<QMimeData> CZuListCtrl::MakeDragData() const
{
    return m_fnDragData ? m_fnDragData() : nullptr;
}

int CZuListCtrl::GetRowHeight() const
{
    return m_pTable->verticalHeader()->defaultSectionSize();
}

// From the keyboard the menu opens 5 pixels into the first selected row's label, at its bottom,
// or below the header when nothing is selected.
QPoint CZuListCtrl::KeyboardMenuPoint() const
{
    QAbstractItemView* view = GetCurrentView();
    QItemSelectionModel* selection = GetSelectionModel();
    QModelIndex first;
    if (selection != nullptr && view->model() != nullptr) {
        const int rows = view->model()->rowCount();
        // Stops at the first selected row; with no selection it passes over all of them.
        for (int r = 0; r < rows && !first.isValid(); ++r)
            if (selection->isRowSelected(r, QModelIndex()))
                first = view->model()->index(r, 0);
    }
    if (first.isValid()) {
        const QRect rect = view->visualRect(first);
        // visualRect is in viewport coordinates, so the viewport does the mapping. Mapping through
        // the view would put the point too high by the header's height.
        return view->viewport()->mapToGlobal(QPoint(rect.left() + 5, rect.bottom()));
    }
    const int headerBottom = m_nStyle == 0 ? 0 : m_pTable->horizontalHeader()->height();
    // Here the point is measured from the view itself, header included: a header 24 high gives (5,
    // 29), and the flow, which has none, gives (5, 5).
    return view->mapToGlobal(QPoint(5, headerBottom + 5));
}

bool CZuListCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Delete:
        case Qt::Key_F2:
            emit keyCommand(key->key(), key->modifiers());
            // Ends the event here, so Tab does not move the focus and Enter does not activate a
            // row. Other keys go on to the view, Shift+Tab too, as Qt sends it as Key_Backtab.
            return true;
        default:
            break;
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        // Only a mouse request carries a useful position; for any other the point is worked out
        // from the selection.
        emit contextMenuAt(menu->reason() == QContextMenuEvent::Mouse ? menu->globalPos() : KeyboardMenuPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
