#pragma once
#include "engine/cocos2d.h"
#include "tests/support/EngineHarness.h"
#include "ui/keypad/CCKeyPadVectorNode.h"

namespace uitest {

// The back-key stack lives for the whole process, and with it the time of the last press and the
// ready flag a screen cleared. Every harness restarts its clock at the same time, so a test's first
// press could fall within 200 ms of an earlier test's last one and be ignored. This leaves the
// stack ready with a time stamp long before any test's clock, then puts the harness clock back.
inline void ResetBackKeyDebounce(testsupport::EngineHarness& h) {
    const cocos2d::cc_timeval start = h.clock();
    CCKeyPadVectorNode* stack = CCKeyPadVectorNode::GetInstance();
    h.setClock(0, 0);
    stack->UpdateReady();
    h.setClock(1, 0);
    stack->UpdateReady();  // a second after the stamp just set: ready
    h.setClock(start.tv_sec, start.tv_usec);
}

} // namespace uitest
