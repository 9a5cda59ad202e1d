/*
 * Runs the local game server in one process. Start builds the hall, speaker and room services on
 * one event loop, opens their ports, writes the server list and the notice into the resource
 * folder, starts HTTP and at last gives the loop its own thread. Players are changed on that
 * thread only, so a payment arriving over HTTP is posted to the loop and waited for. The loop ends
 * through Stop or after a set number of games, and Wait blocks until then.
 */
#include "localserver/GameServer.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <limits>

#include "core/util/LocalServerHttp.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace localserver {

namespace {
// The notice the server serves when neither --notice nor the folder gives one.
const char kBuiltInNotice[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<notice ver=\"1\">\n"
    "  <default color=\"FFFFFF\" bold=\"0\" newline=\"1\" align=\"0\"/>\n"
    "  <content text=\"\u6b22\u8fce\u6765\u5230\u672c\u5730\u6e38\u620f\u670d\u52a1\u5668\" color=\"FFD700\" bold=\"1\" align=\"1\"/>\n"
    "  <content text=\"Free gold: below 2000 gold, a login brings 1000, three times a run.\"/>\n"
    "  <content text=\"Good luck at the tables!\" color=\"40FF40\" align=\"2\"/>\n"
    "</notice>\n";
} // namespace

GameServer::GameServer(const ServerOptions& options)
    : m_options(options), m_loop(m_log), m_players(options.newPlayer), m_hall(HallServer()), m_rooms(BuiltInRooms()) {}

// Stop joins the thread; destroying a std::thread that is still joinable would end the program.
GameServer::~GameServer() { Stop(); }

// The order matters: the ports must be open before the list naming them is written, and the list
// must exist before HTTP is started with its version. On failure, error says why and the loop's
// thread is not started.
bool GameServer::Start(std::string& error) {
    if (!m_options.logFile.empty() && !m_log.Open(m_options.logFile)) {
        error = "cannot open the log " + m_options.logFile;
        return false;
    }
    LoopFaults faults = m_options.faults;
    faults.hostileSeed = m_options.seed;
    m_loop.SetFaults(faults);
    m_hallService = std::make_unique<HallService>(m_loop, m_players, m_rooms, m_options.startRoom, m_options.freeGold);
    m_hallService->SetContestSettings(m_options.contest);
    m_hallService->SeedSynthesis(m_options.seed);
    m_hallService->Shop().LoadCatalog(m_options.resources + "/item.xml");
    m_speakers = std::make_unique<SpeakerService>(m_loop);
    m_hallService->SetSpeakers(m_speakers.get());
    m_hallService->Person().SetRules(m_options.person);
    m_hallService->SetMiniGames(MiniGameService(m_options.seed, m_options.resources));
    m_hallService->SetSignInDue(m_options.signInDue);
    // The port is taken from the result, not from the option, and 0 means that listening failed.
    m_hall.port = m_loop.Listen(m_options.hallPort, m_hallService.get());
    if (!m_hall.port) {
        error = "cannot listen on the hall port " + std::to_string(m_options.hallPort);
        return false;
    }
    for (size_t i = 0; i < m_rooms.size(); ++i) {
        // Rooms take consecutive ports: with 18031 as the base, the third room asks for 18033. A
        // base of 0 is passed on as 0 for every room instead of counting up to 1, 2 and so on.
        const uint16_t wanted = m_options.roomPort ? static_cast<uint16_t>(m_options.roomPort + i) : 0;
        // The service keeps a copy of its room; the port is known once it listens.
        auto service = std::make_unique<RoomService>(m_loop, m_players, m_rooms[i], m_options, [this] { OnGameFinished(); });
        service->SetSpeakers(m_speakers.get());
        m_rooms[i].port = m_loop.Listen(wanted, service.get());
        if (!m_rooms[i].port) {
            error = "cannot listen on the room port " + std::to_string(wanted);
            return false;
        }
        // Listen was given a bare pointer, so the service must stay alive here while the loop uses
        // it.
        m_roomServices.push_back(std::move(service));
    }

    // The result is ignored because the folder normally exists already. If it can't be made,
    // opening the list below fails and reports it.
    mkdir(m_options.resources.c_str(), 0755);
    const std::string list = ServerListXml(m_hall, m_rooms);
    const std::string path = m_options.resources + "/phoneServer2.xml";
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(list.data(), 1, list.size(), out) != list.size()) {
        if (out) std::fclose(out);
        error = "cannot write " + path;
        return false;
    }
    std::fclose(out);

