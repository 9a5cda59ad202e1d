/*
 * Runs the game on the desktop, from the options to the exit status. RunDesktopProgram sets up
 * folders and addresses, opens the host, launches an AppDelegate and gives the host a set of
 * events; after each frame, frameDone drives the pictures, the hall tap, the script and the quit
 * checks in that order. They share one clock that counts seconds from just after the launch. Quits
 * go through CCProcessExit, whose handler records the status and asks the host to stop, so the
 * delegate's destructor still runs on the way out.
 */
#include "app/DesktopProgram.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <system_error>

#include "app/AppDelegate.h"
#include "app/ScriptRunner.h"
#include "app/login/CCLoginLayer.h"
#include "core/CGlobalData.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCProcessExit.h"
#include "engine/base/CCTime.h"
#include "data/settings/BuildSettings.h"
#include "engine/director/CCDirector.h"
#include "engine/files/CCFileUtils.h"
#include "engine/files/CCUserDefault.h"
#include "engine/ime/CCIMEDispatcher.h"
#include "engine/keypad/CCKeypadDispatcher.h"
#include "engine/nodes/CCScene.h"
#include "engine/render/CCFrameWriter.h"
#include "engine/view/CCEGLView.h"
#include "table/game/TableSeams.h"
#include "table/scene/CTabelScene.h"
#include "platform/DesktopChannelSdk.h"

USING_NS_CC;

namespace {

// Judged by whether the folder is there at the end, because create_directories also returns false
// for one that already exists. The error_code forms report a bad path without throwing.
bool MakeFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

// Ctrl-C or a terminate request (make run's end) quits in order, at the next frame.
volatile std::sig_atomic_t g_stopSignal = 0;
// Only sets a flag of a type that a signal handler may write; frameDone acts on it later on the
// main thread.
void OnStopSignal(int) { g_stopSignal = 1; }

// The engine's difference is in milliseconds: 2500 becomes 2.5.
double Seconds(cc_timeval from, cc_timeval to) { return CCTime::timersubCocos2d(&from, &to) / 1000.0; }

// Saves a picture of each scene the first frame it is drawn in, and one of each moment: the hall
// with a signed-in player ("hall-001.png") and the moments of a game the table reports
// ("play-001.png", "result-001.png"), a second after it, when its animations have settled.
class SceneFrames {
public:
    static constexpr double kMomentDelay = 1.0;

    explicit SceneFrames(std::string folder) : m_folder(std::move(folder)) {}
    // Only queues the picture. A moment reported at 10.0 is due at 11.0 and is saved by the first
    // onFrame from then on.
    void onMoment(const char* name, double now) {
        if (m_folder.empty() || !name) return;
        m_moments.push_back(Moment{name, now + kMomentDelay});
    }
    void onFrame(CCDesktopHost& host, double now) {
        if (m_folder.empty()) return;
        // Runs before the scene test, which returns early on each frame of a scene that already
        // has its picture.
        saveMoments(host, now);
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        // By id: a new scene may be given the memory of the one it replaced.
        if (!scene || (m_count > 0 && scene->m_uID == m_lastScene)) return;
        // Stored before the picture is tried, so a failed save is logged once and not repeated
        // every frame.
        m_lastScene = scene->m_uID;
        char name[32];
        std::snprintf(name, sizeof name, "scene-%03d.png", ++m_count);
        const std::string path = (std::filesystem::path(m_folder) / name).string();
        if (!host.snapshot(path.c_str(), false)) CCLog("could not save the picture %s", path.c_str());
    }

private:
    struct Moment {
        std::string name;
        double due;
    };
    void saveMoments(CCDesktopHost& host, double now) {
        // The loop header has no step: erase already gives the next entry, and a step on top of it
        // would skip one.
        for (auto it = m_moments.begin(); it != m_moments.end();) {
            if (it->due > now) {
                ++it;
                continue;
            }
            char name[64];
            // A new name starts in the map at 0 and is raised before use, so its first file ends
            // in 001. Each name has its own count: "play" and "result" both begin there.
            std::snprintf(name, sizeof name, "%s-%03d.png", it->name.c_str(), ++m_momentCounts[it->name]);
            const std::string path = (std::filesystem::path(m_folder) / name).string();
            if (!host.snapshot(path.c_str(), false)) CCLog("could not save the picture %s", path.c_str());
            it = m_moments.erase(it);
        }
    }

