// The card table's tour: the real client, headless at 1024 x 768, against the real local game
// server, driven by a script of injected touches. Every page and dialog the table can open is
// opened by a tap on its own button, pictured, closed by its own close button and, opened a second
// time, by the back key where it has a back-key handler. Each case is one server and one client
// run; the pictures are copied into the build's pictures/tour/ folder, named after the screen.
//
// Window pixels (from the top left) of the table at 1024 x 768, where the layout scale is 1:
// the top bar's return (30, 30), missions (274, 50) and (372, 50), settings (632, 30), quick chat
// (742, 33) and push-to-talk (990, 40); the help tab at the right edge; my head panel bottom left
// and the seat on the right's head panel.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/LocalRoad.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

struct TourRun {
    std::vector<std::string> serverOptions;  // after the usual ones
    std::string script;
    int quitAfter = 80;                     // the client's own limit, seconds
    std::vector<std::string> pictures;      // the snaps the script takes, each a screen's name
    std::vector<std::string> clientLines;   // lines the client's output must hold
    std::vector<std::string> serverLines;   // texts the server's log must hold
    std::vector<std::string> absentClientLines;  // lines the client's output must not hold
};

// The server keeps the table still: the bots take a minute a move and my turn waits ten minutes,
// unless the run's options say otherwise (later options win).
std::vector<std::string> StillTable() {
    return {"--bot-delay", "60000", "--turn-timeout", "600000", "--bot-face-every", "0"};
}

void RunTour(const TourRun& run) {
    LocalRoad road;
    RoadServer server(road);  // outlives the client
    ASSERT_TRUE(server.Start(run.serverOptions));
    RoadClient client(road);
    ASSERT_TRUE(client.Start(server.HttpPort(), run.script, {"--quit-after", std::to_string(run.quitAfter)}));
    // Status 0 only when the script ran to its quit: a crash, a wait that timed out or the
    // client's own limit give another.
    EXPECT_EQ(client.Wait(std::chrono::seconds(run.quitAfter + 20)), 0) << client.Output();

    const std::string out = client.Output();
    EXPECT_EQ(out.find("script: timed out"), std::string::npos) << out;
    for (const std::string& line : run.clientLines) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    for (const std::string& line : run.absentClientLines) EXPECT_EQ(out.find(line), std::string::npos) << line;
    const std::string log = server.Log();
    for (const std::string& text : run.serverLines) EXPECT_NE(log.find(text), std::string::npos) << text;
    EXPECT_TRUE(server.Errors().empty()) << server.FirstError();
    EXPECT_TRUE(server.Running()) << "the server ended: " << server.Output();

    const fs::path tour(ZORVAN_TOUR_PICTURES);
    std::error_code ec;
    fs::create_directories(tour, ec);
    for (const std::string& name : run.pictures) {
        const std::string picture = client.Frame(name + ".png");
        EXPECT_TRUE(IsPng(picture)) << "no picture of " << name;
        fs::copy_file(picture, tour / (name + ".png"), fs::copy_options::overwrite_existing, ec);
    }
    if (::testing::Test::HasFailure()) std::cerr << out;
}

// From the hall into the classic room by its card (a full hall login, so the player's missions
// and loudspeakers are known at the table).
const char kToTheTable[] =
    "wait-hall\n"
    "wait 2\n"
    "tap 216 284\n"
    "wait-table\n"
    "wait 3\n";

// A tap where the table has nothing: it closes the panels that close on a touch outside them.
const char kTapOutside[] = "tap 60 740\nwait 1\n";

} // namespace

