/*
 * Connects SDL to the engine: it makes a window or offscreen renderer, turns SDL events into
 * touches, keys and text, and paces the director's loop. open() has to succeed before run(),
 * because it sets m_running and gives the renderer to the shared view. Each frame() drains the
 * events, runs the director, presents the picture and then reports frameDone. A close request or
 * quit() clears m_running, which the loop tests. The host owns the renderer while the view holds a
 * plain pointer, so the destructor detaches it before freeing it.
 */
#include "engine/host/CCDesktopHost.h"

#include <SDL.h>

#include <cstring>

#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/ime/CCIMEDispatcher.h"
#include "engine/keypad/CCKeypadDispatcher.h"
#include "engine/nodes/CCScene.h"
#include "platform/AudioRecorder.h"
#include "engine/render/CCFrameWriter.h"
#include "engine/render/CCSDLRenderer.h"
#include "engine/view/CCEGLView.h"

NS_CC_BEGIN

namespace {
// The mouse is one finger.
int g_mouseFinger = 0;
}

bool CCHostSettings::setSize(const char* text) {
    if (!text) return false;
    // Digits only: sscanf would skip blanks and wrap a number too large for an int into a small one.
    auto number = [](const char*& p, long* out) {
        if (*p < '0' || *p > '9') return false;
        long v = 0;
        for (; *p >= '0' && *p <= '9'; ++p) {
            // Past 16384 the value stops growing but the digits are still consumed: "99999999"
            // stays at 99999, which the range check below refuses. The value can't exceed 163849,
            // so it never overflows.
            if (v <= 16384) v = v * 10 + (*p - '0');
        }
        *out = v;
        return true;
    };
    const char* p = text;
    long w = 0, h = 0;
    // The first number must end right at a lower-case "x": "1280x720" passes, while "1280X720" and
    // " 1280x720" fail.
    if (!number(p, &w) || *p != 'x') return false;
    ++p;
    // Text after the second number is refused too. The members are set only after this check, so a
    // bad text leaves both as they were.
    if (!number(p, &h) || *p != '\0' || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

CCDesktopHost::CCDesktopHost(const CCHostSettings& settings) : m_settings(settings) {}

CCDesktopHost::~CCDesktopHost() {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    // Detaches only its own renderer; one that something else has installed since stays in place.
    if (m_renderer && view->getRenderer() == m_renderer.get()) view->setRenderer(nullptr);
    // Released before closeWindow() destroys the SDL renderer it was made from.
    m_renderer.reset();
    closeWindow();
}

// Also cleans up after an open() that got only part of the way, so each handle is tested, and
// cleared so that a second call does nothing to it. The SDL renderer goes before its window.
void CCDesktopHost::closeWindow() {
    if (m_windowRenderer) SDL_DestroyRenderer(m_windowRenderer);
    if (m_window) SDL_DestroyWindow(m_window);
    m_windowRenderer = nullptr;
    m_window = nullptr;
    platform::SetSoundDevicesEnabled(false);
    // SDL counts the starts of a subsystem, so this gives back only the one start this host made.
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_videoStarted = false;
}

bool CCDesktopHost::open() {
    const int w = m_settings.width, h = m_settings.height;
    if (!m_settings.offscreen) {
        m_videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (m_videoStarted) {
            m_window = SDL_CreateWindow(m_settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                        h, SDL_WINDOW_RESIZABLE);
        }
        if (m_window) m_windowRenderer = SDL_CreateRenderer(m_window, -1, 0);
        if (m_windowRenderer) m_renderer = CCSDLRenderer::createForRenderer(m_windowRenderer, w, h);
        // Each step above runs only if the one before it worked, so a failure at any of them ends
        // here. The error is logged before closeWindow(), whose own SDL calls could replace it.
        // With m_window cleared, the sound devices stay off.
        if (!m_renderer) {
            CCLog("no window (%s); drawing offscreen", SDL_GetError());
            closeWindow();
        }
        // A player at a window hears the voices and speaks into the microphone; offscreen both
        // stay fakes.
        if (m_window) platform::SetSoundDevicesEnabled(true);
    }
    if (!m_renderer) m_renderer = CCSDLRenderer::createOffscreen(w, h);
    if (!m_renderer) return false;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    view->setRenderer(m_renderer.get());
    m_running = true;
    return true;
}

bool CCDesktopHost::handleEvent(const SDL_Event& event) {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    // View coordinates (origin top left); the view turns them into GL points.
    auto touch = [&](void (CCEGLView::*handler)(int, int[], float[], float[]), int x, int y) {
        // The handlers take pointers to non-const, so they get a copy of the finger id and not the
        // shared variable.
        int id = g_mouseFinger;
        float xs = static_cast<float>(x), ys = static_cast<float>(y);
        (view->*handler)(1, &id, &xs, &ys);
    };
    bool ends = false;
    switch (event.type) {
    case SDL_QUIT:
        ends = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            ends = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag lets through one call per minimising, however often the event comes.
            if (!m_minimized) {
                m_minimized = true;
                if (m_events.minimized) m_events.minimized();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            // Restored also comes after a maximised window is made smaller: only a minimised
            // window comes back to the foreground.
            if (m_minimized) {
                m_minimized = false;
                if (m_events.restored) m_events.restored();
            }
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // m_mouseDown pairs the touches: a second press is ignored, and moves and releases count
        // only after a press was passed on.
        if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
            m_mouseDown = true;
            touch(&CCEGLView::handleTouchesBegin, event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (m_mouseDown) touch(&CCEGLView::handleTouchesMove, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
            m_mouseDown = false;
            touch(&CCEGLView::handleTouchesEnd, event.button.x, event.button.y);
        }
        break;
    case SDL_KEYDOWN:
        // A held Escape counts as one back click, so its repeats are dropped.
        if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) {
            CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
        } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
            CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();  // repeats while held, as on a phone
        } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
        }
        break;
    case SDL_TEXTINPUT:
        // Already UTF-8, composed by the system's input method (Chinese included).
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(event.text.text,
                                                                static_cast<int>(std::strlen(event.text.text)));
        break;
    default:
        break;
    }
    if (!ends) return true;
    // The callback may call quit(); m_running then tells whether it did, and if not the loop goes
    // on.
    if (m_events.closeRequested) {
        m_events.closeRequested();
        return m_running;
    }
    m_running = false;
    return false;
}

bool CCDesktopHost::frame() {
    if (m_videoStarted) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event);
    }
    // Tested after all events are handled, so a close among them stops the loop before the
    // director runs again. That is why handleEvent's result isn't needed above.
    if (!m_running) return false;
    CCDirector::sharedDirector()->mainLoop();
    if (m_renderer) m_renderer->present();
    if (m_events.frameDone) m_events.frameDone();
    // Read again because the director's frame or frameDone may have called quit().
    return m_running;
}

