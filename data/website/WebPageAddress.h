#pragma once
#include <string>

#include "data/identity/ClientIdentity.h"

class IWebsiteMgr;

// The web pages the hall opens, each on its site of the web-site table with its own query.
enum WebPage {
    WEBPAGE_ACTIVITY = 0,
    WEBPAGE_HELP_0,
    WEBPAGE_HELP_1,
    WEBPAGE_HELP_2,
    WEBPAGE_HELP_3,
    WEBPAGE_RANK_0,  // "type=4"
    WEBPAGE_RANK_1,  // "type=5"
    WEBPAGE_RANK_2,  // "type=2"
    WEBPAGE_CONTEST_EVENT,  // the build's fixed contest page, not on the table
    WEBPAGE_COUNT
};

// The page's full address with the identity parameters: uid, gameid, sign and agentid, where sign
// is the MD5 (upper-case hex) of the decimal text of uid + agentid. Ranking pages carry no agentid;
// the contest event page carries no sign. An unknown page gives an empty text.
std::string WebPageAddress(WebPage page, IWebsiteMgr& sites, const ClientIdentity& who);

// The same with the web-site table singleton and the identity of this moment. Main thread.
std::string WebPageAddress(WebPage page);
