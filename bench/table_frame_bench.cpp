// One frame of a full card table in the middle of a game: three players seated, my twenty cards,
// the last trick on the cloth, the top bar and the task banner; the frame's logic (scheduler,
// actions, the game's timers) and its drawing by the offscreen SDL renderer, as the program's
// frame loop runs them. The budget of a frame is 33 ms (30 frames a second); the goal is 3 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "core/CGlobalData.h"
#include "core/net/CClientSocket.h"
#include "core/util/LayoutScale.h"
#include "engine/cocos2d.h"
#include "engine/render/CCSDLRenderer.h"
#include "engine/view/CCEGLView.h"
#include "table/game/CZorVanGame.h"
#include "table/game/TableSeams.h"
#include "table/scene/CTabelScene.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/NullQuickChat.h"
#include "tests/support/SampleTable.h"
#include "tests/support/ScriptedGameServer.h"

USING_NS_CC;

namespace {

constexpr double kBudgetMs = 33.0;
constexpr double kGoalMs = 3.0;
constexpr float kFrame = 1.0f / 30;

void BM_TableFrameMidGame(benchmark::State& state) {
    testsupport::EngineFiles files;
    testsupport::ScriptedGameServer server;
    testsupport::EngineHarness engine;
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("common_ui.plist");
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("poker.plist");
    LayoutScale::Set(1.0f, 1.0f);
    TableSeams& seams = GetTableSeams();
    seams.makeQuickChat = [](const CCPoint& at, CCNode*) {
        testsupport::NullQuickChat* chat = testsupport::NullQuickChat::create();
        chat->setPosition(at);
        return static_cast<IQuickChat*>(chat);
    };
    seams.makeSpeakerLayer = [] { return static_cast<CCNode*>(CCLayer::create()); };
    CGlobalData* global = CGlobalData::GetInstance();
    if (global->Connect(server.address(), server.port()) != 1) {
        state.SkipWithError("no connection to the scripted server");
        return;
    }
    CCScene* scene = engine.runScene(CTabelScene::scene());
    CZorVanGame* game = testsupport::EngineHarness::findByType<CZorVanGame>(scene);
    if (!game || !testsupport::PlayToMidGame(game, engine)) {
        state.SkipWithError("the table did not come to mid-game");
        return;
    }
    std::unique_ptr<CCSDLRenderer> renderer = CCSDLRenderer::createOffscreen(1024, 768);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCRenderer* recording = view->getRenderer();
    view->setRenderer(renderer.get());
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.step(kFrame);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
    }
    view->setRenderer(recording);
    renderer.reset();

    engine.director()->replaceScene(CCScene::create());
    engine.step(0);
    global->CloseSocket(0);
    if (ISocket* socket = CClientSocket::GetInstance()->GetSocket()) socket->ClearQueues();
    CGlobalData::DestroyInstance();
    GetTableSeams() = TableSeams();

    const double frameMs = totalMs / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs;
    state.counters["ratio_to_budget"] = frameMs / kBudgetMs;
    state.counters["ratio_to_goal"] = frameMs / kGoalMs;
    state.SetLabel("budget 33 ms a frame; goal: frame_ms under 3");
}
// 300 frames: ten seconds of the game's time, within my turn's time-out.
BENCHMARK(BM_TableFrameMidGame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

} // namespace
