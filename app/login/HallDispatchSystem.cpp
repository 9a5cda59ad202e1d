// Main 0, the server's broadcasts: 0/100 top tip, 0/110 loudspeaker, 0/111 item used, 0/112 member
// enters, 0/113 high multiple, 0/114 clean sweep, 0/120 log in again. None of them touches the busy
// overlay first; their handlers are added here by the system-message handlers.
#include "app/login/CCLoginLayer.h"

void CCLoginLayer::OnSystemMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd;
    (void)body;
    (void)length;
    switch (subCmd) {
    default: break;  // not handled in the hall yet: dropped
    }
}
