#pragma once
// The card table of the sample pictures: the table scene connected to the scripted server and
// played to the middle of a game, the quick chat and the loudspeaker as plain layers.
#include "core/CGlobalData.h"
#include "table/game/CZorVanGame.h"
#include "table/game/TableSeams.h"
#include "table/scene/CTabelScene.h"
#include "tests/pictures/ScreenPictures.h"
#include "tests/support/NullQuickChat.h"
#include "tests/support/SampleTable.h"

namespace pictures {

inline CZorVanGame* OpenTable(ScreenStage& stage) {
    TableSeams& seams = GetTableSeams();
    seams.makeQuickChat = [](const cocos2d::CCPoint& at, cocos2d::CCNode*) {
        testsupport::NullQuickChat* chat = testsupport::NullQuickChat::create();
        chat->setPosition(at);
        return static_cast<IQuickChat*>(chat);
    };
    seams.makeSpeakerLayer = [] { return static_cast<cocos2d::CCNode*>(cocos2d::CCLayer::create()); };
    if (CGlobalData::GetInstance()->Connect(stage.server.address(), stage.server.port()) != 1) return nullptr;
    cocos2d::CCScene* scene = stage.engine.runScene(CTabelScene::scene());
    CZorVanGame* game = testsupport::EngineHarness::findByType<CZorVanGame>(scene);
    return game && testsupport::PlayToMidGame(game, stage.engine) ? game : nullptr;
}

} // namespace pictures
