/*
 * Keeps its sideways range in the x parts of the two limits the base class holds; the y parts stay
 * at the base constructor's 100 and -100.
 */
#include "ui/scroll/CScrollViewHorizontal.h"

USING_NS_CC;

CScrollViewHorizontal* CScrollViewHorizontal::create() {
    return CreateAutoreleased(new CScrollViewHorizontal(), [](CScrollViewHorizontal* view) { return view->init(); });
}

bool CScrollViewHorizontal::init() {
    if (!CScrollViewVertical::init()) return false;
    m_maxOffset.x = 100;
    m_minOffset.x = -100;
    return true;
}

void CScrollViewHorizontal::SetScrollRange(float maximum, float minimum) {
    m_maxOffset.x = maximum;
    m_minOffset.x = minimum;
}
