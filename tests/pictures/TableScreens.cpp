// The card table mid-game and its result panel, on a table connected to the scripted server.
#include "core/CGlobalData.h"
#include "table/game/CZorVanGame.h"
#include "table/game/TableSeams.h"
#include "table/result/CCOneGameEndView.h"
#include "table/scene/CTabelScene.h"
#include "tests/pictures/SampleAgent.h"
#include "tests/pictures/ScreenPictures.h"
#include "tests/support/NullQuickChat.h"
#include "tests/support/SampleTable.h"

using namespace cocos2d;

namespace {

// The table scene, connected, with the quick chat and the loudspeaker as plain layers.
CZorVanGame* OpenTable(pictures::ScreenStage& stage) {
    TableSeams& seams = GetTableSeams();
    seams.makeQuickChat = [](const CCPoint& at, CCNode*) {
        testsupport::NullQuickChat* chat = testsupport::NullQuickChat::create();
        chat->setPosition(at);
        return static_cast<IQuickChat*>(chat);
    };
    seams.makeSpeakerLayer = [] { return static_cast<CCNode*>(CCLayer::create()); };
    if (CGlobalData::GetInstance()->Connect(stage.server.address(), stage.server.port()) != 1) return nullptr;
    CCScene* scene = stage.engine.runScene(CTabelScene::scene());
    CZorVanGame* game = testsupport::EngineHarness::findByType<CZorVanGame>(scene);
    return game && testsupport::PlayToMidGame(game, stage.engine) ? game : nullptr;
}

CCNode* MakeTableMidGame(pictures::ScreenStage& stage) {
    CZorVanGame* game = OpenTable(stage);
    return game ? stage.engine.director()->getRunningScene() : nullptr;
}

CCNode* MakeResultPanel(pictures::ScreenStage& stage) {
    CCOneGameEndView::SetAgent(&pictures::Agent());
    CZorVanGame* game = OpenTable(stage);
    if (!game) return nullptr;
    testsupport::EndTheGame(game, stage.engine);
    return game->GetEndPanel() ? stage.engine.director()->getRunningScene() : nullptr;
}

} // namespace

ZORVAN_SCREEN_PICTURE(CTabelScene, MakeTableMidGame);
ZORVAN_SCREEN_PICTURE(CCOneGameEndView, MakeResultPanel);
