// Zoom and pan of a one-cell drawing through the real widget: the wheel at the pointer with its
// modifiers and storms, the right-button pan of the copy and its menu slop, the gesture drags,
// a drag that leaves the window, touch pans, pinches and taps, the paint of the zoomed view on
// the workers, and, in the started window, the commands' enabling and a zoomed screenshot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPointingDevice>
#include <QRubberBand>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/tests/windowfixture.h"
#include "display/ui/drawview.h"
#include "display/ui/navcursors.h"
#include "resources/commandids.h"

namespace {

constexpr tagDRECT kExtents{0, 0, 100, 100};

// A square of lines with its diagonals and a circle, white and red on black.
std::shared_ptr<CDrawDoc> MakeDrawing()
{
    auto doc = std::make_shared<CDrawDoc>(tagDOCCONTEXT{});
    CDrawStore& store = doc->GetStore();
    store.m_nPaletteCount = 8;
    store.m_clrPalette[1] = 0xFFFFFF;
    store.m_clrPalette[2] = 0x0000FF;
    for (const tagDRAWLINE line : {tagDRAWLINE{0, 0, 1, 0, 0, 100, 0}, tagDRAWLINE{0, 0, 1, 100, 0, 100, 100},
                                   tagDRAWLINE{0, 0, 1, 100, 100, 0, 100}, tagDRAWLINE{0, 0, 1, 0, 100, 0, 0},
                                   tagDRAWLINE{0, 0, 2, 0, 0, 100, 100}, tagDRAWLINE{0, 0, 2, 0, 100, 100, 0}})
        store.AddLine(line);
    store.AddArc({0, 0, 1, 50, 50, 25, 0, 360});
    store.m_rcExtents = kExtents;
    store.m_rcView = kExtents;
    return doc;
}

double Width(const tagDRECT& rc)
{
    return rc.x2 - rc.x1;
}

class NavigationTest : public testing::Test {
protected:
    NavigationTest() : m_cell(3, tagCELLLOOK{}, QApplication::font(), nullptr)
    {
        m_cell.resize(420, 340);
        m_cell.SetSingleCell(true);
        m_cell.SetDocument(MakeDrawing(), "drawing.jww");
        m_cell.show();
    }

    const tagDRECT& View() const { return m_cell.GetNavigator().GetView(); }
    tagPIXPOINT ToArea(const QPoint& p) const
    {
        const tagPIXRECT rc = m_cell.GetDrawingRect();
        return {p.x() - rc.left, p.y() - rc.top};
    }

    bool Wheel(const QPoint& at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent event(QPointF(at), QPointF(m_cell.mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&m_cell, &event);
        return event.isAccepted();
    }

    void Move(const QPoint& to, Qt::MouseButtons buttons)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(m_cell.mapToGlobal(to)), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(&m_cell, &move);
    }

    void Press(const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(m_cell.mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&m_cell, &press);
    }

    void Release(const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(m_cell.mapToGlobal(at)), button, buttons,
                            Qt::NoModifier);
        QApplication::sendEvent(&m_cell, &release);
    }

    void RightDrag(const QPoint& from, const QPoint& to)
    {
        Press(from, Qt::RightButton, Qt::RightButton);
        Move(to, Qt::RightButton);
        Release(to, Qt::RightButton, Qt::NoButton);
    }

