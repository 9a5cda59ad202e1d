/*
 * Tests the server as a program and its HTTP side as a class. The program tests start the built
 * binary in a child process, read its standard output through a pipe and judge its exit status.
 * The first output line carries the ports chosen, and a callback can use it to connect as a client
 * while the program runs. The HTTP tests build the service in this process and talk to it over a
 * plain socket.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "localserver/HttpService.h"
#include "localserver/RoomCatalog.h"
#include "localserver/ServerOptions.h"
#include "localserver/testclient/ScriptedPlayer.h"
#include "tests/support/TempDir.h"

using namespace localserver;

namespace {

// The status stays -1 when the pipe cannot be made, and is -1 as well when a signal ended the
// program, so it cannot be mistaken for an exit code.
struct ProgramRun {
    int status = -1;
    std::string out;
};

// Runs the program with `args`. After its first line: `onLine` runs, and with `stopAfterLine`
// the program gets SIGTERM.
ProgramRun RunProgram(const std::string& args, bool stopAfterLine, std::string* firstLine = nullptr,
                      const std::function<void(const std::string&)>& onLine = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        // With exec the shell is replaced by the server, so the pid from fork is the server's own
        // and SIGTERM reaches it directly.
        const std::string command = std::string("exec ") + ZORVAN_SERVER_BINARY + " " + args + " 2>/dev/null";
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only if the shell could not be started. _exit leaves without running the exit
        // handlers copied from the test process.
        _exit(127);
    }
    // The parent must give up its copy of the writing end, or the read loop would never see the
    // end of the output once the program exits.
    close(fds[1]);
    ProgramRun run;
    char c;
    // One byte at a time, so the first line is acted on as soon as it is complete and not when a
    // larger buffer fills.
    while (read(fds[0], &c, 1) == 1) {
        run.out += c;
        // True for the first newline only: with later ones, find still returns the earlier
        // position. The callback runs inside this loop, so nothing more is read from the pipe
        // until it returns.
        if (c == '\n' && run.out.find('\n') == run.out.size() - 1) {
            if (firstLine) *firstLine = run.out;
            if (onLine) onLine(run.out);
            if (stopAfterLine) kill(pid, SIGTERM);
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Sends one request and reads until the server closes the connection, which marks the end of the
// answer. A failed connect gives an empty string, in which the searches of the tests find nothing.
std::string HttpExchange(uint16_t port, const std::string& request) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) return "";
    send(fd, request.data(), request.size(), 0);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<size_t>(n));
    close(fd);
    return answer;
}

} // namespace

TEST(ServerProgram, HelpAndBadOptions) {
    const ProgramRun help = RunProgram("--help", false);
    EXPECT_EQ(0, help.status);
    EXPECT_NE(std::string::npos, help.out.find("--exit-after-games"));
    // Status 2 stands for a bad command line: an unknown option, a port above 65535, and an option
    // without its value.
    EXPECT_EQ(2, RunProgram("--bogus", false).status);
    EXPECT_EQ(2, RunProgram("--hall-port 70000", false).status);
    EXPECT_EQ(2, RunProgram("--bot-delay", false).status);
}

TEST(ServerProgram, FreePortsArePrintedAsOneLineAndTheServerListIsWritten) {
    testsupport::TempDir dir;
    std::string line;
    // Port 0 lets the system choose, so runs do not collide on fixed ports. Status 0 after SIGTERM
    // means that the program handled the signal and exited by itself.
    const ProgramRun run = RunProgram("--http-port 0 --hall-port 0 --room-port 0 --resources " + dir.file("www"), true, &line);
    EXPECT_EQ(0, run.status);
    std::smatch m;
    const std::regex format(R"(ports http=(\d+) hall=(\d+) 10037=(\d+) 10031=(\d+) 10032=(\d+) 10038=(\d+) 10036=(\d+)\n)");
    ASSERT_TRUE(std::regex_match(line, m, format)) << line;
    std::ifstream in(dir.file("www/phoneServer2.xml"));
    std::stringstream xml;
    xml << in.rdbuf();
    // Group 1 is the HTTP port; the server list has to contain the six others, the hall and the
    // rooms, as they were printed.
    for (int i = 2; i <= 7; ++i) EXPECT_NE(std::string::npos, xml.str().find("port=\"" + m[i].str() + "\"")) << m[i];
    EXPECT_NE(std::string::npos, xml.str().find("id=\"10030\" type=\"0\""));
    EXPECT_NE(std::string::npos, xml.str().find("id=\"10036\" type=\"6\""));
}

TEST(ServerProgram, VersionListGetsTheServerListsVersion) {
    const std::string own = "<version>\n  <file name=\"item\" ver=\"3\"/>\n</version>\n";
    // An entry missing from the version list is added beside the existing ones. When it is already
    // there, as in the next call, its version is replaced, so abc must be gone. An empty list
    // still gets the entry.
    const std::string added = HttpService::VersionXml(own, "abc");
    EXPECT_NE(std::string::npos, added.find("<file name=\"item\" ver=\"3\"/>"));
    EXPECT_NE(std::string::npos, added.find("<file name=\"phoneServer2\" ver=\"abc\"/>"));
    const std::string replaced = HttpService::VersionXml(added, "def");
    EXPECT_EQ(std::string::npos, replaced.find("abc"));
    EXPECT_NE(std::string::npos, replaced.find("name=\"phoneServer2\" ver=\"def\""));
    EXPECT_NE(std::string::npos, HttpService::VersionXml("", "x").find("name=\"phoneServer2\" ver=\"x\""));
}

TEST(ServerProgram, FilesAndStatisticsAreServedOverHttp) {
    testsupport::TempDir dir;
    { std::ofstream(dir.file("item.xml")) << "<items ver=\"1\"/>"; }
    ServerLog log;
    ASSERT_TRUE(log.Open(dir.file("http.log")));
    HttpService http(log, dir.path(), "v1");
    const uint16_t port = http.Start(0);
    ASSERT_NE(0, port);
    EXPECT_NE(std::string::npos, HttpExchange(port, "GET /item.xml HTTP/1.0\r\n\r\n").find("<items ver=\"1\"/>"));
    EXPECT_NE(std::string::npos, HttpExchange(port, "GET /version.xml HTTP/1.0\r\n\r\n").find("ver=\"v1\""));
    // The body is 17 bytes long, as Content-Length says, and has to appear whole in the log line
    // checked at the end.
    const std::string posted = HttpExchange(port,
        "POST /stats/sendUXW.html HTTP/1.0\r\nContent-Length: 17\r\nContent-Type: text/plain\r\n\r\ntjkey=1&cmdtype=4");
    EXPECT_NE(std::string::npos, posted.find(" 200 "));
    EXPECT_NE(std::string::npos, HttpExchange(port, "POST /tj.php HTTP/1.0\r\nContent-Length: 0\r\n\r\n").find(" 200 "));
    // Searching for " 40" accepts any status from 400 to 409, so the test asks for a refusal
    // without fixing which one.
    EXPECT_NE(std::string::npos, HttpExchange(port, "GET /../etc/passwd HTTP/1.0\r\n\r\n").find(" 40"));
    // The service is stopped before its log is read back.
    http.Stop();
    std::ifstream in(dir.file("http.log"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("POST /stats/sendUXW.html 200 tjkey=1&cmdtype=4"));
}

// --exit-after-games ends the program after that many games: status 0 with a clean log, 1 when a
// client broke a rule on the way.
TEST(ServerProgram, ExitAfterGamesReportsClientErrorsInItsStatus) {
    // The two runs differ only in one malformed 100/51 message. The game is played to its end in
    // both, so the exit status depends on that message alone.
    for (const bool lie : {false, true}) {
        testsupport::TempDir dir;
        const ProgramRun run = RunProgram(
            "--http-port 0 --hall-port 0 --room-port 0 --bot-delay 1 --deal-time 1 --autoplay --exit-after-games 1 "
            "--resources " + dir.file("www") + " --log " + dir.file("log"),
            false, nullptr, [lie](const std::string& line) {
                // Takes the hall and first room ports from the printed line. No SIGTERM is sent
                // here, so the read loop in RunProgram ends only when the program exits after its
                // one game.
                std::smatch m;
                if (!std::regex_search(line, m, std::regex(R"(hall=(\d+) 10037=(\d+))"))) return;
                ScriptedPlayer p("lee", "l");
                ASSERT_TRUE(p.LoginHall(static_cast<uint16_t>(std::stoi(m[1]))));
                ASSERT_TRUE(p.EnterRoom(static_cast<uint16_t>(std::stoi(m[2]))));
                if (lie) {
                    ASSERT_TRUE(p.Send(100, 51, Bytes{9}));
                }
                p.PlayGames(1, 10000);
            });
        EXPECT_EQ(lie ? 1 : 0, run.status);
    }
}
