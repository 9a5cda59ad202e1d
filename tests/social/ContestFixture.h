/*
 * Connects the client to the scripted server in SetUp and lets a test act on both ends: lists are
 * fed straight to the store, while Sent reads what reached the server. FakeRecorder replaces the
 * voice recorder, answers from its public fields and logs what it was asked. The recorder, the
 * opener hooks and the client singletons are process-wide, so TearDown lets the screens go first
 * and then removes them one by one.
 */
#pragma once
// The contest tests' common ground: a signed-in player connected to a scripted hall server, a
// fake voice recorder, the list store on a fresh writable folder, and builders of list bodies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/net/CClientSocket.h"
#include "core/user/IUser.h"
#include "core/user/UserProfile.h"
#include "social/contest/CSoundMatchListMgr.h"
#include "social/contest/ContestServices.h"
#include "social/voice/IAudioRecorder.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FakeNetClock.h"
#include "tests/support/ScriptedGameServer.h"

namespace contesttest {

struct FakeRecorder : IAudioRecorder {
    // Refuses a second start while one is running; refused starts are not logged in started.
    int StartRecord(long userId, long fileSn) override {
        if (refuseStart || recording) return 0;
        recording = true;
        started.push_back({userId, fileSn});
        return 1;
    }
    // Every call is counted. Even a refused stop ends the recording, so a second try fails too.
    // The result names the latest accepted start, with a fixed length of 2.5 seconds.
    int StopRecord(VoiceRecordResult& r) override {
        ++stops;
        const bool was = recording;
        recording = false;
        if (!was || refuseStop) return 0;
        r.userId = static_cast<uint32_t>(started.back().first);
        r.fileSn = static_cast<uint32_t>(started.back().second);
        r.lengthMs = 2500;
        return 1;
    }
    int PlayVoice(long userId, long fileSn) override { played.push_back({userId, fileSn}); return 1; }
    void ClearCache(int) override {}
    int HasVoiceFile(long, long) override { return onDisk; }
    int IsDownloadPending(long, long) override { return pending; }
    int ReadAmrFile(long, long, VoiceData& data) override {
        data.bytes.clear();
        // Byte i holds i modulo 256, so byte 300 is 44 and a piece cut at the wrong offset can be
        // noticed.
        for (size_t i = 0; i < amrSize; ++i) data.bytes.push_back(static_cast<uint8_t>(i));
        data.size = static_cast<uint32_t>(amrSize);
        return amrSize > 0;
    }
    // The flag is shared by all files: after one call, every file is reported as pending.
    void AddPendingDownload(long, long) override { pending = 1; }
    // Keeps the piece's numbers for comparison and drops its bytes.
    int OnVoicePiece(long userId, long fileSn, uint32_t total, uint16_t count, uint16_t index, uint16_t length,
                     const uint8_t*, int contest) override {
        pieces.push_back({userId, fileSn, total, count, index, length, contest});
        return 1;
    }
    // Gives the same number on every call until a test changes nextSn.
    long NewFileSn() override { return nextSn; }

    bool refuseStart = false, refuseStop = false, recording = false;
    int onDisk = 0, pending = 0, stops = 0;
    long nextSn = 1700000000;
    size_t amrSize = 3000;
    std::vector<std::pair<long, long>> started, played;
    struct Piece { long user, file; uint32_t total; uint16_t count, index, length; int contest; };
    std::vector<Piece> pieces;
};

struct Entry {
    int32_t userId, votes, fileSn;
    std::string name;
};

inline std::vector<uint8_t> Bytes(const PacketBuffer& b) { return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetSize()); }

// Both counts come before any row, then all rows of the first list, then those of the second. With
// two entries in all and one in today, the body is version, 2, 1 and three rows.
inline std::vector<uint8_t> ListBody(int32_t version, const std::vector<Entry>& all, const std::vector<Entry>& today) {
    PacketBuffer b;
    b.AppendI32(version);
    b.AppendI32(static_cast<int32_t>(all.size()));
    b.AppendI32(static_cast<int32_t>(today.size()));
    for (const auto* list : {&all, &today}) {
        for (const Entry& e : *list) {
            b.AppendI32(e.userId);
            b.AppendI32(e.votes);
            b.AppendI32(e.fileSn);
            b.AppendString(e.name.c_str());
        }
    }
    return Bytes(b);
}