    // Both buttons down at from, the pointer to to, the left let go first.
    void TwoButtonDrag(const QPoint& from, const QPoint& to)
    {
        Press(from, Qt::LeftButton, Qt::LeftButton);
        Press(from, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        Move(to, Qt::LeftButton | Qt::RightButton);
        Release(to, Qt::LeftButton, Qt::RightButton);
        Release(to, Qt::RightButton, Qt::NoButton);
    }

    // Waits until the wanted view is painted and shown.
    QImage Painted()
    {
        QSignalSpy painted(&m_cell, &CDrawView::viewPainted);
        m_cell.repaint();
        for (int i = 0; i < 20 && !m_cell.IsViewPainted(); ++i)
            painted.wait(100);
        EXPECT_TRUE(m_cell.IsViewPainted());
        return m_cell.grab().toImage();
    }

    CDrawView m_cell;
};

TEST_F(NavigationTest, WheelZoomsAtThePointerAndPansWithModifiers)
{
    ASSERT_TRUE(m_cell.IsNavigable());
    const QPoint at(120, 200);
    const CDrawRenderer before = MapView(View(), m_cell.GetNavigator().GetArea());
    // Half steps of a fine wheel add up to one step.
    EXPECT_TRUE(Wheel(at, 60));
    EXPECT_DOUBLE_EQ(Width(View()), 100);
    EXPECT_TRUE(Wheel(at, 60));
    EXPECT_LT(Width(View()), 100);
    const CDrawRenderer after = MapView(View(), m_cell.GetNavigator().GetArea());
    EXPECT_NEAR(after.ToDrawingX(ToArea(at).x), before.ToDrawingX(ToArea(at).x), 1e-9);
    EXPECT_NEAR(after.ToDrawingY(ToArea(at).y), before.ToDrawingY(ToArea(at).y), 1e-9);

    const struct {
        int delta;
        Qt::KeyboardModifiers modifiers;
        double dx;  // in thirds of the view
        double dy;
    } kCases[] = {
        {120, Qt::ControlModifier, -1, 0},
        {-120, Qt::ControlModifier, 1, 0},
        {120, Qt::ShiftModifier, 0, 1},
        {-120, Qt::ShiftModifier, 0, -1},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.delta << " " << test.modifiers);
        const tagDRECT old = View();
        Wheel(at, test.delta, test.modifiers);
        EXPECT_NEAR(View().x1 - old.x1, test.dx * Width(old) / 3, 1e-9);
        EXPECT_NEAR(View().y1 - old.y1, test.dy * (old.y2 - old.y1) / 3, 1e-9);
        EXPECT_NEAR(Width(View()), Width(old), 1e-9);
    }
}

TEST_F(NavigationTest, AWheelStormStopsAtTheLimitsAndEndsInOnePaint)
{
    for (int i = 0; i < 300; ++i)
        Wheel(QPoint(210, 170), 120);
    EXPECT_GE(Width(View()), 1);
    EXPECT_LT(Width(View()), 2);
    for (int i = 0; i < 300; ++i)
        Wheel(QPoint(10, 330), -120);
    EXPECT_LE(Width(View()), 500);
    EXPECT_GT(Width(View()), 300);
    // The paint that comes back last is the wanted view, with the drawing in it.
    const QImage image = Painted();
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(m_cell.GetNavigator().GetHistory().GetCount(), CViewHistory::kCapacity);
}

TEST_F(NavigationTest, RightButtonPansTheCopyAndASmallDragOpensTheMenu)
{
    QSignalSpy menus(&m_cell, &CDrawView::contextMenuRequested);
    RightDrag(QPoint(200, 200), QPoint(215, 185));
    EXPECT_EQ(menus.count(), 1);
    EXPECT_DOUBLE_EQ(View().x1, 0);

    const double scale = m_cell.GetNavigator().GetScale();
    Press(QPoint(200, 200), Qt::RightButton, Qt::RightButton);
    Move(QPoint(260, 230), Qt::RightButton);
    // While dragging only the copy moves.
    EXPECT_DOUBLE_EQ(View().x1, 0);
    EXPECT_EQ(m_cell.cursor().shape(), Qt::ClosedHandCursor);
    Release(QPoint(260, 230), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(menus.count(), 1);
    EXPECT_NEAR(View().x1, -60 / scale, 1e-9);
    EXPECT_NEAR(View().y1, 30 / scale, 1e-9);
    EXPECT_EQ(m_cell.cursor().shape(), Qt::ArrowCursor);
}

// The leftmost column of the drawing area holding a white pixel on row y, -1 when none.
int LeftmostWhite(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == Qt::white)
            return x;
    return -1;
}

