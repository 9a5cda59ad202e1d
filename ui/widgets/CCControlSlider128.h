#pragma once
#include "engine/cocos-ext.h"

// The engine's slider at the screens' touch priority, swallowing its touches (the settings dialog
// uses it for the volumes and the brightness).
class CCControlSlider128 : public cocos2d::extension::CCControlSlider {
public:
    // Three pictures: the track, the progress bar and the thumb. Null when one is missing.
    static CCControlSlider128* create(const char* background, const char* progress, const char* thumb);
    void registerWithTouchDispatcher() override;
};
