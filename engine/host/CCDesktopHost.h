#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/ccMacros.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

NS_CC_BEGIN

class CCSDLRenderer;

// How the desktop host opens.
struct CCHostSettings {
    int width = 1024;
    int height = 768;
    std::string title = "zorvan";
    // Never open a window, even with a display.
    bool offscreen = false;

    // "WIDTHxHEIGHT" (e.g. "1280x720"); false, leaving the size alone, for anything else.
    bool setSize(const char* text);
};

// What the program wants to hear of the window and the loop; each one unset does nothing.
struct CCHostEvents {
    // The window was minimised (the program goes to the background) or restored from it.
    std::function<void()> minimized;
    std::function<void()> restored;
    // The window's close button or the desktop's quit. Unset, it ends the loop at once; set, the
    // program decides (it ends the loop through quit()).
    std::function<void()> closeRequested;
    // After each frame has been drawn and shown.
    std::function<void()> frameDone;
};

// Runs the engine on a desktop. With a display it opens an SDL window of the view's size and draws
// every frame into it; mouse press, drag and release become touches, Escape the back key, typed text,
// Backspace and Return go to the attached text field (through the IME dispatcher), and
// closing the window ends the loop. Without a display (or when asked) it draws offscreen, so
// frames can still be saved as pictures.
class CCDesktopHost {
public:
    explicit CCDesktopHost(const CCHostSettings& settings = CCHostSettings());
    ~CCDesktopHost();
    CCDesktopHost(const CCDesktopHost&) = delete;
    CCDesktopHost& operator=(const CCDesktopHost&) = delete;

    // Sets the view's size and installs the renderer (window or offscreen). False when not even
    // an offscreen renderer could be made.
    bool open();
    bool hasWindow() const { return m_window != nullptr; }
    void setEvents(CCHostEvents events) { m_events = std::move(events); }
    bool isMinimized() const { return m_minimized; }
    CCSDLRenderer* renderer() const { return m_renderer.get(); }

    // One event; false when it ends the loop (the window closed).
    bool handleEvent(const SDL_Event& event);
    // One frame: pending events, the director's frame timed by the engine clock, then the
    // picture is shown. False once the loop should end.
    bool frame();
    // Frames at the director's animation interval (read before every frame, so a change applies at
    // once) until the window closes or quit() is called.
    void run();
    void quit() { m_running = false; }
    // What run() does with the rest of a frame's time (seconds); the default sleeps. Tests
    // observe the pacing through it.
    using Sleeper = std::function<void(double seconds)>;
    void setSleeper(Sleeper sleeper) { m_sleeper = std::move(sleeper); }
    bool isRunning() const { return m_running; }

    // Saves the current frame (the running scene as drawn now) as a PNG. With `wait` the file is
    // complete on return; without, it is written on the frame writer's thread.
    bool snapshot(const char* path, bool wait = true);

private:
    bool queueSnapshot(const char* path);
    void closeWindow();

    CCHostSettings m_settings;
    CCHostEvents m_events;
    Sleeper m_sleeper;
    bool m_minimized = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_windowRenderer = nullptr;
    std::unique_ptr<CCSDLRenderer> m_renderer;
    bool m_videoStarted = false;
    bool m_running = false;
    bool m_mouseDown = false;
};

NS_CC_END
