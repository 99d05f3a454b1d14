// The folder pane's caption, the placing of its content and the pane resize: a press in the band
// at the right edge (also over the content, whose mouse events the frame watches) draws a line
// that follows the mouse within the main window's limits; the release reports the new width.
#include "browse/ui/folderframe.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "resources/messages.h"

namespace {

// Handles the resize drag in global coordinates, so it does not matter whether the frame or a
// widget inside the content received the mouse event: both routes end in HandleMouse. MoveLine
// stores the limited position in m_nLineX, and the release turns that into the width sent with
// paneWidthChanged. The frame does not resize itself; when its size does change, resizeEvent fits
// the content below the caption again.
constexpr int kCaptionPadding = 6;
constexpr int kTextMargin = 4;
constexpr int kLineWidth = 2;

QColor ToColor(uint32_t colour)
{
    // Red is in the lowest byte and the top byte is ignored: 0x00FF8040 gives red 64, green 128,
    // blue 255.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

CFolderFrame::CFolderFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FolderFrame"));
    // paintEvent draws just the caption bar and the edge line; the rest of the frame gets its
    // background from this.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held, and the cursor could not change
    // on hovering over the band.
    setMouseTracking(true);
}

void CFolderFrame::SetFolder(const QString& folder)
{
    m_strFolder = folder;
    setToolTip(folder);
}

void CFolderFrame::SetCaptionColours(const tabLOOKCOLOURS& colours, bool gradient)
{
    m_bGradient = gradient;
    m_colours = colours;
    update();
}

void CFolderFrame::SetContent(QWidget* content)
{
    // Stored before setParent, because the ChildAdded event that follows makes event() look at
    // m_pContent.
    m_pContent = content;
    if (m_pContent) {
        m_pContent->setParent(this);
        WatchContent(m_pContent);
        PlaceContent();
        // Needed because setParent hides a widget, even one that was visible before.
        m_pContent->show();
    }
}

// The content covers the band, so the frame sees its mouse events (and those of its children,
// such as a tree's viewport) through a filter.
void CFolderFrame::WatchContent(QWidget* widget)
{
    // Calling this again for the same widgets is harmless: Qt moves a filter that is already
    // installed instead of adding it twice, so an event is still seen once.
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

int CFolderFrame::GetCaptionHeight() const
{
    return fontMetrics().height() + kCaptionPadding;
}

int CFolderFrame::ClampPaneWidth(int x, int paneLeft, int mainLeft, int mainRight)
{
    const int low = mainLeft + kMinPaneWidth;
    // Keeps high from falling below low, which std::clamp requires. With the main window from 200
    // to 1000 and the pane at 200, x 950 is held at 900 and gives width 700. With a right edge of
    // 350, low and high are both 300 and the width is 100.
    const int high = std::max(low, mainRight - kMinPaneWidth);
    return std::max(kMinPaneWidth, std::clamp(x, low, high) - paneLeft);
}

void CFolderFrame::PlaceContent()
{
    // A frame lower than its caption gives the content height 0, not a negative one.
    if (m_pContent)
        m_pContent->setGeometry(0, GetCaptionHeight(), width(), std::max(0, height() - GetCaptionHeight()));
}

void CFolderFrame::resizeEvent(QResizeEvent*)
{
    PlaceContent();
}

bool CFolderFrame::IsInResizeBand(const QPoint& global) const
{
    const int x = mapFromGlobal(global).x();
    // One pixel past the edge still counts: at width 200 the band runs from x 192 to 200.
    return x >= width() - kResizeBand && x < width() + 1;
}

bool CFolderFrame::event(QEvent* event)
{
    if (event->type() == QEvent::ChildAdded && m_pContent)
        WatchContent(m_pContent);  // widgets a content makes later (scroll bars) are watched too
    return QWidget::event(event);
}

bool CFolderFrame::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Returning true keeps the event from the content, so a drag in the band does not also act
        // on the tree beneath.
        if (HandleMouse(static_cast<QWidget*>(watched), type, mouse->globalPosition().toPoint(), mouse->button()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CFolderFrame::mousePressEvent(QMouseEvent* event)
{
    if (!HandleMouse(this, event->type(), event->globalPosition().toPoint(), event->button()))
        QWidget::mousePressEvent(event);
}

void CFolderFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (!HandleMouse(this, event->type(), event->globalPosition().toPoint(), event->button()))
        QWidget::mouseMoveEvent(event);
}

void CFolderFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (!HandleMouse(this, event->type(), event->globalPosition().toPoint(), event->button()))
        QWidget::mouseReleaseEvent(event);
}

bool CFolderFrame::HandleMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button)
{
    // Outside a drag, moves just set the cursor and go on to the widget. A left press in the band
    // starts the drag, and from then on mouse events are swallowed, other buttons included, until
    // the left button is released.
    const bool inBand = IsInResizeBand(global);
    if (type == QEvent::MouseMove && !m_bTracking) {
        if (inBand)
            target->setCursor(Qt::SplitHCursor);
        else if (target->cursor().shape() == Qt::SplitHCursor)
            target->unsetCursor();
        return false;
    }
    if (type == QEvent::MouseButtonPress && button == Qt::LeftButton && inBand && !m_bTracking) {
        m_bTracking = true;
        MoveLine(global.x());
        return true;
    }
    if (!m_bTracking)
        return false;
    if (type == QEvent::MouseMove) {
        MoveLine(global.x());
    } else if (type == QEvent::MouseButtonRelease && button == Qt::LeftButton) {
        m_bTracking = false;
        if (m_pLine)
            m_pLine->hide();
        const QWidget* main = window();
        const int left = main->mapToGlobal(QPoint(0, 0)).x();
        // Uses the last drawn position, not that of the release, so the width matches the line the
        // user saw.
        emit paneWidthChanged(ClampPaneWidth(m_nLineX, mapToGlobal(QPoint(0, 0)).x(), left, left + main->width()));
    }
    return true;
}

void CFolderFrame::MoveLine(int globalX)
{
    QWidget* main = window();
    const int left = main->mapToGlobal(QPoint(0, 0)).x();
    const int paneLeft = mapToGlobal(QPoint(0, 0)).x();
    // The line stops where the pane would: with pane and main window starting at 200, a mouse at
    // 250 leaves it at 300.
    m_nLineX = paneLeft + ClampPaneWidth(globalX, paneLeft, left, left + main->width());
    if (!m_pLine) {
        // A child of the main window, so it can be drawn beyond the pane. It is made on the first
        // drag and then reused; should the window delete it, the QPointer becomes null and the
        // next drag makes another.
        m_pLine = new QWidget(main);
        m_pLine->setObjectName(QStringLiteral("PaneResizeLine"));
        m_pLine->setAutoFillBackground(true);
        QPalette palette = m_pLine->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::WindowText));
        m_pLine->setPalette(palette);
    }
    const QPoint top = main->mapFromGlobal(QPoint(m_nLineX, mapToGlobal(QPoint(0, 0)).y()));
    // Centred on the position: with a width of 2, it covers the pixel before and the pixel at
    // top.x().
    m_pLine->setGeometry(top.x() - kLineWidth / 2, top.y(), kLineWidth, height());
    m_pLine->show();
    // Siblings created or raised since the last drag would otherwise cover the line.
    m_pLine->raise();
}

void CFolderFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect bar(0, 0, width(), GetCaptionHeight());
    if (m_bGradient) {
        QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
        gradient.setColorAt(0, ToColor(m_colours.captionFrom));
        gradient.setColorAt(1, ToColor(m_colours.captionTo));
        painter.fillRect(bar, gradient);
    } else {
        painter.fillRect(bar, ToColor(m_colours.captionFrom));
    }
    // The raised border of the bar: light above and left, dark below and right.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(bar.topLeft(), bar.topRight());
    painter.drawLine(bar.topLeft(), bar.bottomLeft());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
    painter.setPen(ToColor(m_colours.captionText));
    // The margin comes off both sides, and the text is elided to what is left: 192 pixels of a 200
    // pixel bar.
    const QRect text = bar.adjusted(kTextMargin, 0, -kTextMargin, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(QString::fromUtf8(kTextFolderCaption), Qt::ElideRight, text.width()));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(width() - 1, 0, width() - 1, height());
}
