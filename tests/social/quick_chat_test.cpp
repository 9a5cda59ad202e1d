/*
 * Drives the quick chat panel inside a running engine, with a scripted server on the network side
 * and a fake recorder on the audio side. A test signs a user in, opens the panel, acts on it
 * through its methods and steps engine time by hand. It then looks at the panel's state, at the
 * calls the recorder noted and at the packets the server received. Clock, global data and recorder
 * pointer are process-wide, so the fixture sets them before each test and takes the panel down
 * before it releases them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/net/CClientSocket.h"
#include "core/user/IUser.h"
#include "core/user/UserProfile.h"
#include "social/chat/CCChatFaceGrid.h"
#include "social/chat/CCQuickChatFrame.h"
#include "social/voice/IAudioRecorder.h"
#include "social/voice/VoiceRecords.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FakeNetClock.h"
#include "tests/support/ScriptedGameServer.h"

namespace {

// The recorder as the panel sees it: records what it was asked, gives a fixed AMR file.
struct FakeRecorder : IAudioRecorder {
    // The attempt is noted even when it is refused, so started counts requests and not successes.
    int StartRecord(long, long fileSn) override { started.push_back(fileSn); return refuseStart ? 0 : 1; }
    int StopRecord(VoiceRecordResult& r) override {
        // Counted before the refusal check. A refused stop leaves the result untouched, and the
        // caller has to go by the return value.
        ++stops;
        if (refuseStop) return 0;
        // The same user that SignIn sets, so the finished recording belongs to the signed-in
        // player.
        r.userId = 7001;
        r.fileSn = 55;
        r.lengthMs = 2500;
        return 1;
    }
    int PlayVoice(long userId, long fileSn) override { played.push_back({userId, fileSn}); return 1; }
    void ClearCache(int) override {}
    // One answer for every user and file; a test sets onDisk to choose between playing a note and
    // asking the server for it.
    int HasVoiceFile(long, long) override { return onDisk; }
    int IsDownloadPending(long, long) override { return pending; }
    int ReadAmrFile(long, long, VoiceData& data) override {
        // The content is a constant filler, as the tests check sizes only. An amrSize of 0 makes
        // the read report failure.
        data.bytes.assign(amrSize, 7);
        data.size = amrSize;
        return amrSize > 0;
    }
    // Sets the flag that IsDownloadPending returns, which is how a second click on the same note
    // learns that a request is already out.
    void AddPendingDownload(long, long) override { pending = 1; }
    int OnVoicePiece(long userId, long fileSn, uint32_t, uint16_t, uint16_t index, uint16_t length, const uint8_t*,
                     int contest) override {
        // Keeps the fields the tests compare and drops the rest, including the byte pointer, which
        // belongs to the caller's packet.
        pieces.push_back({userId, fileSn, index, length, contest});
        return 1;
    }
    long NewFileSn() override { return 55; }

    bool refuseStart = false, refuseStop = false;
    int onDisk = 0, pending = 0, stops = 0;
    // Chosen to end in a partial piece: 4006 = 3 * 1024 + 934.
    size_t amrSize = 4006;
    std::vector<long> started;
    std::vector<std::pair<long, long>> played;
    struct Piece { long user, file; uint16_t index, length; int contest; };
    std::vector<Piece> pieces;
};

class QuickChatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock goes in before the connection is made, so networking runs on fake time from
        // its start.
        net::SetClock(&SharedClock());
        global = CGlobalData::GetInstance();
        global->SetScales(1.0f, 1.0f);
        CCQuickChatFrame::SetRecorder(&recorder);
        server.reset(new testsupport::ScriptedGameServer());
        // Heartbeats stay unanswered, and Sent leaves them out of its list.
        server->SetAnswerHeartbeats(false);
        ASSERT_EQ(1, global->Connect(server->address(), server->port()));
        ASSERT_TRUE(server->WaitForConnections(1));
        // Message 0/2 goes out as part of connecting; waiting for it keeps the start-up traffic
        // from overlapping with the test's own.
        ASSERT_TRUE(server->WaitFor(1, 0, 2));
    }
    void TearDown() override {
        // A replaced scene is swapped in on the next frame, hence the step. It takes the panel
        // down while the socket, the recorder and the global data still exist.
        harness.director()->replaceScene(cocos2d::CCScene::create());
        harness.step(0);
        global->CloseSocket(0);
        if (ISocket* socket = CClientSocket::GetInstance()->GetSocket()) socket->ClearQueues();
        // The panel class holds a plain pointer to a member of this fixture, which would dangle
        // once the fixture is destroyed.
        CCQuickChatFrame::SetRecorder(nullptr);
        CGlobalData::DestroyInstance();
    }
    void SignIn(uint8_t vip = 0) {
        UserProfile profile;
        profile.userId = 7001;
        profile.nickname = "tester";
        profile.vipLevel = vip;
        global->SetUserProfile(profile);
    }
    CCQuickChatFrame* Open() {
        const cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
        CCQuickChatFrame* frame = CCQuickChatFrame::create(cocos2d::ccp(win.width / 2, 769), nullptr, nullptr);
        EXPECT_NE(nullptr, frame);
        harness.runNode(frame);
        return frame;
    }
    std::vector<testsupport::ScriptedGameServer::Message> Sent() {
        // The marker 99/99 is sent last on an ordered connection, so once it has arrived,
        // everything sent before it has arrived too. That makes an empty result meaningful without
        // waiting for a fixed time.
        EXPECT_EQ(0, global->SendCmd(99, 99));
        EXPECT_TRUE(server->WaitFor(1, 99, 99));
        std::vector<testsupport::ScriptedGameServer::Message> sent;
        for (const auto& m : server->NonHeartbeats())
            if (m.packet.mainCmd != 99) sent.push_back(m);
        return sent;
    }
    static testsupport::FakeNetClock& SharedClock() {
        // Deliberately not freed: networking keeps the pointer between tests, so the clock has to
        // outlive every fixture.
        static testsupport::FakeNetClock* shared = new testsupport::FakeNetClock();
        return *shared;
    }
    // Runs the recording ticks of `seconds`.
    void Run(float seconds) {
        // Adding 0.1f accumulates rounding, so a run can take one step more than expected; callers
        // leave a margin around their limits.
        for (float t = 0; t < seconds; t += 0.1f) harness.step(0.1f);
    }

    // Members are built in this order and destroyed in reverse, so the files are there before the
    // engine starts and until after it ends.
    testsupport::EngineFiles files;
    testsupport::EngineHarness harness;
    std::unique_ptr<testsupport::ScriptedGameServer> server;
    CGlobalData* global = nullptr;
    FakeRecorder recorder;
};

TEST_F(QuickChatTest, OpensOnTheFacesAndSendsAChosenFace) {
    SignIn();
    CCQuickChatFrame* frame = Open();
    EXPECT_TRUE(frame->GetFaceTab()->isVisible());
    EXPECT_FALSE(frame->GetVoiceTab()->isVisible());
    std::vector<CCChatFaceGrid*> cells = frame->GetFaceCells();
    ASSERT_FALSE(cells.empty());
    EXPECT_LE(cells.size(), 15u);
    EXPECT_EQ(101, cells[0]->GetFaceId());
    // Face ids begin at 101; the id just below gives no cell.
    EXPECT_EQ(nullptr, CCChatFaceGrid::create(100, cocos2d::CCSizeMake(10, 10)));
    harness.snapshot("quick_chat_faces.png");
    // The second cell carries id 102, which goes out as a four-byte little-endian number, and
    // choosing it also closes the panel.
    frame->OnFaceChosen(cells[1]);
    EXPECT_FALSE(frame->isVisible());
    auto sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4, sent[0].packet.mainCmd);
    EXPECT_EQ(21, sent[0].packet.subCmd);
    EXPECT_EQ((std::vector<uint8_t>{102, 0, 0, 0}), sent[0].packet.body);
}

TEST_F(QuickChatTest, ARecordingGoesOutInPiecesAndACoolDownFollows) {
    SignIn();
    CCQuickChatFrame* frame = Open();
    frame->StartRecording();
    EXPECT_TRUE(frame->IsRecording());
    EXPECT_NE(nullptr, frame->GetVoiceTab()->getChildByTag(CCQuickChatFrame::kIndicatorTag));
    Run(2.5f);
    frame->StopRecordingAndSend();
    EXPECT_EQ(nullptr, frame->GetVoiceTab()->getChildByTag(CCQuickChatFrame::kIndicatorTag));
    auto sent = Sent();
    ASSERT_EQ(4u, sent.size());
    // Each body is 16 bytes of header plus its share of the 4006 bytes, so the last one is 950
    // bytes long.
    const uint16_t lengths[] = {1024, 1024, 1024, 934};
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(13, sent[i].packet.subCmd);
        EXPECT_EQ(16u + lengths[i], sent[i].packet.body.size());
    }
    // Cool-down: refused with the tip for 3.1 s.
    std::vector<std::string> tips;
    struct Sink : cocos2d::CCObject {
        std::vector<std::string>* tips;
        // The text arrives as a bare char pointer; storing it in a string keeps it after the
        // callback returns.
        void Tip(cocos2d::CCNode*, void* text) { tips->push_back(static_cast<const char*>(text)); }
    } sink;
    sink.tips = &tips;
    frame->SetCallback(1, &sink, callfuncND_selector(Sink::Tip));
    // No engine step has run since the stop, so the cool-down is still at its full length.
    frame->StartRecording();
    EXPECT_FALSE(frame->IsRecording());
    ASSERT_EQ(1u, tips.size());
    EXPECT_EQ("\xc7\xd7\xa3\xac\xc7\xeb\xc9\xd4\xb5\xc8\xd4\xd9\xc2\xbc\xd2\xf4^-^", tips[0]);
    Run(3.2f);
    frame->StartRecording();
    EXPECT_TRUE(frame->IsRecording());
}

TEST_F(QuickChatTest, AQuickReleaseSendsNothing) {
    SignIn();
    CCQuickChatFrame* frame = Open();
    // The recorder gives no result, as for a press that is too short. Nothing may be sent then,
    // yet the cool-down starts all the same.
    recorder.refuseStop = true;
    frame->StartRecording();
    harness.step(0.3f);
    frame->StopRecordingAndSend();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(frame->IsCoolingDown());
}

TEST_F(QuickChatTest, TheLimitStopsAndItsLengthGoesOnlyToTheOwnNote) {
    for (uint8_t vip : {uint8_t(0), uint8_t(1)}) {
        SignIn(vip);
        CCQuickChatFrame* frame = Open();
        struct Bar : cocos2d::CCObject {
            int ended = 0;
            void End() { ++ended; }
        } bar;
        frame->SetLimitStopCallback(&bar, callfunc_selector(Bar::End));
        frame->StartRecording();
        const int limit = vip ? CCQuickChatFrame::kVipLimitTicks : CCQuickChatFrame::kLimitTicks;
        // A tick lasts half a second. This run ends 0.4 s short of the limit and the next one
        // passes it by about the same, which leaves room for step rounding on both sides.
        Run(limit * 0.5f - 0.4f);
        EXPECT_TRUE(frame->IsRecording());
        Run(0.8f);
        EXPECT_FALSE(frame->IsRecording());
        EXPECT_EQ(1, bar.ended);
        // Another player's note keeps its own length; the own note then gets the limit's.
        frame->AddVoiceNote(102, 9, 3400, "p2", 2);
        // User 7001 and file 55 match the recorder's result, which marks the note as the player's
        // own. Its 8123 ms would read as 8 seconds, so 7 or 10 can only come from the limit.
        frame->AddVoiceNote(7001, 55, 8123, "", 0);
        ASSERT_EQ(2u, frame->GetNotes().size());
        EXPECT_EQ(3, frame->GetNotes()[0].seconds);
        EXPECT_EQ(vip ? 10 : 7, frame->GetNotes()[1].seconds);
        EXPECT_EQ(1, frame->GetNotes()[1].own);
        // The panel points to bar, which ends with this pass of the loop, so the panel has to go
        // first.
        harness.director()->replaceScene(cocos2d::CCScene::create());
        harness.step(0);
    }
}

TEST_F(QuickChatTest, TheSixteenthNoteDropsTheOldestAndThePlayingBubbleGoesFirst) {
    SignIn();
    CCQuickChatFrame* frame = Open();
    frame->SelectTab(CCQuickChatFrame::kVoiceTab);
    // Fills the list to its limit of 15 with files 0 to 14, so the next note pushes out file 0.
    for (int i = 0; i < 15; ++i) frame->AddVoiceNote(102, i, 2000, "p2", 2);
    // With the file on disk, a click plays the note instead of requesting a download.
    recorder.onDisk = 1;
    cocos2d::CCNode* oldest = frame->GetNotes()[0].bubble;
    frame->OnBubbleClicked(oldest);
    EXPECT_EQ(oldest, frame->GetPlayingBubble());
    ASSERT_EQ(1u, recorder.played.size());
    EXPECT_EQ(0, recorder.played[0].second);
    frame->AddVoiceNote(102, 15, 2000, "p2", 2);
    EXPECT_EQ(15u, frame->GetNotes().size());
    EXPECT_EQ(1, frame->GetNotes()[0].fileSn);
    // The playing bubble is the one dropped; the panel must forget it, or it would keep a pointer
    // to a removed node.
    EXPECT_EQ(nullptr, frame->GetPlayingBubble());
    harness.step(2.0f, 5);  // the dropped bubble's animation would have ended here
    harness.snapshot("quick_chat_voices.png");
}

TEST_F(QuickChatTest, ANoteNotOnDiskIsAskedForOnce) {
    SignIn();
    CCQuickChatFrame* frame = Open();
    frame->AddVoiceNote(102, 31, 4000, "p2", 2);
    std::vector<int32_t> lengths;
    frame->GetUnplayedVoiceLengths(102, lengths);
    EXPECT_EQ(std::vector<int32_t>{4}, lengths);
    // The file is not on disk, so the first click sends a request and marks it pending, and the
    // second finds it pending and sends nothing.
    frame->OnBubbleClicked(frame->GetNotes()[0].bubble);
    frame->OnBubbleClicked(frame->GetNotes()[0].bubble);
    auto sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(14, sent[0].packet.subCmd);
    EXPECT_EQ((std::vector<uint8_t>{102, 0, 0, 0, 31, 0, 0, 0}), sent[0].packet.body);
    lengths.clear();
    frame->GetUnplayedVoiceLengths(102, lengths);
    // The click alone takes the note off the unplayed list, although its file has not come yet.
    EXPECT_TRUE(lengths.empty());
}

TEST_F(QuickChatTest, VoicePiecesAreTakenOnlyWhenWhole) {
    SignIn();
    CCQuickChatFrame* frame = Open();
    std::vector<uint8_t> bytes(10, 3);
    VoicePieceDown piece;
    piece.userId = 102;
    piece.fileSn = 31;
    piece.total = 10;
    piece.pieceCount = 1;
    piece.pieceLength = 10;
    piece.bytes = bytes.data();
    PacketBuffer out;
    ASSERT_TRUE(piece.Write(out));
    EXPECT_EQ(1, frame->OnVoicePiece(out.GetData(), static_cast<uint16_t>(out.GetSize())));
    // The header still declares 10 bytes, but only 9 follow. Such a piece is refused before the
    // recorder sees it, which the count of one below confirms.
    EXPECT_EQ(0, frame->OnVoicePiece(out.GetData(), static_cast<uint16_t>(out.GetSize() - 1)));
    EXPECT_EQ(0, frame->OnVoicePiece(out.GetData(), 17));
    ASSERT_EQ(1u, recorder.pieces.size());
    EXPECT_EQ(102, recorder.pieces[0].user);
    EXPECT_EQ(10, recorder.pieces[0].length);
    EXPECT_EQ(IAudioRecorder::kTableVoices, recorder.pieces[0].contest);
}

} // namespace

TEST_F(QuickChatTest, NicknamesUnderTheHeadsStayWithinTheList) {
    SignIn();
    CCQuickChatFrame* frame = Open();
    frame->SelectTab(CCQuickChatFrame::kVoiceTab);
    frame->AddVoiceNote(102, 1, 2000, "Player10001", 2);
    frame->AddVoiceNote(103, 2, 2000, "Bartholomew the Magnificent", 3);
    frame->AddVoiceNote(7001, 3, 3000, "", 0);
    harness.step(0);
    harness.snapshot("quick_chat_long_names.png");
    cocos2d::CCNode* list = frame->GetVoiceTab()->getChildByTag(CCQuickChatFrame::kListTag);
    ASSERT_NE(nullptr, list);
    const float half = CCQuickChatFrame::kListWidth / 2;
    // The list's position is taken as its centre. Both edges are converted to world space, because
    // the names sit deeper in the node tree and have their own scale.
    const float listLeft = frame->GetVoiceTab()->convertToWorldSpace(cocos2d::ccp(list->getPositionX() - half, 0)).x;
    const float listRight = frame->GetVoiceTab()->convertToWorldSpace(cocos2d::ccp(list->getPositionX() + half, 0)).x;
    std::vector<std::string> shown;
    for (const VoiceNoteEntry& note : frame->GetNotes()) {
        cocos2d::CCNode* head = note.bubble->getChildByTag(CCQuickChatFrame::kHeadTag);
        ASSERT_NE(nullptr, head);
        auto* name = dynamic_cast<cocos2d::CCLabelTTF*>(head->getChildByTag(CCQuickChatFrame::kNicknameTag));
        ASSERT_NE(nullptr, name);
        shown.push_back(name->getString());
        SCOPED_TRACE(shown.back());
        // Converting the label's own corners takes its scale into account, so a shrunk name is
        // measured at the width it is drawn with.
        const float left = name->convertToWorldSpace(cocos2d::ccp(0, 0)).x;
        const float right = name->convertToWorldSpace(cocos2d::ccp(name->getContentSize().width, 0)).x;
        EXPECT_GE(left, listLeft);
        EXPECT_LE(right, listRight);
    }
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ("Player10001", shown[0]);  // a usual name whole, shrunk
    EXPECT_EQ(0u, shown[1].find("Bart"));  // a much longer one cut, with an ellipsis
    // The ellipsis is one character of three UTF-8 bytes, hence the last three bytes.
    EXPECT_EQ("\xe2\x80\xa6", shown[1].substr(shown[1].size() - 3));
    // The own note was added with an empty name; the label shows the nickname from the profile.
    EXPECT_EQ("tester", shown[2]);
}
