#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cocos2d.h"

class CH3Sprite;

// The newcomer tour: four speech bubbles, one after the other every 2 s, each pointing up at a
// button of the table's top bar (chat, faces, settings, missions). The game layer starts it for
// users below level 6; it sends nothing and ends by itself after the last bubble, taking its
// bubble away. It lives in the game layer's main layer, at the layer's origin, so the bubble's
// positions are the table's.
class CNewcomerTour : public cocos2d::CCNode {
public:
    enum TipKind { kCentred = 0, kEndingAtPoint = 2 };
    struct Tip {
        float x = 0;
        float y = 0;
        std::string text;  // for display (UTF-8)
        int32_t kind = kCentred;
    };
    static constexpr float kTickSeconds = 2.0f;
    static constexpr float kBubbleWidth = 100.0f;
    static constexpr float kBubblePadding = 64.0f;
    static constexpr float kPointerRise = 25.5f;
    static constexpr float kFontSize = 26.0f;

    static CNewcomerTour* create();

    // Lists the four tips afresh and shows the first at once, the others every 2 s.
    void StartNewcomerTour();
    void AddTip(float x, float y, const char* text, int32_t kind);
    void OnTourTick(float dt);
    void CreateTipBubble();
    void EndNewcomerTour();

    uint32_t GetTipIndex() const { return m_tipIndex; }
    const std::vector<Tip>& GetTips() const { return m_tips; }
    CH3Sprite* GetBubble() const { return m_pBubble; }
    cocos2d::CCSprite* GetBubblePointer() const { return m_pBubblePointer; }
    cocos2d::CCLabelTTF* GetBubbleLabel() const { return m_pBubbleLabel; }

private:
    CNewcomerTour() = default;
    void ShowTip(const Tip& tip);

    uint32_t m_tipIndex = 0;
    std::vector<Tip> m_tips;
    CH3Sprite* m_pBubble = nullptr;
    cocos2d::CCSprite* m_pBubblePointer = nullptr;
    cocos2d::CCLabelTTF* m_pBubbleLabel = nullptr;
};
