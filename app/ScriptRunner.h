#pragma once
#include <functional>
#include <string>
#include <vector>

// --script FILE: a scripted road through the client's own screens, for end-to-end runs without a
// player. One command per line, run in order from start-up; '#' starts a comment.
//   wait-hall | wait-table      wait (up to 60 s) for the signed-in hall / the card table
//   wait S                      wait S seconds
//   tap X Y                     a tap at window pixel X,Y (from the top left)
//   type TEXT                   the rest of the line typed into the field that has the keyboard
//   return | back               the keyboard's return key / the back key
//   snap NAME                   NAME.png into the pictures folder
//   log TEXT                    "script: TEXT" in the output
//   quit                        the program ends (status 0)
// A wait that times out prints "script: timed out at line N" and ends the program with status 3.
class ScriptRunner {
public:
    static constexpr double kWaitLimit = 60.0;
    static constexpr int kTimedOutStatus = 3;

    // What the runner reads of and does to the program; the program fills them.
    struct Actions {
        std::function<bool()> inHall;
        std::function<bool()> inTable;
        std::function<void(float x, float y)> tap;
        std::function<void(const std::string& text)> type;
        std::function<void()> back;
        std::function<bool(const std::string& name)> snap;
        std::function<void(int status)> quit;
    };

    // Reads the script; false with `error` (file and line) when it can't be read or a line is bad.
    bool Load(const std::string& path, std::string* error);
    // Parses script text (the file's name only for the error).
    bool Parse(const std::string& text, const std::string& name, std::string* error);

    void SetActions(Actions actions) { m_actions = std::move(actions); }
    // One frame at `now` seconds since start: runs the commands that are due.
    void OnFrame(double now);
    bool Finished() const { return m_next >= m_commands.size(); }

private:
    enum class Kind { kWaitHall, kWaitTable, kWait, kTap, kType, kReturn, kBack, kSnap, kLog, kQuit };
    struct Command {
        Kind kind = Kind::kQuit;
        int line = 0;
        double seconds = 0;
        float x = 0, y = 0;
        std::string text;
    };
    bool RunOne(const Command& command, double now);  // false: still waiting

    std::vector<Command> m_commands;
    size_t m_next = 0;
    double m_waitStarted = -1;  // when the current wait began
    Actions m_actions;
};