    std::string m_folder;
    // Means something only once m_count is above 0, so the first scene is saved whatever its id.
    unsigned int m_lastScene = 0;
    int m_count = 0;
    std::vector<Moment> m_moments;
    std::map<std::string, int> m_momentCounts;
};

// The hall scene shows a signed-in player.
bool InHall() {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // The scene tag alone is not enough: the global state must also say hall and hold a user.
    if (!scene || scene->getTag() != CCLoginLayer::kSceneTag || !CGlobalData::HasInstance()) return false;
    CGlobalData* global = CGlobalData::GetInstance();
    return global->GetState() == CGlobalData::kStateHall && global->HasUser();
}

// --tap-in-hall: one tap, a while after the hall first shows a signed-in player.
class HallTap {
public:
    static constexpr double kDelay = 2.0;

    explicit HallTap(const AppOptions& options) : m_armed(options.tapInHall), m_x(options.tapX), m_y(options.tapY) {}
    // Goes through three stages: waiting for the hall while m_at is below 0, counting down once it
    // is set, and finished when m_armed is false. A hall first seen at 8.0 is tapped on the first
    // frame from 10.0 on.
    void onFrame(double now) {
        if (!m_armed) return;
        if (m_at < 0) {
            if (InHall()) m_at = now + kDelay;
            return;
        }
        if (now < m_at) return;
        // Disarmed before the hall is looked at again, so the due time is used up even when the
        // hall has gone.
        m_armed = false;
        if (!InHall()) {
            CCLog("tap-in-hall: the hall went before the tap, no tap");
            return;
        }
        CCLog("tap-in-hall: tapping %.1f,%.1f", m_x, m_y);
        int id = 1;
        // The touch calls take arrays, so a single touch is passed as the addresses of single
        // values.
        float x = m_x, y = m_y;
        CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &x, &y);
        CCEGLView::sharedOpenGLView()->handleTouchesEnd(1, &id, &x, &y);
    }

private:
    bool m_armed;
    float m_x;
    float m_y;
    double m_at = -1;
};

// What a script reads of and does to the running program.
ScriptRunner::Actions ScriptActions(CCDesktopHost& host, const std::string& framesFolder) {
    ScriptRunner::Actions actions;
    actions.inHall = InHall;
    actions.inTable = [] {
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        return scene && scene->getTag() == CTabelScene::kSceneTag;
    };
    actions.tap = [](float x, float y) {
        int id = 1;
        CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &x, &y);
        CCEGLView::sharedOpenGLView()->handleTouchesEnd(1, &id, &x, &y);
    };
    actions.type = [](const std::string& text) {
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
    };
    actions.back = [] { CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked); };
    // Keeps its own copy of the folder but refers to the host, so the actions must not be used
    // after the host is gone.
    actions.snap = [&host, framesFolder](const std::string& name) {
        if (framesFolder.empty()) return false;
        const std::string path = (std::filesystem::path(framesFolder) / (name + ".png")).string();
        return host.snapshot(path.c_str(), false);
    };
    actions.quit = [](int code) { CCProcessExit(code); };
    return actions;
}

} // namespace

// The desktop channel package posts its payments to the server's pay page, for the account that
// the game login used (the channel's player).
static void ConfigureDesktopChannel() {
    platform::DesktopChannelSdk* channel = platform::DesktopChannelSdk::GetInstance();
    channel->SetPayUrl(GetBuildSettings().payUrl);
    // Given as a function because the channel is set up before any login; it reads the account
    // when asked, and gives an empty text while there is no global state.
    channel->SetAccountSource([] {
        return CGlobalData::HasInstance() ? CGlobalData::GetInstance()->GetAccount() : std::string();
    });
}

