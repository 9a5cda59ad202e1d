/*
 * Turns a line-based script into a list of commands and plays them back from the program's frame
 * loop. Load hands the file's text to Parse, which checks the whole script before anything runs.
 * After that OnFrame walks the list, and RunOne carries out the command at m_next through the
 * callbacks given to SetActions. A wait holds m_next in place across frames, with m_waitStarted
 * keeping the time it began.
 */
#include "app/ScriptRunner.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/cocos2d.h"

namespace {

std::string Trim(const std::string& s) {
    // The carriage return is in the set because Load opens the file in binary mode, so CRLF line
    // ends reach Parse unchanged.
    const size_t start = s.find_first_not_of(" \t\r");
    if (start == std::string::npos) return std::string();
    const size_t end = s.find_last_not_of(" \t\r");
    return s.substr(start, end - start + 1);
}

bool ReadNumber(std::istringstream& in, double* value) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    *value = std::strtod(word.c_str(), &end);
    // The whole word must be a number: for "5s" strtod stops at the s, end is not at the
    // terminator, and the line is refused. Negative values fail too.
    return end && *end == '\0' && *value >= 0;
}

} // namespace

bool ScriptRunner::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "can't read the script " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

bool ScriptRunner::Parse(const std::string& text, const std::string& name, std::string* error) {
    m_commands.clear();
    m_next = 0;
    std::istringstream lines(text);
    int number = 0;
    for (std::string raw; std::getline(lines, raw);) {
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string word;
        in >> word;
        Command command;
        command.kind = Kind::kQuit;
        command.line = number;
        // Cuts the argument from the trimmed line, not from the stream, so spaces inside it
        // survive. With no argument it gives an empty string, which type and snap refuse and log
        // accepts.
        const auto rest = [&] {
            const size_t at = line.find_first_of(" \t");
            return at == std::string::npos ? std::string() : Trim(line.substr(at));
        };
        bool ok = true;
        if (word == "wait-hall") {
            command.kind = Kind::kWaitHall;
        } else if (word == "wait-table") {
            command.kind = Kind::kWaitTable;
        } else if (word == "wait") {
            command.kind = Kind::kWait;
            ok = ReadNumber(in, &command.seconds);
        } else if (word == "tap") {
            command.kind = Kind::kTap;
            double x = 0, y = 0;
            ok = ReadNumber(in, &x) && ReadNumber(in, &y);
            command.x = static_cast<float>(x);
            command.y = static_cast<float>(y);
        } else if (word == "type") {
            command.kind = Kind::kType;
            command.text = rest();
            ok = !command.text.empty();
        } else if (word == "return") {
            command.kind = Kind::kReturn;
        } else if (word == "back") {
            command.kind = Kind::kBack;
        } else if (word == "snap") {
            command.kind = Kind::kSnap;
            command.text = rest();
            // A plain name: the picture stays in the pictures folder.
            ok = !command.text.empty() && command.text.find_first_of("/\\") == std::string::npos &&
                 command.text.find("..") == std::string::npos;
        } else if (word == "log") {
            command.kind = Kind::kLog;
            command.text = rest();
        } else if (word == "quit") {
            command.kind = Kind::kQuit;
        } else {
            ok = false;
        }
        if (!ok) {
            *error = name + ":" + std::to_string(number) + ": can't read '" + line + "'";
            // Drops the commands already accepted, so a script with one bad line runs nothing at
            // all and Finished() is true.
            m_commands.clear();
            return false;
        }
        m_commands.push_back(command);
    }
    return true;
}

void ScriptRunner::OnFrame(double now) {
    // Commands that need no waiting run in the same frame, so a tap directly followed by type
    // leaves no frame in between. Resetting m_waitStarted lets the next wait take its own start
    // time.
    while (m_next < m_commands.size()) {
        if (!RunOne(m_commands[m_next], now)) return;
        ++m_next;
        m_waitStarted = -1;
    }
}

bool ScriptRunner::RunOne(const Command& command, double now) {
    const auto waitFor = [&](const std::function<bool()>& ready, double limit) {
        if (m_waitStarted < 0) m_waitStarted = now;
        // The condition is tested before the limit, so a screen that appears on the very frame the
        // limit is reached still counts. A wait begun at 12.0 gives up on the first frame at 72.0
        // or later.
        if (ready && ready()) return true;
        if (now - m_waitStarted < limit) return false;
        cocos2d::CCLog("script: timed out at line %d", command.line);
        // Moving to the end and returning false stops the loop in OnFrame, so no later command
        // runs even if the quit action returns.
        m_next = m_commands.size();
        if (m_actions.quit) m_actions.quit(kTimedOutStatus);
        return false;
    };
    switch (command.kind) {
    case Kind::kWaitHall:
        return waitFor(m_actions.inHall, kWaitLimit);
    case Kind::kWaitTable:
        return waitFor(m_actions.inTable, kWaitLimit);
    case Kind::kWait:
        if (m_waitStarted < 0) m_waitStarted = now;
        return now - m_waitStarted >= command.seconds;
    case Kind::kTap:
        cocos2d::CCLog("script: tap %.1f,%.1f", command.x, command.y);
        if (m_actions.tap) m_actions.tap(command.x, command.y);
        return true;
    case Kind::kType:
        if (m_actions.type) m_actions.type(command.text);
        return true;
    case Kind::kReturn:
        if (m_actions.type) m_actions.type("\n");
        return true;
    case Kind::kBack:
        if (m_actions.back) m_actions.back();
        return true;
    case Kind::kSnap:
        if (!m_actions.snap || !m_actions.snap(command.text)) cocos2d::CCLog("script: could not save %s", command.text.c_str());
        return true;
    case Kind::kLog:
        cocos2d::CCLog("script: %s", command.text.c_str());
        return true;
    case Kind::kQuit:
        cocos2d::CCLog("script: quit");
        m_next = m_commands.size();
        if (m_actions.quit) m_actions.quit(0);
        return false;
    }
    return true;
}