// While the right button pans, the painted copy moves with the pointer at once; the zoom
// window shows its rubber band over the drawing.
TEST_F(NavigationTest, TheCopyFollowsThePanAndTheBandShows)
{
    QImage before = Painted();
    const double ratio = before.devicePixelRatio();
    before = before.scaled(before.size() / ratio);
    const int row = 170;
    const int edge = LeftmostWhite(before, row);
    ASSERT_GT(edge, 0);
    Press(QPoint(200, 200), Qt::RightButton, Qt::RightButton);
    Move(QPoint(260, 230), Qt::RightButton);
    QImage moved = m_cell.grab().toImage();
    moved.save("/tmp/nav_pan.png");
    moved = moved.scaled(moved.size() / ratio);
    EXPECT_NEAR(LeftmostWhite(moved, row + 30), edge + 60, 1);
    Release(QPoint(260, 230), Qt::RightButton, Qt::NoButton);
    // The pan is kept: painted again at the new view, the edge stays where the copy had it.
    QImage after = Painted();
    after = after.scaled(after.size() / ratio);
    EXPECT_NEAR(LeftmostWhite(after, row + 30), edge + 60, 1);

    Press(QPoint(120, 100), Qt::LeftButton, Qt::LeftButton);
    Press(QPoint(120, 100), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    Move(QPoint(300, 260), Qt::LeftButton | Qt::RightButton);
    m_cell.grab().save("/tmp/nav_band.png");
    const QRubberBand* band = m_cell.findChild<QRubberBand*>();
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->isVisible());
    EXPECT_EQ(band->geometry(), QRect(QPoint(120, 100), QPoint(300, 260)));
    Release(QPoint(300, 260), Qt::LeftButton, Qt::RightButton);
    Release(QPoint(300, 260), Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(band->isVisible());
}

TEST_F(NavigationTest, TwoButtonDrags)
{
    const CDrawRenderer map = MapView(kExtents, m_cell.GetNavigator().GetArea());
    const QPoint from(150, 120);
    TwoButtonDrag(from, from + QPoint(100, 100));
    const tagPIXPOINT a = ToArea(from);
    const tagPIXPOINT b = ToArea(from + QPoint(100, 100));
    EXPECT_NEAR(View().x1, map.ToDrawingX(a.x), 1e-9);
    EXPECT_NEAR(View().x2, map.ToDrawingX(b.x), 1e-9);
    EXPECT_NEAR(View().y1, map.ToDrawingY(b.y), 1e-9);
    EXPECT_NEAR(View().y2, map.ToDrawingY(a.y), 1e-9);

    TwoButtonDrag(from, from + QPoint(-100, 100));  // back in the history
    EXPECT_DOUBLE_EQ(Width(View()), 100);
    TwoButtonDrag(from, from + QPoint(-100, -100));  // and forward again
    EXPECT_LT(Width(View()), 100);
    TwoButtonDrag(from, from + QPoint(100, -100));  // the whole drawing, not a history step
    EXPECT_DOUBLE_EQ(Width(View()), 100);
    EXPECT_EQ(m_cell.GetNavigator().GetHistory().GetCount(), 2);

    // No direction: the release point becomes the centre.
    const CDrawRenderer now = MapView(View(), m_cell.GetNavigator().GetArea());
    const QPoint centre(300, 80);
    TwoButtonDrag(centre, centre + QPoint(5, -5));
    EXPECT_NEAR((View().x1 + View().x2) / 2, now.ToDrawingX(ToArea(centre + QPoint(5, -5)).x), 1e-9);
}

TEST_F(NavigationTest, LeftButtonGestureDragsAndClicks)
{
    QSignalSpy clicks(&m_cell, &CDrawView::clicked);
    const double scale = m_cell.GetNavigator().GetScale();
    Press(QPoint(100, 150), Qt::LeftButton, Qt::LeftButton);
    Move(QPoint(200, 150), Qt::LeftButton);
    EXPECT_EQ(m_cell.cursor().shape(), Qt::BitmapCursor);  // the pan-right shape
    Release(QPoint(200, 150), Qt::LeftButton, Qt::NoButton);
    EXPECT_NEAR(View().x1, -100 / scale, 1e-9);
    EXPECT_EQ(clicks.count(), 0);

    QTest::mouseClick(&m_cell, Qt::LeftButton, Qt::NoModifier, QPoint(100, 150));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_NEAR(View().x1, -100 / scale, 1e-9);

    // A selected cell keeps its left button for dragging the file out.
    QSignalSpy drags(&m_cell, &CDrawView::dragRequested);
    m_cell.SetSelected(true);
    Press(QPoint(100, 150), Qt::LeftButton, Qt::LeftButton);
    Move(QPoint(200, 150), Qt::LeftButton);
    Release(QPoint(200, 150), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(drags.count(), 1);
    EXPECT_NEAR(View().x1, -100 / scale, 1e-9);
}

TEST_F(NavigationTest, ADragThatLeavesTheWindowOrLosesTheFocus)
{
    m_cell.setFocus();
    // Released far outside: the pan is taken whole, the view is still a view.
    RightDrag(QPoint(200, 200), QPoint(-5000, 9000));
    EXPECT_TRUE(std::isfinite(View().x1));
    EXPECT_DOUBLE_EQ(Width(View()), 100);

    // A menu that takes the focus mid-drag leaves no drag behind.
    Press(QPoint(200, 200), Qt::RightButton, Qt::RightButton);
    Move(QPoint(300, 300), Qt::RightButton);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&m_cell, &focusOut);
    EXPECT_EQ(m_cell.cursor().shape(), Qt::ArrowCursor);
    const tagDRECT before = View();
    Release(QPoint(300, 300), Qt::RightButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(View().x1, before.x1);
}

TEST_F(NavigationTest, CellsThatDoNotNavigate)
{
    CDrawView grid(0, tagCELLLOOK{}, QApplication::font(), nullptr);
    grid.resize(200, 150);
    grid.SetSingleCell(false);
    grid.SetDocument(MakeDrawing(), "drawing.jww");
    EXPECT_FALSE(grid.IsNavigable());
    EXPECT_FALSE(grid.Navigate(kCmdZoomUp));
    QWheelEvent event(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&grid, &event);
    EXPECT_FALSE(event.isAccepted());  // left to the window, which turns the page

    // A text document in the only cell.
    auto text = std::make_shared<CDrawDoc>(tagDOCCONTEXT{});
    m_cell.SetDocument(text, "readme.txt");
    EXPECT_TRUE(m_cell.IsNavigable());  // an empty store still draws as vectors
    m_cell.Reset(4);
    EXPECT_FALSE(m_cell.IsNavigable());
    EXPECT_FALSE(m_cell.Navigate(kCmdViewAll));
}

// A small icon in the caption makes the drawing area lower: the zoom maps into the new area.
TEST_F(NavigationTest, TheCaptionIconResizesTheMappedArea)
{
    const int before = m_cell.GetNavigator().GetArea().bottom;
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    m_cell.SetSmallIcon(QIcon(icon));
    const tagPIXRECT rc = m_cell.GetDrawingRect();
    EXPECT_LT(m_cell.GetNavigator().GetArea().bottom, before);
    EXPECT_EQ(m_cell.GetNavigator().GetArea(), (tagPIXRECT{0, 0, rc.Width(), rc.Height()}));
}

// The cell's keys of the command table ask for their commands; other keys and modifiers do not.
TEST_F(NavigationTest, CellKeysAskForTheNavigationCommands)
{
    QSignalSpy commands(&m_cell, &CDrawView::commandRequested);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expected;  // 0: none
    } kCases[] = {
        {Qt::Key_PageUp, Qt::NoModifier, kCmdZoomUp},   {Qt::Key_PageDown, Qt::NoModifier, kCmdZoomDown},
        {Qt::Key_Home, Qt::NoModifier, kCmdViewAll},    {Qt::Key_Left, Qt::NoModifier, kCmdLeft},
        {Qt::Key_Right, Qt::NoModifier, kCmdRight},     {Qt::Key_Up, Qt::NoModifier, kCmdUp},
        {Qt::Key_Down, Qt::NoModifier, kCmdDown},       {Qt::Key_Left, Qt::KeypadModifier, kCmdLeft},
        {Qt::Key_PageUp, Qt::ControlModifier, 0},       {Qt::Key_End, Qt::NoModifier, 0},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.key);
        commands.clear();
        QTest::keyClick(&m_cell, test.key, test.modifiers);
        if (test.expected == 0) {
            EXPECT_TRUE(commands.isEmpty());
        } else {
            ASSERT_EQ(commands.count(), 1);
            EXPECT_EQ(commands.at(0).at(0).toInt(), test.expected);
        }
    }
}

