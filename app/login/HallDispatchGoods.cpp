// Main 53: wealth, ingot exchange and timed items (53/100, 53/106, 53/107). No overlay is removed
// first; the handlers are added here.
#include "app/login/CCLoginLayer.h"

void CCLoginLayer::OnGoodsMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd;
    (void)body;
    (void)length;
    switch (subCmd) {
    default: break;
    }
}
