#include <gtest/gtest.h>

#include "tests/data/TableFileFixture.h"
#include "core/CGlobalData.h"
#include "data/ManagerRegistry.h"
#include "data/server/ServerManager.h"
#include "engine/files/CCMessageBox.h"

namespace {

const char* const kServers = R"(<?xml version="1.0" encoding="UTF-8"?>
<list>
  <server id="10030" type="3" addr="hall.example" port="9100" match="0" name="Hall" baseGold="1"
          minGold="2" maxGold="3" cardTip1="tip one" cardTip2="tip two" extra="ignored"/>
  <!-- not a server -->
  <room id="70000" port="70001" match="2" type="12x" baseGold="-5"/>
  text between
  <server id="7"/>
  <server id="10030" name="Same id later"/>
  <server ID="8" Port="1"/>
</list>
)";

// The server table reads its file only once CGlobalData says the resource update is done.
class ServerTableTest : public TableFileFixture {
protected:
    void SetUp() override
    {
        TableFileFixture::SetUp();
        cocos2d::CCMessageBoxClearHistory();
    }
    void TearDown() override
    {
        CGlobalData::DestroyInstance();
        TableFileFixture::TearDown();
    }
    void SetReady(int ready) { CGlobalData::GetInstance()->SetResourceReady(ready); }
};

TEST_F(ServerTableTest, ReadsEveryChildElementWithItsAttributes)
{
    ServerManager table;
    EXPECT_EQ(1, table.Parse(Write("phoneServer2.xml", kServers)));
    ASSERT_EQ(5u, table.GetServerCount());

    const ServerRecord* hall = table.GetServerAt(0);
    ASSERT_NE(nullptr, hall);
    EXPECT_EQ(10030, hall->id);
    EXPECT_EQ(3, hall->type);
    EXPECT_EQ("hall.example", hall->addr);
    EXPECT_EQ(9100, hall->port);
    EXPECT_EQ(0, hall->match);
    EXPECT_EQ("Hall", hall->name);
    EXPECT_EQ(1, hall->baseGold);
    EXPECT_EQ(2, hall->minGold);
    EXPECT_EQ(3, hall->maxGold);
    EXPECT_EQ("tip one", hall->cardTip1);
    EXPECT_EQ("tip two", hall->cardTip2);

    // Any element name is a server; 16-bit fields keep their low 16 bits; match is "not 0".
    const ServerRecord* room = table.GetServerAt(1);
    ASSERT_NE(nullptr, room);
    EXPECT_EQ(4464, room->id);
    EXPECT_EQ(4465, room->port);
    EXPECT_EQ(1, room->match);
    EXPECT_EQ(12, room->type);
    EXPECT_EQ(-5, room->baseGold);

    // Only an id: everything else stays 0 or empty.
    const ServerRecord* bare = table.GetServerAt(2);
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(7, bare->id);
    EXPECT_EQ(0, bare->port);
    EXPECT_TRUE(bare->addr.empty());
    EXPECT_EQ(0, bare->match);

    // Names are compared exactly: "ID" and "Port" are not ours.
    const ServerRecord* upper = table.GetServerAt(4);
    ASSERT_NE(nullptr, upper);
    EXPECT_EQ(0, upper->id);
    EXPECT_EQ(0, upper->port);

    EXPECT_EQ(nullptr, table.GetServerAt(5));
}

