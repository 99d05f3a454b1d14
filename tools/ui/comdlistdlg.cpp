// The user command table dialog.
#include "tools/ui/comdlistdlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "resources/messages.h"
#include "tools/selectionpaths.h"
#include "tools/ui/commanddlg.h"

namespace {

constexpr int kExtensionColumnWidth = 60;
constexpr int kListWidth = 360;
constexpr int kListHeight = 200;

}  // namespace

// Takes both lists by value and moves them into members, so the caller's table stays untouched
// while the dialog is open. The tree and the Delete and Edit buttons are members because ShowList
// fills or switches them on every change.
CComdlistDlg::CComdlistDlg(std::vector<tagUSERCOMMAND> commands, std::vector<std::string> kinds, QWidget* parent)
    : QDialog(parent), m_vecCommands(std::move(commands)), m_vecKinds(std::move(kinds)), m_pList(new QTreeWidget(this)),
      m_pDelete(new QPushButton(QString::fromUtf8(kTextCommandDelete), this)),
      m_pEdit(new QPushButton(QString::fromUtf8(kTextCommandEdit), this))
{
    setWindowTitle(QString::fromUtf8(kTextCommandListTitle));
    m_pList->setRootIsDecorated(false);
    m_pList->setColumnCount(2);
    m_pList->setHeaderLabels({QString::fromUtf8(kTextColumnExtension), QString::fromUtf8(kTextColumnApplication)});
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setMinimumSize(kListWidth, kListHeight);
    m_pList->header()->setStretchLastSection(true);
    m_pList->setColumnWidth(0, kExtensionColumnWidth);
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] { Edit(); });

    auto* add = new QPushButton(QString::fromUtf8(kTextCommandAdd), this);
    auto* close = new QPushButton(QString::fromUtf8(kTextCommandClose), this);
    connect(add, &QPushButton::clicked, this, &CComdlistDlg::Add);
    connect(m_pDelete, &QPushButton::clicked, this, &CComdlistDlg::Delete);
    connect(m_pEdit, &QPushButton::clicked, this, &CComdlistDlg::Edit);
    // Changes are already in m_vecCommands when this is clicked, so closing has nothing left to
    // store.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {add, m_pDelete, m_pEdit})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons);
    ShowList(0);
}

// Builds all rows anew from m_vecCommands after each change, so row order and table order stay the
// same.
void CComdlistDlg::ShowList(int index)
{
    m_pList->clear();
    for (size_t i = 0; i < m_vecCommands.size(); ++i) {
        auto* item = new QTreeWidgetItem(m_pList);
        item->setText(0, QString::fromStdString(m_vecCommands[i].extension).toUpper());
        item->setText(1, QString::fromStdString(FileNameOf(m_vecCommands[i].program)));
        // Stores the command's position in the row, which is how GetSelectedIndex gets from the
        // selected row back to the table.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
    }
    const bool any = !m_vecCommands.empty();
    m_pDelete->setEnabled(any);
    m_pEdit->setEnabled(any);
    // An empty table has no row to select, and the clamp below needs at least one row, as its
    // upper bound would otherwise be -1.
    if (!any)
        return;
    m_pList->setFocus();
    // Deleting the last of three rows passes index 2 with two rows left; the clamp turns it into
    // 1, the new last row.
    QTreeWidgetItem* item = m_pList->topLevelItem(std::clamp(index, 0, m_pList->topLevelItemCount() - 1));
    m_pList->setCurrentItem(item);
    m_pList->scrollToItem(item);
}

// Gives -1 when no row is current, which Edit and Delete take as nothing to do.
int CComdlistDlg::GetSelectedIndex() const
{
    const QTreeWidgetItem* item = m_pList->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void CComdlistDlg::Add()
{
    // The entry dialog refers to m_vecCommands itself for its check of repeated extensions, so the
    // table is changed only after exec has returned.
    CCommandDlg dialog(true, m_vecCommands, m_vecKinds, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_vecCommands.push_back(dialog.GetValues());
    ShowList(static_cast<int>(m_vecCommands.size()) - 1);
}

void CComdlistDlg::Edit()
{
    const int index = GetSelectedIndex();
    if (index < 0)
        return;
    // This reference stays valid because the table neither grows nor shrinks until the modal
    // dialog is done.
    tagUSERCOMMAND& command = m_vecCommands[static_cast<size_t>(index)];
    CCommandDlg dialog(false, m_vecCommands, m_vecKinds, this);
    dialog.SetValues(command);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const tagUSERCOMMAND values = dialog.GetValues();
    // The extension isn't copied back: its box is disabled when editing, and the entry check
    // doesn't look for repeats in that mode.
    command.program = values.program;
    command.longNames = values.longNames;
    ShowList(index);
}

void CComdlistDlg::Delete()
{
    const int index = GetSelectedIndex();
    if (index < 0)
        return;
    // The later rows move up by one, so the same index now selects the row that followed the
    // deleted one.
    m_vecCommands.erase(m_vecCommands.begin() + index);
    ShowList(index);
}
