#pragma once
// The signed-in player of the sample screens: gold, ingots, a membership, a bag of the bundle's
// items and missions of the bundle's mission table in progress; the tables are the bundle's own.
#include "core/CGlobalData.h"
#include "core/user/UserProfile.h"
#include "tests/pictures/SampleAgent.h"
#include "tests/pictures/ScreenPictures.h"
#include "ui/layers/CCMainLayer.h"

namespace pictures {

inline MissionState SampleMission(uint16_t id, uint16_t status, uint8_t reached, uint8_t aim) {
    MissionState m;
    m.missionId = id;
    m.status = status;
    MissionProgressItem item;
    item.head = {0, aim, reached, 0};
    m.progress.push_back(item);
    return m;
}

inline UserProfile SampleProfile() {
    UserProfile p;
    p.userId = 4001;
    p.headId = 3;
    p.nickname = "Lumi";
    p.level = 6;        // the bundle's top level, past the newcomer tour
    p.infoD = 3400;     // experience
    p.vipLevel = 2;
    p.infoB = 1790000000;  // the membership's expiry, in September 2026
    p.infoC = 36;       // charm
    p.signInDay = 3;
    p.gameStats = {120, 64, 50, 6, 0, 0, 0, 0};
    p.wealth.gold = 123456;
    p.wealth.yuanbao = 67;
    p.wealth.jcoins = 8;
    p.wealth.items = {{1, 3}, {11, 5}, {42, 12}, {5, 1}, {39, 1}, {48, 2}, {43, 4}, {41, 2}};
    p.offeredMissions = {102, 202};
    p.missions = {SampleMission(101, 0, 1, 3), SampleMission(201, 0, 2, 5)};
    return p;
}

// Signs the sample player in (the channel agent set) and returns the global state.
inline CGlobalData* SignInSample() {
    CGlobalData::SetAgent(&Agent());
    CGlobalData* global = CGlobalData::GetInstance();
    global->SetUserProfile(SampleProfile());
    return global;
}

// Signs in and connects to the stage's scripted server; false when the connection fails.
inline bool ConnectSample(ScreenStage& stage) {
    return SignInSample()->Connect(stage.server.address(), stage.server.port()) == 1;
}

// A page (the hall's base layer) holding the node, for popups that report their closing to it.
inline cocos2d::CCNode* OnAPage(cocos2d::CCNode* node) {
    if (!node) return nullptr;
    CCMainLayer* page = CCMainLayer::create();
    page->addChild(node);
    return page;
}

} // namespace pictures
