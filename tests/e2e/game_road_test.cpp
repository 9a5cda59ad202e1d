// The whole road, with the real programs: the local game server plays one game with the server
// playing my turns, and the client, headless, goes from start-up through loading, login, the
// redirect and seating to the game's result panel.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A child process with its output in a file; killed when still running at the end.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::string& output) {
        m_pid = fork();
        if (m_pid == 0) {
            const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                dup2(fd, 1);
                dup2(fd, 2);
            }
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Child() {
        if (m_pid > 0 && !m_done) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // The exit status, or -1 when it did not end within the time.
    int Wait(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_done = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
    bool Started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
    bool m_done = false;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits, bounded, for the server's "ports ..." line and gives its HTTP port (0 on time-out).
int WaitForHttpPort(const std::string& output, std::chrono::seconds limit) {
    static const std::regex ports("ports http=([0-9]+) ");
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        std::smatch m;
        const std::string text = ReadFile(output);
        if (std::regex_search(text, m, ports)) return std::stoi(m[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

std::vector<std::string> ErrorLines(const std::string& log) {
    std::vector<std::string> errors;
    std::istringstream in(ReadFile(log));
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"error\":") != std::string::npos) errors.push_back(line);
    }
    return errors;
}

bool IsPng(const std::string& path) { return ReadFile(path).rfind("\x89PNG", 0) == 0; }

} // namespace

TEST(GameRoad, OneGameFromStartUpToTheResultPanel) {
    testsupport::TempDir temp;
    const std::string resources = temp.file("resources");
    fs::create_directories(resources);
    // The bundle's tables; the server writes its phoneServer2.xml over the copy.
    for (const auto& entry : fs::directory_iterator(ZORVAN_TEST_BUNDLE)) {
        if (entry.path().extension() == ".xml") fs::copy_file(entry.path(), fs::path(resources) / entry.path().filename());
    }
    const std::string serverLog = temp.file("server.log");
    const std::string serverOut = temp.file("server.out");
    Child server({ZORVAN_SERVER_BINARY, "--http-port", "0", "--hall-port", "0", "--room-port", "0", "--notice", "none", "--autoplay",
                  "--exit-after-games", "1", "--exit-grace", "4000", "--start-room", "10031", "--log", serverLog,
                  "--resources", resources},
                 serverOut);
    ASSERT_TRUE(server.Started());
    const int httpPort = WaitForHttpPort(serverOut, std::chrono::seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    const std::string frames = temp.file("frames");
    const std::string clientOut = temp.file("client.out");
    const std::string base = "http://127.0.0.1:" + std::to_string(httpPort) + "/";
    Child client({ZORVAN_CLIENT_BINARY, "--offscreen", "--frames", frames, "--data", temp.file("data"),
                  "--resource-base", base, "--quit-after", "40"},
                 clientOut);
    ASSERT_TRUE(client.Started());

    EXPECT_EQ(server.Wait(std::chrono::seconds(60)), 0) << ReadFile(serverOut);
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << ReadFile(clientOut);

    EXPECT_TRUE(ErrorLines(serverLog).empty()) << ErrorLines(serverLog).front();
    EXPECT_TRUE(IsPng(frames + "/play-001.png")) << "no picture of the table mid-game";
    EXPECT_TRUE(IsPng(frames + "/result-001.png")) << "no picture of the result panel";
    // Copies for a look at the road.
    for (const char* name : {"play-001.png", "result-001.png"}) {
        std::error_code ec;
        fs::copy_file(fs::path(frames) / name, fs::path("e2e-" + std::string(name)),
                      fs::copy_options::overwrite_existing, ec);
    }
}

// The hall's own road into a room: no redirect from the server; the client, once in the hall,
// taps the classic room's card (the first card, top left: design point (216.375, 484), window
// pixels (216, 284) at 1024 x 768), asks the hall server for the room, logs in at the room server
// and is seated there. A new player has played no games, so the classic room is the one open.
TEST(GameRoad, TappingTheClassicRoomCardSeatsThePlayer) {
    testsupport::TempDir temp;
    const std::string resources = temp.file("resources");
    fs::create_directories(resources);
    for (const auto& entry : fs::directory_iterator(ZORVAN_TEST_BUNDLE)) {
        if (entry.path().extension() == ".xml") fs::copy_file(entry.path(), fs::path(resources) / entry.path().filename());
    }
    const std::string serverLog = temp.file("server.log");
    const std::string serverOut = temp.file("server.out");
    Child server({ZORVAN_SERVER_BINARY, "--http-port", "0", "--hall-port", "0", "--room-port", "0", "--notice", "none", "--autoplay",
                  "--exit-after-games", "1", "--exit-grace", "4000", "--log", serverLog, "--resources", resources},
                 serverOut);
    ASSERT_TRUE(server.Started());
    const int httpPort = WaitForHttpPort(serverOut, std::chrono::seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    const std::string frames = temp.file("frames");
    const std::string clientOut = temp.file("client.out");
    const std::string base = "http://127.0.0.1:" + std::to_string(httpPort) + "/";
    Child client({ZORVAN_CLIENT_BINARY, "--offscreen", "--frames", frames, "--data", temp.file("data"),
                  "--resource-base", base, "--quit-after", "45", "--tap-in-hall", "216,284"},
                 clientOut);
    ASSERT_TRUE(client.Started());

    EXPECT_EQ(server.Wait(std::chrono::seconds(60)), 0) << ReadFile(serverOut);
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << ReadFile(clientOut);

    const std::string out = ReadFile(clientOut);
    EXPECT_NE(out.find("tap-in-hall: tapping"), std::string::npos) << out;
    const std::string log = ReadFile(serverLog);
    EXPECT_NE(log.find("leaves for a room"), std::string::npos) << "no 2/12 before the room login";
    EXPECT_TRUE(ErrorLines(serverLog).empty()) << ErrorLines(serverLog).front();
    EXPECT_TRUE(IsPng(frames + "/hall-001.png")) << "no picture of the hall after the login";
    EXPECT_TRUE(IsPng(frames + "/play-001.png")) << "no picture of the seated table mid-game";
    for (const char* name : {"scene-002.png", "hall-001.png", "play-001.png"}) {
        std::error_code ec;
        fs::copy_file(fs::path(frames) / name, fs::path("e2e-card-" + std::string(name)),
                      fs::copy_options::overwrite_existing, ec);
    }
}
