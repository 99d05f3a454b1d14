// The cell's paint (drawing area, selection frame, caption bar) and its input.
#include "display/ui/drawview.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "display/caption.h"
#include "display/ui/cellimage.h"
#include "display/ui/pictureimage.h"
#include "resources/commandids.h"
#include "resources/commandtexts.h"

namespace {

// Shows one cell and turns its input into signals carrying the cell's index or a command id. The
// drawing area comes from m_imgContent, a cached image: the setters and a resize empty it when it
// no longer fits, and GetContentImage paints it again at the next paintEvent. While m_bNavigable
// is set, PaintNavigable draws instead, and the navigation handlers see mouse events before the
// click, drag and menu logic. The selection frame and caption are drawn over the content at every
// paint, so selection and focus changes leave the cache alone.
constexpr int kSmallIconSize = 16;
constexpr int kDragSlop = 20;       // a right button that moved further ended a drag
constexpr int kKeyMenuOffset = 5;
constexpr int kFrameWidth = 2;

// Red is in the lowest byte, as in a GDI COLORREF: 0xFF8000 gives red 0, green 128, blue 255.
QColor ToColor(uint32_t colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// The command whose cell keys hold the key (keypad keys count as the others); 0 for none.
int FindCellCommand(QKeyCombination key)
{
    // The keypad flag is dropped before comparing, because QKeySequence counts modifiers as part
    // of the key.
    const QKeySequence pressed(QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key()));
    for (const tabCOMMANDTEXT& row : GetCommandTexts()) {
        if (*row.cellKeys == '\0')
            continue;
        // A row may list several sequences. The first row holding the key wins.
        for (const QKeySequence& keys :
             QKeySequence::listFromString(QString::fromUtf8(row.cellKeys), QKeySequence::PortableText))
            if (keys == pressed)
                return row.id;
    }
    return 0;
}

// A negative width or height becomes 0, giving an empty rectangle.
QRect ToRect(const tagPIXRECT& rc)
{
    return QRect(rc.left, rc.top, std::max(0, rc.Width()), std::max(0, rc.Height()));
}

// The outline of a rectangle as GDI's Rectangle draws it with a one-pixel pen: every pixel of
// its border inside the rectangle.
void DrawOutline(QPainter& painter, const QRect& rect, const QColor& colour)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // Filled strips without a pen cover exact pixels, where a pen would add to the rectangle's
    // size. QRect's right() and bottom() are the last pixels inside: left 10 and width 5 give
    // right 14. The painter is left without a pen, so callers that go on to draw lines or text set
    // their own.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRect(rect.left(), rect.top(), rect.width(), 1);
    painter.drawRect(rect.left(), rect.bottom(), rect.width(), 1);
    painter.drawRect(rect.left(), rect.top(), 1, rect.height());
    painter.drawRect(rect.right(), rect.top(), 1, rect.height());
    painter.setBrush(Qt::NoBrush);
}

}  // namespace

CDrawView::CDrawView(int index, const tagCELLLOOK& look, const QFont& font, QWidget* parent)
    : QWidget(parent),
      m_nIndex(index),
      m_look(look),
      m_font(font),
      m_painter(this, [this](const tagVIEWPAINT& paint, const QImage& image) { OnViewPainted(paint, image); })
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the widget before a paint, so paintEvent has to cover every pixel; its
    // first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    m_timerPanIcon.setSingleShot(true);
    // One repaint when the timer runs out; it must be started again for another.
    connect(&m_timerPanIcon, &QTimer::timeout, this, [this] { update(); });
}

// Makes the widget ready for another cell. Look, font and focus state are kept, and everything is
// cleared before UpdateNavigable runs, so that it sees the empty cell.
void CDrawView::Reset(int index)
{
    m_nIndex = index;
    m_pDoc.reset();
    m_iconSmall = QIcon();
    m_bSelected = false;
    m_bPressed = false;
    m_strCaption.clear();
    m_imgContent = QImage();
    UpdateNavigable();
    update();
}

// Set the small icon before the document where possible: SetSmallIcon empties the cache, and with
// it an image taken over from the loader here.
void CDrawView::SetDocument(std::shared_ptr<CDrawDoc> doc, const QString& caption)
{
    m_pDoc = std::move(doc);
    m_strCaption = caption;
    m_imgContent = QImage();
    // The loader may have painted the drawing area already, at this cell's size.
    if (m_pDoc) {
        const tagPAINTEDCONTENT& painted = m_pDoc->GetPaintedContent();
        const tagPIXRECT rcDraw = GetDrawingRect();
        // Size and pixel ratio must both match exactly. Otherwise the cache stays empty and the
        // next paint draws the document.
        if (!painted.picture.IsEmpty() && painted.width == rcDraw.Width() && painted.height == rcDraw.Height()
            && painted.ratio == devicePixelRatioF()) {
            m_imgContent = WrapPicture(painted.picture);
            // The size check in GetContentImage divides by this ratio, so without it a
            // high-density image would be taken for one of the wrong size and painted again.
            m_imgContent.setDevicePixelRatio(painted.ratio);
        }
    }
    UpdateNavigable();
    update();
}

