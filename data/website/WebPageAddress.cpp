/*
 * Builds the full address of a web page from its site, its query and the client's identity. Table
 * pages take their row in kPages, ask the site table for the base address and append a signed
 * parameter list. The contest page bypasses both table and signature.
 */
#include "data/website/WebPageAddress.h"

#include <cstdint>
#include <cstdio>

#include "core/util/Md5.h"
#include "data/settings/BuildSettings.h"
#include "data/website/CWebsiteMgr.h"

namespace {

struct PageInfo {
    WebsiteKind kind;
    const char* query;
    bool agentId;
};

// Indexed by WebPage, so the rows must keep the order of that enum; the assertion below checks the
// count but not the order.
const PageInfo kPages[] = {
    {WEBSITE_ACTION, "?c=wv&a=event&", true},
    {WEBSITE_HELP, "?c=wv&a=help&type=0", true},
    {WEBSITE_HELP, "?c=wv&a=help&type=1", true},
    {WEBSITE_HELP, "?c=wv&a=help&type=2", true},
    {WEBSITE_HELP, "?c=wv&a=help&type=3", true},
    {WEBSITE_RANK, "?c=wv&a=top&type=4&top=1", false},
    {WEBSITE_RANK, "?c=wv&a=top&type=5&top=1", false},
    {WEBSITE_RANK, "?c=wv&a=top&type=2&top=1", false},
};
static_assert(sizeof(kPages) / sizeof(kPages[0]) == WEBPAGE_CONTEST_EVENT, "one entry per table page");

// Hashes the decimal text of the sum. Ids 2147483647 and 1 wrap to -2147483648, and the minus sign
// is part of the hashed text.
std::string Sign(const ClientIdentity& who) {
    // The sum wraps as 32-bit arithmetic does, without the undefined behaviour of a signed overflow.
    const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(who.userId) + static_cast<uint32_t>(who.agentId));
    // 32 hex digits and the terminator.
    char digest[33];
    Md5Hex(std::to_string(sum).c_str(), digest);
    return digest;
}

} // namespace

std::string WebPageAddress(WebPage page, IWebsiteMgr& sites, const ClientIdentity& who) {
    const std::string uid = "uid=" + std::to_string(who.userId);
    const std::string gameid = "gameid=" + std::to_string(kGameId);
    const std::string agentid = "agentid=" + std::to_string(who.agentId);
    // Handled before the table lookup, since this value is one past the last row.
    if (page == WEBPAGE_CONTEST_EVENT) {
        return GetBuildSettings().contestEventUrl + uid + "&" + gameid + "&" + agentid;
    }
    if (page < 0 || page >= WEBPAGE_CONTEST_EVENT) return std::string();

    const PageInfo& info = kPages[page];
    std::string address = std::string(sites.GetWebsite(info.kind)) + info.query;
    // The event query already ends in "&" and gets no second one; "type=0" needs it before "uid=".
    if (address.empty() || address.back() != '&') address += "&";
    address += uid + "&" + gameid + "&sign=" + Sign(who);
    if (info.agentId) address += "&" + agentid;
    return address;
}

std::string WebPageAddress(WebPage page) {
    return WebPageAddress(page, *CWebsiteMgr::GetInstance(), CurrentClientIdentity());
}