TEST_F(NavigationTest, CommandsStepAndRefuse)
{
    const struct {
        int id;
        double width;  // after, of a view 100 wide
        double x1;
    } kCases[] = {
        {kCmdZoomUp, 100.0 * 2 / 3, 100.0 / 6},
        {kCmdZoomDown, 100.0 * 4 / 3, -100.0 / 6},
        {kCmdLeft, 100, -100.0 / 3},
        {kCmdRight, 100, 100.0 / 3},
        {kCmdUp, 100, 0},
        {kCmdViewAll, 100, 0},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.id);
        ASSERT_TRUE(m_cell.Navigate(kCmdViewAll));
        ASSERT_TRUE(m_cell.Navigate(test.id));
        EXPECT_NEAR(Width(View()), test.width, 1e-9);
        EXPECT_NEAR(View().x1, test.x1, 1e-9);
    }
    EXPECT_FALSE(m_cell.Navigate(kCmdPrevPage));
    for (int i = 0; i < 30; ++i)
        m_cell.Navigate(kCmdZoomDown);
    EXPECT_LE(Width(View()), 500 * 4.0 / 3);
}

// Every action of a gesture drag has a shape of its own, drawn at the screen's pixel ratio.
TEST(NavigationCursors, EachActionHasItsOwnShape)
{
    const EDragAction kActions[] = {EDragAction::ZoomWindow, EDragAction::Forward,  EDragAction::Back,
                                    EDragAction::WholeDrawing, EDragAction::PanUp, EDragAction::PanDown,
                                    EDragAction::PanLeft,    EDragAction::PanRight};
    QImage sheet(40 * 10, 40, QImage::Format_ARGB32);
    sheet.fill(QColor(128, 160, 128));
    QPainter painter(&sheet);
    std::vector<QImage> shapes;
    for (const EDragAction action : kActions) {
        SCOPED_TRACE(static_cast<int>(action));
        const QCursor cursor = GetDragCursor(action);
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
        const QImage image = cursor.pixmap().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(cursor.hotSpot(), QPoint(16, 16));
        for (const QImage& other : shapes)
            EXPECT_NE(image, other);
        painter.drawImage(QPoint(static_cast<int>(shapes.size()) * 40 + 4, 4), image);
        shapes.push_back(image);
    }
    EXPECT_EQ(GetDragCursor(EDragAction::None).shape(), Qt::ArrowCursor);
    painter.drawPixmap(QPoint(8 * 40 + 4, 6), DrawPanModeIcon(true, 27, 1));
    painter.drawPixmap(QPoint(9 * 40 + 4, 6), DrawPanModeIcon(false, 27, 1));
    painter.end();
    sheet.save("/tmp/nav_cursors.png");
}

