#pragma once
#include "engine/cocos2d.h"

// The toast: a band with a message that slides down from the top edge, stays, slides back up and
// removes itself, 4.5 s in all. Toasts are not queued; each runs on its own timeline.
class CTopTip : public cocos2d::CCLayer {
public:
    // Shows a toast on the parent (z-order 20). The image argument is not used: the band is always
    // "common_top_tip_back.png". False, and nothing shown, when the band can't be loaded.
    static bool Show(const char* text, cocos2d::CCNode* parent, const cocos2d::ccColor3B& colour,
                     const char* image);

    static CTopTip* create();
    CTopTip();
    bool init() override;

    cocos2d::CCSprite* GetBackground() const { return m_pBackground; }
    cocos2d::CCLabelTTF* GetLabel() const { return m_pLabel; }

private:
    void start(const char* text, cocos2d::CCNode* parent, const cocos2d::ccColor3B& colour);
    void finish();

    cocos2d::CCSprite* m_pBackground;
    cocos2d::CCLabelTTF* m_pLabel;
};
