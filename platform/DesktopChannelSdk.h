#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/ChannelSdk.h"

namespace platform {

// The channel package on the desktop. Its user screen logs in at once with its configured token.
// A payment is posted as a form (the seven texts as "order", "fee", "game", "server", "subject",
// "key", "scheme", and the paying game account as "account") to the configured pay address, on a
// thread of its own so that the caller never waits; the game server credits the account and the
// client finds the charge by polling, as with the real package. Without a pay address the payment
// is only logged.
//
// Threads: the setters and the package operations run on the main thread; the post runs on the
// stand-in's one transfer thread, which reads only the copy of the order it was given. A new
// payment first waits for the previous transfer (bounded by its time-out); destruction joins it.
class DesktopChannelSdk : public ChannelSdk {
public:
    static DesktopChannelSdk* GetInstance();
    ~DesktopChannelSdk() override;

    void SetPayUrl(const std::string& url) { m_payUrl = url; }
    void SetToken(const std::string& token) { m_token = token; }
    // Who pays: the game account that the channel knows as its player. Empty function: "".
    void SetAccountSource(std::function<std::string()> source) { m_accountSource = std::move(source); }
    // Blocks until the last posted payment has been answered (or failed); the result of it.
    bool WaitForLastPay();

    void SetLogging(int level) override { m_logging = level; }
    void SetDelegate(ChannelSdkDelegate* delegate) override { m_delegate = delegate; }
    void SetUrlScheme(const std::string& scheme) override { m_urlScheme = scheme; }
    void ShowUserScreen() override;
    void StartPay(const ChannelPayOrder& order) override;
    int CheckPayResult(const std::string& url) override;
    void StartAnalytics() override {}

    // The form body the post sends (values percent-encoded).
    static std::string PayForm(const ChannelPayOrder& order, const std::string& account);

private:
    DesktopChannelSdk() = default;

    int m_logging = 0;
    ChannelSdkDelegate* m_delegate = nullptr;
    std::string m_urlScheme;
    std::string m_payUrl;
    std::string m_token = "desktop-token";
    std::function<std::string()> m_accountSource;
    std::thread m_transfer;
    std::mutex m_resultLock;
    bool m_lastPayOk = false;
};

} // namespace platform