class TouchNavigationTest : public NavigationTest {
protected:
    TouchNavigationTest()
    {
        m_cell.SetTouch(true, true);
        m_cell.SetDocument(MakeDrawing(), "drawing.jww");
    }

    static QPointingDevice* Device()
    {
        static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
        return device;
    }
};

TEST_F(TouchNavigationTest, OneFingerPansThePinchZoomsAboutItsCentre)
{
    const double scale = m_cell.GetNavigator().GetScale();
    QTest::touchEvent(&m_cell, Device()).press(0, QPoint(200, 200));
    QTest::touchEvent(&m_cell, Device()).move(0, QPoint(240, 170));
    EXPECT_DOUBLE_EQ(View().x1, 0);  // the copy moves, the view waits for the end
    QTest::touchEvent(&m_cell, Device()).release(0, QPoint(240, 170));
    EXPECT_NEAR(View().x1, -40 / scale, 1e-9);
    EXPECT_NEAR(View().y1, -30 / scale, 1e-9);

    ASSERT_TRUE(m_cell.Navigate(kCmdViewAll));
    const tagDRECT visible = m_cell.GetNavigator().GetVisible();
    QTest::touchEvent(&m_cell, Device()).press(0, QPoint(150, 180)).press(1, QPoint(250, 180));
    QTest::touchEvent(&m_cell, Device()).move(0, QPoint(100, 180)).move(1, QPoint(300, 180));
    EXPECT_DOUBLE_EQ(Width(View()), 100);
    QTest::touchEvent(&m_cell, Device()).release(0, QPoint(100, 180)).release(1, QPoint(300, 180));
    EXPECT_NEAR(Width(View()), Width(visible) / 2, 1e-9);

    // Fingers brought together to one point: refused, the view stays.
    const tagDRECT before = View();
    QTest::touchEvent(&m_cell, Device()).press(0, QPoint(150, 180)).press(1, QPoint(250, 180));
    QTest::touchEvent(&m_cell, Device()).move(0, QPoint(200, 180)).move(1, QPoint(200, 180));
    QTest::touchEvent(&m_cell, Device()).release(0, QPoint(200, 180)).release(1, QPoint(200, 180));
    EXPECT_DOUBLE_EQ(Width(View()), Width(before));
}

