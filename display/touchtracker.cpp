// The states of one touch sequence: pending, panning, two fingers pending, zooming, done.
#include "display/touchtracker.h"

#include <cmath>

// Turns touch events into gestures with a state machine over the fingers that are down, kept by
// id. Feed takes the presses and new positions first, then calls OnMoved once if something moved,
// then handles the releases, so a finger that jumps as it lifts is judged at its last place.
// OnPressed and OnReleased begin and end what OnMoved continues. When one of several fingers
// lifts, the state stays Done until the last is up, so those left start nothing new.
std::vector<tagTOUCHGESTURE> CTouchTracker::Feed(std::span<const tagTOUCHPOINT> points, int64_t msecs)
{
    std::vector<tagTOUCHGESTURE> out;
    bool moved = false;
    for (const tagTOUCHPOINT& point : points) {
        if (point.phase == ETouchPhase::Pressed) {
            tagFINGER& finger = m_mapFingers[point.id];
            finger = {point.x, point.y, point.x, point.y, msecs};
            if (m_mapFingers.size() == 1)
                m_nFirst = point.id;
            OnPressed(msecs, out);
        } else if (auto it = m_mapFingers.find(point.id);
                   it != m_mapFingers.end() && point.phase != ETouchPhase::Stationary) {
            moved = moved || it->second.x != point.x || it->second.y != point.y;
            it->second.x = point.x;
            it->second.y = point.y;
        }
    }
    if (moved)
        OnMoved(out);
    for (const tagTOUCHPOINT& point : points)
        if (point.phase == ETouchPhase::Released && m_mapFingers.contains(point.id))
            OnReleased(point, msecs, out);
    return out;
}

// Later points of the cancelled sequence find no finger in the map and are skipped until a new
// press.
void CTouchTracker::Cancel()
{
    m_mapFingers.clear();
    m_eState = EState::Idle;
}

void CTouchTracker::OnPressed(int64_t msecs, std::vector<tagTOUCHGESTURE>& out)
{
    const size_t count = m_mapFingers.size();
    if (count == 1) {
        m_eState = EState::OneDown;
        m_bMayTap = true;
        return;
    }
    if (count == 2 && (m_eState == EState::OneDown || m_eState == EState::Panning)) {
        // The pan is ended before the two-finger stage begins, and a sequence that has panned can
        // no longer be a tap.
        if (m_eState == EState::Panning) {
            out.push_back(PanGesture(ETouchGesture::PanEnd));
            m_bMayTap = false;
        }
        BeginTwo(msecs);
        return;
    }
    if (m_eState == EState::Panning)
        out.push_back(PanGesture(ETouchGesture::PanEnd));
    else if (m_eState == EState::Zooming)
        out.push_back(ZoomGesture(ETouchGesture::ZoomEnd));
    // A third finger ends the sequence. From TwoDown nothing is sent, because no begin was sent
    // either.
    m_eState = EState::Done;
}

void CTouchTracker::BeginTwo(int64_t msecs)
{
    m_eState = EState::TwoDown;
    m_nTwoPressed = msecs;
    m_dBeginDistance = Distance();
    Midpoint(m_dBeginCentreX, m_dBeginCentreY);
}

void CTouchTracker::OnMoved(std::vector<tagTOUCHGESTURE>& out)
{
    // Movement on either axis rules out a tap, even with horizontal pans off: a sideways move of
    // 20 pixels then gives neither a pan nor a tap.
    for (const auto& [id, finger] : m_mapFingers)
        if (std::abs(finger.x - finger.beginX) > kSlop || std::abs(finger.y - finger.beginY) > kSlop)
            m_bMayTap = false;
    switch (m_eState) {
    case EState::OneDown: {
        const tagFINGER& finger = m_mapFingers[m_nFirst];
        const bool vertical = std::abs(finger.y - finger.beginY) > kSlop;
        const bool horizontal = m_bHorizontalPan && std::abs(finger.x - finger.beginX) > kSlop;
        if (vertical || horizontal) {
            m_eState = EState::Panning;
            out.push_back(PanGesture(ETouchGesture::PanBegin));
            out.push_back(PanGesture(ETouchGesture::Pan));
        }
        break;
    }
    case EState::Panning:
        out.push_back(PanGesture(ETouchGesture::Pan));
        break;
    case EState::TwoDown:
        // From a begin distance of 100, 108 is still within the slop and 109 starts the zoom,
        // whose first ratio is 1.09. Two fingers moving in parallel keep their distance and start
        // nothing.
        if (std::abs(Distance() - m_dBeginDistance) > kSlop && m_dBeginDistance > 0) {
            m_eState = EState::Zooming;
            out.push_back(ZoomGesture(ETouchGesture::ZoomBegin));
            out.push_back(ZoomGesture(ETouchGesture::Zoom));
        }
        break;
    case EState::Zooming:
        out.push_back(ZoomGesture(ETouchGesture::Zoom));
        break;
    case EState::Idle:
    case EState::Done:
        break;
    }
}

