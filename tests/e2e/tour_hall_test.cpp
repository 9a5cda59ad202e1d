// The tour of the hall with the real programs: every page and dialog the hall opens, opened by a
// tap on its own button, pictured, closed by its own close button and, opened again, by the back
// key; the screens the server opens come from its options. Each case is one server and one client
// run; the pictures go to the build's pictures/tour folder, named after the screen. No case may
// end with a client crash or a rule of the server's broken.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/LocalRoad.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

// Window pixels at 1024 x 768 (the client's default size), from the top left.
// The pages' return arrow, top left.
const char kReturnArrow[] = "44 37";
// A place of the hall that nothing answers (the ingot count).
const char kNowhere[] = "290 745";

// Opens a screen by a tap, pictures it as NAME.
std::string Open(const std::string& at, const std::string& name, double wait = 1.5) {
    return "tap " + at + "\nwait " + std::to_string(wait) + "\nsnap " + name + "\n";
}
std::string Tap(const std::string& at, double wait = 1) { return "tap " + at + "\nwait " + std::to_string(wait) + "\n"; }
std::string Back(double wait = 1) { return "back\nwait " + std::to_string(wait) + "\n"; }
// A screen opened and closed by its close button, opened again and closed by the back key.
std::string OpenTwice(const std::string& at, const std::string& name, const std::string& close) {
    return Open(at, name) + Tap(close) + Tap(at, 1.5) + Back();
}
// The bottom bar scrolls: a drag to the left shows its last buttons.
std::string DragBottomBarLeft() {
    return "press 945 688\nwait 0.1\nmove 800 688\nwait 0.1\nmove 600 688\nwait 0.1\nmove 500 688\nwait 0.1\n"
           "release 500 688\nwait 1\n";
}

struct TourRun {
    std::vector<std::string> serverOptions;
    std::string script;                // after the wait for the hall
    std::vector<std::string> pictures; // the screens' names the script pictures
    int seconds = 80;                  // the client's own limit
};

std::string TourFolder() {
#ifdef ZORVAN_TOUR_PICTURES
    return ZORVAN_TOUR_PICTURES;
#else
    return "pictures/tour";
#endif
}

