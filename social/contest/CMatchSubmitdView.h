#pragma once
#include "social/voice/IAudioRecorder.h"
#include "ui/layers/CCInterfaceFrameLayerEX.h"

// The contest's submission dialog after a recording: record again, listen again, or submit. Submit
// sends the AMR file as 81/2 pieces of 1024 bytes, keeps its file number under "goodvoiceSn" and
// opens the ranking page in its place. Re-record opens a fresh recording dialog in its place; the
// close button closes it (nothing sent).
class CMatchSubmitdView : public CCInterfaceFrameLayerEX {
public:
    static CMatchSubmitdView* create();
    ~CMatchSubmitdView() override;

    void SetResult(const VoiceRecordResult& result) { m_result = result; }
    const VoiceRecordResult& GetResult() const { return m_result; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void InitUI() override;
    void OnRerecord(cocos2d::CCObject* sender);
    void OnListen(cocos2d::CCObject* sender);
    void OnSubmit(cocos2d::CCObject* sender);
    void OnClose(cocos2d::CCObject* sender);

private:
    CMatchSubmitdView();

    VoiceRecordResult m_result;
};
