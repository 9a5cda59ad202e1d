#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cocos2d.h"

// The table's quick-chat panel as the table sees it. The panel is a social screen; the program's
// start-up hands the table an implementation, so the table never includes it. It lives here,
// below both, because both speak it.
class IQuickChat : public cocos2d::CCLayer {
public:
    // The panel's own layer: the top bar shows it and enables its touches.
    cocos2d::CCLayer* GetPanel() { return this; }

    // Marks the user's oldest unplayed note played and plays or fetches it; nothing when none.
    virtual void PlayNextVoiceOf(uint32_t userId) = 0;
    // Appends the lengths in seconds of the user's unplayed notes, oldest first.
    virtual void GetUnplayedVoiceLengths(uint32_t userId, std::vector<int32_t>& lengths) = 0;
    // Callback 0 (data null) follows a note added, played or asked for; callback 1 gets a tip
    // text (GBK, const char*) to show.
    virtual void SetCallback(int index, cocos2d::CCObject* target, cocos2d::SEL_CallFuncND handler) = 0;
    // A bubble for a note the server announced; 1.
    virtual int AddVoiceNote(uint32_t userId, int32_t file, int32_t lengthMs, const std::string& nickname,
                             uint16_t headId) = 0;
    // A received voice piece (a VoicePieceDown body); 1 when it was whole and handed on, else 0.
    virtual int OnVoicePiece(const uint8_t* body, uint16_t length) = 0;
    // Starts a voice note unless the panel is cooling down after the last one (it then gives its
    // tip and records nothing).
    virtual void StartRecording() = 0;
    virtual void ResetRecordButton() = 0;
    // Stops the note; one too short is discarded, else it is sent.
    virtual void StopRecordingAndSend() = 0;
    virtual int IsRecording() = 0;
    // Called after the panel itself stopped a recording at its length limit, so whoever started
    // it can end its own recording display.
    virtual void SetLimitStopCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc handler) = 0;
    // Plays the cached voice note or asks the server for it.
    virtual void PlayOrRequestVoice(uint32_t userId, int32_t file) = 0;
};
