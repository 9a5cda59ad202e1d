// The card table mid-game and its result panel, on a table connected to the scripted server.
#include "core/CGlobalData.h"
#include "table/game/CZorVanGame.h"
#include "table/result/CCOneGameEndView.h"
#include "tests/pictures/SampleAgent.h"
#include "tests/pictures/ScreenPictures.h"
#include "tests/pictures/TableStage.h"

using namespace cocos2d;

namespace {

using pictures::OpenTable;

CCNode* MakeTableMidGame(pictures::ScreenStage& stage) {
    CZorVanGame* game = OpenTable(stage);
    // OpenTable has already run the table's scene, so that scene is returned, not the game node
    // inside it.
    return game ? stage.engine.director()->getRunningScene() : nullptr;
}

CCNode* MakeResultPanel(pictures::ScreenStage& stage) {
    // Set before the game is played, so the agent is in place when the ending brings up the panel.
    CCOneGameEndView::SetAgent(&pictures::Agent());
    CZorVanGame* game = OpenTable(stage);
    if (!game) return nullptr;
    testsupport::EndTheGame(game, stage.engine);
    // Without this check a missing panel would give a picture of the bare table.
    return game->GetEndPanel() ? stage.engine.director()->getRunningScene() : nullptr;
}

} // namespace

ZORVAN_SCREEN_PICTURE(CTabelScene, MakeTableMidGame);
ZORVAN_SCREEN_PICTURE(CCOneGameEndView, MakeResultPanel);