int RunDesktopProgram(const AppOptions& options) {
    if (!options.dataFolder.empty()) {
        if (!MakeFolder(options.dataFolder)) {
            std::fprintf(stderr, "zorvan: can't make the data folder %s\n", options.dataFolder.c_str());
            return 1;
        }
        CCFileUtils::sharedFileUtils()->setWriteablePath(options.dataFolder);
    }
    if (!options.framesFolder.empty() && !MakeFolder(options.framesFolder)) {
        std::fprintf(stderr, "zorvan: can't make the pictures folder %s\n", options.framesFolder.c_str());
        return 1;
    }
    if (!SetBuildSettings(BuildSettingsForBase(options.resourceBase))) {
        std::fprintf(stderr, "zorvan: unusable resource base %s\n", options.resourceBase.c_str());
        return 1;
    }
    // Needs SetBuildSettings to have run, as the pay address is read from those settings.
    ConfigureDesktopChannel();

    CCDesktopHost host(options.host);
    // Opened before the delegate exists, because its launch divides the window's size into scales.
    if (!host.open()) {
        std::fprintf(stderr, "zorvan: can't draw, neither in a window nor offscreen\n");
        return 1;
    }

    // Cleared before the handlers go in, so a stop left from an earlier run in this process does
    // not end this one.
    g_stopSignal = 0;
    auto previousInt = std::signal(SIGINT, OnStopSignal);
    auto previousTerm = std::signal(SIGTERM, OnStopSignal);
    int status = 0;
    // Refers to the locals status and host, so the handler is taken out again before the function
    // returns.
    CCSetProcessExitHandler([&](int code) {
        status = code;
        host.quit();
    });
    {
        // The block exists for its end: the delegate is destroyed there while the host and the
        // exit handler are still in place.
        AppDelegate app;
        // A failed launch sets the status, which skips the frame loop below but not the teardown.
        if (app.run() != 0) status = 1;

        cc_timeval start{};
        CCTime::gettimeofdayCocos2d(&start, nullptr);
        SceneFrames frames(options.framesFolder);
        HallTap tap(options);
        ScriptRunner script;
        if (!options.scriptFile.empty()) {
            std::string error;
            if (!script.Load(options.scriptFile, &error)) {
                std::fprintf(stderr, "zorvan: %s\n", error.c_str());
                // 2 sets a script that could not be loaded apart from the start-up failures, which
                // give 1. The frame loop is skipped here too.
                status = 2;
            }
            script.SetActions(ScriptActions(host, options.framesFolder));
        }
        bool hallShown = false;  // the first hall with a signed-in player is a moment to picture
        const auto elapsed = [&start] {
            cc_timeval now{};
            CCTime::gettimeofdayCocos2d(&now, nullptr);
            return Seconds(start, now);
        };
        GetTableSeams().onGameMoment = [&](const char* moment) { frames.onMoment(moment, elapsed()); };
        CCHostEvents events;
        events.minimized = [&app] { app.applicationDidEnterBackground(); };
        events.restored = [&app] { app.applicationWillEnterForeground(); };
        events.closeRequested = [] { CCProcessExit(0); };
        events.frameDone = [&] {
            // One reading serves the whole frame, so the pictures, the tap and the script agree on
            // the time.
            const double now = elapsed();
            frames.onFrame(host, now);
            tap.onFrame(now);
            script.OnFrame(now);
            if (!hallShown && InHall()) {
                hallShown = true;
                frames.onMoment("hall", now);
            }
            if (g_stopSignal) CCProcessExit(0);
            if (options.quitAfter > 0 && now >= options.quitAfter) CCProcessExit(0);
        };
        host.setEvents(std::move(events));
        if (status == 0) host.run();
        // The events and the table's seam refer to locals of this block, so both are emptied
        // before those locals are destroyed.
        host.setEvents(CCHostEvents());
        GetTableSeams().onGameMoment = nullptr;
        // Comes after the loop, so pictures taken in the last frame are covered as well.
        if (!CCFrameWriter::shared().flush()) CCLog("a picture could not be saved");
        // The application's end: the orderly shutdown.
    }
    // Waits until the delegate is gone, so its teardown can still reach the store.
    CCUserDefault::purgeSharedUserDefault();
    CCSetProcessExitHandler(nullptr);
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    return status;
}
