// The property dialog: "項目" 104 pixels wide, "内容" the rest of the list less a scroll bar.
#include "info/ui/informationdlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "resources/messages.h"

namespace {

// Used twice in FitColumns, as the width of column 0 and as the amount taken off the viewport for
// column 1.
constexpr int kItemColumnWidth = 104;
constexpr int kIconSize = 32;

}  // namespace

CInformationDlg::CInformationDlg(const QString& fileName, const QIcon& icon, const std::vector<tagPROPERTYROW>& rows,
                                 QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kTextPropertiesTitle));
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(icon.pixmap(kIconSize, kIconSize));
    auto* name = new QLabel(fileName, this);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel);
    top->addWidget(name, 1);

    m_pList = new QTreeWidget(this);
    m_pList->setColumnCount(2);
    m_pList->setHeaderLabels({QString::fromUtf8(kTextPropertyItem), QString::fromUtf8(kTextPropertyContent)});
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Otherwise the header would stretch column 1 itself and override the width FitColumns gives
    // it.
    m_pList->header()->setStretchLastSection(false);
    // The list given as parent appends each item and owns it, so nothing here deletes them.
    for (const tagPROPERTYROW& row : rows)
        new QTreeWidgetItem(m_pList, {QString::fromStdString(row.item), QString::fromStdString(row.content)});
    if (m_pList->topLevelItemCount() > 0)
        m_pList->setCurrentItem(m_pList->topLevelItem(0));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8(kTextOk));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pList, 1);
    layout->addWidget(buttons);
    // Wide enough for a path and a camera's date beside the item names; taller rows scroll.
    const QFontMetrics metrics(font());
    // At least 360 pixels: a character 12 pixels wide gives 44 * 12 = 528, one of 8 gives 352 and
    // so 360.
    resize(std::max(360, metrics.horizontalAdvance(QString(44, QChar(0x5185)))), metrics.height() * 22);
}

void CInformationDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FitColumns();
}

void CInformationDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FitColumns();
}

// Runs after the base handler on each show and resize, since the rest depends on the viewport's
// current width. With a viewport of 500 and a bar of 16 the rest is 500 - 16 - 104 = 380: a
// content of 300 gets 380, one of 450 keeps 450.
void CInformationDlg::FitColumns()
{
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pList);
    m_pList->setColumnWidth(0, kItemColumnWidth);
    const int rest = m_pList->viewport()->width() - bar - kItemColumnWidth;
    // A content wider than the rest keeps its width: the list scrolls rather than cut it.
    m_pList->resizeColumnToContents(1);
    // The width read here is the one just fitted to the contents. Without that step it would be
    // the last fit's width, and the column could never shrink with the dialog. The maximum also
    // covers a negative rest.
    m_pList->setColumnWidth(1, std::max(rest, m_pList->columnWidth(1)));
}