class ContestTest : public ::testing::Test {
protected:
    static constexpr int32_t kOwnId = 7001;

    void SetUp() override {
        // Comes before Connect, so that the connection runs on the fake clock from its start.
        net::SetClock(&SharedClock());
        harness.setClock(1700000000, 0);
        global = CGlobalData::GetInstance();
        global->SetScales(1.0f, 1.0f);
        contest::SetRecorder(&recorder);
        server.reset(new testsupport::ScriptedGameServer());
        server->SetAnswerHeartbeats(false);
        ASSERT_EQ(1, global->Connect(server->address(), server->port()));
        ASSERT_TRUE(server->WaitForConnections(1));
        // Waits for the client's opening message, so that a test does not begin while it is still
        // on its way.
        ASSERT_TRUE(server->WaitFor(1, 0, 2));
    }
    void TearDown() override {
        // The empty scene takes over on the next step, which releases the screens while the store,
        // the recorder and the global data still exist.
        harness.director()->replaceScene(cocos2d::CCScene::create());
        harness.step(0);
        CSoundMatchListMgr::DestroyInstance();
        global->CloseSocket(0);
        // The client socket is not destroyed here, so messages still queued would otherwise reach
        // the next test.
        if (ISocket* socket = CClientSocket::GetInstance()->GetSocket()) socket->ClearQueues();
        // The recorder is a member of this fixture, so the global pointer has to go before the
        // fixture does.
        contest::SetRecorder(nullptr);
        contest::SetRechargeTipFactory(nullptr);
        contest::SetQuickRecharge(nullptr);
        CGlobalData::SetShopBuyOpener(nullptr);
        CGlobalData::DestroyInstance();
    }
    // Sets the profile directly, without a login exchange with the server.
    IUser* SignIn(const std::string& nickname = "tester") {
        UserProfile profile;
        profile.userId = kOwnId;
        profile.nickname = nickname;
        global->SetUserProfile(profile);
        return global->GetUser();
    }
    CSoundMatchListMgr* Store() { return CSoundMatchListMgr::GetInstance(); }
    // Hands the body to the store without the socket in between. The length is cut to 16 bits, so
    // a body must stay below 65536 bytes.
    void Lists(int32_t version, const std::vector<Entry>& all, const std::vector<Entry>& today) {
        const std::vector<uint8_t> body = ListBody(version, all, today);
        Store()->OnListMsg(120, body.data(), static_cast<uint16_t>(body.size()));
    }
    // Everything the client sent, in order, but the marker and the heartbeats.
    std::vector<localserver::ServerCipher::Plain> Sent(uint16_t mainCmd = 81) {
        // A marker of its own each time, so that this call waits for everything sent before it.
        const uint16_t marker = static_cast<uint16_t>(100 + markers++);
        EXPECT_EQ(0, global->SendCmd(99, marker));
        EXPECT_TRUE(server->WaitFor(1, 99, marker));
        std::vector<localserver::ServerCipher::Plain> sent;
        // The marker goes out under main command 99, so this filter drops it unless a caller asks
        // for 99.
        for (const auto& m : server->NonHeartbeats())
            if (m.packet.mainCmd == mainCmd) sent.push_back(m.packet);
        return sent;
    }
    // TearDown does not unset the network code's clock, so the object must outlive the fixture; it
    // is never deleted.
    static testsupport::FakeNetClock& SharedClock() {
        static testsupport::FakeNetClock* shared = new testsupport::FakeNetClock();
        return *shared;
    }

    // Destroyed in reverse order: the server, then the harness, then these files, which thus
    // outlast the engine that reads them.
    testsupport::EngineFiles files;
    testsupport::EngineHarness harness;
    std::unique_ptr<testsupport::ScriptedGameServer> server;
    CGlobalData* global = nullptr;
    FakeRecorder recorder;
    int markers = 0;
};

inline int32_t I32At(const std::vector<uint8_t>& body, size_t offset) {
    // Low byte first. The top byte is made unsigned before the shift because a value of 0x80 or
    // more would not fit in a signed int; FE FF FF FF gives -2. The body must hold four bytes from
    // the offset on.
    return static_cast<int32_t>(body[offset] | body[offset + 1] << 8 | body[offset + 2] << 16 |
                                static_cast<uint32_t>(body[offset + 3]) << 24);
}

} // namespace contesttest