TEST_F(ServerTableTest, LookupsLoadOnceWhenTheResourcesAreReady)
{
    Write("phoneServer2.xml", kServers);
    ServerManager table;
    SetReady(0);
    // Count and index lookups never load.
    EXPECT_EQ(0u, table.GetServerCount());
    EXPECT_EQ(nullptr, table.GetServerAt(0));
    // A lookup before the update is done finds nothing and does not use up the read.
    EXPECT_EQ(nullptr, table.GetServer(10030));
    EXPECT_EQ(0u, table.GetServerCount());

    SetReady(1);
    const ServerRecord* hall = table.GetServer(10030);
    ASSERT_NE(nullptr, hall);
    EXPECT_EQ("Hall", hall->name);  // the first of two records with that id
    EXPECT_EQ(5u, table.GetServerCount());
    ASSERT_NE(nullptr, table.GetServer(4464));  // found by its truncated id
    EXPECT_EQ(nullptr, table.GetServer(9));

    // The file is not read again, even when it changes.
    Write("phoneServer2.xml", R"(<list><server id="9"/></list>)");
    EXPECT_EQ(nullptr, table.GetServer(9));
    EXPECT_EQ(5u, table.GetServerCount());
}

TEST_F(ServerTableTest, RecordLookupCopiesOrLeavesTheTargetAlone)
{
    Write("phoneServer2.xml", kServers);
    ServerManager table;
    SetReady(1);
    ServerRecord out;
    out.name = "untouched";
    EXPECT_EQ(0, table.GetServerRecord(9, out));
    EXPECT_EQ("untouched", out.name);
    EXPECT_EQ(1, table.GetServerRecord(7, out));
    EXPECT_EQ(7, out.id);
    EXPECT_TRUE(out.name.empty());
}

TEST_F(ServerTableTest, MissingFileAtLoadingAlertsOnceAndStaysEmpty)
{
    ServerManager table;
    SetReady(1);
    EXPECT_EQ(nullptr, table.GetServer(10030));
    ServerRecord out;
    EXPECT_EQ(0, table.GetServerRecord(10030, out));
    ASSERT_EQ(1u, cocos2d::CCMessageBoxHistory().size());
    EXPECT_NE(std::string::npos, cocos2d::CCMessageBoxHistory()[0].message.find("phoneServer2.xml"));

    // A file that arrives later in the run is not read.
    Write("phoneServer2.xml", kServers);
    EXPECT_EQ(nullptr, table.GetServer(10030));
    EXPECT_EQ(1u, cocos2d::CCMessageBoxHistory().size());
}

TEST_F(ServerTableTest, RepeatedAttributeRefusesTheWholeFile)
{
    // The XML library rejects an element that repeats an attribute name, so nothing of the file is
    // kept, not even the servers before it; the refusal is logged.
    ServerManager table;
    const std::string path =
        Write("phoneServer2.xml", R"(<list><server id="1"/><server id="2" port="5" port="6"/></list>)");
    SetReady(1);
    EXPECT_EQ(nullptr, table.GetServer(1));
    EXPECT_EQ(0u, table.GetServerCount());
    EXPECT_TRUE(Logged(path));
}

} // namespace

namespace {

TEST_F(ServerTableTest, ShippedCopyHoldsTheHallServer)
{
    std::string here = __FILE__;
    ServerManager table;
    EXPECT_EQ(1, table.Parse(here.substr(0, here.rfind("/tests/")) + "/resources/phoneServer2.xml"));
    ASSERT_NE(nullptr, table.GetServerAt(0));
    EXPECT_EQ(10030, table.GetServerAt(0)->id);
    EXPECT_FALSE(table.GetServerAt(0)->addr.empty());
    EXPECT_NE(0, table.GetServerAt(0)->port);
}

} // namespace

namespace {

TEST_F(ServerTableTest, RegistryMakesItWithoutReadingTheFile)
{
    Write("phoneServer2.xml", kServers);
    SetReady(1);
    IManagerInterface* made = GetManager(MANAGER_SERVER);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(made, GetManager(0));
    ServerManager* table = dynamic_cast<ServerManager*>(made);
    ASSERT_NE(nullptr, table);
    // Created, not loaded: the count stays 0 until a lookup by id.
    EXPECT_EQ(0u, table->GetServerCount());
    ASSERT_NE(nullptr, static_cast<IServerManager*>(made)->GetServer(7));
    EXPECT_EQ(5u, table->GetServerCount());
}

} // namespace
