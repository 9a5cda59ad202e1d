#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

class CZorVanGame;

// The player card of one seat. Still without contents: it is made only for a seated chair.
class CZorvanHeadMenu : public cocos2d::CCLayer {
public:
    // Null when the chair has no seat.
    static CZorvanHeadMenu* create(CZorVanGame* game, uint16_t chair);
    uint16_t GetChair() const { return m_chair; }

private:
    uint16_t m_chair = 0;
};
