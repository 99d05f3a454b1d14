// The progress counter window: the delayed appearance, the count refreshed while it shows, the
// blinking icon and the cancel flag the work polls.
#include "browse/ui/counterdlg.h"

#include <algorithm>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "resources/messages.h"

namespace {

constexpr int kRefreshMs = 100;
constexpr int kTicksPerBlink = 10;  // the icon changes once a second
constexpr int kIconSize = 32;
constexpr int kPumpIntervalMs = 10;
constexpr double kOpacity = 229.0 / 255.0;

}  // namespace

CCounterDlg::CCounterDlg(QWidget* parent) : QDialog(parent)
{
    setModal(false);
    setWindowTitle(QString::fromUtf8(kTextCounterTitle));
    setWindowOpacity(kOpacity);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    m_icon = style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this);
    m_pIcon = new QLabel(this);
    m_pIcon->setPixmap(m_icon.pixmap(kIconSize, kIconSize));
    m_pLabel = new QLabel(this);
    m_pCount = new QLabel(this);
    m_pCancel = new QPushButton(QString::fromUtf8(kTextCounterCancel), this);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_pLabel);
    texts->addWidget(m_pCount);
    auto* top = new QHBoxLayout;
    top->addWidget(m_pIcon, 0, Qt::AlignTop | Qt::AlignLeft);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pCancel, 0, Qt::AlignHCenter);

    m_timerDelay.setSingleShot(true);
    m_timerRefresh.setInterval(kRefreshMs);
    connect(&m_timerDelay, &QTimer::timeout, this, &CCounterDlg::OnDelayEnded);
    connect(&m_timerRefresh, &QTimer::timeout, this, &CCounterDlg::OnRefresh);
    connect(m_pCancel, &QPushButton::clicked, this, &CCounterDlg::Cancel);
}

void CCounterDlg::Start(int delaySeconds, QWidget* toDisable)
{
    // A run that was never stopped gives its window back first.
    Stop();
    m_bCancelled = false;
    m_bShown = false;
    m_bRunning = true;
    m_nTicks = 0;
    m_pDisabled = toDisable;
    m_timerPump.invalidate();
    m_timerRefresh.stop();
    m_timerDelay.start(std::max(delaySeconds, 0) * 1000);
}

void CCounterDlg::SetTitle(const QString& title)
{
    setWindowTitle(title);
}

void CCounterDlg::SetCounter(const QString& label, const int* counted)
{
    m_pLabel->setText(label);
    m_pCounted = counted;
    UpdateCount();
}

bool CCounterDlg::IsCancelled()
{
    // Qt 6 cannot tell cheaply whether events wait, so the pump runs at most every few
    // milliseconds: often enough for the cancel button, rare enough for a poll per file.
    if (!m_bCancelled && (!m_timerPump.isValid() || m_timerPump.elapsed() >= kPumpIntervalMs)) {
        m_timerPump.start();
        QCoreApplication::processEvents();
    }
    return m_bCancelled;
}

void CCounterDlg::Stop()
{
    m_bRunning = false;
    m_timerDelay.stop();
    m_timerRefresh.stop();
    hide();
    if (m_pDisabled)
        m_pDisabled->setEnabled(true);
    m_pDisabled = nullptr;
    m_pCounted = nullptr;
}

void CCounterDlg::Cancel()
{
    m_bCancelled = true;
    emit cancelled();
}

void CCounterDlg::reject()
{
    Cancel();
}

void CCounterDlg::OnDelayEnded()
{
    // A queued timeout can arrive after Stop: the work is over, nothing to show.
    if (!m_bRunning)
        return;
    UpdateCount();
    ShowCentred();
    m_bShown = true;
    if (m_pDisabled) {
        m_pDisabled->setEnabled(false);
        // Qt disables child windows along with their parent, the counter included when the
        // main window is its parent; a window may be enabled again on its own, so its cancel
        // button keeps working.
        setEnabled(true);
    }
    m_timerRefresh.start();
}

void CCounterDlg::OnRefresh()
{
    UpdateCount();
    if (++m_nTicks % kTicksPerBlink != 0)
        return;
    const bool lit = (m_nTicks / kTicksPerBlink) % 2 == 0;
    m_pIcon->setPixmap(m_icon.pixmap(kIconSize, kIconSize, lit ? QIcon::Normal : QIcon::Disabled));
}

void CCounterDlg::ShowCentred()
{
    adjustSize();
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    if (over != nullptr && over->isVisible())
        area = over->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
    show();
    raise();
}

void CCounterDlg::UpdateCount()
{
    m_pCount->setText(m_pCounted != nullptr ? QString::number(*m_pCounted) : QString());
}