TEST_F(TouchNavigationTest, TapsAndTheTwoFingerTap)
{
    QSignalSpy clicks(&m_cell, &CDrawView::clicked);
    ASSERT_TRUE(m_cell.Navigate(kCmdZoomUp));
    QTest::touchEvent(&m_cell, Device()).press(0, QPoint(150, 180)).press(1, QPoint(250, 180));
    QTest::touchEvent(&m_cell, Device()).release(0, QPoint(150, 180)).release(1, QPoint(250, 180));
    EXPECT_DOUBLE_EQ(Width(View()), 100);
    QTest::touchEvent(&m_cell, Device()).press(0, QPoint(150, 180));
    QTest::touchEvent(&m_cell, Device()).release(0, QPoint(150, 180));
    EXPECT_EQ(clicks.count(), 1);
}

// A finger held still opens the menu, in the caption the caption's one.
TEST_F(TouchNavigationTest, AHeldFingerOpensTheMenu)
{
    QSignalSpy menus(&m_cell, &CDrawView::contextMenuRequested);
    for (const QPoint at : {QPoint(150, 180), QPoint(150, 5)}) {
        QTest::touchEvent(&m_cell, Device()).press(0, at);
        QTest::qWait(static_cast<int>(CTouchTracker::kHoldMs) + 50);
        QTest::touchEvent(&m_cell, Device()).release(0, at);
    }
    ASSERT_EQ(menus.count(), 2);
    EXPECT_FALSE(menus.at(0).at(2).toBool());
    EXPECT_TRUE(menus.at(1).at(2).toBool());
    EXPECT_EQ(menus.at(0).at(1).toPoint(), m_cell.mapToGlobal(QPoint(150, 180)));
}

