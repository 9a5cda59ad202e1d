/*
 * Creates an autoreleased, empty color layer and ignores the mini game result handed to it.
 */
#include "table/endpanel/CCOneGameEndView.h"

using namespace cocos2d;

CCOneGameEndView* CCOneGameEndView::create() {
    return CreateAutoreleased(new CCOneGameEndView(), [](CCOneGameEndView* l) { return l->init(); });
}

void CCOneGameEndView::OnMiniGameResult(const uint8_t* body, int length) {
    (void)body;
    (void)length;
}
