// Pictures of frames: a busy screen (500 sprites, some turned or faded, 50 labels) drawn by
// the offscreen SDL renderer and saved as a PNG, as a test's snapshot does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/cocos2d.h"
#include "engine/render/CCFrameWriter.h"
#include "engine/render/CCSDLRenderer.h"

USING_NS_CC;

namespace {

CCTexture2D* solidTexture(unsigned int w, unsigned int h, unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> data(w * h * 4);
    for (size_t i = 0; i < data.size(); i += 4) {
        const bool edge = (i / 4) % w < 2 || (i / 4) % w >= w - 2 || (i / 4) / w < 2 || (i / 4) / w >= h - 2;
        data[i] = edge ? 255 : r;
        data[i + 1] = edge ? 255 : g;
        data[i + 2] = edge ? 255 : b;
        data[i + 3] = 255;
    }
    CCTexture2D* t = new CCTexture2D();
    t->initWithData(data.data(), kCCTexture2DPixelFormat_RGBA8888, w, h, CCSizeMake(w, h));
    t->autorelease();
    return t;
}

struct BusyScreen {
    CCScene* scene = nullptr;
    std::unique_ptr<CCSDLRenderer> renderer;

    BusyScreen() {
        scene = CCScene::create();
        // A full-screen background, then buttons, icons, cards and digits of the sizes the
        // game's pictures have; one in ten turned, one in ten faded.
        CCSprite* background = CCSprite::createWithTexture(solidTexture(1024, 768, 20, 60, 40));
        background->setAnchorPoint(ccp(0, 0));
        scene->addChild(background);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(0, 1024), y(0, 768);
        const unsigned int sizes[6][2] = {{32, 32}, {48, 48}, {64, 64}, {100, 100}, {120, 160}, {180, 64}};
        std::vector<CCTexture2D*> textures;
        for (int i = 0; i < 6; ++i) {
            textures.push_back(solidTexture(sizes[i][0], sizes[i][1], static_cast<unsigned char>(40 * i + 40), 90,
                                            static_cast<unsigned char>(220 - 40 * i)));
        }
        // Mostly the small pictures: a card or a wide button in eight.
        const int pick[8] = {0, 1, 2, 0, 1, 2, 3, 4};
        for (int i = 0; i < 499; ++i) {
            CCSprite* s = CCSprite::createWithTexture(textures[i % 16 == 15 ? 5 : pick[i % 8]]);
            s->setPosition(ccp(x(rng), y(rng)));
            if (i % 10 == 3) s->setRotation(static_cast<float>(10 + i % 60));
            if (i % 10 == 7) s->setOpacity(160);
            scene->addChild(s);
        }
        for (int i = 0; i < 50; ++i) {
            CCLabelTTF* label = CCLabelTTF::create(("Player " + std::to_string(i) + " 12,345").c_str(), "Arial", 22);
            label->setPosition(ccp(x(rng), y(rng)));
            scene->addChild(label);
        }
        CCDirector::sharedDirector()->runWithScene(scene);
        CCDirector::sharedDirector()->mainLoop(0);
        renderer = CCSDLRenderer::createOffscreen(1024, 768);
    }
    ~BusyScreen() {
        renderer.reset();
        CCDirector::purgeSharedDirector();
    }
};

const std::string& framePath() {
    static const std::string path = "/tmp/zorvan_render_bench_" + std::to_string(getpid()) + ".png";
    return path;
}

// What a picture costs the frame loop: the drawing and the copy of the pixels; the encoding runs
// on the frame writer's thread (flushed outside the timing).
void BM_DrawAndCopyBusyScreen(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) {
        screen.renderer->drawTree(screen.scene);
        if (!screen.renderer->saveFrame(framePath().c_str())) state.SkipWithError("frame not copied");
        state.PauseTiming();
        if (!CCFrameWriter::shared().flush()) state.SkipWithError("frame not saved");
        state.ResumeTiming();
    }
    state.SetLabel("goal: under 8 ms");
    std::remove(framePath().c_str());
}
BENCHMARK(BM_DrawAndCopyBusyScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SnapshotBusyScreen(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) {
        screen.renderer->drawTree(screen.scene);
        if (!screen.renderer->saveFrame(framePath().c_str()) || !CCFrameWriter::shared().flush())
            state.SkipWithError("frame not saved");
    }
    std::remove(framePath().c_str());
}
BENCHMARK(BM_SnapshotBusyScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawBusyScreen(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) screen.renderer->drawTree(screen.scene);
}
BENCHMARK(BM_DrawBusyScreen)->Unit(benchmark::kMillisecond);

void BM_SaveBusyScreen(benchmark::State& state) {
    BusyScreen screen;
    screen.renderer->drawTree(screen.scene);
    for (auto _ : state) {
        if (!screen.renderer->saveFrame(framePath().c_str()) || !CCFrameWriter::shared().flush())
            state.SkipWithError("frame not saved");
    }
    std::remove(framePath().c_str());
}
BENCHMARK(BM_SaveBusyScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
