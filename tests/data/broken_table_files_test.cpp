// What every table does with a file that is missing or that the XML loader refuses: the load says
// 0, the table is empty afterwards (nothing of an earlier file stays, nothing half-read is kept),
// a missing file raises the engine's alert and a refused one a log line naming it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/data/TableFileFixture.h"
#include "data/item/ItemManager.h"
#include "data/level/LevelManager.h"
#include "data/mission/MissionManager.h"
#include "data/quickchat/QuickChatManager.h"
#include "data/synthesis/CSynthesisManager.h"
#include "data/vip/VipManager.h"
#include "engine/files/CCMessageBox.h"

namespace {

// One manager under test: its Load and a look at everything a caller could still find in it.
struct Table {
    std::function<int(const std::string&)> load;
    std::function<bool()> empty;
};

struct TableCase {
    const char* name;
    const char* file;
    const char* good;        // a file that fills every part `empty` looks at
    std::vector<const char*> malformed;  // files cut short
    const char* repeated;    // good records, then an element that repeats an attribute
    std::function<Table()> make;  // built in the case's folders (its constructor reads the table)
};

template <class Manager>
std::function<Table()> Make(std::function<bool(Manager&)> empty) {
    return [empty] {
        auto manager = std::make_shared<Manager>();
        return Table{[manager](const std::string& path) { return manager->Load(path); },
                     [manager, empty] { return empty(*manager); }};
    };
}

const TableCase kCases[] = {
    {"Item", "item.xml",
     R"(<r><item sno="1"><effects><e type="1"/></effects></item><jialist sno="3"/><totalcnt>5</totalcnt></r>)",
     {"<r><item sno=\"1\"/><totalcnt>5</totalcnt><jialist sno=\"3\"></r>"},
     R"(<r><item sno="1"/><jialist sno="5" sno="6"/></r>)",
     Make<ItemManager>([](ItemManager& t) {
         return t.GetItem(0) == nullptr && t.GetItem(1) == nullptr && t.GetTotalCnt() == 0 &&
                t.GetJiaListAt(0) == 4321 && t.GetItemEffects(0).empty() && t.GetItemEffects(1).empty();
     })},
    {"Mission", "mission.xml", R"(<missions><mission id="1" name="Win"/><!-- a place --></missions>)",
     {"<missions><mission id=\"1\"></missions>", "<missions><mission id=\"1\"/><mission id=\"2\""},
     R"(<missions><mission id="1"/><mission id="2" id="3"/></missions>)",
     Make<MissionManager>([](MissionManager& t) {
         MissionInfo out;
         return t.GetMissionCount() == 0 && t.GetMission(1) == nullptr && t.GetMission(0) == nullptr &&
                t.GetMissionInfo(0, out) == 0;
     })},
    {"Level", "UserLevel.xml", R"(<levels><level lv="1" exp="0"/></levels>)", {"<levels><level lv=\"1\">"},
     R"(<levels><level lv="1"/><level lv="2" lv="3"/></levels>)",
     Make<LevelManager>([](LevelManager& t) { return t.GetLevelCount() == 0 && t.GetLevel(1) == nullptr; })},
    {"Synthesis", "synthesis.xml", R"(<recipes><synthesis id="1"/></recipes>)",
     {"<recipes><synthesis id=\"1\"></recipes>"}, R"(<recipes><synthesis id="1"/><synthesis id="2" id="3"/></recipes>)",
     Make<CSynthesisManager>([](CSynthesisManager& t) {
         return t.GetSynthesisCount() == 0 && t.GetSynthesisAt(0) == nullptr && t.GetSynthesis(1) == nullptr;
     })},
    {"Vip", "vip.xml",
     R"(<vips><vip type="1" rights="8" speakerColor="5" saleDiscount="90" missionRefreshCnt="1"/></vips>)",
     {R"(<vips><vip type="1" rights="8" speakerColor="5" saleDiscount="90" missionRefreshCnt="1">)"},
     R"(<vips><vip type="1" rights="8" speakerColor="0"
        saleDiscount="90" missionRefreshCnt="1"/><vip type="2" type="3"/></vips>)",
     Make<VipManager>([](VipManager& t) { return t.GetVip(1) == nullptr && t.GetSaleDiscount(1) == 100; })},
    {"QuickChat", "QuickChat.xml", R"(<chat><a id="1" sentence="x"/><a id="200" sentence="y"/></chat>)",
     {R"(<chat><a id="1" sentence="x">)"}, R"(<chat><a id="1" id="2" sentence="x"/></chat>)",
     Make<QuickChatManager>([](QuickChatManager& t) {
         return t.GetCount() == 0 && t.GetPhrases().empty() && t.GetSentence(1).empty();
     })},
};

class BrokenTableFileTest : public TableFileFixture, public ::testing::WithParamInterface<TableCase> {
protected:
    bool Alerted(const std::string& path) const {
        for (const cocos2d::CCMessageBoxRecord& box : cocos2d::CCMessageBoxHistory()) {
            if (box.title == "Notification" && box.message == "Get data from file(" + path + ") failed!") return true;
        }
        return false;
    }
};

TEST_P(BrokenTableFileTest, BuiltWithoutItsFileTheTableIsEmptyAndTheAlertNamesTheBundleCopy) {
    cocos2d::CCMessageBoxClearHistory();
    Table table = GetParam().make();
    EXPECT_TRUE(table.empty());
    ASSERT_EQ(1u, cocos2d::CCMessageBoxHistory().size());
    EXPECT_TRUE(Alerted(folders.bundle() + GetParam().file));
}

TEST_P(BrokenTableFileTest, MissingFileGivesAnEmptyTableAndTheAlert) {
    Table table = GetParam().make();
    ASSERT_EQ(1, table.load(Write(GetParam().file, GetParam().good)));
    ASSERT_FALSE(table.empty());
    const std::string path = WritablePath(std::string("gone_") + GetParam().file);
    cocos2d::CCMessageBoxClearHistory();
    EXPECT_EQ(0, table.load(path));
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(Alerted(path));
}

TEST_P(BrokenTableFileTest, RefusedFileGivesAnEmptyTableAndALogLineButNoAlert) {
    const TableCase& c = GetParam();
    // Empty, not XML, cut short, a repeated attribute (the XML library refuses the element, so
    // nothing of the file is kept, not even the records before it).
    std::vector<std::string> refused = {"", "not xml at all", c.repeated};
    refused.insert(refused.end(), c.malformed.begin(), c.malformed.end());
    Table table = c.make();
    cocos2d::CCMessageBoxClearHistory();
    for (const std::string& text : refused) {
        ASSERT_EQ(1, table.load(Write(c.file, c.good))) << text;
        ASSERT_FALSE(table.empty());
        logLines.clear();
        const std::string path = Write(c.file, text);
        EXPECT_EQ(0, table.load(path)) << text;
        EXPECT_TRUE(table.empty()) << text;
        EXPECT_TRUE(Logged(path)) << text;
    }
    // A file that could be read raises no alert of its own.
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryTable, BrokenTableFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

} // namespace
