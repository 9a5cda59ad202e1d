// The hall's dialogs: the free-gold answer and the settings.
#include "core/records/FreeGoldResult.h"
#include "hall/freegold/CFreeGoldResultDlg.h"
#include "hall/settings/CCGameSettings.h"
#include "tests/pictures/ScreenPictures.h"
#include "ui/layers/CCMainLayer.h"

using namespace cocos2d;

namespace {

// Granted: 1000 gold, the second of three claims, the next in 60 minutes.
CCNode* MakeFreeGoldResultDlg(pictures::ScreenStage&) {
    FreeGoldResult result;
    result.code = 0;
    result.claimsToday = 2;
    result.claimsPerDay = 3;
    result.goldGranted = 1000;
    result.minutesToNext = 60;
    CFreeGoldResultDlg* dialog = CFreeGoldResultDlg::create(result);
    if (!dialog) return nullptr;
    CCLayer* layer = CCLayer::create();
    layer->addChild(dialog);
    return layer;
}

CCNode* MakeGameSettings(pictures::ScreenStage&) {
    CCGameSettings* dialog = CCGameSettings::create();
    if (!dialog) return nullptr;
    CCMainLayer* parent = CCMainLayer::create();
    parent->addChild(dialog);
    return parent;
}

} // namespace

ZORVAN_SCREEN_PICTURE(CFreeGoldResultDlg, MakeFreeGoldResultDlg);
ZORVAN_SCREEN_PICTURE(CCGameSettings, MakeGameSettings);
