// The navigation cursors, drawn with QPainter: black shapes with a white outline, so that they
// show on white and on black drawings alike.
#include "display/ui/navcursors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <map>

namespace {

constexpr int kCursorSize = 32;
constexpr int kCentre = kCursorSize / 2;

double ScreenRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1;
}

// An arrow from the centre towards (dx, dy), one of the four directions.
QPainterPath ArrowPath(int dx, int dy)
{
    // Drawn pointing right, then turned.
    QPainterPath path;
    path.moveTo(4, 13);
    path.lineTo(18, 13);
    path.lineTo(18, 7);
    path.lineTo(28, 16);
    path.lineTo(18, 25);
    path.lineTo(18, 19);
    path.lineTo(4, 19);
    path.closeSubpath();
    QTransform turn;
    turn.translate(kCentre, kCentre);
    turn.rotate(dx > 0 ? 0 : dx < 0 ? 180 : dy > 0 ? 90 : 270);
    turn.translate(-kCentre, -kCentre);
    return turn.map(path);
}

// A half circle ending in an arrow head: back turns to the left, forward to the right.
QPainterPath TurnPath(bool back)
{
    QPainterPath path;
    path.moveTo(8, 20);
    path.arcTo(QRectF(8, 6, 16, 16), 180, -180);
    path.lineTo(24, 24);
    QTransform mirror;
    if (back) {
        mirror.translate(kCursorSize, 0);
        mirror.scale(-1, 1);
    }
    return mirror.map(path);
}

void StrokeOutlined(QPainter& painter, const QPainterPath& path, double width)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

void FillOutlined(QPainter& painter, const QPainterPath& path)
{
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(Qt::black);
    painter.drawPath(path);
}

void DrawShape(QPainter& painter, EDragAction action)
{
    switch (action) {
    case EDragAction::PanUp:
        FillOutlined(painter, ArrowPath(0, -1));
        break;
    case EDragAction::PanDown:
        FillOutlined(painter, ArrowPath(0, 1));
        break;
    case EDragAction::PanLeft:
        FillOutlined(painter, ArrowPath(-1, 0));
        break;
    case EDragAction::PanRight:
        FillOutlined(painter, ArrowPath(1, 0));
        break;
    case EDragAction::ZoomWindow: {
        // A magnifier over a small frame.
        QPainterPath frame;
        frame.addRect(2, 2, 14, 10);
        StrokeOutlined(painter, frame, 1);
        QPainterPath glass;
        glass.addEllipse(QRectF(10, 8, 13, 13));
        glass.moveTo(21, 19);
        glass.lineTo(29, 27);
        StrokeOutlined(painter, glass, 2.5);
        break;
    }
    case EDragAction::WholeDrawing: {
        // A sheet with its four corners pointed at.
        QPainterPath sheet;
        sheet.addRect(9, 11, 14, 10);
        for (const QPointF& corner : {QPointF(3, 3), QPointF(29, 3), QPointF(3, 29), QPointF(29, 29)}) {
            sheet.moveTo(corner);
            sheet.lineTo(QPointF(kCentre + (corner.x() - kCentre) / 2.2, kCentre + (corner.y() - kCentre) / 2.2));
        }
        StrokeOutlined(painter, sheet, 2);
        break;
    }
    case EDragAction::Back:
    case EDragAction::Forward: {
        const bool back = action == EDragAction::Back;
        StrokeOutlined(painter, TurnPath(back), 2.5);
        QPainterPath head;
        const double x = back ? kCursorSize - 24 : 24;
        const double side = back ? -1 : 1;
        head.moveTo(x - 6 * side, 22);
        head.lineTo(x + 6 * side, 22);
        head.lineTo(x, 30);
        head.closeSubpath();
        FillOutlined(painter, head);
        break;
    }
    case EDragAction::None:
        break;
    }
}

QCursor MakeCursor(EDragAction action)
{
    const double ratio = ScreenRatio();
    QPixmap pixmap(QSize(kCursorSize, kCursorSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawShape(painter, action);
    painter.end();
    return QCursor(pixmap, kCentre, kCentre);
}

}  // namespace

QCursor GetDragCursor(EDragAction action)
{
    if (action == EDragAction::None)
        return QCursor(Qt::ArrowCursor);
    // Made once per action, on the user-interface thread that alone shows cursors.
    static std::map<EDragAction, QCursor> cursors;
    auto it = cursors.find(action);
    if (it == cursors.end())
        it = cursors.emplace(action, MakeCursor(action)).first;
    return it->second;
}

QCursor GetPanCursor()
{
    // Qt carries its own hand bitmaps for themes without one.
    return QCursor(Qt::ClosedHandCursor);
}

QPixmap DrawPanModeIcon(bool on, int size, double ratio)
{
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    QPainterPath round;
    round.addEllipse(QRectF(1, 1, 30, 30));
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawPath(round);
    // Four arrows for pans in every direction; only the vertical pair when they are off.
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? QColor(0, 120, 215) : QColor(96, 96, 96));
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx == 0) != (dy == 0) && (on || dx == 0)) {
                QTransform small;
                small.translate(kCentre, kCentre);
                small.scale(0.55, 0.55);
                small.translate(-kCentre, -kCentre);
                painter.drawPath(small.map(ArrowPath(dx, dy)).translated(dx * 6, dy * 6));
            }
    if (!on) {
        painter.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(6, 16), QPointF(26, 16));
    }
    painter.end();
    return pixmap;
}