// The gesture is worked out while the lifted finger is still in the map, since the pan, zoom and
// midpoint helpers read it there.
void CTouchTracker::OnReleased(const tagTOUCHPOINT& point, int64_t msecs, std::vector<tagTOUCHGESTURE>& out)
{
    switch (m_eState) {
    case EState::OneDown:
        if (m_bMayTap) {
            // Decided at the release: pressed at 1000, a finger lifted at 1699 is a tap and at
            // 1700 a hold.
            const bool held = msecs - m_mapFingers[m_nFirst].pressed >= kHoldMs;
            out.push_back({held ? ETouchGesture::Hold : ETouchGesture::Tap, point.x, point.y, point.x, point.y});
        }
        break;
    case EState::Panning:
        out.push_back(PanGesture(ETouchGesture::PanEnd));
        break;
    case EState::TwoDown: {
        const int64_t firstPressed = m_mapFingers[m_nFirst].pressed;
        // With presses at 0 and 150, a release at 500 is a two-finger tap (150 < 200, 350 <= 400).
        // With presses at 0 and 300, the second finger's release at 600 is a press-and-tap.
        const bool together = m_nTwoPressed - firstPressed < kTogetherMs;
        const bool quick = msecs - m_nTwoPressed <= kTapMs;
        if (m_bMayTap && quick && together) {
            tagTOUCHGESTURE tap{ETouchGesture::TwoFingerTap};
            Midpoint(tap.x, tap.y);
            out.push_back(tap);
        } else if (m_bMayTap && quick && point.id != m_nFirst) {
            const tagFINGER& held = m_mapFingers[m_nFirst];
            out.push_back({ETouchGesture::PressAndTap, held.x, held.y, held.beginX, held.beginY});
        }
        break;
    }
    case EState::Zooming:
        out.push_back(ZoomGesture(ETouchGesture::ZoomEnd));
        break;
    case EState::Idle:
    case EState::Done:
        break;
    }
    m_mapFingers.erase(point.id);
    // Done keeps the other finger's release from sending a second gesture.
    m_eState = m_mapFingers.empty() ? EState::Idle : EState::Done;
}

tagTOUCHGESTURE CTouchTracker::PanGesture(ETouchGesture kind) const
{
    // at() throws for a missing finger. The first finger is present while panning, since a release
    // leaves that state.
    const tagFINGER& finger = m_mapFingers.at(m_nFirst);
    return {kind, m_bHorizontalPan ? finger.x : finger.beginX, finger.y, finger.beginX, finger.beginY};
}

tagTOUCHGESTURE CTouchTracker::ZoomGesture(ETouchGesture kind) const
{
    tagTOUCHGESTURE gesture{kind};
    double x = 0;
    double y = 0;
    Midpoint(x, y);
    // A midpoint moved from 200 to 220 gives a centre of 210.
    gesture.x = (m_dBeginCentreX + x) / 2;
    gesture.y = (m_dBeginCentreY + y) / 2;
    gesture.beginX = m_dBeginCentreX;
    gesture.beginY = m_dBeginCentreY;
    gesture.ratio = m_dBeginDistance > 0 ? Distance() / m_dBeginDistance : 1;
    return gesture;
}

// Of the first two fingers.
double CTouchTracker::Distance() const
{
    if (m_mapFingers.size() < 2)
        return 0;
    // The map is ordered by id, so these are the two lowest ids, not the two earliest presses.
    const tagFINGER& a = m_mapFingers.begin()->second;
    const tagFINGER& b = std::next(m_mapFingers.begin())->second;
    return std::hypot(a.x - b.x, a.y - b.y);
}

void CTouchTracker::Midpoint(double& x, double& y) const
{
    // With fewer than two fingers x and y keep the caller's values.
    if (m_mapFingers.size() < 2)
        return;
    const tagFINGER& a = m_mapFingers.begin()->second;
    const tagFINGER& b = std::next(m_mapFingers.begin())->second;
    x = (a.x + b.x) / 2;
    y = (a.y + b.y) / 2;
}
