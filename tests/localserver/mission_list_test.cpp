/*
 * Drives a running server with a scripted client and decodes its 50/202 messages into offered and
 * running missions. One login yields the first list and each 50/2 request another. The player
 * keeps what it has received, so the test waits for the count of 50/202 messages to grow and then
 * picks the newest by index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/records/MissionRecords.h"
#include "localserver/GameServer.h"
#include "localserver/testclient/ScriptedPlayer.h"
#include "tests/support/LocalServerFixture.h"
#include "tests/support/WaitUntil.h"

using namespace localserver;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
// read the caller goes on with a partly filled update.
MissionListUpdate Read(const ScriptedPlayer::Message& m) {
    MissionListUpdate update;
    EXPECT_EQ(1, MissionListUpdate::Read(m.body.data(), m.body.size(), update));
    return update;
}

} // namespace

// The hall sends the player's missions after the login, and again after every 50/2, read as the
// client reads them; the missions taken on run from then on.
TEST(MissionListTest, TheHallSendsTheMissionsAndRunsTheOnesTakenOn) {
    testsupport::TempDir dir;
    auto server = std::make_unique<GameServer>(testsupport::LocalServerOptions(dir));
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;

    ScriptedPlayer player("nia", "n");
    ASSERT_TRUE(player.LoginHall(server->Hall().port));
    ScriptedPlayer::Message list;
    ASSERT_TRUE(player.WaitFor(50, 202, &list));
    MissionListUpdate first = Read(list);
    EXPECT_EQ(first.offered, (std::vector<uint16_t>{101, 102, 201, 202}));
    EXPECT_TRUE(first.quads.empty());
    EXPECT_TRUE(first.missions.empty());

    // The body is a little-endian count and that many ids: 2, then 102 and 201. Both leave the
    // four offers, so 101 and 202 remain.
    ASSERT_TRUE(player.Send(50, 2, Bytes{2, 0, 102, 0, 201, 0}));
    ASSERT_TRUE(testsupport::WaitUntil([&] { player.Drain(); return player.Received(50, 202).size() == 2; }));
    const MissionListUpdate second = Read(player.Received(50, 202)[1]);
    EXPECT_EQ(second.offered, (std::vector<uint16_t>{101, 202}));
    ASSERT_EQ(second.missions.size(), 2u);
    EXPECT_EQ(second.missions[0].missionId, 102);
    EXPECT_EQ(second.missions[0].status, 0);
    EXPECT_EQ(second.missions[1].missionId, 201);

    // Taking on a running mission again changes nothing.
    ASSERT_TRUE(player.Send(50, 2, Bytes{1, 0, 102, 0}));
    ASSERT_TRUE(testsupport::WaitUntil([&] { player.Drain(); return player.Received(50, 202).size() == 3; }));
    EXPECT_EQ(Read(player.Received(50, 202)[2]).missions.size(), 2u);
    EXPECT_EQ(0, server->Errors());
}
