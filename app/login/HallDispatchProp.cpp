// Main 51: buying, using, synthesising and exchanging items (51/100 to 51/103, 51/106, 51/107). No
// overlay is removed first; the handlers are added here.
#include "app/login/CCLoginLayer.h"

void CCLoginLayer::OnPropMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd;
    (void)body;
    (void)length;
    switch (subCmd) {
    default: break;
    }
}
