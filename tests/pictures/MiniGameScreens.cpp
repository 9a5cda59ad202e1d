// The two mini games: the guess game after a won game and the roulette, each as it first opens.
#include "minigames/CMiniGameGuess.h"
#include "minigames/CMiniGameRou.h"
#include "tests/pictures/SampleUser.h"

using namespace cocos2d;

namespace {

CCNode* OnALayer(CCNode* node) {
    if (!node) return nullptr;
    CCLayer* layer = CCLayer::create();
    layer->addChild(node);
    return layer;
}

// The guess game offered on 2400 gold won.
CCNode* MakeMiniGameGuess(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    return OnALayer(CMiniGameGuess::create(2400, 0));
}

CCNode* MakeMiniGameRou(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    return OnALayer(CMiniGameRou::create(pictures::SampleProfile().wealth.gold, 0));
}

} // namespace

ZORVAN_SCREEN_PICTURE(CMiniGameGuess, MakeMiniGameGuess);
ZORVAN_SCREEN_PICTURE(CMiniGameRou, MakeMiniGameRou);
