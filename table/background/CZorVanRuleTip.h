#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

// The bubble of short rule hints. Still empty: the hints come with the table's decoration.
class CZorVanRuleTip : public cocos2d::CCLayer {
public:
    static CZorVanRuleTip* create();

    // What the table tells the tip; each does nothing until the hints are built.
    void ShowTaskHint() {}
    // After a bid: the local seats of the bidder and of the next bidder (255: none).
    void ShowDirectDigHint(uint16_t bidderSeat, int bid, uint16_t nextSeat) { (void)bidderSeat, (void)bid, (void)nextSeat; }
    void ShowHeartFourHint(uint16_t leaderSeat) { (void)leaderSeat; }
    void ShowBaseMultiple(int32_t multiple) { (void)multiple; }
    // After a play: the local seats of the player and of the next player.
    void ShowRandomHint(uint16_t playerSeat, uint16_t nextSeat) { (void)playerSeat, (void)nextSeat; }
    void HideAll() {}
};
