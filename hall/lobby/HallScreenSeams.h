#pragma once
#include <cstdint>
#include <functional>

namespace cocos2d {
class CCNode;
}

// The screens that the hall opens over itself but that live in other folders (the bag, the shop,
// the mission card, the personal-information page, the loudspeaker ticker, the contest lists, the
// roulette), as the hall's message handlers reach them. The program registers them at start-up;
// each seam that is not set does nothing (a query answers false, a maker gives null). Every
// operation but the makers acts only while its screen is open and does nothing otherwise.
// Main thread only.
struct HallScreenSeams {
    // The bag: whether it is open; its use result (1 rebuilds the grid, 0 only ends the wait); a
    // use toast kept for its next refresh; the end of an exchange's wait.
    std::function<bool()> isBagOpen;
    std::function<void(int ok)> bagUseResult;
    std::function<void(uint16_t itemId, uint16_t count)> bagPendingUseResult;
    std::function<void()> bagExchangeResult;

    // The shop: its balance labels, both goods tabs and the purchase log rebuilt; a purchase's
    // result (1 rebuilds and shows the purchase toast, 0 only ends the wait).
    std::function<void()> shopRefresh;
    std::function<void(int ok)> shopBuyResult;

    // The personal-information page: refreshed; its avatar takes a head picture.
    std::function<void()> personInfoRefresh;
    std::function<void(int headId)> personInfoHead;

    // The hall's loudspeaker ticker shows a number of loudspeakers.
    std::function<void(int32_t count)> speakerCount;
    // The contest ranking page refreshes its vote-item counts.
    std::function<void()> contestItemCounts;
    // The roulette shows the user's gold.
    std::function<void()> rouletteGold;

    // A new mission card for a mission at touch priority -128, autoreleased; the caller adds it.
    std::function<cocos2d::CCNode*(int missionId)> makeMissionCard;
};

HallScreenSeams& GetHallScreenSeams();
