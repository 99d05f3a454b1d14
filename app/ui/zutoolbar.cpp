// The toolbar's buttons and its two boxes.
#include "app/ui/zutoolbar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <algorithm>

#include "resources/commandids.h"
#include "resources/toolbar.h"

namespace {

// Fills a toolbar from the resource's list of command ids, putting combo boxes in place of two of
// the buttons. Build has to run first: until then the boxes are null, and the methods that use
// them return early or give -1. Choices the user makes in the boxes go out as signals, while
// filling or selecting from code stays silent because the boxes are connected through activated.
constexpr int kSmallIcon = 16;
constexpr int kLargeIcon = 32;
constexpr int kFileBoxVisible = 27;
constexpr const char* kFileBoxSample = "XXXXXXXXXXXXXXXXX.XXX";
constexpr const char* kTitle = "標準";

int ScrollBarAllowance()
{
    // Integer arithmetic: a scroll bar extent of 15 gives 15 * 3 / 2 = 22 pixels.
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 3 / 2;
}

}  // namespace

CZuToolBar::CZuToolBar(QWidget* parent) : QToolBar(QString::fromUtf8(kTitle), parent)
{
    setObjectName(QStringLiteral("Standard"));
    setIconSize(QSize(kSmallIcon, kSmallIcon));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void CZuToolBar::Build(const std::function<QAction*(int)>& actionFor)
{
    // Kept because GetButtonWidget later maps ids to actions through the same function, so
    // whatever it captures must outlive the toolbar's use of it.
    m_actionFor = actionFor;
    clear();
    int index = 0;
    for (const int id : GetToolbarButtons()) {
        // Counted before image-only buttons are skipped, so the position refers to the resource's
        // list and not to the visible bar. GetRightClickCommand is given this number.
        const int position = index++;
        if (IsImageOnlyButton(id))
            continue;
        if (id == 0) {
            addSeparator();
        } else if (id == kCmdKindBox) {
            m_pKindBox = MakeKindBox();
            m_nKindButtonIndex = position;
            addWidget(m_pKindBox);
        } else if (id == kCmdSetFrame) {
            m_pFileBox = MakeFileBox();
            addWidget(m_pFileBox);
        } else if (QAction* action = actionFor(id)) {
            // An id for which actionFor returns null leaves no gap on the bar.
            addAction(action);
        }
    }
}

QComboBox* CZuToolBar::MakeKindBox()
{
    auto* box = new QComboBox(this);
    box->setObjectName(QStringLiteral("KindBox"));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->installEventFilter(this);
    connect(box, &QComboBox::activated, this, [this](int row) { emit kindChosen(row); });
    return box;
}

QComboBox* CZuToolBar::MakeFileBox()
{
    auto* box = new QComboBox(this);
    box->setObjectName(QStringLiteral("FileBox"));
    box->setMaxVisibleItems(kFileBoxVisible);
    box->setFixedWidth(QFontMetrics(box->font()).horizontalAdvance(QString::fromLatin1(kFileBoxSample))
                       + ScrollBarAllowance());
    connect(box, &QComboBox::activated, this, [this](int index) { emit fileChosen(index); });
    return box;
}

void CZuToolBar::SetLargeIcons(bool large)
{
    const int size = large ? kLargeIcon : kSmallIcon;
    setIconSize(QSize(size, size));
}

bool CZuToolBar::HasLargeIcons() const
{
    // The icon size itself is the state, so no separate flag can disagree with it.
    return iconSize().width() >= kLargeIcon;
}

void CZuToolBar::FillKinds(const CKindTable& kinds)
{
    if (!m_pKindBox)
        return;
    // Refilling loses the earlier selection, and the first added row becomes current; call
    // SelectKindEntry afterwards to restore a choice.
    m_pKindBox->clear();
    for (const tabEXTKIND& row : kinds.GetRows())
        m_pKindBox->addItem(QString::fromUtf8(row.displayName));
    m_pKindBox->setMaxVisibleItems(m_pKindBox->count());
    SizeKindBox();
}

void CZuToolBar::SizeKindBox()
{
    const QFontMetrics metrics(m_pKindBox->font());
    int widest = 0;
    for (int i = 0; i < m_pKindBox->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_pKindBox->itemText(i)));
    // The box's own frame and arrow come on top, so that no name is ever cut in the box.
    QStyleOptionComboBox option;
    option.initFrom(m_pKindBox);
    const QSize frame = m_pKindBox->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, 1), m_pKindBox);
    // The larger of two estimates wins: with the widest name at 100, a scroll bar extent of 16 and
    // a styled width of 120, the box gets max(120, 100 + 24) = 124.
    m_pKindBox->setFixedWidth(std::max(frame.width(), widest + ScrollBarAllowance()));
    m_pKindBox->view()->setMinimumWidth(m_pKindBox->width());
}

void CZuToolBar::SelectKindEntry(int row)
{
    if (m_pKindBox && row >= 0 && row < m_pKindBox->count())
        m_pKindBox->setCurrentIndex(row);
}

int CZuToolBar::GetKindEntry() const
{
    return m_pKindBox ? m_pKindBox->currentIndex() : -1;
}

void CZuToolBar::ClearFiles()
{
    if (m_pFileBox)
        m_pFileBox->clear();
}

void CZuToolBar::SetFiles(const std::vector<std::string>& names)
{
    if (!m_pFileBox)
        return;
    QStringList items;
    items.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names)
        items << QString::fromStdString(name);
    m_pFileBox->clear();
    m_pFileBox->addItems(items);
    // Adding items to an empty combo box makes the first one current, so the selection is taken
    // away until SelectFile sets one.
    m_pFileBox->setCurrentIndex(-1);
}

int CZuToolBar::SelectFile(const std::string& name)
{
    if (!m_pFileBox)
        return -1;
    // Case counts because names differing only in case can be separate files on Linux. A name that
    // is not found leaves the current selection as it was.
    const int index = m_pFileBox->findText(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_pFileBox->setCurrentIndex(index);
    return index;
}

QWidget* CZuToolBar::GetButtonWidget(int id) const
{
    if (!m_actionFor)
        return nullptr;
    QAction* action = m_actionFor(id);
    // An action can exist for a command without being on this bar, hence the check before asking
    // for its widget.
    return action && actions().contains(action) ? widgetForAction(action) : nullptr;
}

bool CZuToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pKindBox && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (const int command = GetRightClickCommand(m_nKindButtonIndex))
            emit commandRequested(command);
        // The right press is swallowed even when the command is 0, so it never reaches the combo
        // box itself.
        return true;
    }
    return QToolBar::eventFilter(watched, event);
}
