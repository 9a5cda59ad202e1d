#pragma once
#include <cstdint>
#include <deque>

#include "engine/cocos2d.h"

class CCCursorTextField;
class CCScrollViewVertical;
class CSprite3Grid;
class CSprite9Grid;

// The hall's loudspeaker strip near the top of the screen: a ticker of broadcast lines scrolling
// right to left, the count of loudspeakers on the speaker button, and on a tap of the strip the
// list of the last lines of the local speaker log. The speaker button opens a text field; the send
// button sends 51/2 {11, 1, own id, text} (paced by the speaker-ready flag), or without a
// loudspeaker opens the buy dialog of item 11. A touch elsewhere closes list and input. It lives
// as long as the hall.
class CCSpeakerLayer : public cocos2d::CCLayer {
public:
    enum State { kClosed = 0, kListOpen = 1, kInputOpen = 2 };
    static constexpr size_t kCollapseAt = 17;  // this many ticker labels: the oldest goes at once
    static constexpr float kLineStep = 33;
    static constexpr float kListViewHeight = 363;

    static CCSpeakerLayer* create();
    CCSpeakerLayer();
    bool init() override;

    // Ticker and list; a null text does nothing.
    void AddMessage(const char* text, int32_t colour);
    // Shows "%d" when it differs from the count shown.
    void SetSpeakerCount(int32_t count);

    void ShowInTicker(const char* text, int32_t colour);
    void OnTickerUpdate(float dt);
    void RebuildList();
    void OnSend();

    // Units per second at a scale of 1 for that many labels.
    static float TickerSpeed(size_t labels);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // For tests.
    int GetState() const { return m_state; }
    int32_t GetShownCount() const { return m_shownCount; }
    cocos2d::CCLabelTTF* GetCountLabel() const { return m_pCountLabel; }
    const std::deque<cocos2d::CCLabelTTF*>& GetTickerLabels() const { return m_tickerLabels; }
    float GetRightEdge() const { return m_rightEdge; }
    cocos2d::CCNode* GetStrip() const;
    cocos2d::CCSprite* GetSpeakerButton() const { return m_pSpeakerButton; }
    cocos2d::CCSprite* GetSendButton() const { return m_pSendButton; }
    CCCursorTextField* GetTextField() const { return m_pTextField; }
    cocos2d::CCNode* GetListWindow() const { return m_pListWindow; }
    cocos2d::CCNode* GetListContent() const { return m_pListContent; }
    CCScrollViewVertical* GetListView() const { return m_pListView; }

private:
    void OpenInput();
    void CloseAll();
    bool Touchable();

    int m_state;
    int32_t m_shownCount;
    cocos2d::CCLabelTTF* m_pCountLabel;
    cocos2d::CCSprite* m_pSpeakerButton;
    cocos2d::CCSprite* m_pSendButton;
    CSprite3Grid* m_pStrip;
    CCCursorTextField* m_pTextField;
    cocos2d::CCNode* m_pInputBox;
    cocos2d::CCNode* m_pTicker;  // the clip markers and the labels
    cocos2d::CCNode* m_pTickerContainer;
    cocos2d::CCNode* m_pListWindow;
    CCScrollViewVertical* m_pListView;
    cocos2d::CCNode* m_pListContent;
    std::deque<cocos2d::CCLabelTTF*> m_tickerLabels;
    float m_leftEdge;
    float m_rightEdge;
    bool m_ticking;
    // The press that began on the speaker button.
    bool m_speakerPressed;
    bool m_sendPressed;
};
