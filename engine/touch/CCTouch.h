#pragma once
#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

NS_CC_BEGIN

// One finger. The view keeps its points in view coordinates (origin top left); getLocation gives
// GL coordinates (origin bottom left), which the game code uses.
class CCTouch : public CCObject {
public:
    CCTouch() : m_nId(0), m_startPointCaptured(false) {}

    CCPoint getLocationInView() const { return m_point; }
    CCPoint getPreviousLocationInView() const { return m_prevPoint; }
    CCPoint getStartLocationInView() const { return m_startPoint; }
    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    CCPoint getStartLocation() const;
    CCPoint getDelta() const { return getLocation() - getPreviousLocation(); }
    int getID() const { return m_nId; }

    // View coordinates.
    void setTouchInfo(int id, float x, float y);

private:
    int m_nId;
    bool m_startPointCaptured;
    CCPoint m_startPoint;
    CCPoint m_point;
    CCPoint m_prevPoint;
};

NS_CC_END
