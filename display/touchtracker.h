// Touch points turned into the gestures a cell answers: a one-finger pan, a two-finger zoom, a
// two-finger tap, a press-and-tap (one finger held while another taps), a plain tap and a press
// held (the touch screen's right click).
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

enum class ETouchPhase { Pressed, Moved, Stationary, Released };

struct tagTOUCHPOINT {
    int id = 0;
    double x = 0;  // pixels of the widget, y down
    double y = 0;
    ETouchPhase phase = ETouchPhase::Moved;
};

enum class ETouchGesture { PanBegin, Pan, PanEnd, ZoomBegin, Zoom, ZoomEnd, TwoFingerTap, PressAndTap, Tap, Hold };

struct tagTOUCHGESTURE {
    ETouchGesture kind = ETouchGesture::Tap;
    // Pans: the current location and the one where the pan began. Zooms: the centre, halfway
    // between the fingers' midpoint at the begin and now. Taps: where the finger was.
    double x = 0;
    double y = 0;
    double beginX = 0;
    double beginY = 0;
    double ratio = 1;  // zooms: the fingers' distance now / at the begin
};

class CTouchTracker {
public:
    static constexpr double kSlop = 8;            // pixels a finger moves before it pans or zooms
    static constexpr int64_t kTogetherMs = 200;   // two fingers pressed this close are one tap
    static constexpr int64_t kTapMs = 400;        // a tap is released this soon
    static constexpr int64_t kHoldMs = 700;       // a finger held this long without moving is a hold

    // Horizontal pans on or off: off, one finger pans only up and down.
    void SetHorizontalPan(bool on) { m_bHorizontalPan = on; }
    // The points of one touch event at msecs; the gestures it begins, continues or ends. A
    // stationary point keeps the place its finger had.
    std::vector<tagTOUCHGESTURE> Feed(std::span<const tagTOUCHPOINT> points, int64_t msecs);
    // The sequence was taken away (a cancelled touch): forget it without ending its gesture.
    void Cancel();
    bool IsActive() const { return !m_mapFingers.empty(); }

private:
    struct tagFINGER {
        double beginX = 0;
        double beginY = 0;
        double x = 0;
        double y = 0;
        int64_t pressed = 0;
    };
    enum class EState { Idle, OneDown, Panning, TwoDown, Zooming, Done };

    void OnPressed(int64_t msecs, std::vector<tagTOUCHGESTURE>& out);
    void OnMoved(std::vector<tagTOUCHGESTURE>& out);
    void OnReleased(const tagTOUCHPOINT& point, int64_t msecs, std::vector<tagTOUCHGESTURE>& out);
    void BeginTwo(int64_t msecs);
    tagTOUCHGESTURE PanGesture(ETouchGesture kind) const;
    tagTOUCHGESTURE ZoomGesture(ETouchGesture kind) const;
    double Distance() const;
    void Midpoint(double& x, double& y) const;

    std::map<int, tagFINGER> m_mapFingers;
    EState m_eState = EState::Idle;
    bool m_bHorizontalPan = true;
    bool m_bMayTap = false;
    int m_nFirst = -1;  // the finger a pan follows
    int64_t m_nTwoPressed = 0;
    double m_dBeginDistance = 0;
    double m_dBeginCentreX = 0;
    double m_dBeginCentreY = 0;
};
