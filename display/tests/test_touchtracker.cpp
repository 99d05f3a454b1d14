// Touch sequences and the gestures they make: taps, pans with and without the horizontal
// direction, pinches (also to nothing), the two-finger tap, the press-and-tap, a third finger
// and a cancelled sequence.
#include "display/touchtracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enum ETouchPhase;

// One call of Feed: the time in milliseconds and the points reported at that time. A step may name
// several fingers, or only some of those that are down.
struct tagSTEP {
    int64_t msecs;
    std::vector<tagTOUCHPOINT> points;
};

std::string Name(ETouchGesture kind)
{
    // There is no default branch, so a compiler that checks switches over enums can point out a
    // kind that is missing here.
    switch (kind) {
    case ETouchGesture::PanBegin: return "PanBegin";
    case ETouchGesture::Pan: return "Pan";
    case ETouchGesture::PanEnd: return "PanEnd";
    case ETouchGesture::ZoomBegin: return "ZoomBegin";
    case ETouchGesture::Zoom: return "Zoom";
    case ETouchGesture::ZoomEnd: return "ZoomEnd";
    case ETouchGesture::TwoFingerTap: return "TwoFingerTap";
    case ETouchGesture::PressAndTap: return "PressAndTap";
    case ETouchGesture::Tap: return "Tap";
    case ETouchGesture::Hold: return "Hold";
    }
    return "?";
}

// The gestures of the steps, as names separated by spaces; the last one in last.
std::string Gestures(CTouchTracker& tracker, const std::vector<tagSTEP>& steps, tagTOUCHGESTURE* last = nullptr)
{
    std::string names;
    // The tracker keeps its state after the return, so a test can carry a sequence on with a
    // second call. One step can give several gestures, as when a first move gives both PanBegin
    // and Pan.
    for (const tagSTEP& step : steps)
        for (const tagTOUCHGESTURE& gesture : tracker.Feed(step.points, step.msecs)) {
            if (!names.empty())
                names += ' ';
            names += Name(gesture.kind);
            // Each gesture overwrites the one before. Without a gesture the caller's value stays
            // as it was.
            if (last)
                *last = gesture;
        }
    return names;
}

TEST(TouchTracker, Sequences)
{
    // Some cases differ only in time: a touch lifted after 50 ms is a tap and after 700 a hold;
    // two fingers lifted at 150 make a tap and at 900 nothing. In a press-and-tap the second
    // finger comes and goes while the first stays down. A further finger ends the running gesture:
    // the second closes a pan before a zoom can begin, and after the third no move gives a
    // gesture.
    const struct {
        const char* name;
        bool horizontalPan;
        std::vector<tagSTEP> steps;
        // An empty string means that the whole sequence must pass without a gesture.
        const char* expected;
    } kCases[] = {
        {"tap", true, {{0, {{1, 10, 10, Pressed}}}, {50, {{1, 13, 12, Released}}}}, "Tap"},
        {"hold", true, {{0, {{1, 10, 10, Pressed}}}, {700, {{1, 12, 10, Released}}}}, "Hold"},
        {"held but moved", true, {{0, {{1, 10, 10, Pressed}}}, {10, {{1, 30, 10, Moved}}}, {800, {{1, 30, 10, Released}}}},
         "PanBegin Pan PanEnd"},
        {"pan", true,
         {{0, {{1, 100, 100, Pressed}}}, {10, {{1, 100, 130, Moved}}}, {20, {{1, 80, 160, Moved}}},
          {30, {{1, 80, 160, Released}}}},
         "PanBegin Pan Pan PanEnd"},
        {"sideways without horizontal pans", false,
         {{0, {{1, 100, 100, Pressed}}}, {10, {{1, 150, 100, Moved}}}, {20, {{1, 150, 100, Released}}}}, ""},
        {"pinch", true,
         {{0, {{1, 100, 100, Pressed}, {2, 200, 100, Pressed}}},
          {10, {{1, 50, 100, Moved}, {2, 250, 100, Moved}}},
          {20, {{1, 50, 100, Released}, {2, 250, 100, Stationary}}}, {30, {{2, 250, 100, Released}}}},
         "ZoomBegin Zoom ZoomEnd"},
        {"pinch to nothing", true,
         {{0, {{1, 100, 100, Pressed}, {2, 200, 100, Pressed}}},
          {10, {{1, 150, 100, Moved}, {2, 150, 100, Moved}}},
          {20, {{1, 150, 100, Released}, {2, 150, 100, Released}}}},
         "ZoomBegin Zoom ZoomEnd"},
        {"two-finger tap", true,
         {{0, {{1, 100, 100, Pressed}}}, {50, {{2, 200, 100, Pressed}}},
          {150, {{1, 100, 100, Released}, {2, 200, 100, Released}}}},
         "TwoFingerTap"},
        {"two fingers held too long", true,
         {{0, {{1, 100, 100, Pressed}}}, {50, {{2, 200, 100, Pressed}}},
          {900, {{1, 100, 100, Released}, {2, 200, 100, Released}}}},
         ""},
        {"press and tap", true,
         {{0, {{1, 100, 100, Pressed}}}, {500, {{2, 200, 100, Pressed}}}, {600, {{2, 200, 100, Released}}},
          {900, {{1, 100, 100, Released}}}},
         "PressAndTap"},
        {"a second finger ends the pan", true,
         {{0, {{1, 100, 100, Pressed}}}, {10, {{1, 100, 140, Moved}}}, {20, {{2, 300, 140, Pressed}}},
          {30, {{2, 340, 140, Moved}}}, {40, {{1, 100, 140, Released}, {2, 340, 140, Released}}}},
         "PanBegin Pan PanEnd ZoomBegin Zoom ZoomEnd"},
        {"a third finger ends the zoom", true,
         {{0, {{1, 100, 100, Pressed}, {2, 200, 100, Pressed}}}, {10, {{2, 260, 100, Moved}}},
          {20, {{3, 300, 300, Pressed}}}, {30, {{2, 400, 100, Moved}}},
          {40, {{1, 0, 0, Released}, {2, 0, 0, Released}, {3, 0, 0, Released}}}},
         "ZoomBegin Zoom ZoomEnd"},
        {"points of no known finger", true, {{0, {{7, 1, 1, Moved}}}, {10, {{7, 1, 1, Released}}}}, ""},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        // A new tracker for each case, so that no finger or gesture of one sequence reaches the
        // next.
        CTouchTracker tracker;
        tracker.SetHorizontalPan(test.horizontalPan);
        EXPECT_EQ(Gestures(tracker, test.steps), test.expected);
        // By the last step the fingers are lifted or, in the last case, were never pressed, so the
        // tracker must be idle.
        EXPECT_FALSE(tracker.IsActive());
    }
}