void CDrawView::SetSelected(bool selected)
{
    if (selected == m_bSelected)
        return;
    m_bSelected = selected;
    // The frame lies inside the drawing area, so the caption needs no repaint.
    update(ToRect(GetDrawingRect()));
}

void CDrawView::SetSmallIcon(const QIcon& icon)
{
    m_iconSmall = icon;
    m_imgContent = QImage();  // the caption grows, the drawing area shrinks
    UpdateNavigationArea();
    update();
}

void CDrawView::SetLook(const tagCELLLOOK& look)
{
    // The cached image depends on these two values alone. Caption colours, gradient and frame
    // colour are read at each paint.
    if (look.clrBackground != m_look.clrBackground || look.bAntialias != m_look.bAntialias)
        m_imgContent = QImage();
    m_look = look;
    update();
}

int CDrawView::GetCaptionHeight() const
{
    return CaptionHeight(QFontMetrics(m_font).height(), !m_iconSmall.isNull());
}

// Depends on the background colour and the caption height as well as the widget's size, so a new
// icon or look can change it.
tagPIXRECT CDrawView::GetDrawingRect() const
{
    return DrawingRect({0, 0, width(), height()}, m_look.clrBackground, GetCaptionHeight());
}

// Returns the cached image, painting it first if it is empty or its size or pixel ratio is out of
// date, as after a move to a screen of another density. The reference is to the member and holds
// until the cache is next replaced.
const QImage& CDrawView::GetContentImage(const tagPIXRECT& rcDraw)
{
    const qreal ratio = devicePixelRatioF();
    // At least one pixel each way, because a QImage without size is null and cannot be painted on.
    const QSize size(std::max(1, rcDraw.Width()), std::max(1, rcDraw.Height()));
    // Compared in rounded logical pixels: a width of 301 at ratio 1.5 is stored as 452 pixels,
    // which is 301.33 logical and rounds back to 301.
    if (!m_imgContent.isNull() && m_imgContent.deviceIndependentSize().toSize() == size
        && m_imgContent.devicePixelRatio() == ratio)
        return m_imgContent;
    m_imgContent = QImage((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    m_imgContent.setDevicePixelRatio(ratio);
    QPainter painter(&m_imgContent);
    if (m_pDoc) {
        // The image's pixel ratio scales the painter, so the rectangle is given in logical pixels.
        PaintCellOn(painter, *m_pDoc, {0, 0, size.width(), size.height()}, m_look.clrBackground, m_look.bAntialias);
    } else {
        painter.fillRect(QRect(QPoint(0, 0), size), ToColor(m_look.clrBackground));
    }
    return m_imgContent;
}

void CDrawView::paintEvent(QPaintEvent*)
{
    const tagPIXRECT client{0, 0, width(), height()};
    const tagPIXRECT rcDraw = GetDrawingRect();
    QPainter painter(this);
    painter.fillRect(rect(), ToColor(m_look.clrBackground));
    if (rcDraw.Width() > 0 && rcDraw.Height() > 0) {
        if (m_bNavigable)
            PaintNavigable(painter, rcDraw);
        else
            painter.drawImage(QPoint(rcDraw.left, rcDraw.top), GetContentImage(rcDraw));
    }
    // Drawn after the content, which would otherwise cover it.
    PaintSelectionFrame(painter, rcDraw);
    PaintCaption(painter, client);
}

void CDrawView::PaintSelectionFrame(QPainter& painter, const tagPIXRECT& rcDraw) const
{
    const QColor colour = ToColor(SelectionFrameColour(m_bSelected, m_look.clrBackground));
    const QRect frame = ToRect(rcDraw);
    // Nested one-pixel outlines: a 100 x 80 area gets one of 100 x 80 and one of 98 x 78 inside
    // it.
    for (int i = 0; i < kFrameWidth; ++i)
        DrawOutline(painter, frame.adjusted(i, i, -i, -i), colour);
}

void CDrawView::PaintCaption(QPainter& painter, const tagPIXRECT& client) const
{
    DrawOutline(painter, ToRect(client), ToColor(m_look.clrBackground));
    const tagPIXRECT bar = CaptionBarRect(client, GetCaptionHeight(), m_look.clrBackground);
    // A cell too small for a bar still has its outer outline.
    if (bar.Width() <= 0 || bar.Height() <= 0)
        return;
    const tabLOOKCOLOURS& look = m_look.colours;
    const tagCAPTIONCOLOURS colours =
        ChooseCaptionColours(m_bHasFocus, look.captionFrom, look.captionTo, look.captionText, look.captionText2);
    const tagCAPTIONFILL fill = PlanCaptionFill(bar, colours.bar, m_look.bGradient);
    const QRect upper = ToRect(fill.upper);
    if (fill.gradient) {
        // Equal x at both ends makes the gradient run straight down.
        QLinearGradient gradient(upper.topLeft(), upper.bottomLeft());
        gradient.setColorAt(0, ToColor(fill.topColour));
        gradient.setColorAt(1, ToColor(fill.bottomColour));
        painter.fillRect(upper, gradient);
    } else {
        painter.fillRect(upper, ToColor(fill.bottomColour));
    }
    // The lower part continues in the colour the gradient ends with, so no seam shows.
    painter.fillRect(ToRect(fill.lower), ToColor(fill.bottomColour));
    DrawOutline(painter, ToRect(bar), ToColor(m_look.clrFrame));

    const bool hasIcon = !m_iconSmall.isNull();
    if (hasIcon) {
        // One offset serves as both left and top, in the widget's coordinates.
        const int offset = CaptionIconOffset(bar);
        m_iconSmall.paint(&painter, QRect(offset, offset, kSmallIconSize, kSmallIconSize));
    }
    const QRect textRect = ToRect(CaptionTextRect(bar, hasIcon));
    painter.setFont(m_font);
    // Needed for the text to appear, since DrawOutline has left the painter without a pen.
    painter.setPen(ToColor(colours.text));
    const QString text = QFontMetrics(m_font).elidedText(m_strCaption, Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void CDrawView::resizeEvent(QResizeEvent*)
{
    m_imgContent = QImage();
    UpdateNavigationArea();
}

bool CDrawView::IsInCaption(const QPoint& pos) const
{
    return pos.y() < GetCaptionHeight();
}

bool CDrawView::event(QEvent* event)
{
    // Tab would move the focus to the next cell; here it asks for the file list.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Tab carries a modifier and still goes to the base class, which moves the focus
        // back.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            emit listModeRequested();
            return true;
        }
    }
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (m_bTouchScreen) {
            OnTouch(static_cast<QTouchEvent*>(event));
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// The fixed keys are tried before the command table, so a table entry for Return, Space or Delete
// has no effect here.
void CDrawView::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl)
            emit oneCellToggled(m_nIndex);
        else
            emit commandRequested(kCmdOpenWithApp);
        break;
    case Qt::Key_Space:
        emit selectRequested(m_nIndex, ctrl);
        break;
    case Qt::Key_Delete:
        emit commandRequested(kCmdDelete);
        break;
    default:
        if (const int id = FindCellCommand(event->keyCombination())) {
            emit commandRequested(id);
            break;
        }
        // The base class ignores the key so that it can reach the parent. Returning here skips the
        // accept below, which would stop it.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CDrawView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    event->accept();
    // A press taken by navigation does not set m_bPressed, so it starts neither a click nor a
    // drag.
    if (m_bNavigable && NavigatePress(event))
        return;
    m_ptPress = event->position().toPoint();
    m_bPressed = true;
}

void CDrawView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bNavigable && NavigateMove(event))
        return;
    // A press that moves off a selected cell drags the selection; it is then no click.
    if (!m_bPressed || !m_bSelected || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_ptPress).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the signal, because a drag may run its own event loop and the release must
    // not count as a click.
    m_bPressed = false;
    emit dragRequested(m_nIndex);
}

