// The text extension dialog: a checked list, "追加(&A)" starts typing a new item, which is taken
// in upper case once it passes the check, "削除(&D)" removes any item but the first.
#include "options/ui/textextdlg.h"

#include <QAbstractItemDelegate>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

#include "resources/messages.h"

namespace {

// Edits a checked list of extensions that comes in and goes out as entries such as "1 TXT". OnAdd
// appends an item and opens its editor; when the editor closes, OnEditClosed drops the item, has
// EditAgain reopen the editor, or takes the normalised text. m_pEditing links these steps: it is
// set from OnAdd until the item is taken or dropped, and meanwhile both buttons are disabled and
// GetEntries leaves the item out.
QListWidgetItem* MakeItem(const tagTEXTEXTITEM& item)
{
    auto* row = new QListWidgetItem(QString::fromStdString(item.text));
    // ItemIsEditable is missing on purpose here: an item in the list can be checked but not
    // retyped, and OnAdd adds the flag for a new one.
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
    return row;
}

}  // namespace

CTextExtDlg::CTextExtDlg(const std::vector<std::string>& entries, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kTextTextExtTitle));
    auto* label = new QLabel(QString::fromUtf8(kTextTextExtList), this);
    m_pList = new QListWidget(this);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing starts through editItem() alone, so a double click or a key cannot open an editor
    // that m_pEditing does not know of.
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    label->setBuddy(m_pList);
    for (const tagTEXTEXTITEM& item : ParseTextExtEntries(entries))
        m_pList->addItem(MakeItem(item));

    m_pAdd = new QPushButton(QString::fromUtf8(kTextAdd), this);
    m_pDelete = new QPushButton(QString::fromUtf8(kTextDeleteItem), this);
    // Push buttons in a dialog are auto-default otherwise, and Enter could then press one of these
    // two instead of OK.
    m_pAdd->setAutoDefault(false);
    m_pDelete->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8(kTextOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(kTextCancel));

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_pList, 1, 0, 4, 1);
    layout->addWidget(buttons, 1, 1);
    layout->addWidget(m_pAdd, 3, 1);
    layout->addWidget(m_pDelete, 4, 1, Qt::AlignTop);
    // Row 2 has no button, so its stretch keeps OK and Cancel at the top and the other two at the
    // bottom.
    layout->setRowStretch(2, 1);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pAdd, &QPushButton::clicked, this, &CTextExtDlg::OnAdd);
    connect(m_pDelete, &QPushButton::clicked, this, &CTextExtDlg::OnDelete);
    connect(m_pList, &QListWidget::itemSelectionChanged, this, &CTextExtDlg::UpdateButtons);
    // The delegate sends closeEditor for finished and for cancelled typing; the hint tells them
    // apart.
    connect(m_pList->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) { OnEditClosed(editor, hint); });
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(0);
    // Called directly too, because an empty list causes no selection change.
    UpdateButtons();
    setTabOrder(m_pList, buttons->button(QDialogButtonBox::Ok));
    setTabOrder(buttons->button(QDialogButtonBox::Ok), buttons->button(QDialogButtonBox::Cancel));
    setTabOrder(buttons->button(QDialogButtonBox::Cancel), m_pAdd);
    setTabOrder(m_pAdd, m_pDelete);
}

void CTextExtDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Not done in the constructor, where the layout has not yet given the viewport its width.
    FitColumn();
}

// One column as wide as the list less a vertical scroll bar, so that a scroll bar hides no text.
void CTextExtDlg::FitColumn()
{
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pList);
    // A viewport of 200 with a bar of 16 gives 184; one narrower than the bar gives 0, not a
    // negative width.
    const int width = std::max(0, m_pList->viewport()->width() - bar);
    for (int i = 0; i < m_pList->count(); ++i)
        m_pList->item(i)->setSizeHint(QSize(width, m_pList->sizeHintForRow(0)));
}

std::vector<tagTEXTEXTITEM> CTextExtDlg::GetItems() const
{
    std::vector<tagTEXTEXTITEM> items;
    for (int i = 0; i < m_pList->count(); ++i) {
        const QListWidgetItem* row = m_pList->item(i);
        items.push_back({row->text().toStdString(), row->checkState() == Qt::Checked});
    }
    return items;
}

std::vector<std::string> CTextExtDlg::GetEntries() const
{
    // There is one element per row, so the row of m_pEditing is also its index here.
    std::vector<tagTEXTEXTITEM> items = GetItems();
    // An item still being typed is no extension yet.
    if (m_pEditing)
        items.erase(items.begin() + m_pList->row(m_pEditing));
    return BuildTextExtEntries(items);
}

void CTextExtDlg::UpdateButtons()
{
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    const int row = selected.isEmpty() ? -1 : m_pList->row(selected.first());
    // Locked while typing, since deleting the item that m_pEditing points to would leave a
    // dangling pointer.
    m_pDelete->setEnabled(CanDeleteTextExtItem(row) && m_pEditing == nullptr);
    m_pAdd->setEnabled(m_pEditing == nullptr);
}

void CTextExtDlg::OnAdd()
{
    if (m_pEditing)
        return;
    QListWidgetItem* row = MakeItem({kNewTextExtItem, true});
    row->setText(QString::fromUtf8(kNewTextExtItem));
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    m_pList->addItem(row);
    FitColumn();
    // Set before setCurrentItem(), whose selection change runs UpdateButtons, so that the buttons
    // are locked from then on.
    m_pEditing = row;
    m_pList->setCurrentItem(row);
    m_pList->setFocus();
    m_pList->editItem(row);
    UpdateButtons();
}

void CTextExtDlg::OnDelete()
{
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    if (selected.isEmpty() || !CanDeleteTextExtItem(m_pList->row(selected.first())))
        return;
    // Deleting a QListWidgetItem also takes it out of its list.
    delete selected.first();
    UpdateButtons();
}

void CTextExtDlg::EditAgain(QListWidgetItem* item)
{
    // After the editor that just closed is gone.
    QTimer::singleShot(0, this, [this, item] {
        // The item may be gone when the timer fires, so the pointer is compared first and used
        // only if it is still the one being typed.
        if (m_pEditing == item) {
            m_pList->setCurrentItem(item);
            m_pList->editItem(item);
        }
    });
}

void CTextExtDlg::OnEditClosed(QWidget*, int hint)
{
    QListWidgetItem* item = m_pEditing;
    if (!item)
        return;
    // The hint for cancelled typing. Other ends, such as Return or a loss of focus, go on to the
    // check.
    if (hint == QAbstractItemDelegate::RevertModelCache) {
        m_pEditing = nullptr;
        delete item;
        UpdateButtons();
        return;
    }
    // The delegate commits the typed text to the item before it closes the editor.
    const std::string text = item->text().toStdString();
    // GetItems() includes the new item itself, so its own row goes along to tell it from the
    // others.
    const ETextExtCheck check = CheckTextExtension(text, GetItems(), static_cast<size_t>(m_pList->row(item)));
    if (check != ETextExtCheck::Ok) {
        // "txt" beside "TXT" is a duplicate and gets the message; other refusals, such as "d*f",
        // just reopen the editor.
        if (check == ETextExtCheck::Duplicate)
            QMessageBox::warning(this, windowTitle(), QString::fromUtf8(GetMessageText(kMsgExtensionDefined)));
        EditAgain(item);
        return;
    }
    item->setText(QString::fromStdString(NormaliseTextExtension(text)));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    m_pEditing = nullptr;
    UpdateButtons();
}
