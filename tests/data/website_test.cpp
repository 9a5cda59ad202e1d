/*
 * Checks where the program's web addresses come from: built-in ones from the build settings,
 * replacements from WebsiteMgr.xml, and full page addresses composed from both. The site table is
 * a singleton that reads its file once, when it is created, so a test must write the file before
 * the first GetInstance and destroy the instance to have a new file read. Page addresses add the
 * user, the game and usually a sign, which is the MD5 of the user id plus the agent id. The
 * fixture uses separate host names for the portal and the other built-in addresses, so a result
 * shows which setting it came from.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/util/LocalServerHttp.h"
#include "core/util/Md5.h"
#include "data/settings/BuildSettings.h"
#include "data/website/CWebsiteMgr.h"
#include "data/website/WebPageAddress.h"
#include "tests/data/TableFileFixture.h"

namespace {

const char kPortal[] = "http://portal.test/";

class WebsiteTest : public TableFileFixture {
protected:
    // An instance left over from earlier would keep the rows of its own file, so it is destroyed
    // after the settings are in place. The next GetInstance then starts from these settings.
    void SetUp() override {
        TableFileFixture::SetUp();
        BuildSettings settings = BuildSettingsForBase("http://res.test/");
        settings.portalUrl = kPortal;
        ASSERT_TRUE(SetBuildSettings(settings));
        CWebsiteMgr::DestroyInstance();
    }
    // Undoes SetUp in reverse: first the table, then the settings, and the base fixture last.
    void TearDown() override {
        CWebsiteMgr::DestroyInstance();
        ResetBuildSettings();
        TableFileFixture::TearDown();
    }

    // A table read from a file holding these elements under a root.
    CWebsiteMgr& Table(const std::string& elements) {
        // Writing has an effect only while no instance exists. Tests that call this in a loop
        // destroy the instance before each round.
        Write("WebsiteMgr.xml", "<sites>" + elements + "</sites>");
        return *CWebsiteMgr::GetInstance();
    }
};

// The fixture's settings are dropped first, so that the real defaults are seen. Of the key only
// the length is checked, not its value. The table is a local object and finds no file, so it has
// to return the same addresses as the settings.
TEST_F(WebsiteTest, DefaultsComeFromTheBuildAndPointAtTheLocalServer) {
    ResetBuildSettings();
    const BuildSettings& s = GetBuildSettings();
    const std::string base = "http://127.0.0.1:" + std::to_string(kLocalServerHttpPort) + "/";
    EXPECT_EQ(base, s.portalUrl);
    EXPECT_EQ(base + "download/", s.downloadUrl);
    EXPECT_EQ(base + "?c=gameupdate&a=checkver", s.updateUrl);
    EXPECT_EQ(base + "sendUXW.html", s.statsEventUrl);
    EXPECT_EQ(base + "tj.php", s.statsActionUrl);
    EXPECT_EQ(base + "event.php?", s.contestEventUrl);
    EXPECT_EQ(5u, s.statsKey.size());

    CWebsiteMgr table;  // no file
    EXPECT_EQ(base, table.GetWebsite(WEBSITE_DEFAULT));
    EXPECT_EQ(base + "download/", table.GetDownloadUrl());
    EXPECT_EQ(base + "?c=gameupdate&a=checkver", table.GetUpdateUrl());
}

TEST_F(WebsiteTest, SettingsWithABadKeyOrAnEmptyAddressAreRefused) {
    // The key must be exactly five digits. The rows are too short, too long, with a letter, empty,
    // and five characters long but starting with a blank.
    for (const char* key : {"1234", "123456", "12a45", "", " 1234"}) {
        BuildSettings s = BuildSettingsForBase("http://other.test/");
        s.statsKey = key;
        EXPECT_FALSE(SetBuildSettings(s)) << key;
    }
    BuildSettings s = BuildSettingsForBase("http://other.test/");
    s.statsEventUrl.clear();
    EXPECT_FALSE(SetBuildSettings(s));
    // A refused call leaves the settings made in SetUp in force; no part of the rejected ones is
    // taken over.
    EXPECT_EQ(kPortal, GetBuildSettings().portalUrl);  // unchanged
    s = BuildSettingsForBase("http://other.test/");
    // The key is kept as text: "00042" must come back with its zeros, which a conversion to a
    // number would lose.
    s.statsKey = "00042";
    EXPECT_TRUE(SetBuildSettings(s));
    EXPECT_EQ("00042", GetBuildSettings().statsKey);
}

// Runs from -1 to 7 to include values outside the known kinds; these too get the default site and
// not null. A missing file is normal here, so nothing about it may be logged.
TEST_F(WebsiteTest, MissingFileKeepsTheBuiltInAddressesWithoutAlert) {
    CWebsiteMgr& t = *CWebsiteMgr::GetInstance();
    for (int kind = -1; kind <= 7; ++kind) EXPECT_STREQ(kPortal, t.GetWebsite(static_cast<WebsiteKind>(kind)));
    EXPECT_STREQ("http://res.test/download/", t.GetDownloadUrl());
    EXPECT_STREQ("http://res.test/?c=gameupdate&a=checkver", t.GetUpdateUrl());
    EXPECT_FALSE(Logged("Get data from file("));
    EXPECT_EQ(&t, CWebsiteMgr::GetInstance());
}

// The first text contains a valid row but never closes its element. The row must not be kept,
// since a file that does not parse is refused as a whole. The other two texts are empty and plain
// words without markup.
TEST_F(WebsiteTest, MalformedFileKeepsTheBuiltInAddresses) {
    for (const char* text : {"<sites><website id=\"1\" name=\"action\" url=\"http://a/\"></sites>", "", "plain text"}) {
        CWebsiteMgr::DestroyInstance();
        Write("WebsiteMgr.xml", text);
        CWebsiteMgr& t = *CWebsiteMgr::GetInstance();
        EXPECT_STREQ(kPortal, t.GetWebsite(WEBSITE_ACTION)) << text;
        EXPECT_STREQ("http://res.test/download/", t.GetDownloadUrl()) << text;
    }
}

// A row counts only if its id and its name belong together: 1 action, 2 help, 3 jshop, 4 rank,
// with matching case. Each mismatch in the table must leave the kind on the portal address, which
// is also what an unset kind returns.
TEST_F(WebsiteTest, WebsiteRowsSetOnlyKindsOneToFourByTheirExactName) {
    struct Case {
        const char* element;
        WebsiteKind kind;
        const char* expected;
    };
    const Case cases[] = {
        {"<website id=\"2\" name=\"help\" url=\"http://help/\"/>", WEBSITE_HELP, "http://help/"},
        {"<website id=\"2\" name=\"Help\" url=\"http://help/\"/>", WEBSITE_HELP, kPortal},
        {"<website id=\"2\" name=\"action\" url=\"http://help/\"/>", WEBSITE_HELP, kPortal},
        {"<website id=\"2\" url=\"http://help/\"/>", WEBSITE_HELP, kPortal},
        {"<website id=\"2\" name=\"help\"/>", WEBSITE_HELP, kPortal},
        {"<website name=\"help\" url=\"http://help/\"/>", WEBSITE_HELP, kPortal},
        {"<website id=\"0\" name=\"default\" url=\"http://zero/\"/>", WEBSITE_DEFAULT, kPortal},
        {"<website id=\"-1\" name=\"default\" url=\"http://neg/\"/>", WEBSITE_DEFAULT, kPortal},
        {"<website id=\"5\" name=\"rank\" url=\"http://five/\"/>", WEBSITE_RANK, kPortal},
        {"<website id=\"1\" name=\"action\" url=\"http://act/\"/>", WEBSITE_ACTION, "http://act/"},
        {"<website id=\"3\" name=\"jshop\" url=\"http://jshop/\"/>", WEBSITE_JSHOP, "http://jshop/"},
        {"<website id=\"4\" name=\"rank\" url=\"http://rank/\"/>", WEBSITE_RANK, "http://rank/"},
        // An empty url empties the site, and the kind falls back to the default site.
        {"<website id=\"4\" name=\"rank\" url=\"http://rank/\"/><website id=\"4\" name=\"rank\" url=\"\"/>",
         WEBSITE_RANK, kPortal},
        // The last matching row wins; a non-matching row after it changes nothing.
        {"<website id=\"1\" name=\"action\" url=\"http://a1/\"/><website id=\"1\" name=\"action\" url=\"http://a2/\"/>"
         "<website id=\"1\" name=\"ACTION\" url=\"http://a3/\"/>",
         WEBSITE_ACTION, "http://a2/"},
        // Other elements between the rows don't stop the scan.
        {"<other/><website id=\"2\" name=\"help\" url=\"http://h/\"/>", WEBSITE_HELP, "http://h/"},
    };
    for (const Case& c : cases) {
        CWebsiteMgr::DestroyInstance();
        CWebsiteMgr& t = Table(c.element);
        EXPECT_STREQ(c.expected, t.GetWebsite(c.kind)) << c.element;
        // No row may change the default site, not even those with id 0 or -1 and the name
        // "default". Kind 7 stands for an unknown value and must keep giving the default as well.
        EXPECT_STREQ(kPortal, t.GetWebsite(WEBSITE_DEFAULT)) << c.element;
        EXPECT_STREQ(kPortal, t.GetWebsite(static_cast<WebsiteKind>(7))) << c.element;
    }
}

TEST_F(WebsiteTest, OnlyTheFirstDownloadAndUpdateRowsCountAndEmptyOnesKeepTheBuiltIn) {
    struct Case {
        const char* elements;
        const char* download;
        const char* update;
    };
    const Case cases[] = {
        {"<download url=\"http://d1/\"/><download url=\"http://d2/\"/><update url=\"http://u1\"/><update url=\"http://u2\"/>",
         "http://d1/", "http://u1"},
        {"<download url=\"\"/><download url=\"http://d2/\"/><update url=\"\"/>", "http://res.test/download/",
         "http://res.test/?c=gameupdate&a=checkver"},
        {"<download/><update/>", "http://res.test/download/", "http://res.test/?c=gameupdate&a=checkver"},
    };
    for (const Case& c : cases) {
        CWebsiteMgr::DestroyInstance();
        CWebsiteMgr& t = Table(c.elements);
        EXPECT_STREQ(c.download, t.GetDownloadUrl()) << c.elements;
        EXPECT_STREQ(c.update, t.GetUpdateUrl()) << c.elements;
    }
}

// The second file is written while the instance exists, so the first address must stay and
// GetInstance must return the same object.
TEST_F(WebsiteTest, FileIsReadOnceAtConstruction) {
    CWebsiteMgr& t = Table("<website id=\"1\" name=\"action\" url=\"http://first/\"/>");
    Write("WebsiteMgr.xml", "<sites><website id=\"1\" name=\"action\" url=\"http://second/\"/></sites>");
    EXPECT_STREQ("http://first/", CWebsiteMgr::GetInstance()->GetWebsite(WEBSITE_ACTION));
    EXPECT_EQ(&t, CWebsiteMgr::GetInstance());
}

// Finds the resource next to the sources by cutting this file's own path at "/tests/", then copies
// it to where the table reads its file. The check for empty text catches a sample that was not
// found, which would otherwise look like a table without rows.
TEST_F(WebsiteTest, ShippedSampleParses) {
    std::string here = __FILE__;
    std::ifstream in(here.substr(0, here.rfind("/tests/")) + "/resources/WebsiteMgr.xml");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    Write("WebsiteMgr.xml", text.str());
    CWebsiteMgr& t = *CWebsiteMgr::GetInstance();
    // The port comes from the constant of the local server, so the sample file has to be updated
    // when that constant changes.
    const std::string base = "http://127.0.0.1:" + std::to_string(kLocalServerHttpPort) + "/";
    EXPECT_EQ(base, t.GetWebsite(WEBSITE_ACTION));
    EXPECT_EQ(base, t.GetWebsite(WEBSITE_HELP));
    EXPECT_EQ(base, t.GetWebsite(WEBSITE_RANK));
    // The sample gives the jshop kind no address of its own, so it falls back to the portal set by
    // the fixture.
    EXPECT_STREQ(kPortal, t.GetWebsite(WEBSITE_JSHOP));
    EXPECT_EQ(base + "download/", t.GetDownloadUrl());
    EXPECT_EQ(base + "?c=gameupdate&a=checkver", t.GetUpdateUrl());
}

// ---- Signed page addresses ----

// MD5 of "1", of "43" (42 + 1) and of "0", upper case.
const char kMd5Of1[] = "C4CA4238A0B923820DCC509A6F75849B";
const char kMd5Of43[] = "17E62166FC8586DFA4D1BC0E1742C08B";

class PageAddressTest : public WebsiteTest {
protected:
    // Three different hosts make a page that uses the wrong site visible in the result. The jshop
    // site is left out, as none of the pages below uses it.
    CWebsiteMgr& Sites() {
        return Table("<website id=\"1\" name=\"action\" url=\"http://act/\"/>"
                     "<website id=\"2\" name=\"help\" url=\"http://help/\"/>"
                     "<website id=\"4\" name=\"rank\" url=\"http://rank/\"/>");
    }
};

// The sign is the digest of the sum as decimal text: user 42 plus agent 1 gives "43". Activity and
// help pages end with the agent id, and rank pages leave it out. The contest page has no sign and
// takes its base from the build settings, not from the table.
TEST_F(PageAddressTest, EveryPageKindWithAUser) {
    ClientIdentity who;
    who.userId = 42;
    who.agentId = 1;
    const std::string id = std::string("uid=42&gameid=1003&sign=") + kMd5Of43;
    struct Case {
        WebPage page;
        std::string address;
    };
    const Case cases[] = {
        {WEBPAGE_ACTIVITY, "http://act/?c=wv&a=event&" + id + "&agentid=1"},
        {WEBPAGE_HELP_0, "http://help/?c=wv&a=help&type=0&" + id + "&agentid=1"},
        {WEBPAGE_HELP_1, "http://help/?c=wv&a=help&type=1&" + id + "&agentid=1"},
        {WEBPAGE_HELP_2, "http://help/?c=wv&a=help&type=2&" + id + "&agentid=1"},
        {WEBPAGE_HELP_3, "http://help/?c=wv&a=help&type=3&" + id + "&agentid=1"},
        {WEBPAGE_RANK_0, "http://rank/?c=wv&a=top&type=4&top=1&" + id},
        {WEBPAGE_RANK_1, "http://rank/?c=wv&a=top&type=5&top=1&" + id},
        {WEBPAGE_RANK_2, "http://rank/?c=wv&a=top&type=2&top=1&" + id},
        {WEBPAGE_CONTEST_EVENT, "http://res.test/event.php?uid=42&gameid=1003&agentid=1"},
    };
    CWebsiteMgr& sites = Sites();
    for (const Case& c : cases) EXPECT_EQ(c.address, WebPageAddress(c.page, sites, who)) << c.page;
}

// With user 0 the sum is just the agent id, 0 + 1 = 1, so the sign is the digest of "1". The
// address still carries uid=0 instead of dropping the field.
TEST_F(PageAddressTest, WithoutAUserTheSignIsTheDigestOfTheAgentIdAlone) {
    ClientIdentity who;  // no user: uid 0
    who.agentId = 1;
    CWebsiteMgr& sites = Sites();
    EXPECT_EQ(std::string("http://act/?c=wv&a=event&uid=0&gameid=1003&sign=") + kMd5Of1 + "&agentid=1",
              WebPageAddress(WEBPAGE_ACTIVITY, sites, who));
    EXPECT_EQ(std::string("http://rank/?c=wv&a=top&type=2&top=1&uid=0&gameid=1003&sign=") + kMd5Of1,
              WebPageAddress(WEBPAGE_RANK_2, sites, who));
    EXPECT_EQ("http://res.test/event.php?uid=0&gameid=1003&agentid=1", WebPageAddress(WEBPAGE_CONTEST_EVENT, sites, who));
}

// The file has a root but no rows, so the help page is built on the portal address. Page values on
// either side of the valid range give an empty string, not the address of some other page.
TEST_F(PageAddressTest, AnUnsetSiteFallsBackToTheDefaultAndAnUnknownPageIsEmpty) {
    ClientIdentity who;
    who.agentId = 1;
    CWebsiteMgr& sites = Table("");
    EXPECT_EQ(std::string(kPortal) + "?c=wv&a=help&type=0&uid=0&gameid=1003&sign=" + kMd5Of1 + "&agentid=1",
              WebPageAddress(WEBPAGE_HELP_0, sites, who));
    EXPECT_EQ("", WebPageAddress(WEBPAGE_COUNT, sites, who));
    EXPECT_EQ("", WebPageAddress(static_cast<WebPage>(-1), sites, who));
}

// 2147483647 + 1 wraps to -2147483648 in 32 bits, and the digest is taken of that text, minus sign
// included. Only the sum wraps; uid in the address stays 2147483647.
TEST_F(PageAddressTest, TheSumOfLargeIdsWrapsInsteadOfOverflowing) {
    ClientIdentity who;
    who.userId = 2147483647;
    who.agentId = 1;
    // Room for the 32 hex digits of an MD5 and the closing zero.
    char digest[33];
    Md5Hex("-2147483648", digest);
    EXPECT_EQ(std::string("http://rank/?c=wv&a=top&type=4&top=1&uid=2147483647&gameid=1003&sign=") + digest,
              WebPageAddress(WEBPAGE_RANK_0, Sites(), who));
}

// Sites is called only for its side effect: it creates the singleton that the short form looks up.
// The result must equal the long form with the same ids.
TEST_F(PageAddressTest, TheShortFormUsesTheTableAndTheRegisteredIdentity) {
    Sites();
    SetClientIdentitySource([] {
        ClientIdentity who;
        who.userId = 42;
        who.agentId = 1;
        return who;
    });
    EXPECT_EQ(std::string("http://help/?c=wv&a=help&type=3&uid=42&gameid=1003&sign=") + kMd5Of43 + "&agentid=1",
              WebPageAddress(WEBPAGE_HELP_3));
    // Without a source both ids are 0, so the sign becomes the digest of "0" and the agent id in
    // the address is 0. This also leaves no identity source behind for later tests.
    SetClientIdentitySource(nullptr);
    EXPECT_EQ(std::string("http://help/?c=wv&a=help&type=3&uid=0&gameid=1003&sign=") +
                  "CFCD208495D565EF66E7DFF9F98764DA" + "&agentid=0",
              WebPageAddress(WEBPAGE_HELP_3));
}

} // namespace