// A fake "xdg-open" first on the path of the programs started while it lives: the web pages the
// client opens are recorded in a file instead of starting a browser.
class RecordingBrowser {
public:
    explicit RecordingBrowser(const LocalRoad& road) : m_record(road.file("browser.txt")) {
        const std::string bin = road.file("bin");
        fs::create_directories(bin);
        const std::string opener = bin + "/xdg-open";
        std::ofstream(opener) << "#!/bin/sh\necho \"$@\" >> '" << m_record << "'\n";
        fs::permissions(opener, fs::perms::owner_all);
        const char* path = getenv("PATH");
        m_hadPath = path != nullptr;
        if (path) m_path = path;
        setenv("PATH", (bin + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    }
    ~RecordingBrowser() {
        if (m_hadPath) setenv("PATH", m_path.c_str(), 1);
        else unsetenv("PATH");
    }
    RecordingBrowser(const RecordingBrowser&) = delete;
    RecordingBrowser& operator=(const RecordingBrowser&) = delete;
    std::string Pages() const { return ReadFile(m_record); }

private:
    std::string m_record;
    std::string m_path;
    bool m_hadPath = false;
};

struct TourResult {
    std::string serverLog;
    std::string clientOutput;
    std::string browserRecord;
};

TourResult RunTour(const TourRun& run) {
    LocalRoad road;
    TourResult result;
    RoadServer server(road);  // outlives the client
    EXPECT_TRUE(server.Start(run.serverOptions));
    if (server.HttpPort() <= 0) return result;

    const RecordingBrowser browser(road);
    RoadClient client(road);
    EXPECT_TRUE(client.Start(server.HttpPort(), "wait-hall\nwait 2\n" + run.script + "quit\n",
                             {"--quit-after", std::to_string(run.seconds)}));
    EXPECT_EQ(client.Wait(std::chrono::seconds(run.seconds + 10)), 0) << client.Output();
    EXPECT_TRUE(server.Running()) << "the server ended: " << server.Output();
    server.Stop();

    result.serverLog = server.Log();
    result.clientOutput = client.Output();
    result.browserRecord = browser.Pages();
    EXPECT_EQ(server.FirstError(), "");
    const fs::path tour = TourFolder();
    std::error_code ec;
    fs::create_directories(tour, ec);
    for (const std::string& name : run.pictures) {
        const std::string picture = client.Frame(name + ".png");
        EXPECT_TRUE(IsPng(picture)) << name;
        fs::copy_file(picture, tour / (name + ".png"), fs::copy_options::overwrite_existing, ec);
    }
    return result;
}

} // namespace

// The bottom bar: activities, recharge, the shop with its tabs and buy dialog, the bag, the
// synthesis with its tabs and dialog, the roulette and the ranking.
TEST(TourHall, BottomBarPages) {
    TourRun run;
    const std::string activities = "445 688", recharge = "570 688", shop = "695 688", bag = "820 688",
                      synthesis = "945 688";
    run.script = OpenTwice(activities, "hall-activities", kReturnArrow) +
                 OpenTwice(recharge, "hall-recharge", "961 89") +
                 // The shop: its gold tab first; a tap on the first goods opens the buy dialog.
                 Open(shop, "hall-shop") + Open("170 218", "hall-shop-buy-dialog", 1) + Tap("365 584") +
                 Tap("170 218") + Back() + Open("723 50", "hall-shop-goods", 1) + Open("923 50", "hall-shop-log", 1) +
                 Tap(kReturnArrow) + Tap(shop, 1.5) + Back() +
                 // The bag: a tap on its first item opens the item's dialog.
                 Open(bag, "hall-bag") + Open("110 217", "hall-bag-item-dialog", 1) + Tap("811 279") + Tap("110 217") +
                 Back() + Tap(kReturnArrow) + Tap(bag, 1.5) + Back() +
                 // The synthesis: the first recipe's button opens its dialog.
                 Open(synthesis, "hall-synthesis") + Open("910 176", "hall-synthesis-dialog", 1) + Tap("947 100") +
                 Tap("910 176") + Back() + Open("723 50", "hall-synthesis-log", 1) +
                 Open("923 50", "hall-synthesis-coming", 1) + Tap(kReturnArrow) + Tap(synthesis, 1.5) + Back() +
                 // The roulette and the ranking, with its three lists, after the bar's drag.
                 DragBottomBarLeft() + Open("820 688", "hall-roulette", 2) + Tap("855 78") + Tap("820 688", 2) + Back() +
                 // The ranking's tabs only load their addresses into the web view.
                 Open("945 688", "hall-rank", 2) + Tap("285 135") + Tap("738 135") + Tap(kReturnArrow) +
                 Tap("945 688", 2) + Back() +
                 "snap hall-after-bottom-bar\n";
    run.pictures = {"hall-activities", "hall-recharge", "hall-shop", "hall-shop-buy-dialog", "hall-shop-goods",
                    "hall-shop-log", "hall-bag", "hall-bag-item-dialog", "hall-synthesis", "hall-synthesis-dialog", "hall-synthesis-log",
                    "hall-synthesis-coming", "hall-roulette", "hall-rank", "hall-after-bottom-bar"};
    const TourResult result = RunTour(run);
    // The activity page twice; the ranking's gold list, its 小J and charm tabs, the gold list again.
    for (const char* page : {"a=event", "a=top&type=5", "a=top&type=4", "a=top&type=2"}) {
        EXPECT_NE(result.browserRecord.find(page), std::string::npos) << page << " in " << result.browserRecord;
    }
}

// The top bar (settings; the help page, whose web view opens its addresses in the fake browser;
// the forum, account and hot buttons only ask the channel or the server), the quit dialog that
// the back key opens on the bare hall, the mission strip, the notice and the loudspeaker strip.
TEST(TourHall, TopBarAndStrips) {
    TourRun run;
    const std::string help = "967 48";
    run.script = "snap hall\n" + OpenTwice("875 48", "hall-settings", "810 198") + Open(help, "hall-help") +
                 Open("523 50", "hall-help-rules", 1) + Open("723 50", "hall-help-questions", 1) +
                 Open("923 50", "hall-help-problem", 1) + Tap(kReturnArrow) + Tap(help, 1.5) + Back() +
                 Tap("690 48") + Tap("785 48") + Tap("240 45") +
                 // The back key on the bare hall asks whether to quit; the cancel and close buttons
                 // close the question (the back key leaves it open).
                 "back\nwait 1\nsnap hall-quit\n" + Tap("695 475") + Back() + Tap("815 250") +
                 // The mission strip's buttons open the running main and side missions' cards.
                 Open("55 139", "hall-mission-main", 2.5) + Tap("813 161") + Tap("55 139", 2.5) + Back() +
                 Open("135 139", "hall-mission-side", 2.5) + Tap("813 161") + Tap("135 139", 2.5) + Back() +
                 Open("100 45", "hall-notice") + Tap("975 50") + Tap("100 45") + Back() +
                 // The loudspeaker strip (no back key of its own): a tap on its text opens and closes
                 // the list, its button opens the input, a tap elsewhere closes either.
                 Open("500 134", "hall-speaker-list") + Tap("500 134") + Tap("500 134") + Tap(kNowhere) +
                 Open("860 134", "hall-speaker-input") + Tap(kNowhere) + "snap hall-after-top-bar\n";
    run.pictures = {"hall", "hall-settings", "hall-help", "hall-help-rules", "hall-help-questions",
                    "hall-help-problem", "hall-quit", "hall-mission-main", "hall-mission-side", "hall-notice",
                    "hall-speaker-list", "hall-speaker-input", "hall-after-top-bar"};
    const TourResult result = RunTour(run);
    EXPECT_NE(result.browserRecord.find("a=help"), std::string::npos) << "no help page opened: " << result.browserRecord;
    EXPECT_NE(result.serverLog.find("\"main\":2,\"sub\":17,"), std::string::npos) << "the hot button sent nothing";
}

// The personal page from the head photo: the head chooser, the gift-code, titles and membership
// dialogs (with the membership's tabs), the bag and log tabs.
TEST(TourHall, PersonalPage) {
    TourRun run;
    const std::string head = "71 730", chooser = "207 399", gift = "112 719", titles = "112 643",
                      membership = "292 643";
    run.script = Open(head, "hall-person-info") + // The head chooser is a panel of the page (the back key closes the page): its confirm
                 // button closes it.
                 Open(chooser, "hall-person-head-chooser", 1) + Tap("720 673") + OpenTwice(gift, "hall-person-gift-code", "811 279") +
                 OpenTwice(titles, "hall-person-titles", "810 181") + Open(membership, "hall-person-membership", 1) +
                 Open("398 272", "hall-person-membership-diamond", 1) + Open("625 272", "hall-person-membership-wealth", 1) +
                 Open("855 272", "hall-person-membership-vip", 1) + Tap("932 170") + Tap(membership) + Back() +
                 Open("705 50", "hall-person-bag", 1) + Open("897 50", "hall-person-log", 1) + Tap(kReturnArrow) +
                 Tap(head, 1.5) + Back() + "snap hall-after-person\n";
    run.pictures = {"hall-person-info", "hall-person-head-chooser", "hall-person-gift-code", "hall-person-titles",
                    "hall-person-membership", "hall-person-membership-diamond", "hall-person-membership-wealth",
                    "hall-person-membership-vip", "hall-person-bag", "hall-person-log", "hall-after-person"};
    RunTour(run);
}

// A room card enters its room, left by the back key; the member room (open after five games)
// shows its table list and the create form.
TEST(TourHall, RoomCardsAndMemberTables) {
    TourRun run;
    run.serverOptions = {"--new-games", "5", "--bot-face-every", "0"};
    // The room grid dragged up a row shows the member room's card.
    run.script = "press 215 600\nwait 0.1\nmove 215 550\nwait 0.1\nmove 215 450\nwait 0.1\nmove 215 350\nwait 0.1\n"
                 "release 215 350\nwait 2\n" +
                 // The create form sits on the hall's scene, where the back key leaves a dialog open:
                 // only its close button closes it. The return arrow leaves the member room.
                 Open("100 530", "hall-member-tables", 3) + Open("907 583", "hall-member-create", 1) + Tap("808 216") +
                 Tap("907 583") + Back() + "snap hall-member-create-after-back\n" + Tap("808 216") +
                 // The third row's table is locked: a tap asks for its password.
                 Open("140 312", "hall-member-password", 1) + Back() + "snap hall-member-password-after-back\n" +
                 Tap("44 44", 3) + "snap hall-after-member\n" + Open("215 284", "hall-room-entered", 4) + Back(3) +
                 "snap hall-room-left\n";
    run.pictures = {"hall-room-entered", "hall-room-left", "hall-member-tables", "hall-member-create",
                    "hall-member-create-after-back", "hall-member-password", "hall-member-password-after-back",
                    "hall-after-member"};
    RunTour(run);
}

// The free-gold result that the server answers a poor player's login with; it comes once per
// login, so one run closes it by its close button and another by the back key.
TEST(TourHall, FreeGoldResult) {
    for (const char* close : {"tap 722 241\n", "back\n"}) {
        SCOPED_TRACE(close);
        TourRun run;
        run.serverOptions = {"--new-gold", "100", "--free-gold-result", "0"};
        run.script = "wait 1\nsnap hall-free-gold\n" + std::string(close) + "wait 1\nsnap hall-after-free-gold\n";
        run.pictures = {"hall-free-gold", "hall-after-free-gold"};
        run.seconds = 30;
        RunTour(run);
    }
}

// The contest pages the server opens after the login, one run per contest state and way of
// closing: 0 the question to update the client, 1 the notice of the coming contest, 2 the sign-up
// page, 3 the ranking page (a page with the return arrow).
TEST(TourHall, ContestPages) {
    const char* const closeButtons[] = {"815 250", "809 148", "809 148", kReturnArrow};
    for (int state = 0; state <= 3; ++state) {
        for (const std::string& close : {"tap " + std::string(closeButtons[state]) + "\n", std::string("back\n")}) {
            SCOPED_TRACE(std::to_string(state) + " " + close);
            TourRun run;
            run.serverOptions = {"--contest-state", std::to_string(state)};
            const std::string name = "hall-contest-" + std::to_string(state);
            run.script = "wait 1\nsnap " + name + "\n" + close + "wait 1\nsnap " + name + "-closed\n";
            run.pictures = {name, name + "-closed"};
            run.seconds = 20;
            RunTour(run);
        }
    }
}

// The day's sign-in that the server makes due at the login; the hall opens it once per login, so
// one run closes it by its close button and another by the back key.
TEST(TourHall, DailySignIn) {
    for (const char* close : {"tap 967 97\n", "back\n"}) {
        SCOPED_TRACE(close);
        TourRun run;
        run.serverOptions = {"--sign-in-due"};
        run.script = "wait 2\nsnap hall-daily-sign\n" + std::string(close) + "wait 1\nsnap hall-after-daily-sign\n";
        run.pictures = {"hall-daily-sign", "hall-after-daily-sign"};
        run.seconds = 30;
        RunTour(run);
    }
}