void CDrawView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (m_bNavigable && NavigateRelease(event))
        return;
    // False after a drag has started or a double click.
    if (!m_bPressed)
        return;
    // Cleared before the signals, whose receivers may open a menu and handle further events before
    // returning.
    m_bPressed = false;
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        emit clicked(m_nIndex, event->modifiers());
    } else if (event->button() == Qt::RightButton && (pos - m_ptPress).manhattanLength() <= kDragSlop) {
        emit contextMenuRequested(m_nIndex, event->globalPosition().toPoint(), IsInCaption(pos));
    }
    event->accept();
}

void CDrawView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    HandleDoubleClick(event->position().toPoint());
    // The second press of a double click arrives here instead of in mousePressEvent. With
    // m_bPressed false its release sends no further clicked.
    m_bPressed = false;
    event->accept();
}

void CDrawView::HandleDoubleClick(const QPoint& pos)
{
    if (IsInCaption(pos))
        emit oneCellToggled(m_nIndex);
    else
        emit doubleClickedDrawing(m_nIndex);
}

// A hidden cell may not receive the release that would end a navigation drag.
void CDrawView::hideEvent(QHideEvent*)
{
    CancelNavigationInput();
}

void CDrawView::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse's menu opens on the button's release; only the menu key comes here.
    if (event->reason() == QContextMenuEvent::Keyboard)
        emit contextMenuRequested(m_nIndex, mapToGlobal(QPoint(kKeyMenuOffset, GetCaptionHeight() + kKeyMenuOffset)),
                                  false);
    event->accept();
}

void CDrawView::focusInEvent(QFocusEvent*)
{
    m_bHasFocus = true;
    // The caption's colours depend on m_bHasFocus, so its strip is enough to repaint.
    update(0, 0, width(), GetCaptionHeight());
    emit focusChanged(m_nIndex, true);
}

void CDrawView::focusOutEvent(QFocusEvent*)
{
    // A menu or another window taking the focus ends a drag whose release may never come here.
    CancelNavigationInput();
    m_bHasFocus = false;
    update(0, 0, width(), GetCaptionHeight());
    emit focusChanged(m_nIndex, false);
}
