/*
 * Covers the system version setting, the advertising identifier kept in a folder, and the choice
 * of the primary hardware address. The identifier tests use temporary folders and compare the
 * returned value with the stored file. The address tests feed a made-up interface list through a
 * process-wide lister, which the fixture removes after each case so that the last one reads the
 * real system list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

#include "platform/DeviceInfo.h"
#include "platform/NetInterfaces.h"
#include "tests/support/TempDir.h"

namespace {

// Gives the first line without its newline, or an empty string when the file cannot be read.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(SystemVersionTest, DefaultsToSevenAndIsSettable) {
    EXPECT_EQ(platform::GetSystemVersion(), "7.0");
    platform::SetSystemVersion("6.1.3");
    EXPECT_EQ(platform::GetSystemVersion(), "6.1.3");
    // An empty version restores the default, which also leaves the process-wide value as later
    // tests expect it.
    platform::SetSystemVersion("");
    EXPECT_EQ(platform::GetSystemVersion(), "7.0");
}

TEST(AdvertisingIdentifierTest, MadeOnceAndKeptInTheFolder) {
    testsupport::TempDir dir;
    std::string first = platform::GetAdvertisingIdentifier(dir.path());
    ASSERT_EQ(first.size(), 36u);
    // A UUID is 32 hex digits and 4 hyphens, 36 characters. The version digit opens the third
    // group, at 8 + 1 + 4 + 1 = 14.
    EXPECT_EQ(first[14], '4');  // a random (version 4) UUID
    for (char c : first) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << c;
    EXPECT_EQ(ReadFile(dir.file("advertising_id")), first);
    // The trailing slash names the same folder, so the stored identifier must come back instead of
    // a new one.
    EXPECT_EQ(platform::GetAdvertisingIdentifier(dir.path() + "/"), first);

    testsupport::TempDir other;
    EXPECT_NE(platform::GetAdvertisingIdentifier(other.path()), first);
}

TEST(AdvertisingIdentifierTest, DamagedFileIsReplaced) {
    testsupport::TempDir dir;
    std::ofstream(dir.file("advertising_id")) << "not-a-uuid\n";
    std::string id = platform::GetAdvertisingIdentifier(dir.path());
    ASSERT_EQ(id.size(), 36u);
    // The replacement must be written as well as returned, or the next call would give yet another
    // identifier.
    EXPECT_EQ(ReadFile(dir.file("advertising_id")), id);
}

TEST(AdvertisingIdentifierTest, NoneWhenItCannotBeKept) {
    testsupport::TempDir dir;
    // The folder is not there to hold the file, so the answer is empty rather than an identifier
    // that would change with every call.
    EXPECT_EQ(platform::GetAdvertisingIdentifier(dir.file("missing")), "");
    EXPECT_EQ(platform::GetAdvertisingIdentifier(""), "");
}

class NetInterfacesTest : public testing::Test {
protected:
    // Null goes back to the system's own list, which SystemListIsReadable depends on.
    void TearDown() override { platform::SetInterfaceLister(nullptr); }

    static platform::NetInterface Interface(const char* name, bool up, bool loopback,
                                            std::vector<uint8_t> address) {
        platform::NetInterface i;
        i.name = name;
        i.up = up;
        i.loopback = loopback;
        i.hardwareAddress = std::move(address);
        return i;
    }
};

TEST_F(NetInterfacesTest, FirstUpNonLoopbackInterfaceWithAnAddress) {
    // Apart from "lo", the rows before "wlan0" each fail for one reason: "lo2" is loopback, "eth0"
    // is down, "tun0" has no address, "dummy0" has all zeros and "ib0" has 20 bytes instead of 6.
    // "eth1" would do as well but comes later.
    std::vector<platform::NetInterface> list = {
        Interface("lo", true, true, {0, 0, 0, 0, 0, 0}),
        Interface("lo2", true, true, {1, 2, 3, 4, 5, 6}),
        Interface("eth0", false, false, {9, 9, 9, 9, 9, 9}),
        Interface("tun0", true, false, {}),
        Interface("dummy0", true, false, {0, 0, 0, 0, 0, 0}),
        Interface("ib0", true, false, std::vector<uint8_t>(20, 7)),
        Interface("wlan0", true, false, {0x02, 0xAB, 0xCD, 0xEF, 0x01, 0x23}),
        Interface("eth1", true, false, {8, 8, 8, 8, 8, 8}),
    };
    platform::SetInterfaceLister([list](std::vector<platform::NetInterface>& out) {
        out = list;
        return true;
    });
    std::array<uint8_t, 6> mac = {};
    ASSERT_TRUE(platform::ReadPrimaryHardwareAddress(mac));
    EXPECT_EQ(mac, (std::array<uint8_t, 6>{0x02, 0xAB, 0xCD, 0xEF, 0x01, 0x23}));
}

TEST_F(NetInterfacesTest, NoneWhenOnlyLoopbackOrTheListFails) {
    std::array<uint8_t, 6> mac = {};
    platform::SetInterfaceLister([](std::vector<platform::NetInterface>& out) {
        out.push_back(Interface("lo", true, true, {0, 0, 0, 0, 0, 0}));
        return true;
    });
    EXPECT_FALSE(platform::ReadPrimaryHardwareAddress(mac));
    // A lister that fails gives the same answer as one that finds nothing usable.
    platform::SetInterfaceLister([](std::vector<platform::NetInterface>&) { return false; });
    EXPECT_FALSE(platform::ReadPrimaryHardwareAddress(mac));
}

TEST_F(NetInterfacesTest, SystemListIsReadable) {
    std::vector<platform::NetInterface> list;
    ASSERT_TRUE(platform::ListInterfaces(list));
    for (const platform::NetInterface& i : list) EXPECT_FALSE(i.name.empty());
}

} // namespace
