#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/records/ShopGoods.h"
#include "engine/cocos2d.h"
#include "ui/chat/IQuickChat.h"

// The screens of other folders that the table opens, registered by the program when it starts.
// Each seam that is not set does nothing (a maker gives null), so the table runs on its own.
struct ChargeTipActions {
    // Each gets the view's amount; the recharge button passes at least 1.
    std::function<void(int32_t amount)> lowStakes;  // button 0
    std::function<void(int32_t amount)> recharge;   // button 1
    std::function<void(int32_t amount)> exchange;   // button 2
};

struct TableSeams {
    // The not-enough-money prompt, made with (mode, low-stakes flag, amount, shortfall, 0) and its
    // three button actions replaced; autoreleased, the caller adds it.
    std::function<cocos2d::CCNode*(int mode, int lowStakes, int32_t amount, int32_t shortfall,
                                   const ChargeTipActions& actions)>
        makeChargeTip;
    // Picks the channel's goods for `need` ingots and starts the payment.
    std::function<void(int32_t need)> quickRecharge;
    // The table's quick-chat panel at `position`, autoreleased.
    std::function<IQuickChat*(const cocos2d::CCPoint& position, cocos2d::CCNode* table)> makeQuickChat;
    // Plays the cached voice note of the user, or asks the server for it.
    std::function<void(cocos2d::CCNode* quickChat, uint32_t userId, int32_t file)> playOrRequestVoice;
    // The table's loudspeaker layer, autoreleased.
    std::function<cocos2d::CCNode*()> makeSpeakerLayer;
    // 4/180: a seated user's voice note goes into the quick-chat panel's list (the nickname as
    // the seat holds it, GBK; the length as the server gave it).
    std::function<void(IQuickChat* quickChat, uint32_t userId, int32_t file, uint16_t length,
                       const std::string& nickname, uint16_t headId)>
        addVoiceNote;
    // Told of the moments a game passes, after the table has shown them: "play" (the first play
    // of a game) and "result" (the result panel opened). The program saves pictures here.
    std::function<void(const char* moment)> onGameMoment;

    // The hall-side messages at the table and the player card.
    // A line (UTF-8) for the table's loudspeaker layer (the one makeSpeakerLayer gave).
    std::function<void(cocos2d::CCNode* speaker, const std::string& line, int32_t colour)> speakerAddMessage;
    // The loudspeaker layer shows the number of loudspeaker items.
    std::function<void(cocos2d::CCNode* speaker, int32_t count)> speakerSetCount;
    // The buy dialog of goods, autoreleased; null when it can't be made. The caller adds it.
    std::function<cocos2d::CCNode*(const ShopGoods& goods)> makeShopBuy;
    // After 5/101 and 53/100: the voice contest's ranking page refreshes its vote-item counts.
    std::function<void()> contestItemCounts;
};

TableSeams& GetTableSeams();
