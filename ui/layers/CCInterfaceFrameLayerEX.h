#pragma once
#include "ui/layers/CCInterfaceFrameLayer.h"

// A dialog that builds its contents each time it enters the stage. A subclass that can enter
// twice must not add its contents twice.
class CCInterfaceFrameLayerEX : public CCInterfaceFrameLayer {
public:
    virtual void InitUI() = 0;
    // Registers at the dialogs' fixed priority with swallowing, whatever the members say.
    void onEnter() override;
};
