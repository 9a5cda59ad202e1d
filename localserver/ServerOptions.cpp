/*
 * Turns the command line into a ServerOptions. The constructor sets the ports and the resource
 * folder, and ParseOptions then walks the arguments once, overwriting the fields that are named.
 * Options with a number share one path: a range check through Number, then a cast to the field's
 * type, which the range has to fit. The first bad argument ends the walk with a message in
 * `error`. HelpText is plain text kept apart from the parser, so a new option needs an entry in
 * both.
 */
#include "localserver/ServerOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "localserver/DefaultPorts.h"

namespace localserver {
namespace {

// Accepts the text only if all of it is one decimal number within low to high, both ends included.
// `out` is written on success alone, so a refused text leaves the caller's value as it was. Null,
// which is what an option at the end of the line passes, and empty text are refused first: strtol
// must not get null, and for empty text it would report 0 with nothing left over.
bool Number(const char* text, long low, long high, long& out) {
    if (!text || !*text) return false;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise refuse a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // `end` points at the first character not used: for "300ms" that is the 'm', so the text is
    // refused. A number too large for long sets errno and is refused as well, rather than being
    // taken as the clamped value.
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

} // namespace

ServerOptions::ServerOptions()
    : httpPort(kDefaultHttpPort), hallPort(kDefaultHallPort), roomPort(kDefaultRoomPort), resources("server-resources") {}

// The defaults quoted here are typed in, not taken from the constants or fields, so whoever
// changes a default must change this text too.
std::string HelpText() {
    return "usage: zorvan-server [options]\n"
           "The local game server: resources over HTTP, the hall server and one server per room,\n"
           "each table a player with two bots. Everything is kept in memory for the run.\n"
           "\n"
           "  --http-port N          HTTP port (default 18080; 0 picks a free one)\n"
           "  --hall-port N          hall server port (default 18030; 0 picks a free one)\n"
           "  --room-port N          first room port, the rooms take N, N+1, ... (default 18031;\n"
           "                         0 gives every room a free port)\n"
           "                         At start the bound ports are printed as one line:\n"
           "                         ports http=P hall=P 10037=P 10031=P 10032=P 10038=P 10036=P\n"
           "  --resources DIR        folder served over HTTP (\"version.xml\" and the tables);\n"
           "                         \"phoneServer2.xml\" is written into it at start\n"
           "  --log FILE             JSON-lines log of every message (time, connection, role,\n"
           "                         direction, main, sub, body in hex, \"error\" on a rule broken)\n"
           "  --seed N               seed of the deals and of the mini games' chance (default 1)\n"
           "  --bot-delay MS         the bots' time per move (default 300)\n"
           "  --turn-timeout MS      a player's time per move before auto-play (default 15000)\n"
           "  --deal-time MS         time between deal and bidding, for the black dig (default 300)\n"
           "  --autoplay             the server plays the players' turns from the first one\n"
           "  --new-gold N           a new player's gold (default 5000)\n"
           "  --new-games N          a new player's games played (default 0)\n"
           "  --games N              games a table deals at most (default 0: no limit)\n"
           "  --start-room ID        send every hall login on to the room ID and seat the player\n"
           "                         there at once\n"
           "  --seat-together N      seat N players at one table with 3-N bots (default 1)\n"
           "  --bot-face-every MS    a bot shows a face about every MS milliseconds (default\n"
           "                         20000; 0: never)\n"
           "  --exit-after-games N   end after N games in all; exit status 1 when any client\n"
           "                         error was logged, else 0\n"
           "  --exit-grace MS        with --exit-after-games: stay MS milliseconds after the last\n"
           "                         game (default 0)\n"
           "  --free-gold-below N    a login below N gold gets free gold (default 2000)\n"
           "  --free-gold-amount N   the free gold granted (default 1000)\n"
           "  --free-gold-claims N   free-gold claims per player and run (default 3)\n"
           "  --free-gold-minutes N  minutes to the next claim the answer tells (default 60)\n"
           "  --free-gold-result C   answer every login with free-gold result code C (0 grants)\n"
           "  --gift-code CODE       the gift code that redeems (default ZORVAN88)\n"
           "  --gift-gold N          the gold that the gift code grants once per player (default 5000)\n"
           "  --contest-state N      the voice contest's state after a login: 0 client too old,\n"
           "                         1 not begun, 2 sign-up, 3 voting (default: none sent)\n"
           "  --notice FILE          served as \"notice.xml\" (default: a built-in notice;\n"
           "                         \"none\": no notice is served)\n"
           "  --fault-close-after N  close every connection once it has sent N messages\n"
           "  --fault-close-mid-game close a player's room connection when the play begins\n"
           "  --fault-delay MS       hold every outgoing packet MS milliseconds\n"
           "  --fault-split          write every outgoing packet in two pieces\n"
           "  --fault-malformed N    write a malformed frame once a connection has sent N messages\n"
           "  --sign-in-due          the login offers the day's sign-in (default: none is due, so\n"
           "                         that no sign-in window covers the hall)\n"
           "  --fault-hostile MS     for MS milliseconds from the start, a hostile server: 40 made-up\n"
           "                         messages a second on every connection (random mains, subs and\n"
           "                         bodies) and its real messages cut short or padded (the seed\n"
           "                         follows --seed)\n"
           "  --fault-http-404 F:N   answer the file F (e.g. vip.xml) 404 its first N times\n"
           "  --fault-http-cut F:N   cut the connection halfway through the file F its first N times\n"
           "  --help                 this text\n";
}

// Returns false at the first argument it cannot take, with `error` set; `out` then keeps what the
// earlier arguments had already written. An option given twice keeps its last value, except for
// the HTTP faults, which add up. The names are compared whole, so "--seed=7" is unknown and
// "--seed 7" is right.
bool ParseOptions(int argc, char** argv, ServerOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Only a look ahead: the argument counts as used when a branch steps `i` past it. It is
        // null after the last argument, so each branch that takes a value has to check it.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        // Reads the option's value into `n` and sets the error text itself, so a branch only has
        // to return false when this does.
        auto number = [&](long low, long high) {
            if (!Number(value, low, high, n)) {
                error = name + " needs a number from " + std::to_string(low) + " to " + std::to_string(high);
                return false;
            }
            // Steps onto the value, and the loop's own step then moves to the next option: in
            // "--seed 7 --autoplay" `i` goes from 1 to 2 here and to 3 in the loop.
            ++i;
            return true;
        };
        if (name == "--help" || name == "-h") {
            // Parsing goes on after this, so a bad argument later on still makes the whole call
            // fail.
            out.help = true;
        } else if (name == "--autoplay") {
            out.autoplay = true;
        } else if (name == "--sign-in-due") {
            out.signInDue = true;
        } else if (name == "--fault-split") {
            out.faults.split = true;
        } else if (name == "--fault-close-mid-game") {
            out.closeMidGame = true;
        } else if (name == "--resources" || name == "--log" || name == "--notice") {
            // Only a missing value is refused. The next argument is taken as it stands, even if it
            // looks like an option: "--log --autoplay" names a log file "--autoplay".
            if (!value) {
                error = name + " needs a value";
                return false;
            }
            (name == "--resources" ? out.resources : name == "--log" ? out.logFile : out.noticeFile) = value;
            ++i;
        } else if (name == "--gift-code") {
            // The null test has to come first, since a std::string must not be built from null.
            // The length is in bytes, so a code with multi-byte characters may have fewer than 8
            // of them.
            if (!value || std::string(value).size() < 8) {
                error = "--gift-code needs a code of 8 bytes or more";
                return false;
            }
            out.person.giftCode = value;
            ++i;
        } else if (name == "--gift-gold") {
            // The upper bound is the largest uint16_t, so the cast below loses nothing.
            if (!number(0, 65535)) return false;
            out.person.giftGold = static_cast<uint16_t>(n);
        } else if (name == "--free-gold-below") {
            // Two thousand million stays under the int32_t limit of 2147483647, so the cast keeps
            // the value.
            if (!number(0, 2000000000)) return false;
            out.freeGold.below = static_cast<int32_t>(n);
        } else if (name == "--free-gold-amount") {
            if (!number(0, 65535)) return false;
            out.freeGold.amount = static_cast<uint16_t>(n);
        } else if (name == "--free-gold-claims") {
            if (!number(0, 65535)) return false;
            out.freeGold.perDay = static_cast<uint16_t>(n);
        } else if (name == "--free-gold-minutes") {
            // Negative minutes are let through as well; both bounds fit an int32_t.
            if (!number(-2000000000L, 2000000000L)) return false;
            out.freeGold.minutesToNext = static_cast<int32_t>(n);
        } else if (name == "--free-gold-result") {
            if (!number(0, 65535)) return false;
            out.freeGold.forcedResult = static_cast<int32_t>(n);
        } else if (name == "--contest-state") {
            // The range matches the four states in the help text, so a new state means raising the
            // bound here.
            if (!number(0, 3)) return false;
            out.contest.state = static_cast<int32_t>(n);
        } else if (name == "--http-port") {
            // 0 must stay allowed, as it asks for a free port.
            if (!number(0, 65535)) return false;
            out.httpPort = static_cast<uint16_t>(n);
        } else if (name == "--hall-port") {
            if (!number(0, 65535)) return false;
            out.hallPort = static_cast<uint16_t>(n);
        } else if (name == "--room-port") {
            // This is the first of several ports in a row, so the bound leaves eight numbers above
            // it: with 65527 the last of these is 65535, still a valid port.
            if (!number(0, 65535 - 8)) return false;
            out.roomPort = static_cast<uint16_t>(n);
        } else if (name == "--seed") {
            // Covers the whole of uint32_t, which takes a long of 64 bits.
            if (!number(0, 4294967295L)) return false;
            out.seed = static_cast<uint32_t>(n);
        } else if (name == "--bot-delay") {
            if (!number(0, 600000)) return false;
            out.botDelayMs = static_cast<int>(n);
        } else if (name == "--turn-timeout") {
            // Starts at 1, unlike the bot delay and the deal time, so a player's turn cannot be
            // given no time at all. The upper bound is one hour.
            if (!number(1, 3600000)) return false;
            out.turnTimeoutMs = static_cast<int>(n);
        } else if (name == "--deal-time") {
            if (!number(0, 600000)) return false;
            out.dealMs = static_cast<int>(n);
        } else if (name == "--new-gold") {
            if (!number(0, 2000000000)) return false;
            out.newPlayer.gold = static_cast<int32_t>(n);
        } else if (name == "--new-games") {
            if (!number(0, 1000000)) return false;
            out.newPlayer.gamesPlayed = static_cast<int32_t>(n);
        } else if (name == "--games") {
            if (!number(0, 1000000)) return false;
            out.gamesPerTable = static_cast<int>(n);
        } else if (name == "--start-room") {
            // 0 is refused, so a room given here is never 0.
            if (!number(1, 65535)) return false;
            out.startRoom = static_cast<uint16_t>(n);
        } else if (name == "--seat-together") {
            // A table has three chairs and the bots fill what is left: 1 gives two bots, 2 gives
            // one, 3 gives none.
            if (!number(1, 3)) return false;
            out.seatTogether = static_cast<int>(n);
        } else if (name == "--bot-face-every") {
            // 0 has to pass, as it turns the faces off.
            if (!number(0, 3600000)) return false;
            out.botFaceMs = static_cast<int>(n);
        } else if (name == "--exit-after-games") {
            if (!number(0, 1000000)) return false;
            out.exitAfterGames = static_cast<int>(n);
        } else if (name == "--exit-grace") {
            if (!number(0, 600000)) return false;
            out.exitGraceMs = static_cast<int>(n);
        } else if (name == "--fault-close-after") {
            if (!number(0, 1000000)) return false;
            out.faults.closeAfterMessages = static_cast<int>(n);
        } else if (name == "--fault-delay") {
            if (!number(0, 60000)) return false;
            out.faults.delayMs = static_cast<int>(n);
        } else if (name == "--fault-malformed") {
            if (!number(0, 1000000)) return false;
            out.faults.malformedAfterMessages = static_cast<int>(n);
        } else if (name == "--fault-hostile") {
            // Starts at 1, so naming the option always asks for some hostile time.
            if (!number(1, 3600000)) return false;
            out.faults.hostileMs = static_cast<int>(n);
        } else if (name == "--fault-http-404" || name == "--fault-http-cut") {
            HttpFault fault;
            // Both options share this branch and the name picks the kind of fault. The null test
            // guards the parse, so a missing value gets the same message as a malformed one.
            if (!value || !ParseHttpFault(value, name == "--fault-http-404" ? HttpFault::Kind::NotFound : HttpFault::Kind::Cut, fault)) {
                error = name + " needs FILE:COUNT (a file name and a count from 1)";
                return false;
            }
            // Appended rather than overwritten, so the options can be repeated: "--fault-http-404
            // vip.xml:2 --fault-http-cut version.xml:1" leaves two faults, in the order given.
            out.httpFaults.push_back(fault);
            ++i;
        } else {
            // Stray words end here too, since no argument is taken without an option in front of
            // it.
            error = "unknown option " + name + " (see --help)";
            return false;
        }
    }
    // Also reached with no arguments at all, and then `out` is just as the caller passed it.
    return true;
}

} // namespace localserver