// The top bar before a game: the quick-chat panel with both tabs and its push-to-talk, the top
// bar's push-to-talk (no voice item: the item's buy dialog), the loudspeaker bar, settings, the
// rule help, and the return button's way back to the hall.
TEST(TourTable, TopBarPanels) {
    TourRun run;
    run.serverOptions = StillTable();
    run.script = std::string(kToTheTable) +
                 "snap table-seated\n"
                 // Quick chat: faces first, then the voice tab; a touch outside closes it.
                 "tap 742 33\nwait 1\nsnap table-quick-chat-faces\n"
                 "tap 327 63\nwait 1\nsnap table-quick-chat-voice\n"
                 "press 512 653\nwait 1.5\nsnap table-quick-chat-recording\nrelease 512 653\nwait 1\n" +
                 kTapOutside +
                 "snap table-quick-chat-closed\n"
                 // The top bar's push-to-talk without a voice item: its buy dialog, closed by
                 // cancel, then by the back key.
                 "tap 990 40\nwait 1\nsnap table-voice-item-buy\n"
                 "tap 365 583\nwait 1\n"
                 "tap 990 40\nwait 1\nback\nwait 1\n"
                 // The loudspeaker bar by its icon, its edit button and a line sent; the icon again closes it.
                 "tap 306 198\nwait 1\nsnap table-speaker-bar\n"
                 "tap 722 200\nwait 1\nsnap table-speaker-edit\n"
                 "type Hello table\ntap 720 204\nwait 1\nsnap table-speaker-sent\n"
                 "tap 306 198\nwait 1\n"
                 // Settings: its close button, then the back key.
                 "tap 632 30\nwait 1\nsnap table-settings\n"
                 "tap 810 198\nwait 1\n"
                 "tap 632 30\nwait 1\nback\nwait 1\n"
                 // The rule help: its tab slides it in and out; a touch outside also closes it.
                 "tap 1000 490\nwait 1\nsnap table-help\n"
                 "tap 640 490\nwait 1\n"
                 "tap 1000 490\nwait 1\n" +
                 kTapOutside +
                 "snap table-panels-closed\n"
                 // The return button before a game leaves for the hall.
                 "tap 50 40\nwait-hall\nwait 1\nsnap table-left-to-hall\n"
                 "quit\n";
    run.quitAfter = 80;
    run.pictures = {"table-seated", "table-quick-chat-faces", "table-quick-chat-voice", "table-quick-chat-recording",
                    "table-quick-chat-closed", "table-voice-item-buy", "table-speaker-bar", "table-speaker-edit",
                    "table-speaker-sent", "table-settings", "table-help", "table-panels-closed", "table-left-to-hall"};
    run.serverLines = {"\"direction\":\"in\",\"main\":51,\"sub\":2,"};  // the loudspeaker line
    RunTour(run);
}

// The seats: my head panel's gold-add (the quick-charge offer), another player's card with its
// item buttons' buy fallback, and my own card.
TEST(TourTable, SeatsAndPlayerCards) {
    TourRun run;
    run.serverOptions = StillTable();
    run.script = std::string(kToTheTable) +
                 // The quick-charge offer: its close button, then the back key.
                 "tap 152 550\nwait 1\nsnap table-quick-charge\n"
                 "tap 827 191\nwait 1\n"
                 "tap 152 550\nwait 1\nback\nwait 1\n"
                 // The card of the player on the right; a touch outside closes it.
                 "tap 943 243\nwait 1\nsnap table-player-card\n" +
                 kTapOutside +
                 // An item I lack on that card: its buy dialog, closed by cancel, then by back.
                 "tap 943 243\nwait 1\ntap 585 458\nwait 1\nsnap table-player-card-buy\n"
                 "tap 365 583\nwait 1\n"
                 "tap 943 243\nwait 1\ntap 585 458\nwait 1\nback\nwait 1\n"
                 // My own card.
                 "tap 78 480\nwait 1\nsnap table-player-card-mine\n" +
                 kTapOutside +
                 "snap table-seats-closed\n"
                 "quit\n";
    run.quitAfter = 60;
    run.pictures = {"table-quick-charge", "table-player-card", "table-player-card-buy", "table-player-card-mine",
                    "table-seats-closed"};
    RunTour(run);
}

