/*
 * Checks how the agent turns Agent.xml into switches, texts, goods and lobby buttons, and which
 * defaults remain when something is missing or unreadable. A test writes a file into a temporary
 * bundle folder, calls LoadConfig, which returns 1 on success and 0 on failure, and then reads the
 * getters. The switches are covered by one table that several tests walk through, so a default is
 * stated in one place. The last test loads the configuration from the resources folder and checks
 * it against the generated pictures.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/agent/TestAgent.h"
#include "engine/files/CCMessageBox.h"
#include "tests/support/DataFolders.h"
#include "tests/support/EngineFiles.h"

namespace {

// Ties an attribute in the file to the getter that reports it and the value it has when the file
// says nothing.
struct Switch {
    const char* element;
    const char* attribute;
    bool (IAgent::*get)();
    bool byDefault;
};

// A new switch needs a row here: the tests for defaults, for setting and for independence all run
// over this table, and a switch left out is covered by none of them.
const Switch kSwitches[] = {
    {"Agent", "supportSndMatch", &IAgent::IsSupportSndMatch, true},
    {"Agent", "supportMute", &IAgent::IsSupportMute, false},
    {"Agent", "supportSureExit", &IAgent::IsSupportSureExit, false},
    {"Agent", "suspendExit", &IAgent::IsSuspendExit, true},
    {"Agent", "useSysQuit", &IAgent::IsUseSysQuit, false},
    {"Agent", "supportBuyVip", &IAgent::IsSupportBuyVip, false},
    {"Agent", "supportBuyGift", &IAgent::IsSupportBuyGift, false},
    {"Agent", "showChargeTip", &IAgent::IsShowChargeTip, true},
    {"Agent", "supportTieBa", &IAgent::IsSupportTieBa, false},
    {"Agent", "supportGameWinGuess", &IAgent::IsSupportGameWinGuess, true},
    {"login", "Anonymous", &IAgent::IsAnonymous, true},
    {"login", "platformLogin", &IAgent::IsPlatformLogin, false},
    {"lobby", "title", &IAgent::IsShowLobbyTitle, true},
    {"goods", "support", &IAgent::IsGoodsSupported, false},
    {"goods", "supportMultiBuy", &IAgent::IsSupportMultiBuy, false},
};

// A file with all four elements, one of them carrying `attrs`.
std::string FileWith(const std::string& element, const std::string& attrs) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<AgentConfig>";
    for (const char* name : {"Agent", "login", "lobby", "goods"}) {
        // All four elements are written even when they carry nothing, so an element that is
        // present but lacks the attribute is tested, not an absent element. For "login" with
        // Anonymous="no" the text holds <login Anonymous="no"/> beside three bare elements.
        out << "<" << name << (element == name ? " " + attrs : std::string()) << "/>";
    }
    out << "</AgentConfig>";
    return out.str();
}

// Describes an agent that has read nothing. It serves both a newly built agent and one whose file
// was refused, so the two must be indistinguishable.
void ExpectDefaults(TestAgent& agent) {
    for (const Switch& s : kSwitches) {
        // The getter is called through a member pointer; the inner parentheses are needed because
        // the call binds tighter than the .* operator.
        EXPECT_EQ((agent.*s.get)(), s.byDefault) << s.element << "." << s.attribute;
    }
    EXPECT_EQ(agent.GetAgentId(), 1);
    EXPECT_EQ(agent.GetExitLinkText(), "");
    EXPECT_EQ(agent.GetPriceUnit(), "");
    EXPECT_EQ(agent.GetGoodsCount(), 0);
    EXPECT_EQ(agent.FindGoods(0), nullptr);
    EXPECT_EQ(agent.GetTopButtonCount(), 0);
    EXPECT_FALSE(agent.IsLoggedIn());
    EXPECT_STREQ(agent.GetAccount(), "");
    EXPECT_STREQ(agent.GetPassword(), "");
}

class AgentConfigTest : public ::testing::Test {
protected:
    // Replaces the bundle's Agent.xml and reads it at once, passing on LoadConfig's result so that
    // the caller can assert it.
    int Load(const std::string& text) {
        folders.writeBundle("Agent.xml", text);
        return agent.LoadConfig();
    }

    testsupport::DataFolders folders;
    TestAgent agent;
};

TEST_F(AgentConfigTest, ConstructionGivesTheDefaults) { ExpectDefaults(agent); }

TEST_F(AgentConfigTest, EachSwitchIsSetClearedOrLeftAtItsDefault) {
    for (const Switch& s : kSwitches) {
        // Setting a switch to the value it already has by default proves little alone, so both
        // values and the missing attribute are tried for every row. The null needs the cast for
        // the list to have one type.
        for (const char* value : {"true", "false", static_cast<const char*>(nullptr)}) {
            SCOPED_TRACE(std::string(s.element) + "." + s.attribute + "=" +
                         (value ? value : "(none)"));
            // A new agent for each value, so nothing read in an earlier round can pass for the
            // result of this one.
            TestAgent fresh;
            const std::string attrs = value ? std::string(s.attribute) + "=\"" + value + "\"" : "";
            folders.writeBundle("Agent.xml", FileWith(s.element, attrs));
            ASSERT_EQ(fresh.LoadConfig(), 1);
            const bool expected = value ? std::string(value) == "true" : s.byDefault;
            EXPECT_EQ((fresh.*s.get)(), expected);
            // No other switch moves with it.
            for (const Switch& other : kSwitches) {
                // The switch under test was compared above; the others have to keep their
                // defaults, which catches an attribute stored in the wrong field.
                if (&other == &s) continue;
                EXPECT_EQ((fresh.*other.get)(), other.byDefault) << other.attribute;
            }
        }
    }
}

TEST_F(AgentConfigTest, BooleanSpellings) {
    struct Case {
        const char* text;
        int value;  // 1 true, 0 false, -1 the default stays
    };
    // The whole text must match a known spelling. A leading space, a longer word such as "truex"
    // or a number such as "10" is not read as true or false but leaves the default alone.
    const Case cases[] = {
        {"true", 1}, {"True", 1}, {"TRUE", 1}, {"yes", 1},  {"YES", 1},   {"Yes", 1},
        {"1", 1},    {"false", 0}, {"FALSE", 0}, {"False", 0}, {"no", 0},   {"NO", 0},
        {"0", 0},    {"2", -1},    {"", -1},     {"on", -1},   {"y", -1},   {" true", -1},
        {"10", -1},  {"-1", -1},   {"truex", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // One switch that starts false and one that starts true, so "keeps the default" is seen.
        TestAgent fresh;
        const std::string value = std::string("\"") + c.text + "\"";
        folders.writeBundle("Agent.xml",
                            FileWith("Agent", "supportMute=" + value + " suspendExit=" + value));
        ASSERT_EQ(fresh.LoadConfig(), 1);
        // For "2" the value is -1, so supportMute stays false here and suspendExit stays true
        // below; a parser that took unknown text as false would pass this line and fail the next.
        EXPECT_EQ(fresh.IsSupportMute(), c.value == -1 ? false : c.value == 1);
        EXPECT_EQ(fresh.IsSuspendExit(), c.value == -1 ? true : c.value == 1);
    }
}

TEST_F(AgentConfigTest, AgentIdAndTexts) {
    struct Case {
        const char* id;  // nullptr: no attribute
        int expected;
    };
    // Numbers are read more loosely than booleans: leading space is skipped and reading stops at
    // the first character that is not a digit, so "12x" gives 12. Text without any number keeps
    // the default id of 1.
    const Case cases[] = {
        {"7", 7}, {"-3", -3}, {"12x", 12}, {" 5", 5}, {"abc", 1}, {"", 1}, {nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id ? c.id : "(none)");
        TestAgent fresh;
        std::string attrs = "exitLinkText=\"更多游戏\"";
        // A null id leaves the attribute out altogether, which is a different case from an empty
        // one.
        if (c.id) attrs += std::string(" id=\"") + c.id + "\"";
        folders.writeBundle("Agent.xml", FileWith("Agent", attrs));
        ASSERT_EQ(fresh.LoadConfig(), 1);
        EXPECT_EQ(fresh.GetAgentId(), c.expected);
        EXPECT_EQ(fresh.GetExitLinkText(), "更多游戏");
    }
}

TEST_F(AgentConfigTest, OnlyTheFirstElementOfEachNameCounts) {
    // The second Agent element is skipped entirely, not merged: its supportMute is ignored
    // although the first element has none. The root is called "a" here, so its name does not
    // matter to the reader.
    ASSERT_EQ(Load("<a><Agent id=\"4\"/><Agent id=\"9\" supportMute=\"yes\"/>"
                   "<login Anonymous=\"no\"/><login Anonymous=\"yes\"/></a>"),
              1);
    EXPECT_EQ(agent.GetAgentId(), 4);
    EXPECT_FALSE(agent.IsSupportMute());
    EXPECT_FALSE(agent.IsAnonymous());
}

// Each entry stands for one rule: 11 has every field, 12 belongs to another operator, 13 has an
// unreadable price and is marked hidden, and 14 leaves nearly everything out. The "other" element
// must not be taken for goods.
const char kGoods[] = R"(<AgentConfig>
  <goods support="yes" supportMultiBuy="1" priceUnit="元">
    <good id="11" price="6" telecomsOper="0" hide="0" name="六元" desc="d11" icon="i11.png"
          firstChargeIcon="f11.png" unid="u11"/>
    <good id="12" price="8" telecomsOper="5" name="other operator"/>
    <good id="13" price="x" telecomsOper="3" hide="1"/>
    <other id="99"/>
    <good id="14" hide="2"/>
  </goods>
</AgentConfig>)";

TEST_F(AgentConfigTest, GoodsOfAnotherOperatorAreHiddenButFound) {
    ASSERT_EQ(Load(kGoods), 1);
    EXPECT_TRUE(agent.IsGoodsSupported());
    EXPECT_TRUE(agent.IsSupportMultiBuy());
    EXPECT_EQ(agent.GetPriceUnit(), "元");

    // Visible: every operator (0) and this channel's (3), in file order.
    ASSERT_EQ(agent.GetGoodsCount(), 3);
    // These stop the test on a null pointer, because the lines below dereference the results.
    ASSERT_NE(agent.GetGoods(0), nullptr);
    ASSERT_NE(agent.GetGoods(1), nullptr);
    ASSERT_NE(agent.GetGoods(2), nullptr);
    EXPECT_EQ(agent.GetGoods(0)->id, 11);
    EXPECT_EQ(agent.GetGoods(1)->id, 13);
    EXPECT_EQ(agent.GetGoods(2)->id, 14);
    // An index past the end or below zero gives null, so callers can test the pointer instead of
    // the range.
    EXPECT_EQ(agent.GetGoods(3), nullptr);
    EXPECT_EQ(agent.GetGoods(-1), nullptr);

    // FindGoods searches everything in the file, whereas GetGoods and GetGoodsCount cover only
    // what this channel's operator may show. Goods 12 is therefore reachable by id alone.
    const AgentGoods* other = agent.FindGoods(12);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->telecomsOper, 5);
    EXPECT_EQ(other->price, 8);
    EXPECT_EQ(other->name, "other operator");
    EXPECT_EQ(agent.FindGoods(99), nullptr);

    const AgentGoods* first = agent.FindGoods(11);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->price, 6);
    EXPECT_EQ(first->telecomsOper, 0);
    EXPECT_FALSE(first->hide);
    EXPECT_EQ(first->name, "六元");
    EXPECT_EQ(first->desc, "d11");
    EXPECT_EQ(first->icon, "i11.png");
    EXPECT_EQ(first->firstChargeIcon, "f11.png");

    // An unreadable price keeps 0; only hide="1" hides.
    EXPECT_EQ(agent.FindGoods(13)->price, 0);
    // The hide flag is only stored: goods 13 carries it and is still at index 1 of the list above.
    // What leaves goods out of that list is the operator.
    EXPECT_TRUE(agent.FindGoods(13)->hide);
    EXPECT_FALSE(agent.FindGoods(14)->hide);
    EXPECT_EQ(agent.FindGoods(14)->telecomsOper, 0);
    EXPECT_EQ(agent.FindGoods(14)->name, "");
}

TEST_F(AgentConfigTest, GoodsAreIgnoredWithoutSupportButMultiBuyIsRead) {
    std::string text = kGoods;
    // The 13 characters are exactly support="yes", and the first match is the attribute of the
    // goods element. If that text in kGoods changes, find fails and replace throws.
    text.replace(text.find("support=\"yes\""), 13, "support=\"no\"");
    ASSERT_EQ(Load(text), 1);
    EXPECT_FALSE(agent.IsGoodsSupported());
    // supportMultiBuy is read whatever support says, while the price unit and the goods are read
    // only when support is on.
    EXPECT_TRUE(agent.IsSupportMultiBuy());
    EXPECT_EQ(agent.GetPriceUnit(), "");
    EXPECT_EQ(agent.GetGoodsCount(), 0);
    EXPECT_EQ(agent.GetGoods(0), nullptr);
    EXPECT_EQ(agent.FindGoods(11), nullptr);
}

TEST_F(AgentConfigTest, LobbyTopButtonsInFileOrder) {
    // Only topbtn elements count, so the four children give three buttons. The second one has no
    // pictures and an unreadable parameter, yet it keeps its place with empty texts and 0.
    ASSERT_EQ(Load(R"(<AgentConfig><lobby title="false">
        <topbtn img="a.png" tipImg="a_tip.png" param="101"/>
        <note img="not a button"/>
        <topbtn param="bad"/>
        <topbtn img="c.png" param="102"/>
      </lobby></AgentConfig>)"),
              1);
    EXPECT_FALSE(agent.IsShowLobbyTitle());
    ASSERT_EQ(agent.GetTopButtonCount(), 3);
    const LobbyTopButton* a = agent.GetTopButton(0);
    const LobbyTopButton* b = agent.GetTopButton(1);
    const LobbyTopButton* c = agent.GetTopButton(2);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->img, "a.png");
    EXPECT_EQ(a->tipImg, "a_tip.png");
    EXPECT_EQ(a->param, 101);
    EXPECT_EQ(b->img, "");
    EXPECT_EQ(b->tipImg, "");
    EXPECT_EQ(b->param, 0);
    EXPECT_EQ(c->img, "c.png");
    EXPECT_EQ(c->param, 102);
    EXPECT_EQ(agent.GetTopButton(3), nullptr);
    EXPECT_EQ(agent.GetTopButton(-1), nullptr);
}

TEST_F(AgentConfigTest, MissingOrMalformedFileLeavesTheDefaults) {
    // No file at all: no alert either, the channel simply runs on the defaults.
    EXPECT_EQ(agent.LoadConfig(), 0);
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
    ExpectDefaults(agent);

    // Several of these carry valid attributes ahead of the fault, such as id="5". They must not
    // show afterwards: a file is taken as a whole or not at all.
    const char* broken[] = {
        "",
        "<AgentConfig><Agent id=\"5\" supportMute=\"true\"/>",                   // not closed
        "<AgentConfig><Agent id=\"5\" supportMute=\"true\"></AgentConfig>",        // mismatched
        "<AgentConfig><goods support=\"true\"><good id=\"1\"></goods></AgentConfig>",
        "<?xml version=\"1.0\"?>",                                                // no root
        "not xml at all",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // A separate agent for each text, so that a value which slipped through from one broken
        // file is reported under that file's trace.
        TestAgent fresh;
        folders.writeBundle("Agent.xml", text);
        EXPECT_EQ(fresh.LoadConfig(), 0);
        ExpectDefaults(fresh);
    }
}

TEST_F(AgentConfigTest, InitReadsTheFile) {
    // Unlike the tests that call LoadConfig directly, this one shows that Init reads the file too;
    // 8 differs from the default id of 1, so the value can only come from the file.
    folders.writeBundle("Agent.xml", FileWith("Agent", "id=\"8\""));
    agent.Init();
    EXPECT_EQ(agent.GetAgentId(), 8);
}

TEST_F(AgentConfigTest, ReadingTwiceDoesNotDoubleTheLists) {
    ASSERT_EQ(Load(kGoods), 1);
    // The second reading starts the lists anew; adding to them would give 6 visible goods instead
    // of 3.
    ASSERT_EQ(agent.LoadConfig(), 1);
    EXPECT_EQ(agent.GetGoodsCount(), 3);
}

TEST_F(AgentConfigTest, TheBundledFileIsTheAnonymousChannel) {
    // Goes up from this source file through tests/agent and tests to the project's root. The path
    // comes from __FILE__, so if the compiler was given a relative path, the test has to run from
    // a folder where that path resolves.
    const std::string source =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string() +
        "/resources/Agent.xml";
    std::ifstream in(source, std::ios::binary);
    ASSERT_TRUE(in) << source;
    std::ostringstream text;
    text << in.rdbuf();
    // The text goes through the temporary bundle like any other, so the file under resources is
    // only read.
    ASSERT_EQ(Load(text.str()), 1);

    EXPECT_EQ(agent.GetAgentId(), 1);
    EXPECT_TRUE(agent.IsAnonymous());
    EXPECT_FALSE(agent.IsPlatformLogin());
    EXPECT_FALSE(agent.IsUseSysQuit());
    EXPECT_FALSE(agent.IsSupportMute());
    // A desktop window is minimised often: the bundled channel keeps running in the background.
    EXPECT_FALSE(agent.IsSuspendExit());
    EXPECT_TRUE(agent.IsGoodsSupported());
    EXPECT_GT(agent.GetGoodsCount(), 0);
    EXPECT_GT(agent.GetTopButtonCount(), 0);
    const std::string bundle = testsupport::EngineFiles::bundle();
    // Walks the visible goods only; those of another operator are not checked here.
    for (int i = 0; i < agent.GetGoodsCount(); ++i) {
        const AgentGoods* goods = agent.GetGoods(i);
        ASSERT_NE(goods, nullptr);
        // A price that cannot be read becomes 0, so this also catches a typing error in the file.
        EXPECT_GT(goods->price, 0);
        // Both lookups must return the same stored object, not an equal copy. Two visible goods
        // with the same id would fail here, since a lookup by id can return only one of them.
        EXPECT_EQ(agent.FindGoods(goods->id), goods);
        EXPECT_TRUE(std::filesystem::exists(bundle + goods->icon)) << goods->icon;
    }
    for (int i = 0; i < agent.GetTopButtonCount(); ++i) {
        const LobbyTopButton* button = agent.GetTopButton(i);
        // Both pictures of a button are looked up in the generated bundle, so renaming a picture
        // without changing the configuration makes this fail.
        for (const std::string& picture : {button->img, button->tipImg}) {
            EXPECT_TRUE(std::filesystem::exists(bundle + picture)) << picture;
        }
    }
}

} // namespace
