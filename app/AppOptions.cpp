/*
 * Turns the command line into an AppOptions and builds the help text. ParseAppOptions walks the
 * arguments once from left to right, splits an inline value off at the first "=" and passes
 * addresses, seconds and points to small readers that refuse malformed text. The first bad
 * argument ends the walk with a message, and what earlier arguments stored stays in the options.
 * The help text takes the default resource base from the same function that parsing uses.
 */
#include "app/AppOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/util/LocalServerHttp.h"

namespace {

// With start position 0, rfind can match only at index 0, so the rest of the text is not searched.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// "http://host..." or "https://host..." with a host; a missing final "/" is added.
bool ReadBase(const std::string& text, std::string* base) {
    size_t hostStart = 0;
    if (StartsWith(text, "http://")) hostStart = 7;
    else if (StartsWith(text, "https://")) hostStart = 8;
    else return false;
    if (text.size() <= hostStart || text[hostStart] == '/') return false;
    // Where char is signed, bytes from 0x80 up are negative and would count as control characters
    // without the cast.
    for (char c : text) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    }
    *base = text.back() == '/' ? text : text + "/";
    return true;
}

// The whole text must be one finite number above 0: "2.5" passes, while "2.5s", "0" and "1e999"
// fail. On failure seconds keeps its old value.
bool ReadSeconds(const std::string& text, double* seconds) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so an error left by an
    // earlier call would fail a good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(value) || value <= 0) return false;
    *seconds = value;
    return true;
}

// "X,Y" of two non-negative numbers.
bool ReadPoint(const std::string& text, float* x, float* y) {
    // Splits at the first comma, so "216,284" gives "216" and "284", and "1,2,3" gives "1" and
    // "2,3".
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const std::string parts[] = {text.substr(0, comma), text.substr(comma + 1)};
    float* outs[] = {x, y};
    for (int i = 0; i < 2; ++i) {
        // strtod on an empty text stops at once on the terminator and returns 0, which the test
        // below would accept; ",5" has to fail here.
        if (parts[i].empty()) return false;
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(parts[i].c_str(), &end);
        // Zero passes, unlike in ReadSeconds, because 0,0 is the window's top left corner. On
        // false, x may already be written, as x is stored before y is read.
        if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0) return false;
        *outs[i] = static_cast<float>(value);
    }
    return true;
}

} // namespace

// Ends with "/" as ReadBase's results do, so resourceBase has the same form from either source.
std::string AppOptions::DefaultResourceBase() {
    return "http://127.0.0.1:" + std::to_string(kLocalServerHttpPort) + "/";
}

AppOptionsResult ParseAppOptions(int argc, const char* const* argv, AppOptions* options, std::string* error) {
    // The one field given a default here; the others keep what the caller's struct holds until an
    // option sets them.
    options->resourceBase = AppOptions::DefaultResourceBase();
    auto bad = [error](const std::string& why) {
        *error = why;
        return AppOptionsResult::kBad;
    };
    // Starts at 1 because argv[0] is the program. A null entry becomes an empty text and ends as
    // an unknown option.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        std::string value;
        bool inlineValue = false;
        const size_t eq = arg.find('=');
        if (StartsWith(arg, "--") && eq != std::string::npos) {
            // Cut at the first "=", so a value may contain more of them: "--data=a=b" gives
            // "--data" and "a=b".
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // Guards options without a value. Even "--offscreen=" fails, because inlineValue records
        // that the sign was there, not that text followed it.
        auto flag = [&]() {
            if (inlineValue) {
                *error = "option " + arg + " takes no value";
                return false;
            }
            return true;
        };
        // The option's value, inline or the next argument.
        auto take = [&]() {
            // An inline value counts even when empty: "--data=" goes on to the empty-folder
            // message instead of using up the next argument.
            if (inlineValue) return true;
            if (i + 1 >= argc || !argv[i + 1]) {
                *error = "option " + arg + " needs a value";
                return false;
            }
            // Advances the loop's own index, so the value is not read again as an option. It is
            // taken as it stands: in "--data --offscreen" the folder is "--offscreen".
            value = argv[++i];
            return true;
        };

        if (arg == "--help" || arg == "-h") {
            if (!flag()) return AppOptionsResult::kBad;
            // Returns at once, so arguments after --help are not looked at, while a bad one before
            // it has already ended in kBad.
            return AppOptionsResult::kHelp;
        } else if (arg == "--offscreen") {
            if (!flag()) return AppOptionsResult::kBad;
            options->host.offscreen = true;
        } else if (arg == "--size") {
            if (!take()) return AppOptionsResult::kBad;
            if (!options->host.setSize(value.c_str()))
                return bad("--size wants WIDTHxHEIGHT (for example 1280x720), not '" + value + "'");
        } else if (arg == "--data") {
            if (!take()) return AppOptionsResult::kBad;
            if (value.empty()) return bad("--data wants a folder");
            options->dataFolder = value;
        } else if (arg == "--resource-base") {
            if (!take()) return AppOptionsResult::kBad;
            if (!ReadBase(value, &options->resourceBase))
                return bad("--resource-base wants an http:// or https:// address, not '" + value + "'");
        } else if (arg == "--frames") {
            if (!take()) return AppOptionsResult::kBad;
            if (value.empty()) return bad("--frames wants a folder");
            options->framesFolder = value;
        } else if (arg == "--quit-after") {
            if (!take()) return AppOptionsResult::kBad;
            if (!ReadSeconds(value, &options->quitAfter))
                return bad("--quit-after wants a number of seconds above 0, not '" + value + "'");
        } else if (arg == "--tap-in-hall") {
            if (!take()) return AppOptionsResult::kBad;
            if (!ReadPoint(value, &options->tapX, &options->tapY))
                return bad("--tap-in-hall wants X,Y in window pixels (for example 216,284), not '" + value + "'");
            // A separate flag, because tapX and tapY of 0 are a valid point and can't mean "no
            // tap".
            options->tapInHall = true;
        } else if (arg == "--script") {
            if (!take()) return AppOptionsResult::kBad;
            if (value.empty()) return bad("--script wants a file");
            options->scriptFile = value;
        } else {
            return bad("unknown option '" + arg + "'");
        }
    }
    return AppOptionsResult::kRun;
}

std::string AppOptionsUsage(const char* program) {
    const std::string name = program && *program ? program : "zorvan";
    return "Usage: " + name + " [options]\n"
           "The zorvan card game client.\n"
           "\n"
           "  --size WIDTHxHEIGHT      window size in pixels (default 1024x768)\n"
           "  --offscreen              draw offscreen, never open a window\n"
           "  --data FOLDER            writable data folder (default $XDG_CACHE_HOME/zorvan,\n"
           "                           else ~/.cache/zorvan)\n"
           "  --resource-base URL      base address of the resource update\n"
           "                           (default " + AppOptions::DefaultResourceBase() + ", the local game server)\n"
           "  --frames FOLDER          save a PNG picture of each new running scene, and of a game's first play and result, into FOLDER\n"
           "  --quit-after SECONDS     quit after this many seconds\n"
           "  --tap-in-hall X,Y        tap the window point X,Y (pixels from the top left) two seconds\n"
           "                           after the hall first shows the signed-in player\n"
           "  --script FILE            run the commands of FILE (taps, typing, waits, pictures; see\n"
           "                           app/ScriptRunner.h), an unattended road through the screens\n"
           "  --help                   show this text and exit\n";
}
