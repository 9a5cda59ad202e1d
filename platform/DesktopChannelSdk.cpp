/*
 * Stands in for a payment package by posting each order as a web form with libcurl. StartPay
 * builds the form on the caller's thread and hands copies to a transfer thread, which stores its
 * outcome under m_resultLock. At most one transfer exists at a time, since StartPay,
 * WaitForLastPay and the destructor all join it.
 */
#include "platform/DesktopChannelSdk.h"

#include <cstdio>
#include <utility>

#include <curl/curl.h>

namespace platform {

namespace {

const long kPayTimeoutSeconds = 10;

std::string Escape(CURL* curl, const std::string& value) {
    char* escaped = curl_easy_escape(curl, value.c_str(), static_cast<int>(value.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

// Claiming every byte as handled drops the reply's body. A smaller number would make curl abort
// the transfer.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

bool Post(const std::string& url, const std::string& form) {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // curl keeps only the pointer, so form must live until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kPayTimeoutSeconds);
    // Keeps curl from using signals for its time-outs, which matters because this runs on a second
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(curl);
    // The code stays 0 when no HTTP answer came. Only 200 counts as paid, so a redirect or another
    // 2xx code fails.
    if (result != CURLE_OK || code != 200) {
        std::fprintf(stderr, "channel: pay post failed (%s, HTTP %ld)\n", curl_easy_strerror(result), code);
        return false;
    }
    return true;
}

} // namespace

DesktopChannelSdk* DesktopChannelSdk::GetInstance() {
    static DesktopChannelSdk instance;
    return &instance;
}

DesktopChannelSdk::~DesktopChannelSdk() {
    // Destroying a thread object that is still joinable would end the program.
    if (m_transfer.joinable()) m_transfer.join();
}

// Repeated calls return the same result at once, and the result is false before any payment.
bool DesktopChannelSdk::WaitForLastPay() {
    if (m_transfer.joinable()) m_transfer.join();
    std::lock_guard<std::mutex> lock(m_resultLock);
    return m_lastPayOk;
}

void DesktopChannelSdk::ShowUserScreen() {
    // No screen on the desktop: the player is logged in at once.
    if (m_delegate) m_delegate->OnLoginWithToken(m_token);
}

std::string DesktopChannelSdk::PayForm(const ChannelPayOrder& order, const std::string& account) {
    CURL* curl = curl_easy_init();
    if (!curl) return std::string();
    const std::pair<const char*, const std::string*> fields[] = {
        {"order", &order.orderId},   {"fee", &order.fee},         {"game", &order.gameId},
        {"server", &order.gameServer}, {"subject", &order.subject}, {"key", &order.key},
        {"scheme", &order.urlScheme}, {"account", &account},
    };
    std::string form;
    for (const auto& field : fields) {
        if (!form.empty()) form += '&';
        form += field.first;
        form += '=';
        // Escaping keeps a & or = inside a value from splitting the form: "a&b" becomes "a%26b".
        form += Escape(curl, *field.second);
    }
    curl_easy_cleanup(curl);
    return form;
}

void DesktopChannelSdk::StartPay(const ChannelPayOrder& order) {
    if (m_payUrl.empty()) {
        std::fprintf(stderr, "channel: no pay address, order %s not posted\n", order.orderId.c_str());
        return;
    }
    // Assigning to a joinable thread ends the program, so the previous transfer is joined first.
    if (m_transfer.joinable()) m_transfer.join();
    const std::string form = PayForm(order, m_accountSource ? m_accountSource() : std::string());
    {
        std::lock_guard<std::mutex> lock(m_resultLock);
        // Cleared before the thread starts, so an earlier success can't pass for this order's.
        m_lastPayOk = false;
    }
    m_transfer = std::thread([this, url = m_payUrl, form] {
        const bool ok = Post(url, form);
        std::lock_guard<std::mutex> lock(m_resultLock);
        m_lastPayOk = ok;
    });
}

int DesktopChannelSdk::CheckPayResult(const std::string& url) {
    (void)url;
    return 0;  // the desktop package never reopens the program; the server tells of the charge
}

} // namespace platform
