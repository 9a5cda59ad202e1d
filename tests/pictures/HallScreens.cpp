// The hall with a signed-in player and the room cards of the bundle's server table.
#include "core/CGlobalData.h"
#include "core/user/UserProfile.h"
#include "hall/lobby/CCGameHallView.h"
#include "hall/lobby/HallPages.h"
#include "hall/lobby/HallRoomParts.h"
#include "tests/pictures/SampleAgent.h"
#include "tests/pictures/ScreenPictures.h"

using namespace cocos2d;

namespace {

CCNode* MakeHallView(pictures::ScreenStage&) {
    CGlobalData::SetAgent(&pictures::Agent());
    UserProfile profile;
    profile.userId = 4001;
    profile.headId = 3;
    profile.nickname = "Lumi";
    profile.wealth.gold = 12345;
    profile.wealth.yuanbao = 67;
    CGlobalData::GetInstance()->SetUserProfile(profile);
    CGlobalData::GetInstance()->SetResourceReady(1);
    RegisterHallRoomParts();
    return CCGameHallView::create();
}

} // namespace

ZORVAN_SCREEN_PICTURE(CCGameHallView, MakeHallView);
