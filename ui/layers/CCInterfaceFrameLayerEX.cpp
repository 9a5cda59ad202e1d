/*
 * Enters a dialog by registering its touches first, then building its contents.
 */
#include "ui/layers/CCInterfaceFrameLayerEX.h"

#include "ui/TouchPriority.h"

namespace {
const int kDialogPriority = TouchPriority::kScreen;
}

void CCInterfaceFrameLayerEX::onEnter() {
    enterStage(kDialogPriority, true);
    InitUI();
}
