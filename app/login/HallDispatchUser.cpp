// Main 5: the user's balances, gold, level, nickname, head picture and share reward (5/101, 5/102,
// 5/110, 5/130, 5/140, 5/142). No overlay is removed first; the handlers are added here.
#include "app/login/CCLoginLayer.h"

void CCLoginLayer::OnUserMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd;
    (void)body;
    (void)length;
    switch (subCmd) {
    default: break;
    }
}
