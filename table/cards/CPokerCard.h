#pragma once
#include <cstdint>
#include <string>

#include "engine/cocos2d.h"

// One card of a hand or of a play, drawn from the "poker.plist" sheet that the game layer loads.
// The hand that holds a card keeps one reference to it (it retains the card when it takes it);
// RemoveSelf gives that reference up.
class CPokerCard : public cocos2d::CCSprite {
public:
    // Null when the sheet has no frame for the byte.
    static CPokerCard* create(uint8_t card);
    ~CPokerCard() override;

    bool init(uint8_t card);

    // "PokerCard_0.png" for the back, otherwise "PokerCard_" + suit + two-digit face number.
    std::string GetFrameName() const;

    // Moves the card up (flag 1) or down (any other flag) by a fifth of 150 points at its vertical
    // scale; false when the flag is already the current one.
    bool SetRaised(uint8_t flag);
    uint8_t IsRaised() const { return m_raised; }

    void ShowMask();
    void HideMask();
    bool IsMaskShown() const;

    // The world point lies inside the card's own (0, 0, width, height), edges included.
    bool ContainsPoint(const cocos2d::CCPoint& worldPoint);

    // Detaches the card from its parent without cleanup and drops the hand's reference.
    void RemoveSelf();

    uint8_t GetCard() const { return m_card; }
    int32_t GetSortKey() const { return m_sortKey; }
    void SetSortKey(int32_t key) { m_sortKey = key; }

private:
    CPokerCard() = default;

    uint8_t m_card = 0;
    int32_t m_sortKey = 0;
    uint8_t m_raised = 0;
    cocos2d::CCLayerColor* m_mask = nullptr;
};
