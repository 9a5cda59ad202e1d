#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

class CSprite9Grid;

// The panel of a player's beauty items: their pictures fanned in a row on a small frame in the
// middle of the screen, earlier pictures on top. A touch outside the frame closes it; a touch on
// it is kept from the table. It sends nothing.
class CItemExtendView : public cocos2d::CCLayer {
public:
    static constexpr int kZOrder = 100;
    static constexpr float kOverlap = 0.45f;  // each next picture starts this far into the last
    static constexpr float kPictureY = 2.5f;

    // Null when count is 0 or none of the pictures "item_ex_<id>.png" exists.
    static CItemExtendView* create(const int32_t* itemIds, int count);
    ~CItemExtendView() override = default;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    CSprite9Grid* GetBackground() const { return m_pBackground; }

private:
    bool initWithItems(const int32_t* itemIds, int count);

    CSprite9Grid* m_pBackground = nullptr;
};
