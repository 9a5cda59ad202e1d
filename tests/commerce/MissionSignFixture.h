/*
 * Gives mission and sign-in tests a small, known set of tables, a user and a connection in place
 * of the bundle's data. The constructor writes XML files and loads them into the managers that
 * GetManager hands out. Those managers are shared by the whole program, so the destructor loads
 * the bundle's mission and membership tables again. A test then signs in with a profile, runs the
 * code it checks, and reads back the messages the connection sent.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/user/UserProfile.h"
#include "data/DataFile.h"
#include "data/ManagerRegistry.h"
#include "data/mission/MissionManager.h"
#include "data/vip/VipManager.h"
#include "tests/commerce/ChargeFixture.h"

namespace commercetest {

// A signed-in, connected user over tables of their own: missions 101 (main, one gold prize),
// 102 (main, three prizes: gold, ingots, the flower item), 201 (sub, two prizes); membership kinds
// 0 (seven days, day 2 with gold, an item, charm, an item), 2 (refresh allowance 3, two days) and
// 3 (no days); the membership cards 5, 6 (price 3000) and 7 and the flower 42 as items.
class MissionSignTest : public ChargeTest {
protected:
    // The base constructor has already run here, so its files and items() are ready to use. Items
    // load ahead of the two tables whose prizes name item 42.
    MissionSignTest() {
        WriteAndLoadItems();
        // A prize's mid repeats the id of the mission around it, and param1 carries an item number
        // for type 4 and 0 for the other types. Keep both in step when adding a mission.
        missions().Load(Write("missions.xml",
            "<missions>"
            "<mission id=\"101\" type=\"0\" name=\"First\" desc=\"Play 3 games\" compdesc=\"Played 3 games\">"
            "<prizes><prize mid=\"101\" type=\"0\" cnt=\"500\" param1=\"0\"/></prizes></mission>"
            "<mission id=\"102\" type=\"0\" name=\"Second\" desc=\"Win 5 games\" compdesc=\"Won 5 games\">"
            "<prizes><prize mid=\"102\" type=\"0\" cnt=\"1000\" param1=\"0\"/>"
            "<prize mid=\"102\" type=\"1\" cnt=\"20\" param1=\"0\"/>"
            "<prize mid=\"102\" type=\"4\" cnt=\"3\" param1=\"42\"/></prizes></mission>"
            "<mission id=\"201\" type=\"1\" name=\"Bombs\" desc=\"Play 2 bombs\" compdesc=\"Played 2 bombs\">"
            "<prizes><prize mid=\"201\" type=\"2\" cnt=\"5\" param1=\"0\"/>"
            "<prize mid=\"201\" type=\"3\" cnt=\"50\" param1=\"0\"/></prizes></mission>"
            "</missions>"));
        std::string kind0 = "<vip type=\"0\" rights=\"0\" speakerColor=\"0\" saleDiscount=\"100\" missionRefreshCnt=\"1\">";
        // Day n pays n * 100 gold, so each amount names its day: 100 on day 1, 700 on day 7.
        for (int day = 1; day <= 7; ++day) {
            kind0 += "<signPrize id=\"" + std::to_string(day) + "\" type=\"0\" cnt=\"" + std::to_string(day * 100) +
                     "\" param1=\"0\" percent=\"100\" share=\"0\"/>";
            // Three more entries under id 2 make four prizes share one day. The last names item
            // 99, which the table from WriteAndLoadItems does not hold, so the day also covers a
            // prize whose item cannot be looked up.
            if (day == 2) {
                kind0 += "<signPrize id=\"2\" type=\"4\" cnt=\"2\" param1=\"42\" percent=\"100\" share=\"0\"/>"
                         "<signPrize id=\"2\" type=\"5\" cnt=\"9\" param1=\"0\" percent=\"100\" share=\"0\"/>"
                         "<signPrize id=\"2\" type=\"4\" cnt=\"4\" param1=\"99\" percent=\"100\" share=\"0\"/>";
            }
        }
        kind0 += "</vip>";
        // The kinds are 0, 2 and 3, so a kind's number is not its position in the list: kind 2 is
        // the second entry.
        vips().Load(Write("vips.xml",
            "<vips>" + kind0 +
            "<vip type=\"2\" rights=\"3\" speakerColor=\"255\" saleDiscount=\"90\" missionRefreshCnt=\"3\">"
            "<signPrize id=\"1\" type=\"0\" cnt=\"2000\" param1=\"0\" percent=\"100\" share=\"0\"/>"
            "<signPrize id=\"2\" type=\"0\" cnt=\"3000\" param1=\"0\" percent=\"100\" share=\"0\"/></vip>"
            "<vip type=\"3\" rights=\"15\" speakerColor=\"0\" saleDiscount=\"85\" missionRefreshCnt=\"0\"/>"
            "</vips>"));
    }
    ~MissionSignTest() override {
        // The next cases of the program read the bundle's tables.
        missions().Load(DataFilePath("mission.xml"));
        vips().Load(DataFilePath("vip.xml"));
    }

    // Both casts are unchecked, so the id and the type must match the registered manager. The
    // reference is to the shared object, which is why a Load through it reaches the code under
    // test.
    static MissionManager& missions() { return *static_cast<MissionManager*>(GetManager(MANAGER_MISSION)); }
    static VipManager& vips() { return *static_cast<VipManager*>(GetManager(MANAGER_VIP)); }

    // Returns the path whether or not the file could be opened. fputs writes the text as it
    // stands, so percent signs need no doubling, and a second call with the same name replaces the
    // content.
    std::string Write(const char* name, const std::string& text) {
        const std::string path = files.writableFile(name);
        if (FILE* f = std::fopen(path.c_str(), "w")) {
            std::fputs(text.c_str(), f);
            std::fclose(f);
        }
        return path;
    }
    void WriteAndLoadItems() {
        items()->Load(Write("sign_items.xml",
            "<items>"
            "<item sno=\"5\" type=\"8\" name=\"Red card\" icon=\"item_5.png\" stonePrice=\"1000\"/>"
            "<item sno=\"6\" type=\"8\" name=\"Blue card\" icon=\"item_6.png\" stonePrice=\"3000\"/>"
            "<item sno=\"7\" type=\"8\" name=\"Super card\" icon=\"item_7.png\" stonePrice=\"8000\"/>"
            "<item sno=\"42\" type=\"4\" name=\"Flower\" icon=\"item_42.png\"/>"
            "</items>"));
    }

    // Signs in a user with that profile and connects it to the scripted server.
    void SignInAs(const UserProfile& profile) {
        // The user is set first, so the connection opens with this profile already in CGlobalData.
        SetUser(profile);
        Connect();
    }
    // Replaces the signed-in user's profile.
    static void SetUser(UserProfile profile) {
        // The profile is a copy, so the caller's object stays as it was. Whatever id it carried
        // becomes kUserId, while a nickname is filled in only when empty.
        profile.userId = kUserId;
        if (profile.nickname.empty()) profile.nickname = "Lumi";
        CGlobalData::GetInstance()->SetUserProfile(profile);
    }
    // A negative reached, the default, leaves the progress list empty, and aim is then ignored.
    // Held(101, 0, 2, 3) gives one item with the head {0, 3, 2, 0}: aim comes before reached. Both
    // are cut to eight bits, so keep them at 255 or below.
    static MissionState Held(uint16_t id, uint16_t status, int reached = -1, int aim = 0) {
        MissionState m;
        m.missionId = id;
        m.status = status;
        if (reached >= 0) {
            MissionProgressItem item;
            item.head = {0, static_cast<uint8_t>(aim), static_cast<uint8_t>(reached), 0};
            m.progress.push_back(item);
        }
        return m;
    }
    // The 50/x and 51/x messages received so far, after letting the connection flush.
    std::vector<std::pair<int, std::vector<uint8_t>>> SentSoon(uint16_t mainCmd, size_t expected) {
        // The result of the wait is dropped, so the list can be shorter than expected. Check its
        // size before indexing.
        WaitForSent(mainCmd, expected);
        return Sent(mainCmd);
    }
    std::string Snap(const char* name) {
        const std::string path = std::string(name) + ".png";
        // A failed snapshot marks the test as failed but lets it go on, and the path is returned
        // either way.
        EXPECT_TRUE(h->snapshot(path));
        return path;
    }
};

} // namespace commercetest
