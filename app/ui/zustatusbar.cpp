// The panes of the status bar and their icons.
#include "app/ui/zustatusbar.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>

#include "resources/messages.h"

namespace {

// Builds a status bar from a stretching message label and three fixed-width panes, each an icon
// label beside a text label. The pane enum's value is the index into both the table of width
// samples and the array of pane widgets, so the two must keep the same order and length. A new
// icon state is stored first and then drawn by ApplyIcon, which gets the picture and its mode from
// PaneIcon.
constexpr int kPaneExtra = 18;  // beyond the width sample: the icon and the pane's margins
constexpr int kIconSize = 14;

struct tabPANE {
    int sample;  // string number of the width sample
};

constexpr tabPANE kPanes[] = {{kMsgSelectionPane}, {kMsgCountPane}, {kMsgPagePane}};

// Images of the panes by state: selection 0 to 2, the count, the page 0 and 1.
QIcon PaneIcon(EStatusPane pane, int state, QIcon::Mode& mode)
{
    mode = QIcon::Normal;
    switch (pane) {
    case EStatusPane::Selection:
        if (state == 0)
            mode = QIcon::Disabled;
        return QIcon::fromTheme(state == 2 ? QStringLiteral("edit-copy") : QStringLiteral("text-x-generic"));
    case EStatusPane::Count:
        return QIcon::fromTheme(QStringLiteral("folder"));
    case EStatusPane::Page:
        if (state != 0)
            mode = QIcon::Disabled;
        return QIcon::fromTheme(QStringLiteral("x-office-document"));
    }
    return {};
}

}  // namespace

CZuStatusBar::CZuStatusBar(QWidget* parent) : QStatusBar(parent)
{
    // Added with addWidget, so a temporary showMessage text hides this label without changing it,
    // and GetIdleText still returns the idle text.
    m_pIdle = new QLabel(QString::fromUtf8(kTextIdle), this);
    addWidget(m_pIdle, 1);
    const QFontMetrics metrics(font());
    for (size_t i = 0; i < m_panes.size(); ++i) {
        auto* box = new QWidget(this);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->setSpacing(2);
        tagPANE& pane = m_panes[i];
        pane.icon = new QLabel(box);
        pane.icon->setFixedSize(kIconSize, kIconSize);
        pane.text = new QLabel(box);
        layout->addWidget(pane.icon);
        layout->addWidget(pane.text, 1);
        // With a sample 60 pixels wide the pane is 60 + 18 + 14 = 92 pixels, and it keeps that
        // width whatever text is set later.
        box->setFixedWidth(metrics.horizontalAdvance(QString::fromUtf8(GetMessageText(kPanes[i].sample))) + kPaneExtra
                           + kIconSize);
        addPermanentWidget(box);
    }
    // The stored states start at -1, so these first calls get past the equality test in
    // SetPaneIconState and draw the icons.
    SetPaneIconState(EStatusPane::Selection, 0);
    SetPaneIconState(EStatusPane::Count, 0);
    SetPaneIconState(EStatusPane::Page, 1);
}

void CZuStatusBar::SetPaneText(EStatusPane pane, const QString& text)
{
    m_panes[static_cast<size_t>(pane)].text->setText(text);
}

QString CZuStatusBar::GetPaneText(EStatusPane pane) const
{
    return m_panes[static_cast<size_t>(pane)].text->text();
}

void CZuStatusBar::SetPaneIconState(EStatusPane pane, int state)
{
    tagPANE& entry = m_panes[static_cast<size_t>(pane)];
    if (entry.state == state)
        return;
    entry.state = state;
    ApplyIcon(pane);
}

int CZuStatusBar::GetPaneIconState(EStatusPane pane) const
{
    return m_panes[static_cast<size_t>(pane)].state;
}

QString CZuStatusBar::GetIdleText() const
{
    return m_pIdle->text();
}

void CZuStatusBar::ApplyIcon(EStatusPane pane)
{
    tagPANE& entry = m_panes[static_cast<size_t>(pane)];
    QIcon::Mode mode = QIcon::Normal;
    const QIcon icon = PaneIcon(pane, entry.state, mode);
    // PaneIcon has filled in mode by now; the greyed look is produced here, when the pixmap is
    // made.
    entry.icon->setPixmap(icon.pixmap(QSize(kIconSize, kIconSize), devicePixelRatioF(), mode));
}
