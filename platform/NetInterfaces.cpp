/*
 * Reads the machine's network interfaces and picks one hardware address from them. ListInterfaces
 * takes its entries from an installed lister or else from getifaddrs, and
 * ReadPrimaryHardwareAddress walks them in order. The mutex guards the installed lister, not the
 * lists.
 */
#include "platform/NetInterfaces.h"

#include <mutex>

#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <sys/socket.h>

namespace platform {

namespace {

std::mutex g_mutex;
InterfaceLister g_lister;

bool SystemInterfaces(std::vector<NetInterface>& out) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An entry may have no address, and only AF_PACKET entries carry a sockaddr_ll, so the
        // cast below depends on this test.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        NetInterface netInterface;
        netInterface.name = entry->ifa_name ? entry->ifa_name : "";
        netInterface.up = (entry->ifa_flags & IFF_UP) != 0;
        netInterface.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        const sockaddr_ll* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        // A length beyond the 8 bytes of sll_addr counts as no address, which keeps the copy
        // within the array.
        size_t length = link->sll_halen <= sizeof link->sll_addr ? link->sll_halen : 0;
        netInterface.hardwareAddress.assign(link->sll_addr, link->sll_addr + length);
        out.push_back(netInterface);
    }
    freeifaddrs(list);
    return true;
}

bool IsUsableAddress(const std::vector<uint8_t>& address) {
    if (address.size() != 6) return false;
    for (uint8_t b : address) {
        if (b != 0) return true;
    }
    return false;
}

} // namespace

void SetInterfaceLister(InterfaceLister lister) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lister = std::move(lister);
}

bool ListInterfaces(std::vector<NetInterface>& out) {
    InterfaceLister lister;
    {
        // Copied under the lock but called after it, so a lister may itself call
        // SetInterfaceLister without a deadlock.
        std::lock_guard<std::mutex> lock(g_mutex);
        lister = g_lister;
    }
    out.clear();
    return lister ? lister(out) : SystemInterfaces(out);
}

bool ReadPrimaryHardwareAddress(std::array<uint8_t, 6>& out) {
    std::vector<NetInterface> list;
    if (!ListInterfaces(list)) return false;
    for (const NetInterface& netInterface : list) {
        if (!netInterface.up || netInterface.loopback || !IsUsableAddress(netInterface.hardwareAddress)) {
            continue;
        }
        // IsUsableAddress has confirmed exactly 6 bytes, so the index stays in range.
        for (size_t i = 0; i < out.size(); ++i) out[i] = netInterface.hardwareAddress[i];
        return true;
    }
    return false;
}

} // namespace platform
