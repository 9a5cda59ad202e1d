#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// One network interface as the system's interface list gives it.
struct NetInterface {
    std::string name;
    bool up = false;
    bool loopback = false;
    std::vector<uint8_t> hardwareAddress;  // empty when the interface has none
};

// Fills the list; false when the list can't be read.
using InterfaceLister = std::function<bool(std::vector<NetInterface>& out)>;

// Replaces where the list comes from (tests); an empty function restores the system's list
// (getifaddrs, the AF_PACKET entries).
void SetInterfaceLister(InterfaceLister lister);
bool ListInterfaces(std::vector<NetInterface>& out);

// The hardware address of the first interface that is up, is not loopback and has a 6-byte address
// other than all zeros; false when there is none or the list can't be read.
bool ReadPrimaryHardwareAddress(std::array<uint8_t, 6>& out);

} // namespace platform
