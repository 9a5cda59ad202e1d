#pragma once
#include "engine/cocos2d.h"

// The table's quick-chat panel as the table sees it. The panel itself is a social screen; the
// program's entry point hands the table an implementation, so the table never includes it.
class IQuickChat {
public:
    // The panel's own layer: the top bar shows it and enables its touches.
    virtual cocos2d::CCLayer* GetPanel() = 0;
    // Starts a voice note unless the panel is cooling down after the last one (it then shows its
    // own tip and records nothing).
    virtual void StartRecording() = 0;
    // Stops the note; the panel discards one too short to send (with its own tip), else sends it.
    virtual void StopRecordingAndSend() = 0;

protected:
    ~IQuickChat() = default;
};
