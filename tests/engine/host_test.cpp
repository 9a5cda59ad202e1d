/*
 * Drives the desktop host, which turns SDL events into touches, keys and window notices and draws
 * the running scene into a window or offscreen. Most events are built by hand and passed to
 * handleEvent, whose result says whether the loop goes on; a quit pushed on SDL's queue is picked
 * up by frame instead. Drawing is checked by running a frame, saving a snapshot as a picture and
 * reading single pixels back. The window tests choose SDL's video driver through an environment
 * variable, which the whole process shares, so they put the old value back at the end.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "engine/host/CCDesktopHost.h"
#include "engine/render/CCSDLRenderer.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TempDir.h"

USING_NS_CC;

namespace {

// Takes every touch and key, and notes where touches were (GL points).
class Pad : public CCLayer {
public:
    // The pad comes back autoreleased, so a caller has to hand it to something that retains it,
    // such as the running scene.
    static Pad* make() {
        Pad* p = new Pad();
        p->init();
        p->autorelease();
        p->setTouchEnabled(true);
        // One-by-one mode delivers to the ccTouchBegan family overridden below, one touch a call,
        // instead of to the ccTouches methods that take sets.
        p->setTouchMode(kCCTouchesOneByOne);
        p->setKeypadEnabled(true);
        return p;
    }
    // Returning true claims the touch; an unclaimed touch would bring no moved or ended calls.
    bool ccTouchBegan(CCTouch* t, CCEvent*) override { return note("began", t); }
    void ccTouchMoved(CCTouch* t, CCEvent*) override { note("moved", t); }
    void ccTouchEnded(CCTouch* t, CCEvent*) override { note("ended", t); }
    void keyBackClicked() override { events.push_back("back"); }
    std::vector<std::string> events;

private:
    // The result is a constant true so that ccTouchBegan can pass it straight on. Coordinates are
    // cut to whole numbers, which gives entries such as "began 100,700".
    bool note(const char* what, CCTouch* t) {
        const CCPoint p = t->getLocation();
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y)));
        return true;
    }
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The event's button state stays zero, so a drag shows in these tests by the button events sent
// before the motion, not by the motion itself.
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    // SDL marks the extra key-down events of a held key this way.
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

struct Host : ::testing::Test {
    testsupport::EngineHarness engine;
    testsupport::EngineFiles files;
    testsupport::TempDir dir;
};

}  // namespace

TEST(HostSettings, SizeFromText) {
    // A refused text must leave the default size of 1024 x 768 untouched, and the largest side
    // accepted is 16384. The number 4294968320 is 2^32 + 1024: cut to 32 bits it would equal the
    // default width, so for that row it is the returned flag, not the size, that shows the
    // refusal.
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {
        {"1280x720", true, 1280, 720}, {"800x600", true, 800, 600}, {"0x600", false, 1024, 768},
        {"800x", false, 1024, 768},    {"x600", false, 1024, 768},  {"800x600x", false, 1024, 768},
        {"-5x600", false, 1024, 768},  {"big", false, 1024, 768},   {nullptr, false, 1024, 768},
        {"16384x16384", true, 16384, 16384}, {"16385x600", false, 1024, 768},
        {"4294968320x768", false, 1024, 768},  // wraps to 1024 in an int
        {"800x 600", false, 1024, 768},        {" 800x600", false, 1024, 768}, {"800X600", false, 1024, 768},
    };
    for (const Case& c : cases) {
        // New settings for each case, or a size accepted earlier would show through in a refused
        // one.
        CCHostSettings s;
        // A null pointer can't be streamed as text, hence the substitute word in the failure
        // message.
        EXPECT_EQ(c.ok, s.setSize(c.text)) << (c.text ? c.text : "null");
        EXPECT_EQ(c.w, s.width);
        EXPECT_EQ(c.h, s.height);
    }
}

TEST_F(Host, OffscreenDrawsTheRunningSceneAtTheSetSize) {
    CCHostSettings settings;
    settings.offscreen = true;
    settings.width = 800;
    settings.height = 600;
    CCDesktopHost host(settings);
    ASSERT_TRUE(host.open());
    EXPECT_FALSE(host.hasWindow());
    EXPECT_EQ(800, CCEGLView::sharedOpenGLView()->getFrameSize().width);
    EXPECT_EQ(600, CCEGLView::sharedOpenGLView()->getFrameSize().height);
    EXPECT_EQ(host.renderer(), CCEGLView::sharedOpenGLView()->getRenderer());

    CCLayerColor* red = CCLayerColor::create(ccc4(255, 0, 0, 255), 100, 100);
    // At 100 x 100 the square fills x 700 to 800 and y 500 to 600, the top right corner of the
    // view.
    red->setPosition(ccp(700, 500));
    CCScene* scene = CCScene::create();
    scene->addChild(red);
    engine.director()->runWithScene(scene);
    EXPECT_TRUE(host.frame());

    const std::string path = dir.file("host.png");
    ASSERT_TRUE(host.snapshot(path.c_str()));
    CCImage image;
    ASSERT_TRUE(image.initWithImageFile(path.c_str()));
    ASSERT_EQ(800, image.getWidth());
    // Picture rows run from the top down, so row 50 is GL y 600 - 1 - 50 = 549. Column 750 is
    // inside the red square, and the factor 4 is the bytes of one pixel.
    const unsigned char* topRight = image.getData() + (50 * 800 + 750) * 4;
    EXPECT_EQ(255, topRight[0]);
    EXPECT_EQ(0, topRight[1]);
    // Same row, column 50: far left of the square, so the background shows and has no red.
    const unsigned char* topLeft = image.getData() + (50 * 800 + 50) * 4;
    EXPECT_EQ(0, topLeft[0]);
}

TEST_F(Host, MouseBecomesTouchesAndEscapeTheBackKey) {
    Pad* pad = Pad::make();
    engine.runNode(pad);
    CCDesktopHost host;  // the view is 1024 x 768: y is flipped against 768
    EXPECT_TRUE(host.handleEvent(mouseMotion(5, 5)));                          // no button: nothing
    EXPECT_TRUE(host.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)));  // not the left one
    // The view's y grows upwards: 768 - 68 = 700. The next two events come out as 768 - 168 = 600
    // and 768 - 268 = 500.
    host.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 68));
    host.handleEvent(mouseMotion(120, 168));
    host.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 130, 268));
    host.handleEvent(mouseMotion(140, 300));                                  // released: nothing
    host.handleEvent(key(SDLK_ESCAPE));
    host.handleEvent(key(SDLK_ESCAPE, true));                                 // held down: once
    host.handleEvent(key(SDLK_a));
    // The whole list is compared, so an entry left by any of the ignored events would fail the
    // test too.
    EXPECT_EQ((std::vector<std::string>{"began 100,700", "moved 120,600", "ended 130,500", "back"}), pad->events);
}

TEST_F(Host, ClosingTheWindowEndsTheLoop) {
    // This host is not opened: the quit event at the end must be answered with false even so.
    CCDesktopHost host;
    CCHostSettings settings;
    settings.offscreen = true;
    CCDesktopHost offscreen(settings);
    ASSERT_TRUE(offscreen.open());
    EXPECT_TRUE(offscreen.isRunning());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_FALSE(offscreen.handleEvent(close));
    // Once closed, a host goes on refusing frames, so a loop built on frame's result stops too.
    EXPECT_FALSE(offscreen.frame());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(host.handleEvent(quit));
}

TEST_F(Host, WindowOnADisplayAndOffscreenWithout) {
    // SDL's dummy video driver stands in for a display: the host opens a window and draws into it.
    const char* previous = getenv("SDL_VIDEODRIVER");
    // Copied before setenv runs, because the text that getenv points to may not survive a change
    // to the environment.
    const std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        // The block destroys this host before another driver is named for the next one.
        CCDesktopHost host;
        ASSERT_TRUE(host.open());
        EXPECT_TRUE(host.hasWindow());
        CCLayerColor* blue = CCLayerColor::create(ccc4(0, 0, 255, 255), 100, 100);
        CCScene* scene = CCScene::create();
        scene->addChild(blue);
        engine.director()->runWithScene(scene);
        EXPECT_TRUE(host.frame());
        const std::string path = dir.file("window.png");
        ASSERT_TRUE(host.snapshot(path.c_str()));
        CCImage image;
        ASSERT_TRUE(image.initWithImageFile(path.c_str()));
        // Row 718 is GL y 768 - 1 - 718 = 49, inside the 100 x 100 layer at the bottom left. Bytes
        // 0 and 2 of the pixel are its red and blue.
        const unsigned char* p = image.getData() + (718 * 1024 + 50) * 4;  // GL (50, 49)
        EXPECT_EQ(0, p[0]);
        EXPECT_EQ(255, p[2]);
        // The window's close button ends the loop through the event queue.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_FALSE(host.frame());
    }
    // No display at all: the host draws offscreen.
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    {
        CCDesktopHost host;
        // SDL can't start a video driver by this name, yet open must succeed and fall back to
        // drawing without a window.
        ASSERT_TRUE(host.open());
        EXPECT_FALSE(host.hasWindow());
        EXPECT_TRUE(host.renderer()->isOffscreen());
        EXPECT_TRUE(host.frame());
    }
    // The old pointer is compared with null and not read, as its text may be gone by now; the copy
    // supplies the value. A variable that was not set before is removed again.
    if (previous) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}

TEST_F(Host, SnapshotOfAResizedWindowIsTheViewsFrame) {
    const char* previous = getenv("SDL_VIDEODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        CCDesktopHost host;
        ASSERT_TRUE(host.open());
        ASSERT_TRUE(host.hasWindow());
        SDL_Window* window = nullptr;
        // SDL numbers windows upwards from 1, and earlier windows may have used up some ids, so
        // the first id that answers is taken. This has to come after open, which creates the
        // window.
        for (Uint32 id = 1; id < 100 && !window; ++id) window = SDL_GetWindowFromID(id);
        ASSERT_NE(nullptr, window);
        // Twice as large: the window holds four pixels for every point of the view.
        SDL_SetWindowSize(window, 2048, 1536);
        CCLayerColor* blue = CCLayerColor::create(ccc4(0, 0, 255, 255), 100, 100);
        CCScene* scene = CCScene::create();
        scene->addChild(blue);
        engine.director()->runWithScene(scene);
        EXPECT_TRUE(host.frame());
        // The window's pixels can't be read as the view's.
        std::vector<uint32_t> pixels;
        // The window is now 2048 x 1536 while the view stays 1024 x 768, so reading the frame back
        // must be refused rather than give pixels of the wrong size.
        EXPECT_FALSE(host.renderer()->readFrame(pixels));
        const std::string path = dir.file("resized.png");
        // The snapshot succeeds all the same and has the view's size, not the window's.
        ASSERT_TRUE(host.snapshot(path.c_str()));
        CCImage image;
        ASSERT_TRUE(image.initWithImageFile(path.c_str()));
        ASSERT_EQ(1024, image.getWidth());
        ASSERT_EQ(768, image.getHeight());
        const unsigned char* inside = image.getData() + (718 * 1024 + 50) * 4;  // GL (50, 49)
        EXPECT_EQ(255, inside[2]);
        // Row 600 is GL y 768 - 1 - 600 = 167 and the column is 200. Both lie beyond the 100-point
        // layer, so a square drawn too large would show up here as blue.
        const unsigned char* outside = image.getData() + (600 * 1024 + 200) * 4;
        EXPECT_EQ(0, outside[2]);
    }
    if (previous) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}

TEST_F(Host, MinimiseAndRestoreAreReportedOncePerChange) {
    CCHostSettings settings;
    settings.offscreen = true;
    CCDesktopHost host(settings);
    ASSERT_TRUE(host.open());
    std::vector<std::string> seen;
    CCHostEvents events;
    events.minimized = [&] { seen.push_back("background"); };
    events.restored = [&] { seen.push_back("foreground"); };
    host.setEvents(events);
    // Sends one window event and expects the loop to go on, since none of those used here is a
    // request to close.
    auto window = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        EXPECT_TRUE(host.handleEvent(e));
    };
    window(SDL_WINDOWEVENT_RESTORED);  // un-maximised, never minimised: nothing
    window(SDL_WINDOWEVENT_MINIMIZED);
    // The second notice in a row changes nothing, so "background" is recorded once.
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(host.isMinimized());
    window(SDL_WINDOWEVENT_RESTORED);
    // Shown may also mean a return from the background, but the host is already restored, so no
    // second "foreground" follows.
    window(SDL_WINDOWEVENT_SHOWN);
    EXPECT_FALSE(host.isMinimized());
    EXPECT_EQ(seen, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_TRUE(host.isRunning());
}

TEST_F(Host, ACloseHandlerDecidesWhetherTheLoopEnds) {
    CCHostSettings settings;
    settings.offscreen = true;
    CCDesktopHost host(settings);
    ASSERT_TRUE(host.open());
    int asked = 0;
    bool allow = false;
    CCHostEvents events;
    // With this handler set, a close request no longer ends the loop by itself: it ends if the
    // handler calls quit. The window's close button and SDL's quit event both come here, which
    // makes two calls in this test.
    events.closeRequested = [&] {
        ++asked;
        if (allow) host.quit();
    };
    host.setEvents(events);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // The handler was asked and did not quit, so the host carries on.
    EXPECT_TRUE(host.handleEvent(close));
    EXPECT_TRUE(host.isRunning());
    allow = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Here quit is called from inside handleEvent, and the result of that same call already
    // reports the end.
    EXPECT_FALSE(host.handleEvent(quit));
    EXPECT_FALSE(host.isRunning());
    EXPECT_EQ(asked, 2);
}

TEST_F(Host, RunPacesFramesAtTheDirectorsIntervalAndReportsEach) {
    CCHostSettings settings;
    settings.offscreen = true;
    settings.width = 64;
    settings.height = 48;
    CCDesktopHost host(settings);
    ASSERT_TRUE(host.open());
    engine.runNode(CCLayerColor::create(ccc4(10, 20, 30, 255)));
    // The engine's own pace, then the one start-up asks for.
    for (double interval : {1.0 / 60, 1.0 / 30}) {
        CCDirector::sharedDirector()->setAnimationInterval(interval);
        std::vector<double> waits;
        int frames = 0;
        CCHostEvents events;
        events.frameDone = [&] {
            // The third frame ends the run; without this, run would not return.
            if (++frames == 3) host.quit();
        };
        // Set again in each pass, because the handlers refer to that pass's own counter and list
        // of waits, which are gone once the pass is over.
        host.setEvents(events);
        // Takes the place of real sleeping: the requested waits are noted down and no time is
        // spent on them.
        host.setSleeper([&](double seconds) { waits.push_back(seconds); });
        // The first pass ended with quit, so the second has to open the host again before it can
        // run.
        if (!host.isRunning()) {
            ASSERT_TRUE(host.open());
        }
        host.run();
        EXPECT_EQ(frames, 3);
        // Each frame that ended with time to spare waited the rest of its interval, never more;
        // the last frame (which quit) does not wait.
        EXPECT_LE(waits.size(), 2u);
        // At an interval of 1/60 a frame that took 10 ms would ask for about 6.7 ms. A frame that
        // used up its whole interval asks for nothing, which is why the number of waits has an
        // upper limit but no exact value.
        for (double w : waits) {
            EXPECT_GT(w, 0.0);
            EXPECT_LE(w, interval);
        }
    }
}