TEST_F(TouchNavigationTest, PressAndTapSwitchesOneFingerPans)
{
    QSignalSpy toggled(&m_cell, &CDrawView::touchPanToggled);
    QTest::touchEvent(&m_cell, Device()).press(0, QPoint(150, 180));
    QTest::qWait(static_cast<int>(CTouchTracker::kTogetherMs) + 50);
    QTest::touchEvent(&m_cell, Device()).press(1, QPoint(250, 180));
    QTest::touchEvent(&m_cell, Device()).release(1, QPoint(250, 180));
    QTest::touchEvent(&m_cell, Device()).release(0, QPoint(150, 180));
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_FALSE(toggled.at(0).at(0).toBool());
    QImage shot = m_cell.grab().toImage();
    shot.save("/tmp/nav_panmode_off.png");

    // Now a sideways finger does not pan; an upward one still does.
    QTest::touchEvent(&m_cell, Device()).press(0, QPoint(150, 180));
    QTest::touchEvent(&m_cell, Device()).move(0, QPoint(250, 180));
    QTest::touchEvent(&m_cell, Device()).release(0, QPoint(250, 180));
    EXPECT_DOUBLE_EQ(View().x1, 0);
    QTest::touchEvent(&m_cell, Device()).press(0, QPoint(150, 180));
    QTest::touchEvent(&m_cell, Device()).move(0, QPoint(250, 120));
    QTest::touchEvent(&m_cell, Device()).release(0, QPoint(250, 120));
    EXPECT_DOUBLE_EQ(View().x1, 0);
    EXPECT_LT(View().y1, 0);  // the drawing follows the finger up
}

TEST_F(TouchNavigationTest, SwipesOverAGridCellTurnThePages)
{
    CDrawView grid(0, tagCELLLOOK{}, QApplication::font(), nullptr);
    grid.resize(200, 150);
    grid.SetTouch(true, true);
    grid.SetDocument(MakeDrawing(), "drawing.jww");
    grid.show();
    QSignalSpy commands(&grid, &CDrawView::commandRequested);
    const struct {
        QPoint to;
        int expected;  // 0: no command
    } kCases[] = {{QPoint(100, 40), kCmdNextPage}, {QPoint(100, 120), kCmdPrevPage}, {QPoint(160, 80), 0}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.expected);
        commands.clear();
        QTest::touchEvent(&grid, Device()).press(0, QPoint(100, 80));
        QTest::touchEvent(&grid, Device()).move(0, test.to);
        QTest::touchEvent(&grid, Device()).release(0, test.to);
        if (test.expected == 0) {
            EXPECT_TRUE(commands.isEmpty());
        } else {
            ASSERT_EQ(commands.count(), 1);
            EXPECT_EQ(commands.at(0).at(0).toInt(), test.expected);
        }
    }
}

// The started window on a real drawing: the commands are enabled with one cell only, and the
// zoomed cell is painted sharp at the screen's pixel ratio.
class WindowNavigationTest : public CWindowFixture {};

TEST_F(WindowNavigationTest, OneCellCommandsAndAZoomedScreenshot)
{
    if (!CopyDrawings(2))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    CMainFrame* frame = m_app->GetMainFrame();
    for (const int id : {kCmdZoomUp, kCmdZoomDown, kCmdUp, kCmdDown, kCmdLeft, kCmdRight, kCmdViewAll})
        EXPECT_FALSE(frame->GetCommandState(id).bEnabled) << id;
    Run(kCmdDivide1);
    CDrawView* cell = m_app->GetCell(0);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->IsNavigable());
    for (const int id : {kCmdZoomUp, kCmdZoomDown, kCmdUp, kCmdDown, kCmdLeft, kCmdRight, kCmdViewAll})
        EXPECT_TRUE(frame->GetCommandState(id).bEnabled) << id;
    const double width = cell->GetNavigator().GetView().x2 - cell->GetNavigator().GetView().x1;
    cell->setFocus();
    QSignalSpy painted(cell, &CDrawView::viewPainted);
    QTest::keyClick(cell, Qt::Key_PageUp);
    QTest::keyClick(cell, Qt::Key_PageUp);
    EXPECT_NEAR(Width(cell->GetNavigator().GetView()), width * 4 / 9, width * 1e-9);
    EXPECT_FALSE(cell->IsViewPainted());  // the scaled copy stands in until the workers are done
    cell->repaint();
    for (int i = 0; i < 50 && !cell->IsViewPainted(); ++i)
        painted.wait(100);
    ASSERT_TRUE(cell->IsViewPainted());
    const QImage shot = cell->grab().toImage();
    EXPECT_EQ(shot.devicePixelRatio(), cell->devicePixelRatioF());
    shot.save(QStringLiteral("/tmp/nav_zoomed_%1x.png").arg(cell->devicePixelRatioF()));

    // Back to the grid: the commands are off again.
    Run(kCmdDivide4);
    EXPECT_FALSE(frame->GetCommandState(kCmdZoomUp).bEnabled);
    EXPECT_FALSE(frame->ExecuteCommand(kCmdZoomUp));
}

