#pragma once
#include <string>

namespace platform {

// What the channel's account-and-payment package calls back. Main thread.
class ChannelSdkDelegate {
public:
    // The player logged in (or started a quick game) on the package's screen; token is the
    // package's service token for this player.
    virtual void OnLoginWithToken(const std::string& token) = 0;
    virtual void OnQuickGameWithToken(const std::string& token) = 0;
    // The player closed the package's user screen.
    virtual void OnUserScreenClosed() = 0;

protected:
    virtual ~ChannelSdkDelegate() = default;
};

// One payment as the package takes it: seven texts, in the package's order.
struct ChannelPayOrder {
    std::string orderId;
    std::string fee;
    std::string gameId;
    std::string gameServer;
    std::string subject;
    std::string key;
    std::string urlScheme;
};

// The channel's account-and-payment package. Main thread only; the package does its own work
// (screens, transfers) without blocking the caller.
class ChannelSdk {
public:
    virtual ~ChannelSdk() = default;
    virtual void SetLogging(int level) = 0;
    // Not owned; null removes it.
    virtual void SetDelegate(ChannelSdkDelegate* delegate) = 0;
    // The address scheme through which the package reopens the program after a payment.
    virtual void SetUrlScheme(const std::string& scheme) = 0;
    virtual void ShowUserScreen() = 0;
    virtual void StartPay(const ChannelPayOrder& order) = 0;
    // The package's verdict on the address it reopened the program with.
    virtual int CheckPayResult(const std::string& url) = 0;
    virtual void StartAnalytics() = 0;
};

// The package in use: the desktop stand-in unless another was installed.
ChannelSdk* GetChannelSdk();
// Installs a package (tests install a recording one); null restores the desktop stand-in.
void SetChannelSdk(ChannelSdk* sdk);

} // namespace platform