void CCDesktopHost::run() {
    while (m_running) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!frame()) break;
        const double interval = CCDirector::sharedDirector()->getAnimationInterval();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        // A frame that used up its interval goes straight on to the next. With an interval of 1/60
        // s and 5 ms spent, about 11.67 ms remain; SDL_Delay takes whole milliseconds and gets 11.
        if (interval <= spent) continue;
        if (m_sleeper)
            m_sleeper(interval - spent);
        else
            SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
    }
}

bool CCDesktopHost::snapshot(const char* path, bool wait) {
    // queueSnapshot() uses the renderer without a test, so this comes first.
    if (!m_renderer) return false;
    if (!queueSnapshot(path)) return false;
    // Without waiting, true means only that the frame was accepted, not that the file is written.
    return !wait || CCFrameWriter::shared().flush();
}

bool CCDesktopHost::queueSnapshot(const char* path) {
    if (m_renderer->isOffscreen()) return m_renderer->saveFrame(path);
    // A window's frame is gone once shown, and the window may have been resized: draw the scene
    // again offscreen, at the view's size.
    std::unique_ptr<CCSDLRenderer> picture = CCSDLRenderer::createOffscreen(m_renderer->width(), m_renderer->height());
    if (!picture) return false;
    // Shows the scene as it stands at this call, which may already differ from the last frame
    // shown.
    picture->drawTree(CCDirector::sharedDirector()->getRunningScene());
    return picture->saveFrame(path);
}

NS_CC_END
