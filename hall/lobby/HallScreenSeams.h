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

    // Room entry. The money prompt for a room the player's gold doesn't reach (mode 0 recharge,
    // 1 exchange; `lowStakes`, when set, is run by its low-stakes button), autoreleased.
    std::function<cocos2d::CCNode*(int mode, int32_t amount, int32_t shortfall, std::function<void()> lowStakes)>
        makeChargeTip;
    // Connects to the selected record's room server and sends the room login (3/10).
    std::function<void()> connectRoomServer;
    // The member-table list of the room just entered, autoreleased; the hall puts it in its main group.
    std::function<cocos2d::CCNode*()> makeTableView;

    // The recharge page: the goods list 2/160 and the first-charge mark of 2/150's head.
    std::function<void(const uint8_t* body, uint16_t length)> chargeGoodsList;
    std::function<void(const uint8_t* head)> chargeFirstChargeUsed;
    // The synthesis page's result.
    std::function<void(int32_t recipeId, int success, int32_t prize)> synthesisResult;
    // The contest sign-up purchase (the channel's quick recharge of the ingots the price lacks).
    std::function<void()> buyContestFee;
    // The contest ranking page's canvass loudspeaker was accepted (1, 51/103 for item 11) or
    // refused (0, 51/102).
    std::function<void(int ok)> contestCanvassResult;
};

HallScreenSeams& GetHallScreenSeams();
