// One cell alone: a press that moves off a selected cell drags instead of clicking, a press on
// an unselected one stays a click, the right button opens the caption's or the drawing's menu,
// and Ctrl+Enter asks for one cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "display/ui/drawview.h"

namespace {

class WindowCellTest : public testing::Test {
protected:
    WindowCellTest() : m_cell(7, tagCELLLOOK{}, QApplication::font(), nullptr)
    {
        m_cell.resize(300, 200);
        m_cell.show();
    }

    void Drag(const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(&m_cell, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), m_cell.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&m_cell, &move);
        QTest::mouseRelease(&m_cell, Qt::LeftButton, Qt::NoModifier, to);
    }

    CDrawView m_cell;
};

TEST_F(WindowCellTest, AMovedPressOnASelectedCellDragsInsteadOfClicking)
{
    QSignalSpy drags(&m_cell, &CDrawView::dragRequested);
    QSignalSpy clicks(&m_cell, &CDrawView::clicked);
    m_cell.SetSelected(true);
    Drag(QPoint(50, 80), QPoint(120, 120));
    EXPECT_EQ(drags.count(), 1);
    EXPECT_EQ(drags.at(0).at(0).toInt(), 7);
    EXPECT_EQ(clicks.count(), 0);

    m_cell.SetSelected(false);  // an unselected cell is selected by the click first
    Drag(QPoint(50, 80), QPoint(120, 120));
    EXPECT_EQ(drags.count(), 1);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(WindowCellTest, RightButtonAndKeysAskForTheirCommands)
{
    QSignalSpy menus(&m_cell, &CDrawView::contextMenuRequested);
    QTest::mouseClick(&m_cell, Qt::RightButton, Qt::NoModifier, QPoint(20, 5));
    QTest::mouseClick(&m_cell, Qt::RightButton, Qt::NoModifier, QPoint(20, 120));
    ASSERT_EQ(menus.count(), 2);
    EXPECT_TRUE(menus.at(0).at(2).toBool());   // in the caption: the division menu
    EXPECT_FALSE(menus.at(1).at(2).toBool());  // in the drawing: the file menu

    QSignalSpy toggles(&m_cell, &CDrawView::oneCellToggled);
    QSignalSpy selects(&m_cell, &CDrawView::selectRequested);
    m_cell.setFocus();
    QTest::keyClick(&m_cell, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(&m_cell, Qt::Key_Space, Qt::ControlModifier);
    QTest::mouseDClick(&m_cell, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    EXPECT_EQ(toggles.count(), 2);
    ASSERT_EQ(selects.count(), 1);
    EXPECT_TRUE(selects.at(0).at(1).toBool());  // Ctrl+Space toggles
}

}  // namespace