// A one-cell page whose file does not draw as vectors turns the pages with the wheel; a
// drawing's cell keeps the wheel for zooming.
TEST_F(WindowNavigationTest, TheWheelTurnsPagesOverACellThatDoesNotZoom)
{
    if (!CopyDrawings(1))
        GTEST_SKIP() << "no corpus drawings";
    std::ofstream(Folder() / "0-damaged.jww") << "not a drawing";
    WriteSettings("[Settings]\nSort=1\n");
    Start();
    Run(kCmdDivide1);
    // As the pointer's wheel arrives: at the cell, and at the client when the cell leaves it.
    const auto wheel = [this](int delta) {
        QWidget* client = m_app->GetMainFrame()->GetClient();
        CDrawView* cell = m_app->GetCell(0);
        const QPoint at = cell->geometry().center();
        QWheelEvent event(QPointF(cell->mapFrom(client, at)), QPointF(client->mapToGlobal(at)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
        QApplication::sendEvent(cell, &event);
        if (!event.isAccepted()) {
            QWheelEvent passed(QPointF(at), QPointF(client->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(client, &passed);
        }
        WaitIdle(&loaded);
    };
    ASSERT_EQ(m_app->GetPageState().GetFirstIndex(), 0);
    ASSERT_NE(m_app->GetCell(0), nullptr);
    ASSERT_FALSE(m_app->GetCell(0)->IsNavigable());
    wheel(-120);
    EXPECT_EQ(m_app->GetPageState().GetFirstIndex(), 1);
    ASSERT_TRUE(m_app->GetCell(0)->IsNavigable());
    wheel(-120);
    EXPECT_EQ(m_app->GetPageState().GetFirstIndex(), 1);
    EXPECT_GT(Width(m_app->GetCell(0)->GetNavigator().GetView()), 0);
    wheel(120);
    wheel(120);
    EXPECT_EQ(m_app->GetPageState().GetFirstIndex(), 1);
}

// On a touch screen the press-and-tap's pan mode is the "Touch_Pan" setting, kept at exit.
TEST_F(WindowNavigationTest, PressAndTapChangesTheTouchPanSetting)
{
    if (!CopyDrawings(1))
        GTEST_SKIP() << "no corpus drawings";
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    Start();
    Run(kCmdDivide1);
    CDrawView* cell = m_app->GetCell(0);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->IsNavigable());
    EXPECT_EQ(m_app->GetValues().touchPan, 1);
    QTest::touchEvent(cell, device).press(0, QPoint(150, 180));
    QTest::qWait(static_cast<int>(CTouchTracker::kTogetherMs) + 50);
    QTest::touchEvent(cell, device).press(1, QPoint(250, 180));
    QTest::touchEvent(cell, device).release(1, QPoint(250, 180));
    QTest::touchEvent(cell, device).release(0, QPoint(150, 180));
    EXPECT_EQ(m_app->GetValues().touchPan, 0);
    m_app->ExitInstance();
    std::ifstream settings(SettingsPath());
    const std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Touch_Pan=0"), std::string::npos);
}

}  // namespace
