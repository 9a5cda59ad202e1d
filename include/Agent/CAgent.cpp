/*
 * Ties the game to the channel's package for logins and payments. A login token travels from
 * CAgentCallBack into CheckToken, out to the token page and back through OnTokenResponse and
 * TakeTokenAnswer; the base's OnTokenVerified then calls ApplyTokenResult here, which turns the
 * answer into account and password. A payment starts with the goods found in the loaded list, goes
 * to the package as an order and ends by starting CAgentCallBack's polling. Init has to run first,
 * since it loads that list.
 */
#include "include/Agent/CAgent.h"

#include <algorithm>
#include <cstring>

#include "data/settings/BuildSettings.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCTime.h"
#include "engine/files/CCMessageBox.h"
#include "engine/network/CCHttpClient.h"
#include "engine/network/CCHttpRequest.h"
#include "engine/network/CCHttpResponse.h"
#include "include/Agent/CAgentCallBack.h"
#include "platform/ChannelSdk.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char kNoGoodsTitle[] = "温馨提示";
const char kNoGoodsText[] = "购买的商品不存在！";
const char kTokenTooLongText[] = "登录信息过长，无法登录，请重新登录。";
// Order numbers available to one second: multiplying the seconds by it leaves three decimal digits
// free for the counter.
const int64_t kOrderCounterRange = 1000;

// Percent-encoding of a query value: letters, digits and "-._~" stay, every other byte is %XX.
std::string EncodeQueryValue(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned, so that c >> 4 stays within 0 to 15 for those above 127; a
    // signed one would index before kHex. A space (0x20) becomes %20 and a plus sign %2B.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace

CAgent* CAgent::GetInstance() {
    static CAgent* s_instance = new CAgent();
    return s_instance;
}

// Replaces the base's Init without calling it, so the configuration has to be loaded here too.
void CAgent::Init() {
    LoadConfig();
    platform::ChannelSdk* sdk = CAgentCallBack::shareVTSdk();
    sdk->SetLogging(1);
}

void CAgent::StartAnalytics() { platform::GetChannelSdk()->StartAnalytics(); }

void CAgent::ShowLoginView() { CAgentCallBack::shareVTSdk()->ShowUserScreen(); }

void CAgent::OnTopButton(int param) {
    (void)param;  // every top button opens the package's user screen
    CAgentCallBack::shareVTSdk()->ShowUserScreen();
}

// Reads the token back from CAgentCallBack, which must have stored it before this call. The token
// is encoded because an "&" or "+" in it would change the query.
void CAgent::CheckToken() {
    const std::string token = CAgentCallBack::shareAgentCallback()->GetVtTokenKey();
    const std::string url = GetBuildSettings().tokenPageUrl + "?tokenKey=" + EncodeQueryValue(token);
    CCHttpRequest* request = new CCHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpGet);
    request->setUrl(url.c_str());
    request->setResponseCallback(this, callfuncND_selector(CAgent::OnTokenResponse));
    CCHttpClient* client = CCHttpClient::getInstance();
    client->setTimeoutForRead(kTokenReadTimeout);
    client->send(request);
    // Gives up the reference that new made; the client keeps its own until the request is done.
    request->release();
}

void CAgent::OnTokenResponse(CCNode* client, void* data) {
    (void)client;
    CCHttpResponse* response = static_cast<CCHttpResponse*>(data);
    // Nothing happens on a failure: the player stays on the channel's screen and may log in again.
    if (!response || !response->isSucceed()) {
        CCLog("agent: token check failed: %s", response ? response->getErrorBuffer() : "no answer");
        return;
    }
    const std::vector<char>* body = response->getResponseData();
    TakeTokenAnswer(std::string(body->begin(), body->end()));
}

void CAgent::TakeTokenAnswer(const std::string& body) {
    // Held whole: the answer's length is the token page's to choose, not a buffer's.
    m_tokenResponse = body;
    // An answer shorter than seven bytes becomes the account whole, and an empty one gives an
    // empty account, which ApplyTokenResult refuses. Both members must be set before
    // OnTokenVerified, which reads them at once.
    m_tokenAccount = body.substr(0, kTokenAccountLength);
    OnTokenVerified();
}

int CAgent::ApplyTokenResult() {
    if (m_tokenAccount.empty() || m_tokenResponse.empty()) return 0;
    // The search for a zero byte matters because SetPassword takes a C string: it would measure
    // and keep only the part before that byte.
    if (m_tokenResponse.size() > kMaxPasswordLength || std::memchr(m_tokenResponse.data(), 0, m_tokenResponse.size())) {
        // A password that the login request can't carry whole would be refused by the server at
        // best: say so instead of sending a cut one.
        CCLog("agent: token answer of %zu bytes refused", m_tokenResponse.size());
        if (m_hooks.showErrorBox) m_hooks.showErrorBox(kTokenTooLongText);
        return 0;
    }
    if (!SetAccount(m_tokenAccount.c_str()) || !SetPassword(m_tokenResponse.c_str())) return 0;
    return 1;
}

// Keeps the password in m_password, which GetPassword here returns; the base's fixed buffer is not
// touched. A text of exactly kMaxPasswordLength bytes is accepted, and one byte more clears the
// stored password.
bool CAgent::SetPassword(const char* password) {
    if (!password) return false;
    if (std::strlen(password) > kMaxPasswordLength) {
        m_password.clear();
        return false;
    }
    m_password = password;
    return true;
}

std::string CAgent::NextOrderNumber() {
    cc_timeval now{};
    CCTime::gettimeofdayCocos2d(&now, nullptr);
    // Widened before the multiplication, as the product does not fit 32 bits. In second 1700000000
    // the first order is 1700000000000 and the next 1700000000001; if the clock is set back, the
    // counter still goes up from the last number.
    const int64_t first = static_cast<int64_t>(now.tv_sec) * kOrderCounterRange;
    m_lastOrder = std::max(first, m_lastOrder + 1);
    return std::to_string(m_lastOrder);
}

void CAgent::Pay(int goodsId, int count, int unitPrice) {
    (void)unitPrice;  // the fee comes from "Agent.xml"
    const AgentGoods* goods = FindGoods(goodsId);
    if (!goods) {
        CCMessageBox(kNoGoodsText, kNoGoodsTitle);
        return;
    }
    const BuildSettings& settings = GetBuildSettings();
    platform::ChannelPayOrder order;
    order.orderId = NextOrderNumber();
    // Multiplied as long long, since price times count can pass the int range: a price of 6 and a
    // count of 2 give "12".
    order.fee = std::to_string(static_cast<long long>(goods->price) * count);
    order.gameId = std::to_string(kGameNumber);
    order.subject = goods->name;
    order.key = settings.payKey;
    order.urlScheme = settings.urlScheme;
    CAgentCallBack::shareVTSdk()->StartPay(order);

    CAgentCallBack* callback = CAgentCallBack::shareAgentCallback();
    // The count must be cleared before the request: left at its limit by an earlier payment or by
    // StopPayPolling, it would let one request out and schedule no more.
    callback->clearPayfreshCnt();
    callback->sendRefreshRequest();
}

// Lifts the count past the limit instead of unscheduling: a call that is already pending still
// runs once and sends, then schedules no other.
void CAgent::StopPayPolling() { CAgentCallBack::shareAgentCallback()->setPayfreshMaxCnt(); }

void CAgent::SendChargeUpdate() {
    if (m_hooks.sendChargeUpdate) m_hooks.sendChargeUpdate();
}
