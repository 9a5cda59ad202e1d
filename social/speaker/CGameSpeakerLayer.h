#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "engine/cocos2d.h"
#include "ui/sprites/CSprite3Grid.h"

class CCCursorTextField;
class CCScrollViewVertical;

// The card table's loudspeaker panel at the top of the table: a dimmed speaker icon with the
// player's loudspeaker count that opens a ticker bar of broadcast lines, an edit button that
// opens a text field, a send button that sends 51/2 {11, 1, own id, text} (paced by the
// speaker-ready flag), and a list of the last 16 lines opened from the bar. Without a loudspeaker
// it shows the toast "你没有喇叭了。" (the edit button also opens the buy dialog of item 11). The
// speaker icon closes it again; an incoming line opens it. It lives as long as the table.
//
// Everything is laid out in design units on a root node scaled by the height scale, so a ticker
// speed of n units per second moves n x scale points on the screen.
class CGameSpeakerLayer : public cocos2d::CCLayer {
public:
    static constexpr size_t kMaxListLines = 16;
    static constexpr float kLeftEdge = -165;
    static constexpr float kRightEdge = 165;
    static constexpr float kBaseline = -31.5f;
    static constexpr float kLabelGap = 15;
    static constexpr float kLineStep = 30;
    static constexpr int kVisibleLines = 9;

    static CGameSpeakerLayer* create();
    CGameSpeakerLayer();
    bool init() override;

    void AddMessage(const char* text, int32_t colour);
    // Shows "%d" when it differs from the count shown.
    void SetSpeakerCount(int32_t count);

    void onEnter() override;
    void TogglePanel();
    void ShowInTicker(const char* text, int32_t colour);
    void OnTickerUpdate(float dt);
    void AddListLine(const char* text, int32_t colour);
    void RebuildList();
    void OnBuySpeaker();
    void OnSend();

    // Design units per second for that many labels.
    static float TickerSpeed(size_t labels);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // For tests and the table.
    bool IsOpen() const { return m_open; }
    bool IsTyping() const { return m_typing; }
    int32_t GetShownCount() const { return m_shownCount; }
    cocos2d::CCLabelTTF* GetCountLabel() const { return m_pCountLabel; }
    float GetHead() const { return m_head; }
    const std::deque<cocos2d::CCLabelTTF*>& GetTickerLabels() const { return m_tickerLabels; }
    const std::deque<cocos2d::CCLabelTTF*>& GetListLines() const { return m_listLines; }
    cocos2d::CCNode* GetRoot() const { return m_pRoot; }
    cocos2d::CCSprite* GetTickerBar() const { return m_pTickerBar; }
    cocos2d::CCNode* GetTicker() const { return m_pTicker; }
    cocos2d::CCSprite* GetSpeakerButton() const { return m_pSpeakerButton; }
    cocos2d::CCSprite* GetEditButton() const { return m_pEditButton; }
    cocos2d::CCSprite* GetSendButton() const { return m_pSendButton; }
    CCCursorTextField* GetTextField() const { return m_pTextField; }
    cocos2d::CCNode* GetListWindow() const { return m_pListWindow; }
    CCScrollViewVertical* GetListView() const { return m_pListView; }

private:
    enum Press { kNone, kSpeaker, kEdit, kSend, kBar };

    void EndTyping();
    void LayoutList();
    void ShowNoSpeakerToast();
    bool Touchable();

    bool m_open;
    bool m_typing;
    int32_t m_shownCount;
    Press m_press;
    cocos2d::CCNode* m_pRoot;
    cocos2d::CCSprite* m_pTickerBar;
    cocos2d::CCNode* m_pTicker;           // the clip markers and the labels
    cocos2d::CCNode* m_pTickerContainer;  // the labels
    cocos2d::CCSprite* m_pSpeakerButton;
    cocos2d::CCLabelTTF* m_pCountLabel;
    cocos2d::CCSprite* m_pEditButton;
    cocos2d::CCSprite* m_pSendButton;
    CCCursorTextField* m_pTextField;
    CSprite3Grid* m_pListWindow;
    CCScrollViewVertical* m_pListView;
    cocos2d::CCNode* m_pListContent;
    std::deque<cocos2d::CCLabelTTF*> m_tickerLabels;
    float m_head;
    std::deque<cocos2d::CCLabelTTF*> m_listLines;  // newest at the top (front)
};
