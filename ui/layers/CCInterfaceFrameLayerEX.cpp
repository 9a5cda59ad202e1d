#include "layers/CCInterfaceFrameLayerEX.h"

namespace {
const int kDialogPriority = -128;
}

void CCInterfaceFrameLayerEX::onEnter() {
    enterStage(kDialogPriority, true);
    InitUI();
}