    std::string noticeVersion;  // empty: "version.xml" lists no notice
    // With "none" no notice is written and the version stays empty; a notice already in the folder
    // is left as it is.
    if (m_options.noticeFile != "none" && !WriteNotice(noticeVersion, error)) return false;
    // The 5 skips the characters of ver=" so that a list with ver="7" yields 7.
    const size_t ver = list.find("ver=\"") + 5;
    m_http = std::make_unique<HttpService>(m_log, m_options.resources, list.substr(ver, list.find('"', ver) - ver),
                                           noticeVersion);
    m_http->SetPayHandler([this](const std::map<std::string, std::string>& form, std::string& why) {
        return TakePayment(form, why);
    });
    if (!m_options.httpFaults.empty()) m_http->SetFaults(m_options.httpFaults);
    m_httpPort = m_http->Start(m_options.httpPort);
    if (!m_httpPort) {
        error = "cannot serve HTTP on port " + std::to_string(m_options.httpPort);
        return false;
    }
    m_log.Event("server", PortsLine());
    // Started last, so the services are set up before the loop can call them.
    m_thread = std::thread([this] {
        m_loop.Run();
        // The flag changes under the lock that Wait holds while testing it, so the wake-up can't
        // fall between its test and its sleep.
        std::lock_guard<std::mutex> hold(m_lock);
        m_stopped = true;
        m_done.notify_all();
    });
    return true;
}

// Returns true with an empty why once the gold is credited. It must not be called on the loop's
// thread: it would wait for a task that only this thread could run.
bool GameServer::TakePayment(const std::map<std::string, std::string>& form, std::string& why) {
    auto field = [&form](const char* name) {
        auto it = form.find(name);
        return it == form.end() ? std::string() : it->second;
    };
    if (field("key") != kLocalServerPayKey) {
        why = "wrong payment key";
        m_log.Event("http", "payment refused: " + why);
        return false;
    }
    const std::string feeText = field("fee");
    char* end = nullptr;
    const long fee = std::strtol(feeText.c_str(), &end, 10);
    // The whole text has to be a number: "12x" stops before the end and is refused. A value too
    // large for long comes back as LONG_MAX and fails the upper limit.
    if (feeText.empty() || *end != '\0' || fee <= 0 || fee > kMaxFee) {
        why = "fee is not a positive number";
        m_log.Event("http", "payment refused: " + why);
        return false;
    }
    const std::string account = field("account");
    const std::string order = field("order");
    // kMaxFee and kGoldPerYuan must be chosen together so that this product fits 32 bits.
    const int32_t gold = static_cast<int32_t>(fee) * kGoldPerYuan;
    // Players live on the loop thread: the credit is made there, and this thread waits for it.
    auto done = std::make_shared<std::promise<std::string>>();
    // The promise is shared with the posted task, which may run after this function has given up
    // waiting. For the same reason the task copies its values instead of referring to locals.
    std::future<std::string> result = done->get_future();
    m_loop.Post([this, done, account, order, gold] {
        Player* player = m_players.FindAccount(account);
        if (!player) return done->set_value("unknown account");
        // The balance is a 32-bit field on the wire: a credit past it would wrap the account.
        if (player->profile.gold > std::numeric_limits<int32_t>::max() - gold) {
            // The limit is compared by subtraction, so the sum can't overflow in the test itself.
            // For a credit of 1000, a balance above 2147482647 ends here unchanged.
            return done->set_value("the account cannot hold more gold");
        }
        player->profile.gold += gold;
        player->unreportedCharges.push_back(gold);
        m_log.Event("http", "order " + order + " credits " + std::to_string(gold) + " gold to player " +
                                std::to_string(player->profile.userId));
        done->set_value(std::string());
    });
    // A loop that isn't running never fulfils the promise; the time limit keeps the HTTP request
    // from hanging for good.
    if (result.wait_for(std::chrono::seconds(kPayWaitSeconds)) != std::future_status::ready) {
        why = "the server is not running";
        return false;
    }
    why = result.get();
    if (!why.empty()) m_log.Event("http", "payment refused: " + why);
    return why.empty();
}

