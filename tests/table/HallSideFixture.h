/*
 * Extends the seated-table fixture for tests of item, loudspeaker and message-box behaviour. Setup
 * writes a small item table to a file and loads it, then replaces three table seams with lambdas
 * that record into the fixture's own fields. A test signs in, hands a body to the game through
 * Deliver, and reads back the recorded lines, counts or box texts. The item table and the local
 * log live outside the fixture, so both are reset around each test.
 */
#pragma once
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/PacketBuffer.h"
#include "data/ManagerRegistry.h"
#include "data/item/ItemManager.h"
#include "data/locallog/CLocalLogMgr.h"
#include "table/effects/CZorvanAnimPlayer.h"
#include "tests/table/SeatMsgFixture.h"
#include "ui/windows/CMessageBox.h"

namespace tabletest {

// An effects player that only records the glamour items it was asked to play.
class RecordingAnimPlayer : public CZorvanAnimPlayer {
public:
    static RecordingAnimPlayer* create() {
        return cocos2d::CreateAutoreleased(new RecordingAnimPlayer(), [](RecordingAnimPlayer* p) { return p->init(); });
    }
    struct Call {
        int32_t itemId;
        cocos2d::CCPoint from;
        cocos2d::CCPoint to;
    };
    // Records the call in order and doesn't pass it to the base player, so no effect is built; the
    // caller gets 1 each time.
    int PlayGlamourItem(int32_t itemId, const cocos2d::CCPoint& from, const cocos2d::CCPoint& to) override {
        calls.push_back({itemId, from, to});
        return 1;
    }
    std::vector<Call> calls;
};

// The seated table with the item table of the row items, local logs for me, the loudspeaker and
// buy-dialog seams recorded, and deliveries through the pump's handler of each main.
class HallSideTest : public SeatMsgTest {
protected:
    // Items: 3 kiss (charm +5, 2 ingots), 2 egg (charm -5), 29 flower (charm +2 and +3), 4 car
    // (no price), 15 cigarette (no price), 60/61/... beauties (type 8), 70 a plain item (type 4).
    void SetUp() override {
        // The base setup has to come first: it replaces the whole seam table, which would wipe the
        // hooks set below, and it creates the game they refer to.
        SeatMsgTest::SetUp();
        const std::string path = files.writableFile("table_items.xml");
        std::string xml = "<items>"
                          "<item sno=\"3\" type=\"1\" name=\"kiss\" stonePrice=\"2\"><effects><e type=\"1\" param1=\"5\"/></effects></item>"
                          "<item sno=\"2\" type=\"1\" name=\"egg\" stonePrice=\"1\"><effects><e type=\"1\" param1=\"-5\"/><e type=\"2\" param1=\"100\"/></effects></item>"
                          "<item sno=\"29\" type=\"1\" name=\"flower\" stonePrice=\"3\"><effects><e type=\"1\" param1=\"2\"/><e type=\"1\" param1=\"3\"/></effects></item>"
                          "<item sno=\"4\" type=\"1\" name=\"car\" stonePrice=\"9\"/>"
                          "<item sno=\"15\" type=\"1\" name=\"cigarette\"/>"
                          "<item sno=\"70\" type=\"4\" name=\"plain\" stonePrice=\"1\"/>";
        for (int id = 60; id < 72; ++id) {
            // Number 70 is already the plain item above; without the skip the table would hold two
            // entries with that number.
            if (id == 70) continue;
            xml += "<item sno=\"" + std::to_string(id) + "\" type=\"8\" name=\"beauty\"/>";
        }
        xml += "</items>";
        if (FILE* f = std::fopen(path.c_str(), "w")) {
            std::fputs(xml.c_str(), f);
            std::fclose(f);
        }
        items()->Load(path);
        // Drops a log instance left by earlier code, so that SignInWithLogs starts from a new one.
        CLocalLogMgr::DestroyInstance();
        TableSeams& seams = GetTableSeams();
        // These hooks capture the fixture. The base teardown puts default seams back, so they
        // don't outlive it. The game pointer is read when the hook runs, not when it is set.
        seams.speakerAddMessage = [this](cocos2d::CCNode* layer, const std::string& line, int32_t colour) {
            EXPECT_EQ(layer, game->GetSpeakerLayer());
            speakerLines.emplace_back(line, colour);
        };
        seams.speakerSetCount = [this](cocos2d::CCNode*, int32_t count) { speakerCounts.push_back(count); };
        seams.contestItemCounts = [this] { ++contestRefreshes; };
    }
    void TearDown() override {
        CLocalLogMgr::DestroyInstance();
        items()->Load(files.writableFile("no_items.xml"));  // empties the table for the next test
        SeatMsgTest::TearDown();
    }
    static ItemManager* items() { return static_cast<ItemManager*>(GetManager(MANAGER_ITEM)); }
    // The log is loaded for kMe, the same id that signs in, so entries and profile belong to one
    // user.
    void SignInWithLogs(uint8_t vip = 0) {
        SignIn(kMe, "me", vip);
        CLocalLogMgr::GetInstance()->LoadForUser(kMe);
    }

    // Looks up the member function registered for the main command and calls it directly on the
    // game, so the handler has finished when this returns and no socket is involved. The size is
    // passed as 16 bits, so bodies must stay below 65536 bytes.
    void Deliver(uint16_t mainCmd, uint16_t subCmd, const std::vector<uint8_t>& body) {
        CZorVanGame::Handler handler = CZorVanGame::HandlerOf(mainCmd);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its next statement.
        ASSERT_NE(nullptr, handler);
        (game->*handler)(mainCmd, subCmd, body.data(), static_cast<uint16_t>(body.size()));
    }
    static std::vector<uint8_t> Bytes(const PacketBuffer& b) { return {b.GetData(), b.GetData() + b.GetSize()}; }
    static std::vector<uint8_t> I32s(std::initializer_list<int32_t> values) {
        PacketBuffer b;
        for (int32_t v : values) b.AppendI32(v);
        return Bytes(b);
    }
    static std::vector<uint8_t> Cut(std::vector<uint8_t> body, size_t bytes = 1) {
        // Shortens from the end to make truncated bodies: 12 bytes cut by 1 leave 11, and a cut
        // longer than the body leaves it empty instead of wrapping the unsigned size.
        body.resize(body.size() >= bytes ? body.size() - bytes : 0);
        return body;
    }
    // The texts of the message boxes on the game layer.
    std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (CMessageBox* box : h.findAllByType<CMessageBox>(game)) {
            // Boxes whose body is not a text label are skipped, so the result can be shorter than
            // the number of boxes.
            if (auto* body = dynamic_cast<cocos2d::CCLabelTTF*>(box->GetBody())) out.push_back(body->getString());
        }
        return out;
    }

    // Filled by the seam hooks in call order, as pairs of text and colour.
    std::vector<std::pair<std::string, int32_t>> speakerLines;
    std::vector<int32_t> speakerCounts;
    int contestRefreshes = 0;
};

} // namespace tabletest
