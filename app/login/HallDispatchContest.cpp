// Main 81: the voice contest (81/100, 110, 120, 130, 140, 141, 150), taken only in the hall. No
// overlay is removed first; the handlers are added here.
#include "app/login/CCLoginLayer.h"

void CCLoginLayer::OnContestMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd;
    (void)body;
    (void)length;
    switch (subCmd) {
    default: break;
    }
}
