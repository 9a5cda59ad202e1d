/*
 * Gives the bag tests a signed-in user, a connection to a scripted server and a bag view standing
 * on the test page. The constructor sets the clocks and loads an item table; OpenBag then signs
 * in, connects and builds the view, and the helpers for details, toasts, boxes and the busy mark
 * search below that view, so OpenBag has to come first. The server and the network clock are
 * shared by all cases and never freed, while Sent keeps only the messages of the current case's
 * connection. The destructor takes the view down before the global state it may use.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "commerce/bag/CCBackpackView.h"
#include "commerce/bag/CCBackPcakSure.h"
#include "core/CGlobalData.h"
#include "core/net/CClientSocket.h"
#include "core/net/ISocket.h"
#include "core/user/IUser.h"
#include "core/user/UserProfile.h"
#include "tests/commerce/CommerceFixture.h"
#include "tests/support/FakeNetClock.h"
#include "tests/support/ScriptedGameServer.h"
#include "tests/support/WaitUntil.h"
#include "ui/overlay/CTopTip.h"
#include "ui/windows/CMessageBox.h"

namespace commercetest {

inline testsupport::ScriptedGameServer& BagServer() {
    static testsupport::ScriptedGameServer* server = new testsupport::ScriptedGameServer();
    return *server;
}

// Later than the 1600000000 in item 21's effect, which is what makes that exchange closed,
// whatever the real date.
const int64_t kNow = 1700000000;
const int32_t kUserId = 4001;

// A signed-in user connected to a scripted server, an item table of the bag's kinds of item and a
// bag on the page, built. Item 20 can be exchanged (param1 0x12345, param2 7), 21 too but its
// exchange closed, 23 has an exchange effect with param2 0 (cut to 16 bits), 22 is not usable from
// the bag (target 0), 40 is timed, 1 a charm item, 41 to 48 plain usable ones.
class BagTest : public CommerceTest {
protected:
    BagTest() {
        // The destructor does not take this clock back, so it must outlive the fixture; Clock()
        // therefore returns an object that is never deleted.
        net::SetClock(&Clock());
        CGlobalData::GetInstance()->SetScales(1.0f, 1.0f);
        CCBackPcakSure::SetClock([] { return kNow; });
        const std::string table = files.writableFile("bag_items.xml");
        if (FILE* f = std::fopen(table.c_str(), "w")) {
            // 74565 is 0x12345, and 65536 is 0x10000, whose low 16 bits are 0. Item 20 lists
            // another effect before its exchange effect, so code that just took the first one
            // would get 9 and 9. Its description reads A<br>B once the XML is parsed.
            std::fprintf(f, "<items>"
                            "<item sno=\"11\" type=\"4\" target=\"1\" name=\"Speaker\" icon=\"item_11.png\"/>"
                            "<item sno=\"1\" type=\"1\" target=\"1\" name=\"Rose\" icon=\"item_1.png\"/>"
                            "<item sno=\"20\" type=\"2\" target=\"1\" name=\"Card\" icon=\"item_42.png\" desc=\"A&lt;br&gt;B\">"
                            "<effects><effect type=\"3\" param1=\"9\" param2=\"9\"/>"
                            "<effect type=\"10\" param1=\"74565\" param2=\"7\" param3=\"0\"/></effects></item>"
                            "<item sno=\"21\" type=\"2\" target=\"1\" name=\"Old\" icon=\"item_43.png\">"
                            "<effects><effect type=\"10\" param1=\"1\" param2=\"2\" param3=\"1600000000\"/></effects></item>"
                            "<item sno=\"23\" type=\"2\" target=\"1\" name=\"Zero\" icon=\"item_43.png\">"
                            "<effects><effect type=\"10\" param1=\"1\" param2=\"65536\" param3=\"0\"/></effects></item>"
                            "<item sno=\"22\" type=\"4\" target=\"0\" name=\"Egg\" icon=\"item_43.png\"/>"
                            "<item sno=\"39\" type=\"4\" target=\"1\" name=\"VipCard\" icon=\"item_39.png\"/>"
                            "<item sno=\"40\" type=\"8\" target=\"1\" name=\"Timed\" icon=\"item_48.png\" desc=\"T\"/>");
            for (int id = 41; id <= 48; ++id) {
                std::fprintf(f, "<item sno=\"%d\" type=\"4\" target=\"1\" name=\"I%d\" icon=\"item_%d.png\" desc=\"d\"/>",
                             id, id, id);
            }
            std::fprintf(f, "</items>");
            std::fclose(f);
        }
        // Comes after fclose, since text still in the buffer would be missing from the file.
        items()->Load(table);
    }
    // The order matters. The empty scene takes over on the next frame, hence the step, and the bag
    // leaves while the global state still exists. The socket is then closed and its queues
    // cleared, so that no message is left for the next case, and the global state goes last. `h`
    // is still usable here because the base class resets it later.
    ~BagTest() override {
        CCBackPcakSure::SetClock(nullptr);
        h->director()->replaceScene(cocos2d::CCScene::create());
        h->step(0);
        CGlobalData* global = CGlobalData::GetInstance();
        global->CloseSocket(0);
        if (ISocket* socket = CClientSocket::GetInstance()->GetSocket()) socket->ClearQueues();
        CGlobalData::DestroyInstance();
    }
    static testsupport::FakeNetClock& Clock() {
        static testsupport::FakeNetClock* shared = new testsupport::FakeNetClock();
        return *shared;
    }

    void SignIn(const std::vector<ItemCount>& held, uint8_t vip = 0) {
        UserProfile profile;
        profile.userId = kUserId;
        profile.vipLevel = vip;
        profile.nickname = "Lumi";
        profile.wealth.items = held;
        CGlobalData::GetInstance()->SetUserProfile(profile);
    }
    // Returns void because the ASSERT macros need it.
    void Connect() {
        testsupport::ScriptedGameServer& server = BagServer();
        // The shared server counts connections across cases. If it has seen 3, this waits for the
        // fourth and remembers 4 as this case's number.
        const int before = server.Connections();
        ASSERT_EQ(1, CGlobalData::GetInstance()->Connect(server.address(), server.port()));
        ASSERT_TRUE(server.WaitForConnections(before + 1));
        connection = before + 1;
    }
    // The bag on the page, built.
    CCBackpackView* OpenBag(const std::vector<ItemCount>& held, uint8_t vip = 0) {
        SignIn(held, vip);
        Connect();
        bag = CCBackpackView::create();
        page->addChild(bag);
        h->advance(0.1f);
        return bag;
    }
    // The messages of this case's connection of one main command, as (sub, body).
    std::vector<std::pair<int, std::vector<uint8_t>>> Sent(uint16_t mainCmd) {
        std::vector<std::pair<int, std::vector<uint8_t>>> out;
        for (const auto& m : BagServer().NonHeartbeats()) {
            // Messages of earlier cases are still in the shared server's record, so the connection
            // number has to match as well as the command.
            if (m.connection != connection || m.packet.mainCmd != mainCmd) continue;
            out.push_back({m.packet.subCmd, m.packet.body});
        }
        return out;
    }
    // Also satisfied by more messages than asked for; a test that needs an exact number compares
    // the size of Sent afterwards.
    bool WaitForSent(uint16_t mainCmd, size_t count) {
        return testsupport::WaitUntil([&] { return Sent(mainCmd).size() >= count; });
    }

    // Clicks the cell holding the item and returns the detail view found below the bag after one
    // frame without elapsed time. Null means that no cell holds the item or that the click opened
    // no detail view.
    CCBackPcakSure* OpenDetail(int32_t itemId) {
        for (CCBackPackUnit* cell : testsupport::EngineHarness::findAllByType<CCBackPackUnit>(bag->GetCellsNode())) {
            if (cell->GetItem().itemId == itemId) {
                bag->OnUnitClicked(cell);
                h->step(0);
                return testsupport::EngineHarness::findByType<CCBackPcakSure>(bag);
            }
        }
        return nullptr;
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (CTopTip* t : testsupport::EngineHarness::findAllByType<CTopTip>(bag)) {
            // A toast without a label still adds an empty string, so the size of the result equals
            // the number of toasts.
            out.push_back(t->GetLabel() ? t->GetLabel()->getString() : "");
        }
        return out;
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (CMessageBox* b : testsupport::EngineHarness::findAllByType<CMessageBox>(bag)) {
            std::string all;
            // Every text is followed by a bar, the last one too: a box with the labels A and B
            // gives "A|B|".
            for (const std::string& t : texts(b)) all += t + "|";
            out.push_back(all);
        }
        return out;
    }
    bool Busy() const { return bag->getChildByTag(CCBackpackView::kBusyTag) != nullptr; }

    // Null until OpenBag. The page keeps the view alive, so the pointer must not be used once the
    // scene has been replaced.
    CCBackpackView* bag = nullptr;
    // 0 matches no connection made by Connect, whose numbers start at 1.
    int connection = 0;
};

} // namespace commercetest