// A game running (the bots play, my turn waits): the return button and the back key each open the
// exit confirm; its continue button and the back key close it; its quit button ends the program
// (status 0, before the script's own end).
// The top bar's mission button: the mission taken on in the hall (its strip's main button, the
// card closed there) reaches the table with the seating, and the button opens its card, closed by
// its close button, then by the back key.
TEST(TourTable, MissionCard) {
    TourRun run;
    run.serverOptions = StillTable();
    run.script = "wait-hall\nwait 2\ntap 55 139\nwait 1\ntap 813 161\nwait 1\n"
                 "tap 216 284\nwait-table\nwait 3\n"
                 "tap 275 48\nwait 1\nsnap table-mission-card\n"
                 "tap 813 161\nwait 1\nsnap table-mission-card-closed\n"
                 "tap 275 48\nwait 1\nback\nwait 1\nsnap table-mission-card-by-back\n"
                 "quit\n";
    run.quitAfter = 50;
    run.pictures = {"table-mission-card", "table-mission-card-closed", "table-mission-card-by-back"};
    run.serverLines = {" takes missions "};
    RunTour(run);
}

TEST(TourTable, ExitConfirmDuringAGame) {
    TourRun run;
    run.serverOptions = {"--turn-timeout", "600000", "--bot-face-every", "0"};
    run.script = std::string(kToTheTable) +
                 "wait 6\nsnap table-playing\n"
                 "tap 50 40\nwait 1\nsnap table-exit-confirm\n"
                 "tap 811 668\nwait 1\n"
                 "back\nwait 1\nsnap table-exit-confirm-by-back\n"
                 "back\nwait 1\nsnap table-exit-confirm-closed\n"
                 "tap 50 40\nwait 1\ntap 512 668\nwait 5\nlog still running after quit\n"
                 "quit\n";
    run.quitAfter = 60;
    run.pictures = {"table-playing", "table-exit-confirm", "table-exit-confirm-by-back", "table-exit-confirm-closed"};
    run.absentClientLines = {"script: still running after quit"};
    RunTour(run);
}

// The server plays my turns: the result panel of a won game, its quick-charge offer, the guess
// game from its guess button (closed by its own button, which continues to the next game), and the
// hall button of a lost game's panel back to the hall.
TEST(TourTable, ResultPanelAndGuessGame) {
    TourRun run;
    run.serverOptions = {"--autoplay", "--bot-delay", "100", "--bot-face-every", "0"};
    run.script = std::string(kToTheTable) +
                 "wait 11\nsnap table-result-won\n"
                 "tap 511 429\nwait 1\nsnap table-result-charge\n"
                 "tap 827 191\nwait 1\n"
                 "tap 791 616\nwait 1.5\nsnap table-guess-game\n"
                 // A pledge on red: the server's answer shows in the game.
                 "tap 803 433\nwait 3\nsnap table-guess-pledged\n"
                 "tap 764 654\nwait 2\nsnap table-guess-closed\n"
                 // The second game (seed 1) is lost: its panel's hall button leaves the table.
                 "wait 5\nsnap table-result-lost\n"
                 "tap 511 616\nwait-hall\nwait 1\nsnap table-result-to-hall\n"
                 "quit\n";
    run.quitAfter = 70;
    run.pictures = {"table-result-won", "table-result-charge", "table-guess-game", "table-guess-pledged",
                    "table-guess-closed", "table-result-lost", "table-result-to-hall"};
    run.serverLines = {"\"direction\":\"in\",\"main\":80,\"sub\":2,", "\"direction\":\"out\",\"main\":80,\"sub\":110,",
                       "\"direction\":\"in\",\"main\":3,\"sub\":12,"};
    RunTour(run);
}

// The guess game opened a second time, after the same won game, closed by the back key.
TEST(TourTable, GuessGameClosedByTheBackKey) {
    TourRun run;
    run.serverOptions = {"--autoplay", "--bot-delay", "100", "--bot-face-every", "0"};
    run.script = std::string(kToTheTable) +
                 "wait 11\n"
                 "tap 791 616\nwait 1.5\nsnap table-guess-game-again\n"
                 "back\nwait 2\nsnap table-guess-closed-by-back\n"
                 "quit\n";
    run.quitAfter = 50;
    run.pictures = {"table-guess-game-again", "table-guess-closed-by-back"};
    RunTour(run);
}