// Takes the text from the named file, else from the folder's own notice, else from the built-in
// one, and writes it to the folder. The version comes from that same text, so the two agree.
bool GameServer::WriteNotice(std::string& version, std::string& error) const {
    const std::string path = m_options.resources + "/notice.xml";
    std::string text;
    if (!m_options.noticeFile.empty()) {
        std::ifstream in(m_options.noticeFile, std::ios::binary);
        if (!in) {
            error = "cannot read " + m_options.noticeFile;
            return false;
        }
        std::stringstream all;
        all << in.rdbuf();
        text = all.str();
    } else {
        std::ifstream own(path, std::ios::binary);
        if (own) {
            std::stringstream all;
            all << own.rdbuf();
            text = all.str();  // the folder's own notice stays
        } else {
            text = kBuiltInNotice;
        }
    }
    // Opening with trunc empties the file, and the text may have come from this very file, so it
    // had to be read whole before.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text)) {
        error = "cannot write " + path;
        return false;
    }
    // The root's "ver", which the resource update compares with the client's copy.
    static const std::regex rootVersion(R"re(<[A-Za-z_][^<>?!]*\sver="([^"]*)")re");
    // The pattern wants a letter or underscore right after "<", which passes over the XML
    // declaration and comments. From <notice ver="1"> it takes 1; without a match the version is
    // "0".
    std::smatch m;
    version = std::regex_search(text, m, rootVersion) ? m[1].str() : std::string("0");
    return true;
}

// May be called repeatedly: the thread is joined once, and m_http is null if Start failed early.
// Never call it on the loop's thread, which can't join itself.
void GameServer::Stop() {
    std::lock_guard<std::mutex> once(m_stopLock);  // a signal and the end of Wait may both stop
    m_loop.Stop();
    if (m_thread.joinable()) m_thread.join();
    if (m_http) m_http->Stop();
}

// Use it only after a successful Start, since the thread made there is what sets m_stopped. The
// condition also covers a loop that ended before this call.
void GameServer::Wait() {
    std::unique_lock<std::mutex> hold(m_lock);
    m_done.wait(hold, [this] { return m_stopped; });
}

// With exitAfterGames at 3, the third game logs and begins the stop, and a fourth one ending
// during the grace time returns early. Zero or less means no limit.
void GameServer::OnGameFinished() {
    const int finished = ++m_gamesFinished;
    if (m_options.exitAfterGames > 0 && finished >= m_options.exitAfterGames) {
        if (finished > m_options.exitAfterGames) return;  // already on its way out
        m_log.Event("server", "stopping after " + std::to_string(finished) + " games");
        if (m_options.exitGraceMs > 0) {
            // Only the loop is stopped, not the whole server: this runs from a room service on the
            // loop's thread, where Stop would try to join itself.
            m_loop.After(m_options.exitGraceMs, [this] { m_loop.Stop(); });
        } else {
            m_loop.Stop();
        }
    }
}

// Gives 0 when no room has the id, so test for it before connecting.
uint16_t GameServer::RoomPort(uint16_t roomId) const {
    for (const auto& r : m_rooms) {
        if (r.id == roomId) return r.port;
    }
    return 0;
}

// Gives one line such as "ports http=8080 hall=18030 1=18031", with the rooms by id in list order.
// The numbers are the ports in use, so it makes sense only after Start has opened them.
std::string GameServer::PortsLine() const {
    std::string line = "ports http=" + std::to_string(m_httpPort) + " hall=" + std::to_string(m_hall.port);
    for (const auto& r : m_rooms) line += " " + std::to_string(r.id) + "=" + std::to_string(r.port);
    return line;
}

} // namespace localserver
