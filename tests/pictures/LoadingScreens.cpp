// The loading scene and its network failure dialog.
#include "hall/loading/CLoadingScene.h"
#include "hall/loading/CNetFailureDlg.h"
#include "tests/pictures/SampleAgent.h"
#include "tests/pictures/ScreenPictures.h"

using namespace cocos2d;

namespace {

// The scene as it first shows, the tables still being checked.
CCNode* MakeLoadingScene(pictures::ScreenStage&) {
    CLoadingScene::SetAgent(&pictures::Agent());
    return CLoadingScene::scene();
}

// The first failure: the countdown to the first retry.
CCNode* MakeNetFailureDlg(pictures::ScreenStage&) {
    CCLayer* owner = CCLayer::create();
    CNetFailureDlg* dialog = CNetFailureDlg::create(owner, nullptr, nullptr, 1);
    if (!dialog) return nullptr;
    owner->addChild(dialog);
    return owner;
}

} // namespace

ZORVAN_SCREEN_PICTURE(CLoadingScene, MakeLoadingScene, 0.0f);
ZORVAN_SCREEN_PICTURE(CNetFailureDlg, MakeNetFailureDlg);
