/*
 * Drives the two loudspeaker views, the hall's strip and the table's panel, in a running engine
 * connected to a scripted server. Tests fill the local log and the profile first, since a view
 * reads both when it opens, then tap nodes or call handlers and step time by hand. Results are
 * read from the views' labels and states, from the packets the server received and from the shop
 * requests caught by a replaced opener. The log, the opener, the clock and the global data are
 * process-wide, so each test starts and ends by resetting what it touches there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/net/CClientSocket.h"
#include "core/user/UserProfile.h"
#include "core/util/TextFit.h"
#include "data/locallog/CLocalLogMgr.h"
#include "social/speaker/CCSpeakerLayer.h"
#include "social/speaker/CGameSpeakerLayer.h"
#include "social/speaker/SpeakerCommon.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FakeNetClock.h"
#include "tests/support/ScriptedGameServer.h"
#include "ui/overlay/CTopTip.h"
#include "ui/scroll/CCScrollViewVertical.h"
#include "ui/text/CCCursorTextField.h"

using namespace cocos2d;

namespace {

// Fits in two bytes (0x1B59), which SpeakerBody relies on when it writes the two upper bytes of
// the id as zero.
constexpr int32_t kUserId = 7001;

// Packs a colour into one number, 0xRRGGBB, so that it can be compared and printed as a plain int.
int Rgb(const ccColor3B& c) { return (c.r << 16) | (c.g << 8) | c.b; }

class SpeakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        net::SetClock(&SharedClock());
        global = CGlobalData::GetInstance();
        global->SetScales(1.0f, 1.0f);
        // Catches requests for the buy dialog instead of opening it. The lambda holds this
        // fixture, so TearDown has to remove it before the fixture is gone.
        CGlobalData::SetShopBuyOpener([this](CCScene*, int32_t item, int currency) { opened.push_back({item, currency}); });
        // The log manager is a singleton; entries left in it would show up as extra lines in the
        // next view opened.
        CLocalLogMgr::GetInstance()->speakerLogs.clear();
        server.reset(new testsupport::ScriptedGameServer());
        server->SetAnswerHeartbeats(false);
        ASSERT_EQ(1, global->Connect(server->address(), server->port()));
        ASSERT_TRUE(server->WaitForConnections(1));
        ASSERT_TRUE(server->WaitFor(1, 0, 2));
    }
    void TearDown() override {
        harness.director()->replaceScene(CCScene::create());
        // The scene change takes effect on a frame, so this step is what removes the view before
        // the connection and the global data go.
        harness.step(0);
        global->CloseSocket(0);
        if (ISocket* socket = CClientSocket::GetInstance()->GetSocket()) socket->ClearQueues();
        CGlobalData::SetShopBuyOpener(nullptr);
        CLocalLogMgr::GetInstance()->speakerLogs.clear();
        CGlobalData::DestroyInstance();
    }
    void SignIn(int32_t speakers) {
        UserProfile profile;
        profile.userId = kUserId;
        profile.nickname = "tester";
        // A count of 0 leaves the item out of the profile altogether, which is the state of a
        // player who has none.
        if (speakers > 0) profile.AddItem({speaker::kItemId, speakers});
        global->SetUserProfile(profile);
    }
    // What the client sent, heartbeats aside (a marker message flushes the queue).
    std::vector<testsupport::ScriptedGameServer::Message> Sent() {
        EXPECT_EQ(0, global->SendCmd(99, 99));
        // Each call waits for one more marker than the last, so a test can call this repeatedly
        // without being satisfied by an earlier marker. The returned list covers everything since
        // the connection was made, so the expected counts grow from call to call.
        const size_t wanted = static_cast<size_t>(++markers);
        EXPECT_TRUE(server->WaitUntil([wanted](const std::vector<testsupport::ScriptedGameServer::Message>& all) {
            size_t seen = 0;
            for (const auto& m : all) seen += m.packet.mainCmd == 99 ? 1 : 0;
            return seen >= wanted;
        }));
        std::vector<testsupport::ScriptedGameServer::Message> sent;
        for (const auto& m : server->NonHeartbeats())
            if (m.packet.mainCmd != 99) sent.push_back(m);
        return sent;
    }
    static std::vector<uint8_t> SpeakerBody(const std::string& text) {
        // Three little-endian 32-bit numbers, 11, 1 and the user id, come before the text and its
        // closing zero byte. "hi" therefore makes 12 + 2 + 1 = 15 bytes.
        std::vector<uint8_t> body = {11, 0, 0, 0, 1, 0, 0, 0, kUserId & 0xFF, kUserId >> 8, 0, 0};
        for (char ch : text) body.push_back(static_cast<uint8_t>(ch));
        body.push_back(0);
        return body;
    }
    static testsupport::FakeNetClock& SharedClock() {
        static testsupport::FakeNetClock* shared = new testsupport::FakeNetClock();
        return *shared;
    }
    // The colour is decimal text, as in the log itself; when it is left empty, the view falls back
    // to white.
    void AddLog(const std::string& text, const std::string& colour = "") {
        SpeakerLogEntry entry;
        entry.str = text;
        entry.color = colour;
        CLocalLogMgr::GetInstance()->speakerLogs.push_back(entry);
    }
    CCSpeakerLayer* OpenHall() {
        CCSpeakerLayer* strip = CCSpeakerLayer::create();
        EXPECT_NE(nullptr, strip);
        // The log and the profile have to be in place by now, because the list is filled from them
        // on opening.
        harness.runNode(strip);
        return strip;
    }
    CGameSpeakerLayer* OpenTable() {
        CGameSpeakerLayer* panel = CGameSpeakerLayer::create();
        EXPECT_NE(nullptr, panel);
        harness.runNode(panel);
        return panel;
    }
    // The GL point of a node's centre.
    static CCPoint CentreOf(CCNode* node) {
        const CCSize size = node->getContentSize();
        return node->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
    }
    void Tap(CCNode* node) {
        const CCPoint at = CentreOf(node);
        // Goes through the engine's touch handling, so a tap also proves that the node is where a
        // finger can reach it, which a direct call to the handler would not.
        harness.tap(at.x, at.y);
    }

    testsupport::EngineFiles files;
    testsupport::EngineHarness harness;
    std::unique_ptr<testsupport::ScriptedGameServer> server;
    CGlobalData* global = nullptr;
    // Item and currency of each request for the buy dialog, in order.
    std::vector<std::pair<int32_t, int>> opened;
    // Markers sent so far by Sent; starts at 0 with each new fixture and server.
    int markers = 0;
};

// --- the hall's strip ---

TEST_F(SpeakerTest, HallTickerSpeedFollowsTheNumberOfLabels) {
    // A scale other than 1 shows that the speed is multiplied by it: three labels move 150 * 0.1 *
    // 1.25 = 18.75 units in one step.
    const float scale = 1.25f;
    global->SetScales(scale, scale);
    struct Case { int labels; float speed; };
    for (const Case& c : {Case{3, 150}, Case{4, 200}, Case{5, 200}, Case{6, 250}}) {
        CCSpeakerLayer* strip = OpenHall();  // the tip is the first label
        // Starts at 1 because the tip already counts as a label.
        for (int i = 1; i < c.labels; ++i) strip->AddMessage("line", 0xFF0000);
        ASSERT_EQ(static_cast<size_t>(c.labels), strip->GetTickerLabels().size());
        // One step to get the ticker going; the distance is measured over the next one alone.
        harness.step(0.1f);
        CCLabelTTF* first = strip->GetTickerLabels().front();
        const float before = first->getPositionX();
        harness.step(0.1f);
        EXPECT_NEAR(before - first->getPositionX(), c.speed * 0.1f * scale, 0.01f) << c.labels << " labels";
        EXPECT_EQ(CCSpeakerLayer::TickerSpeed(static_cast<size_t>(c.labels)), c.speed);
    }
}

TEST_F(SpeakerTest, HallTickerLabelsQueueBehindEachOtherAndShowOnlyInsideTheStrip) {
    CCSpeakerLayer* strip = OpenHall();
    strip->AddMessage("second", 0x00FF00);
    strip->AddMessage(nullptr, 0);  // nothing
    const auto& labels = strip->GetTickerLabels();
    ASSERT_EQ(2u, labels.size());
    EXPECT_FLOAT_EQ(labels[0]->getPositionX(), strip->GetRightEdge());
    // A new label starts where the one before it ends, so the texts follow each other without
    // overlapping.
    EXPECT_FLOAT_EQ(labels[1]->getPositionX(), strip->GetRightEdge() + labels[0]->getContentSize().width);
    EXPECT_EQ(Rgb(ccc3(0, 255, 0)), Rgb(labels[1]->getColor()));
    harness.step(0.1f);
    harness.step(0.1f);
    EXPECT_TRUE(labels[0]->isVisible());
    // The second label is still waiting beyond the right edge and has to be hidden, or it would be
    // drawn outside the strip.
    EXPECT_FALSE(labels[1]->isVisible());
    // Once every label has run out at the left, the ticker stops with none left.
    harness.advance(30, 0.5f);
    EXPECT_TRUE(strip->GetTickerLabels().empty());
}

TEST_F(SpeakerTest, HallTickerCollapsesAtSeventeenLabels) {
    CCSpeakerLayer* strip = OpenHall();
    for (int i = 1; i < 16; ++i) strip->AddMessage("waiting line", 0xFFFFFF);
    // The tip plus 15 messages: the largest number that scrolls normally.
    ASSERT_EQ(16u, strip->GetTickerLabels().size());
    harness.step(0.1f);
    EXPECT_EQ(16u, strip->GetTickerLabels().size());  // 16 still scroll
    strip->AddMessage("the seventeenth", 0xFFFFFF);
    // Noted before the step, which removes the label in front of it.
    CCLabelTTF* second = strip->GetTickerLabels()[1];
    harness.step(0.1f);
    const auto& labels = strip->GetTickerLabels();
    ASSERT_EQ(16u, labels.size());
    EXPECT_EQ(second, labels.front());
    // After the collapse the row starts at 0 instead of the right edge, and each label again
    // begins where the last one ends.
    float x = 0;
    for (CCLabelTTF* label : labels) {
        EXPECT_FLOAT_EQ(x, label->getPositionX());
        x += label->getContentSize().width;
    }
}

TEST_F(SpeakerTest, HallListShowsTheNewestOfTheLogFittedToTwoLines) {
    SignIn(1);
    struct Case { int entries; float lift; };
    // A row is 33 high and 11 rows fill the window's 363, so the content is lifted by what doesn't
    // fit: 33 for 12 entries, 132 for 15. The lift brings the newest row, at the bottom, into
    // view.
    for (const Case& c : {Case{11, 0}, Case{12, 33 * 12 - 363.0f}, Case{15, 33 * 15 - 363.0f}}) {
        CLocalLogMgr::GetInstance()->speakerLogs.clear();
        for (int i = 0; i < c.entries; ++i) AddLog("[p] line " + std::to_string(i), std::to_string(0x112233));
        CCSpeakerLayer* strip = OpenHall();
        CCNode* content = strip->GetListContent();
        ASSERT_EQ(static_cast<unsigned>(c.entries), content->getChildrenCount());
        EXPECT_FLOAT_EQ(c.lift, content->getPositionY()) << c.entries << " lines";
        auto* first = static_cast<CCLabelTTF*>(content->getChildren()->objectAtIndex(0));
        EXPECT_EQ(std::string("[p] line 0"), first->getString());
        EXPECT_EQ(Rgb(ccc3(0x11, 0x22, 0x33)), Rgb(first->getColor()));
        // Half a row below the top, which puts the first line in the middle of its 33 units.
        EXPECT_FLOAT_EQ(-16.5f, first->getPositionY());
        // The list scrolls back up to the first line, and no further.
        strip->GetListView()->ScrollBy(-1000);
        EXPECT_FLOAT_EQ(0, content->getPositionY());
    }
    // A long entry takes two lines that each fit; the rest is dropped. An empty colour is white.
    CLocalLogMgr::GetInstance()->speakerLogs.clear();
    std::string longText;
    // 120 characters, more than two lines of 590 units can hold.
    for (int i = 0; i < 60; ++i) longText += "喇叭";
    AddLog(longText);
    CCSpeakerLayer* strip = OpenHall();
    CCNode* content = strip->GetListContent();
    ASSERT_EQ(2u, content->getChildrenCount());
    std::string shown;
    for (int i = 0; i < 2; ++i) {
        auto* line = static_cast<CCLabelTTF*>(content->getChildren()->objectAtIndex(static_cast<unsigned>(i)));
        // A line that already fits comes back unchanged from FitToWidth, so equality proves that
        // it is no wider than 590 at this font and size.
        EXPECT_EQ(std::string(FitToWidth(line->getString(), "Arial", 28, 590)), line->getString());
        EXPECT_LT(std::string(line->getString()).size(), longText.size());
        EXPECT_EQ(Rgb(ccc3(255, 255, 255)), Rgb(line->getColor()));
        shown += line->getString();
    }
    // The two lines joined are an exact start of the text, so nothing is lost or repeated at the
    // break between them.
    EXPECT_EQ(longText.substr(0, shown.size()), shown);
}

TEST_F(SpeakerTest, HallListStaysEmptyWithoutAUser) {
    AddLog("[p] hello");
    CCSpeakerLayer* strip = OpenHall();
    // The log has an entry, but without a signed-in user the list is not filled.
    EXPECT_EQ(0u, strip->GetListContent()->getChildrenCount());
}

TEST_F(SpeakerTest, HallStripTapsOpenTheListAndTheInput) {
    SignIn(2);
    CCSpeakerLayer* strip = OpenHall();
    EXPECT_EQ(CCSpeakerLayer::kClosed, strip->GetState());
    Tap(strip->GetStrip());
    EXPECT_EQ(CCSpeakerLayer::kListOpen, strip->GetState());
    EXPECT_TRUE(strip->GetListWindow()->isVisible());
    // The strip works as a switch: the second tap closes the list that the first one opened.
    Tap(strip->GetStrip());
    EXPECT_EQ(CCSpeakerLayer::kClosed, strip->GetState());
    EXPECT_FALSE(strip->GetListWindow()->isVisible());
    Tap(strip->GetSpeakerButton());
    EXPECT_EQ(CCSpeakerLayer::kInputOpen, strip->GetState());
    EXPECT_TRUE(strip->GetTextField()->isVisible());
    // Opening the input also brings up the keyboard, and the send button takes the place of the
    // speaker button.
    EXPECT_TRUE(strip->GetTextField()->IsAttached());
    EXPECT_TRUE(strip->GetSendButton()->isVisible());
    EXPECT_FALSE(strip->GetSpeakerButton()->isVisible());
    // Anywhere else closes it all.
    harness.tap(100, 100);
    EXPECT_EQ(CCSpeakerLayer::kClosed, strip->GetState());
    EXPECT_FALSE(strip->GetTextField()->isVisible());
    EXPECT_TRUE(strip->GetSpeakerButton()->isVisible());
}

TEST_F(SpeakerTest, HallSendsOnlyTypedTextInInputStateAndIsPaced) {
    SignIn(3);
    CCSpeakerLayer* strip = OpenHall();
    // The field is filled while it is still hidden, so the two sends below are refused for the
    // state and not for lack of text.
    strip->GetTextField()->setString("hi");
    strip->OnSend();  // state 0
    Tap(strip->GetStrip());
    strip->OnSend();  // state 1
    EXPECT_TRUE(Sent().empty());
    Tap(strip->GetStrip());
    Tap(strip->GetSpeakerButton());
    // Now the state is right and the text is missing; nothing goes out and the input stays open.
    strip->GetTextField()->setString("");
    Tap(strip->GetSendButton());  // empty: the keyboard only
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(CCSpeakerLayer::kInputOpen, strip->GetState());

    const std::string text = "大家好 hello";
    strip->GetTextField()->setString(text.c_str());
    Tap(strip->GetSendButton());
    auto sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(51, sent[0].packet.mainCmd);
    EXPECT_EQ(2, sent[0].packet.subCmd);
    EXPECT_EQ(SpeakerBody(text), sent[0].packet.body);  // as typed, UTF-8
    EXPECT_EQ(CCSpeakerLayer::kClosed, strip->GetState());
    EXPECT_EQ(std::string(""), strip->GetTextField()->getString());
    // A successful send clears the field, closes the input and starts the pause before the next
    // message.
    EXPECT_EQ(0, global->IsSpeakerReady());

    // Within two seconds a second message goes nowhere.
    Tap(strip->GetSpeakerButton());
    strip->GetTextField()->setString("again");
    // Refused by the pause, and the input stays open with its text, so the same message can be
    // sent later without typing it again.
    strip->OnSend();
    EXPECT_EQ(1u, Sent().size());
    EXPECT_EQ(CCSpeakerLayer::kInputOpen, strip->GetState());
    // Moves the global timer past the two seconds; the unchanged text then goes out and the total
    // rises from 1 to 2.
    global->Update(2.1f);
    strip->OnSend();
    EXPECT_EQ(2u, Sent().size());
    EXPECT_TRUE(opened.empty());
}

TEST_F(SpeakerTest, HallWithoutALoudspeakerOpensTheBuyDialog) {
    SignIn(0);
    CCSpeakerLayer* strip = OpenHall();
    Tap(strip->GetSpeakerButton());
    strip->GetTextField()->setString("hi");
    Tap(strip->GetSendButton());
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(11, opened[0].first);
    // The dialog is asked for item 11 priced in ingots, and the keyboard is put away so that it
    // doesn't cover the dialog.
    EXPECT_EQ(CGlobalData::kCurrencyIngots, opened[0].second);
    EXPECT_FALSE(strip->GetTextField()->IsAttached());
    // Nothing was sent, so the pause must not start; after buying, the player can send at once.
    EXPECT_EQ(1, global->IsSpeakerReady());
}

TEST_F(SpeakerTest, AnEqualCountLeavesTheLabelAlone) {
    CCSpeakerLayer* strip = OpenHall();
    // Created but never put into a scene: setting the count has to work on a panel that is not
    // running.
    CGameSpeakerLayer* panel = CGameSpeakerLayer::create();
    ASSERT_NE(nullptr, panel);
    strip->SetSpeakerCount(4);
    panel->SetSpeakerCount(4);
    EXPECT_EQ(std::string("4"), strip->GetCountLabel()->getString());
    EXPECT_EQ(std::string("4"), panel->GetCountLabel()->getString());
    // The label is overwritten by hand to detect writes: if an equal count set the text again,
    // "marked" would turn back into "4".
    strip->GetCountLabel()->setString("marked");
    panel->GetCountLabel()->setString("marked");
    strip->SetSpeakerCount(4);
    panel->SetSpeakerCount(4);
    EXPECT_EQ(std::string("marked"), strip->GetCountLabel()->getString());
    EXPECT_EQ(std::string("marked"), panel->GetCountLabel()->getString());
    // A different count does replace the marked text, so the check above is not passing just
    // because updates have stopped.
    strip->SetSpeakerCount(5);
    EXPECT_EQ(std::string("5"), strip->GetCountLabel()->getString());
}

TEST_F(SpeakerTest, HallSnapshot) {
    SignIn(5);
    // The colours are decimal: 16777215 is 0xFFFFFF and 65280 is 0x00FF00.
    AddLog("[系统] 祝大家牌运亨通，玩得开心！", "16777215");
    AddLog("[Ann] 有人一起打牌吗？", std::to_string(0xFFD700));
    AddLog("[Bob] hello everybody, the quick brown fox jumps over the lazy dog again and again and again", "65280");
    CCSpeakerLayer* strip = OpenHall();
    strip->SetSpeakerCount(5);
    strip->AddMessage("[Ann] 有人一起打牌吗？", 0xFFD700);
    // Lets the ticker move for a while, so that the picture shows it in motion and not in its
    // starting position.
    harness.advance(1.5f, 0.1f);
    Tap(strip->GetStrip());
    ASSERT_TRUE(harness.snapshot("speaker_hall_list.png"));
    Tap(strip->GetSpeakerButton());
    harness.step(0.1f);
    ASSERT_TRUE(harness.snapshot("speaker_hall_input.png"));
}

// --- the table's panel ---

TEST_F(SpeakerTest, TableTickerSpeedFollowsTheNumberOfLabels) {
    // The table has its own speeds and applies no scale here: three labels move 75 * 0.1 = 7.5
    // units in a step.
    struct Case { int labels; float speed; };
    for (const Case& c : {Case{3, 75}, Case{4, 100}, Case{6, 150}}) {
        CGameSpeakerLayer* panel = OpenTable();
        // Starts at 0, unlike the hall's loop, because the table's ticker opens without a tip.
        for (int i = 0; i < c.labels; ++i) panel->AddMessage("x", 0xFFFFFF);
        harness.step(0.1f);
        // The head is the position from which the row of labels is laid out, so its movement is
        // that of the whole row.
        const float before = panel->GetHead();
        harness.step(0.1f);
        EXPECT_NEAR(before - panel->GetHead(), c.speed * 0.1f, 0.01f) << c.labels << " labels";
        EXPECT_EQ(CGameSpeakerLayer::TickerSpeed(static_cast<size_t>(c.labels)), c.speed);
    }
}

TEST_F(SpeakerTest, TableTickerPlacesLabelsFromTheHeadAndDropsThePassedOne) {
    CGameSpeakerLayer* panel = OpenTable();
    panel->AddMessage("first", 0xFFFFFF);
    panel->AddMessage("second", 0xFFFFFF);
    // Adding messages doesn't move the head; it waits at the right edge until time is stepped.
    EXPECT_FLOAT_EQ(CGameSpeakerLayer::kRightEdge, panel->GetHead());
    harness.advance(1, 0.1f);
    const auto& labels = panel->GetTickerLabels();
    ASSERT_EQ(2u, labels.size());
    EXPECT_TRUE(labels[0]->isVisible());
    EXPECT_FLOAT_EQ(panel->GetHead(), labels[0]->getPositionX());
    EXPECT_FLOAT_EQ(CGameSpeakerLayer::kBaseline, labels[0]->getPositionY());
    // Copied now, because the label is gone once it has passed the left edge.
    const float firstWidth = labels[0]->getContentSize().width;
    while (panel->GetTickerLabels().size() == 2) harness.step(0.1f);
    // When the first label is dropped, the head moves on to the start of the second, so the
    // remaining text doesn't jump.
    EXPECT_NEAR(panel->GetTickerLabels()[0]->getPositionX(), panel->GetHead(), 0.01f);
    // Had the head stayed at the dropped label's start, adding that label's width would not get
    // past the left edge.
    EXPECT_GT(panel->GetHead() + firstWidth, CGameSpeakerLayer::kLeftEdge);
}

TEST_F(SpeakerTest, TableListKeepsSixteenLinesNewestOnTop) {
    CGameSpeakerLayer* panel = OpenTable();
    for (int i = 0; i < 15; ++i) panel->AddListLine(("old " + std::to_string(i)).c_str(), 0xFFFFFF);
    // One line below the limit of 16, so that a message of several lines has to push out more than
    // one old line.
    ASSERT_EQ(15u, panel->GetListLines().size());
    EXPECT_EQ(std::string("old 14"), panel->GetListLines().front()->getString());
    // A message of three lines of 360 units.
    std::string text;
    // Lengthens the text until it needs exactly three lines at this font, size and width.
    // Measuring here, instead of using a fixed string, keeps the test independent of the font's
    // glyph widths.
    while (true) {
        text += "喇叭广播";
        std::string rest = text;
        int lines = 0;
        while (!rest.empty()) {
            // Takes off the part that fits on one line and goes on with what is left, in the way
            // the list is expected to break the text.
            rest = rest.substr(std::string(FitToWidth(rest.c_str(), "Arial", 25, 360)).size());
            ++lines;
        }
        if (lines == 3) break;
    }
    panel->AddListLine(text.c_str(), 0x00FF00);
    const auto& lines = panel->GetListLines();
    // 15 old lines and 3 new ones make 18, so the two at the bottom go.
    ASSERT_EQ(16u, lines.size());
    std::string top;
    for (int i = 0; i < 3; ++i) {
        // The message's lines stay in reading order at the top, although whole messages are
        // stacked newest first.
        top += lines[static_cast<size_t>(i)]->getString();
        EXPECT_EQ(Rgb(ccc3(0, 255, 0)), Rgb(lines[static_cast<size_t>(i)]->getColor()));
        // Lines are 30 apart: -16.5, -46.5 and -76.5.
        EXPECT_FLOAT_EQ(-16.5f - 30 * i, lines[static_cast<size_t>(i)]->getPositionY());
    }
    EXPECT_EQ(text, top);
    EXPECT_EQ(std::string("old 14"), lines[3]->getString());
    EXPECT_EQ(std::string("old 2"), lines.back()->getString());  // old 0 and old 1 are gone
}

TEST_F(SpeakerTest, TableListStartsFromTheLocalLog) {
    AddLog("[a] one");
    AddLog("[b] two", "255");
    CGameSpeakerLayer* panel = OpenTable();
    ASSERT_EQ(2u, panel->GetListLines().size());
    // The log runs from old to new and the list the other way round, so the last entry comes
    // first. Its colour "255" is 0x0000FF, plain blue.
    EXPECT_EQ(std::string("[b] two"), panel->GetListLines()[0]->getString());
    EXPECT_EQ(Rgb(ccc3(0, 0, 255)), Rgb(panel->GetListLines()[0]->getColor()));
    // Logged messages fill the list only; the ticker is for those that arrive while the panel
    // exists.
    EXPECT_TRUE(panel->GetTickerLabels().empty());
}

TEST_F(SpeakerTest, TableIncomingMessageOpensTheClosedPanel) {
    CGameSpeakerLayer* panel = OpenTable();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(panel->GetTickerBar()->isVisible());
    // A closed panel shows its button half transparent, and opening makes it solid.
    EXPECT_EQ(128, panel->GetSpeakerButton()->getOpacity());
    // No tap is needed: a message opens the panel by itself so that it can be read.
    panel->AddMessage("[Ann] hi", 0xFFFFFF);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->GetTickerBar()->isVisible());
    EXPECT_TRUE(panel->GetEditButton()->isVisible());
    EXPECT_EQ(255, panel->GetSpeakerButton()->getOpacity());
    // The speaker button closes it; the bar opens the list while open.
    Tap(panel->GetSpeakerButton());
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(panel->GetEditButton()->isVisible());
    // Opened again first, because the bar has to be showing before it can be tapped.
    Tap(panel->GetSpeakerButton());
    Tap(panel->GetTickerBar());
    EXPECT_TRUE(panel->GetListWindow()->isVisible());
    // A tap away from the panel's parts closes the list window.
    harness.tap(50, 50);
    EXPECT_FALSE(panel->GetListWindow()->isVisible());
}

TEST_F(SpeakerTest, TableEditAndSend) {
    SignIn(1);
    CGameSpeakerLayer* panel = OpenTable();
    // Read from the profile when the panel opens; the test never sets the count itself.
    EXPECT_EQ(std::string("1"), panel->GetCountLabel()->getString());
    panel->TogglePanel();
    Tap(panel->GetEditButton());
    EXPECT_TRUE(panel->IsTyping());
    EXPECT_TRUE(panel->GetTextField()->IsAttached());
    // The ticker gives up its place to the text field while the player types, and returns after
    // the send.
    EXPECT_FALSE(panel->GetTicker()->isVisible());
    panel->GetTextField()->setString("table hi");
    Tap(panel->GetSendButton());
    auto sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(SpeakerBody("table hi"), sent[0].packet.body);
    // Sending ends the typing but leaves the panel open, unlike the hall's strip, which closes.
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_FALSE(panel->IsTyping());
    EXPECT_TRUE(panel->GetTicker()->isVisible());
    EXPECT_FALSE(panel->GetTextField()->IsAttached());
    EXPECT_EQ(0, global->IsSpeakerReady());
    // Paced: nothing within two seconds; an empty text only ends the typing.
    panel->OnBuySpeaker();
    panel->GetTextField()->setString("again");
    panel->OnSend();
    // The pause holds the message back without ending the typing, so the text is kept.
    EXPECT_TRUE(panel->IsTyping());
    panel->GetTextField()->setString("");
    panel->OnSend();
    EXPECT_FALSE(panel->IsTyping());
    // The total is still the one message from before; neither the early nor the empty text went
    // out.
    EXPECT_EQ(1u, Sent().size());
}

TEST_F(SpeakerTest, TableWithoutALoudspeakerShowsTheToast) {
    SignIn(0);
    CGameSpeakerLayer* panel = OpenTable();
    panel->TogglePanel();
    // With none left, the edit action asks for the buy dialog and shows a toast, and typing
    // doesn't begin.
    panel->OnBuySpeaker();
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(11, opened[0].first);
    EXPECT_EQ(CGlobalData::kCurrencyIngots, opened[0].second);
    EXPECT_FALSE(panel->IsTyping());
    std::vector<CTopTip*> tips = harness.findAllByType<CTopTip>(harness.director()->getRunningScene());
    ASSERT_EQ(1u, tips.size());
    EXPECT_EQ(std::string("你没有喇叭了。"), tips[0]->GetLabel()->getString());
    EXPECT_EQ(Rgb(ccc3(255, 215, 0)), Rgb(tips[0]->GetLabel()->getColor()));
    // Typing began while a loudspeaker was held, then none is left: send ends with the toast only.
    SignIn(1);
    panel->OnBuySpeaker();
    ASSERT_TRUE(panel->IsTyping());
    // A new profile replaces the old one, which takes the loudspeaker away in the middle of
    // typing.
    SignIn(0);
    panel->GetTextField()->setString("hi");
    panel->OnSend();
    EXPECT_FALSE(panel->IsTyping());
    // Still the one request from the edit action; the failed send adds a toast but no second
    // dialog.
    EXPECT_EQ(1u, opened.size());
    // No engine step has run since the first toast, so both are in the scene.
    EXPECT_EQ(2u, harness.findAllByType<CTopTip>(harness.director()->getRunningScene()).size());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SpeakerTest, TableWithoutAUserOnlyEndsTyping) {
    CGameSpeakerLayer* panel = OpenTable();
    panel->TogglePanel();
    // Without a profile there is no count to check, so neither typing nor the buy dialog starts,
    // and a send is ignored as well.
    panel->OnBuySpeaker();
    EXPECT_FALSE(panel->IsTyping());
    EXPECT_TRUE(opened.empty());
    panel->OnSend();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SpeakerTest, TableSnapshot) {
    SignIn(3);
    AddLog("[系统] 祝大家牌运亨通，玩得开心！");
    AddLog("[Ann] 有人一起打牌吗？", std::to_string(0xFFD700));
    CCLayerColor* felt = CCLayerColor::create(ccc4(20, 90, 50, 255));
    CGameSpeakerLayer* panel = CGameSpeakerLayer::create();
    ASSERT_NE(nullptr, panel);
    // The panel is placed on a green layer, which is then run as the root, so the picture shows it
    // over a table-like background.
    felt->addChild(panel);
    harness.runNode(felt);
    panel->AddMessage("[Bob] 这局我要赢回来！", 0x00FFFF);
    // Two seconds bring the message into the bar before the list is opened over the table.
    harness.advance(2, 0.1f);
    Tap(panel->GetTickerBar());
    ASSERT_TRUE(harness.snapshot("speaker_table_list.png"));
    // Starts typing directly, as the profile holds three loudspeakers; the text is set afterwards,
    // and one step lets the field draw it.
    panel->OnBuySpeaker();
    panel->GetTextField()->setString("我来了");
    harness.step(0.1f);
    ASSERT_TRUE(harness.snapshot("speaker_table_input.png"));
}

}  // namespace