TEST(TouchTracker, PanLocationsFollowTheFinger)
{
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        CTouchTracker tracker;
        tracker.SetHorizontalPan(horizontal);
        tagTOUCHGESTURE last;
        // This one move gives PanBegin and Pan, and last keeps the Pan. The 70 downwards are
        // enough to begin it even when the 40 sideways do not count.
        Gestures(tracker, {{0, {{1, 100, 100, Pressed}}}, {10, {{1, 60, 170, Moved}}}}, &last);
        EXPECT_EQ(last.kind, ETouchGesture::Pan);
        EXPECT_EQ(last.beginX, 100);
        EXPECT_EQ(last.beginY, 100);
        EXPECT_EQ(last.x, horizontal ? 60 : 100);  // without horizontal pans the sideways part is dropped
        EXPECT_EQ(last.y, 170);
    }
}

TEST(TouchTracker, ZoomCentreAndRatio)
{
    CTouchTracker tracker;
    tagTOUCHGESTURE last;
    Gestures(tracker,
        {{0, {{1, 100, 100, Pressed}, {2, 200, 100, Pressed}}}, {10, {{1, 100, 200, Moved}, {2, 300, 200, Moved}}}},
        &last);
    EXPECT_EQ(last.kind, ETouchGesture::Zoom);
    // The fingers were 100 apart when pressed and are now 200 apart: 200 / 100.
    EXPECT_DOUBLE_EQ(last.ratio, 2);
    // Halfway between the midpoint at the begin (150, 100) and now (200, 200).
    EXPECT_DOUBLE_EQ(last.x, 175);
    EXPECT_DOUBLE_EQ(last.y, 150);

    // Fingers that meet give a ratio of 0, which the zoom then refuses.
    Gestures(tracker, {{20, {{1, 200, 200, Moved}, {2, 200, 200, Moved}}}}, &last);
    EXPECT_DOUBLE_EQ(last.ratio, 0);

    // Two fingers pressed on one spot have no distance to compare with: no zoom begins.
    CTouchTracker same;
    // Finger 2 then moves 100 away, but a ratio to the starting distance would divide by 0.
    EXPECT_EQ(Gestures(same, {{0, {{1, 50, 50, Pressed}, {2, 50, 50, Pressed}}}, {10, {{2, 150, 50, Moved}}}}), "");
}

TEST(TouchTracker, CancelForgetsTheSequence)
{
    CTouchTracker tracker;
    EXPECT_EQ(Gestures(tracker, {{0, {{1, 100, 100, Pressed}}}, {10, {{1, 100, 150, Moved}}}}), "PanBegin Pan");
    tracker.Cancel();
    EXPECT_FALSE(tracker.IsActive());
    // The cancelled finger is no longer known, so its late release gives neither a PanEnd nor a
    // Tap.
    EXPECT_EQ(Gestures(tracker, {{20, {{1, 100, 150, Released}}}}), "");
    // The same finger number can start a new sequence, with nothing left over from the cancelled
    // pan.
    EXPECT_EQ(Gestures(tracker, {{30, {{1, 5, 5, Pressed}}}, {40, {{1, 5, 5, Released}}}}), "Tap");
}

}  // namespace
