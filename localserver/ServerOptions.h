#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "localserver/HallService.h"
#include "localserver/Players.h"
#include "localserver/faults/HttpFaults.h"
#include "localserver/net/ServerLoop.h"

namespace localserver {

struct ServerOptions {
    uint16_t httpPort;
    uint16_t hallPort;
    uint16_t roomPort;       // first room port; 0 gives every server a free port
    std::string resources;   // served over HTTP; "phoneServer2.xml" is written into it
    std::string logFile;     // JSON lines; empty: errors go to stderr only
    uint32_t seed = 1;       // the deals and the bots' chairs follow it
    int botDelayMs = 300;
    int turnTimeoutMs = 15000;
    int dealMs = 300;        // between the deal and the bidding: the black-dig window
    bool autoplay = false;   // the server plays every player's turns from the first one
    NewPlayerProfile newPlayer;
    int gamesPerTable = 0;   // a table deals no more than this many games (0: no limit)
    // Every hall login is sent on to this room (1/110), and the room seats the player at once, as
    // the hall screen would after picking the room (0: the player stays in the hall).
    uint16_t startRoom = 0;
    int exitAfterGames = 0;
    int exitGraceMs = 0;     // after the last game, so that the players see its result  // the process ends after this many games (0: never)
    int seatTogether = 1;    // players at one table, the rest bots (1 to 3)
    int botFaceMs = 20000;   // a bot shows a face about this often (0: never)
    bool closeMidGame = false;  // fault: close a player's room connection when the play begins
    FreeGoldRules freeGold;  // the free-gold answers after a login
    PersonRules person;      // the accepted gift code and its gold
    std::string noticeFile;  // served as "notice.xml"; empty: the built-in notice; "none": no notice
    LoopFaults faults;
    bool signInDue = false;  // the login offers the day's sign-in (default: none is due)
    std::vector<HttpFault> httpFaults;  // files failed on purpose their first few times
    bool help = false;
    ContestSettings contest;  // the voice contest's state after a login

    ServerOptions();
};

// False with `error` set when an option is unknown or its value is not a number in range.
bool ParseOptions(int argc, char** argv, ServerOptions& out, std::string& error);
std::string HelpText();

} // namespace localserver
