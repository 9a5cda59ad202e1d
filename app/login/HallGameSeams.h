#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/cocos2d.h"

class CCGameHallView;

// The mini-game and contest screens that the hall's messages of mains 80 and 81 reach: the hall's
// roulette and the contest lists and pages, registered by those screens at start-up. A seam that
// is not set drops what it is given (no roulette open, no page open, nobody listed). Main thread.
struct HallGameSeams {
    // The hall view's open roulette takes a spin result (body unchanged); false when none is open.
    std::function<bool(CCGameHallView* hall, const uint8_t* body, uint16_t length)> rouletteSpinResult;

    // The contest lists (CSoundMatchListMgr): the version the server announces ...
    std::function<void(int32_t version)> setContestListVersion;
    // ... the list messages 81/120, 81/130 and 81/150 as they came ...
    std::function<void(uint16_t subCmd, const uint8_t* body, uint16_t length)> contestListMsg;
    // ... a user of the all-time list, else of today's (the name as the server sent it, GBK);
    // false when the user is in neither.
    std::function<bool(int32_t userId, std::string& gbkName)> findContestEntry;

    // The contest pages: 0 client update, 1 waiting, 2 event, 3 ranking. Whether one of that kind
    // is open; a new one (autoreleased, init run) or null; the event page's join callback.
    std::function<bool(int page)> isContestPageOpen;
    std::function<cocos2d::CCNode*(int page)> createContestPage;
    std::function<void(cocos2d::CCNode* eventPage, cocos2d::CCObject* target, cocos2d::SEL_CallFunc handler)>
        setJoinCallback;
    // The open ranking page, or null.
    std::function<cocos2d::CCNode*()> openRankingPage;
};

HallGameSeams& GetHallGameSeams();
