// The HTTP side's injected failures and its "version.xml": a file failed a set number of times
// (404, or the answer cut short), then served; the generated list even where the folder has one.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "localserver/HttpService.h"
#include "localserver/ServerLog.h"
#include "localserver/faults/HttpFaults.h"
#include "tests/support/TempDir.h"

using localserver::HttpFault;
using localserver::HttpService;

namespace {

// A whole HTTP/1.1 exchange over a fresh connection: everything the server wrote until it closed.
std::string Get(uint16_t port, const std::string& path) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return "";
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        // A request sent in part counts as a failure: nothing is read and the answer stays empty.
        if (send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
            char buffer[4096];
            // Only the server's close ends a good read. HTTP/1.1 keeps connections open by
            // default, so the request's "Connection: close" is needed, or this loop would wait on.
            for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<size_t>(n));
        }
    }
    close(fd);
    return answer;
}

// Cuts at the first blank line, which ends the headers; the 4 skips its two line ends. In
// "HTTP/1.1 200 OK\r\n\r\nhi" the blank line is found at 15 and the body starts at 19. An answer
// without one gives the same empty string as an empty body.
std::string Body(const std::string& answer) {
    const size_t at = answer.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : answer.substr(at + 4);
}

struct SpecCase {
    const char* text;
    bool accepted;
};

class HttpFaultSpec : public ::testing::TestWithParam<SpecCase> {};

TEST_P(HttpFaultSpec, IsAFileNameAndACountFromOne) {
    HttpFault fault;
    EXPECT_EQ(GetParam().accepted, localserver::ParseHttpFault(GetParam().text, HttpFault::Kind::NotFound, fault));
}

// The last colon splits name from count, so "a:b.xml:1" names the file "a:b.xml". The count has to
// be a whole number with nothing after it ("2x" fails) and at least 1. A name with a folder in it
// is refused, as faults go by the bare file name.
INSTANTIATE_TEST_SUITE_P(Specs, HttpFaultSpec,
                         ::testing::Values(SpecCase{"vip.xml:3", true}, SpecCase{"a:b.xml:1", true},
                                           SpecCase{"vip.xml", false}, SpecCase{":3", false},
                                           SpecCase{"vip.xml:", false}, SpecCase{"vip.xml:0", false},
                                           SpecCase{"vip.xml:x", false}, SpecCase{"vip.xml:2x", false},
                                           SpecCase{"download/vip.xml:1", false}));

class HttpFaultsServed : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(temp.file("vip.xml")) << "<vip ver=\"1\"/>";
        std::ofstream(temp.file("version.xml")) << "<version>\n  <file name=\"vip\" ver=\"1\"/>\n</version>\n";
    }
    // The faults are set before the service starts, so the first request already meets them. Port
    // 0 lets the system choose a free port; the tests take a returned 0 as a failed start.
    uint16_t Start(const std::vector<HttpFault>& faults) {
        http = std::make_unique<HttpService>(log, temp.path(), "list-7");
        http->SetFaults(faults);
        return http->Start(0);
    }
    // The order of these members matters: the service is built on the log and the folder, and as
    // the last one declared it is destroyed first, while both still exist.
    testsupport::TempDir temp;
    localserver::ServerLog log;
    std::unique_ptr<HttpService> http;
};

// With a count of 2 the first two requests fail and the third gets the file.
TEST_F(HttpFaultsServed, AFileAnswers404ItsCountOfTimesThenItself) {
    const uint16_t port = Start({HttpFault{"vip.xml", HttpFault::Kind::NotFound, 2}});
    ASSERT_NE(port, 0);
    // rfind with position 0 looks at the very start only: it gives 0 when the answer begins with
    // this text and npos otherwise.
    EXPECT_EQ(0u, Get(port, "/download/vip.xml").rfind("HTTP/1.1 404", 0));
    EXPECT_EQ(0u, Get(port, "/vip.xml").rfind("HTTP/1.1 404", 0));  // the count is per file, any path
    const std::string third = Get(port, "/download/vip.xml");
    EXPECT_EQ(0u, third.rfind("HTTP/1.1 200", 0)) << third;
    EXPECT_EQ("<vip ver=\"1\"/>", Body(third));
}

// The file is 14 bytes long, yet the header promises 4096. Get reads until the close and ignores
// the promised length, so it returns with the short body instead of waiting for the rest. The
// count of 1 is then used up, and the next request gets the file whole.
TEST_F(HttpFaultsServed, ACutAnswerPromisesMoreThanItSends) {
    const uint16_t port = Start({HttpFault{"vip.xml", HttpFault::Kind::Cut, 1}});
    ASSERT_NE(port, 0);
    const std::string cut = Get(port, "/download/vip.xml");
    EXPECT_NE(cut.find("Content-Length: 4096"), std::string::npos) << cut;
    EXPECT_LT(Body(cut).size(), 4096u);
    EXPECT_EQ("<vip ver=\"1\"/>", Body(Get(port, "/download/vip.xml")));
}

// The folder's own list is served with the server list's entry added, not as it stands.
TEST_F(HttpFaultsServed, VersionXmlIsMadeEvenWhereTheFolderHoldsOne) {
    // No faults are set: what is tested is the list itself. The version "list-7" was given to the
    // service's constructor and must appear beside the folder's own vip entry.
    const uint16_t port = Start({});
    ASSERT_NE(port, 0);
    const std::string list = Body(Get(port, "/download/version.xml"));
    EXPECT_NE(list.find("name=\"vip\" ver=\"1\""), std::string::npos) << list;
    EXPECT_NE(list.find("name=\"phoneServer2\" ver=\"list-7\""), std::string::npos) << list;
}

} // namespace
