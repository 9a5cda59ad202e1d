// Main 50: sign-in, missions and gifts (50/101, 50/102, 50/201 to 50/205, 50/401). Every message of
// this main removes the busy overlay from the login layer first, listed sub or not; the handlers
// are added to the switch below.
#include "app/login/CCLoginLayer.h"

void CCLoginLayer::OnTaskMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd;
    (void)body;
    (void)length;
    RemoveBusy(this);
    switch (subCmd) {
    default: break;
    }
}
