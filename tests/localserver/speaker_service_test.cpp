/*
 * Follows a loudspeaker line from one player to all who are logged in, using two connections to
 * the same hall. Both receive the line as 0/110, while the sender alone gets the answer to its
 * request, 51/103 when accepted or 51/102 when refused. Messages arrive asynchronously, so the
 * tests drain the connections until an expected total is reached, and those totals include the one
 * line that each login brings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PacketBuffer.h"
#include "core/records/Broadcasts.h"
#include "localserver/GameServer.h"
#include "localserver/speaker/SpeakerService.h"
#include "localserver/testclient/ScriptedPlayer.h"
#include "tests/support/LocalServerFixture.h"
#include "tests/support/WaitUntil.h"

using namespace localserver;

namespace {

// Builds the 51/2 body: item 11, a 1, the user aimed at, then the text. Passing c_str() means the
// text would end at an embedded NUL.
Bytes Loudspeaker(int32_t target, const std::string& text) {
    PacketBuffer b;
    b.AppendI32(11);
    b.AppendI32(1);
    b.AppendI32(target);
    b.AppendString(text.c_str());
    return Bytes(b.GetData(), b.GetData() + b.GetSize());
}

class SpeakerServiceTest : public testsupport::LocalServerTest {
protected:
    void SetUp() override {
        StartServer();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ann.LoginHall(server->Hall().port));
        ASSERT_TRUE(bob.LoginHall(server->Hall().port));
        // Each login brings one line of its own.
        ASSERT_TRUE(testsupport::WaitUntil([&] { ann.Drain(); bob.Drain(); return Lines(ann) == 1 && Lines(bob) == 1; }));
    }
    // Counts what has been received so far, so callers drain the player first.
    static size_t Lines(const ScriptedPlayer& p) { return p.Received(0, 110).size(); }

    ScriptedPlayer ann{"ann", "a"};
    ScriptedPlayer bob{"bob", "b"};
};

} // namespace

TEST_F(SpeakerServiceTest, ALoudspeakerReachesEveryPlayerInTheServersCodePage) {
    ASSERT_TRUE(ann.Send(51, 2, Loudspeaker(ann.UserId(), "大家好 hi")));
    ASSERT_TRUE(testsupport::WaitUntil([&] { ann.Drain(); bob.Drain(); return Lines(ann) == 2 && Lines(bob) == 2; }));
    for (const ScriptedPlayer* p : {&ann, &bob}) {
        // Index 0 is the line from the login; the loudspeaker's is the second.
        const auto line = p->Received(0, 110)[1];
        SpeakerMessage message;
        ASSERT_EQ(1, SpeakerMessage::Read(line.body.data(), line.body.size(), message));
        EXPECT_EQ("\xB4\xF3\xBC\xD2\xBA\xC3 hi", message.text);  // GBK
        EXPECT_EQ(SpeakerService::kPlayerColour, message.colour);
        EXPECT_NE(std::string::npos, BuildSpeakerLine(message).find("] 大家好 hi"));
    }
    // The 51/103 check below does no waiting of its own, so it relies on that answer having come
    // by the time 53/100 is here.
    ASSERT_TRUE(testsupport::WaitUntil([&] { ann.Drain(); return !ann.Received(53, 100).empty(); }));
    EXPECT_EQ(1u, ann.Received(51, 103).size());
    EXPECT_TRUE(bob.Received(51, 103).empty());
    EXPECT_EQ(std::string::npos, LogText().find("\"error\""));
}

TEST_F(SpeakerServiceTest, WithoutALoudspeakerTheUseIsRefusedAndNothingIsBroadcast) {
    // A new player holds five.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(ann.Send(51, 2, Loudspeaker(ann.UserId(), "line " + std::to_string(i))));
    ASSERT_TRUE(testsupport::WaitUntil([&] { ann.Drain(); return ann.Received(51, 102).size() == 1; }));
    // Six is the login's line plus the five accepted uses; the sixth use must add none.
    ASSERT_TRUE(testsupport::WaitUntil([&] { bob.Drain(); return Lines(bob) == 6; }));
    EXPECT_EQ(5u, ann.Received(51, 103).size());
    const auto refused = ann.Received(51, 102)[0];
    EXPECT_EQ((Bytes{1, 0, 0, 0}), refused.body);
}

TEST_F(SpeakerServiceTest, ALoudspeakerForAnotherOrWithoutTextIsAClientError) {
    ASSERT_TRUE(ann.Send(51, 2, Loudspeaker(bob.UserId(), "not mine")));
    ASSERT_TRUE(ann.Send(51, 2, Loudspeaker(ann.UserId(), "")));
    // Neither byte can occur in UTF-8, so the text cannot be converted.
    ASSERT_TRUE(ann.Send(51, 2, Loudspeaker(ann.UserId(), "\xFF\xFE")));
    // The error of the last request is awaited, so that the two earlier ones are in the log when
    // it is searched.
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        const std::string log = LogText();
        return log.find("not UTF-8") != std::string::npos;
    }));
    const std::string log = LogText();
    EXPECT_NE(std::string::npos, log.find("loudspeaker aimed at another player"));
    EXPECT_NE(std::string::npos, log.find("loudspeaker without a text"));
    ann.Drain();
    bob.Drain();
    EXPECT_EQ(1u, Lines(bob));
    EXPECT_TRUE(ann.Received(51, 103).empty());
}
