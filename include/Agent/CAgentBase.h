/*
 * Declares the state and default answers on which a channel is built. Most getters return a member
 * that the constructor set and LoadConfig may have replaced, and the operations with empty bodies
 * are places for a channel to step in. ShowChannelCharge, OnAppExit, OnTopButton,
 * OnEnterForeground and ApplyTokenResult stay pure, so a derived class must define them before it
 * can be created. Hooks, device and callback are handed in from outside.
 */
#pragma once
#include <string>
#include <vector>

#include "include/Agent/AgentHooks.h"
#include "include/Agent/IAgent.h"

class IDevice;
class TiXmlElement;

// The behaviour every channel shares: switches and goods from the bundle's "Agent.xml", the
// anonymous account made from the device id, and empty hooks. A channel derives from it and
// supplies what only its own package can do (the operations left pure here).
class CAgentBase : public IAgent {
public:
    static const int kBufferSize = 128;  // account and password, terminating NUL included
    static const int kBusyTag = 3344;     // the busy overlay's tag on its layer (the showBusy hook)

    CAgentBase();

    // 1 when "Agent.xml" was read and has a root element; otherwise 0 and nothing changes.
    int LoadConfig();
    // Replaces the whole set: a hook left empty in the new one is no longer called, even if it was
    // set before.
    void SetHooks(const AgentHooks& hooks) { m_hooks = hooks; }
    // Where the device id comes from; null (the default) is CDevice::GetInstance().
    void SetDevice(IDevice* device) { m_pDevice = device; }

    void Init() override;
    // Does not report an end: a channel whose login step is over at once has to call
    // OnLoginFinished itself.
    void Login() override {}
    void OnLoginFinished() override;
    void StartAnalytics() override {}
    void ShowSysQuit() override {}
    int MakeAnonymousAccount() override;
    void ShowLoginView() override {}
    // Drops just the flag; the stored account and password stay.
    void ClearLogin() override { m_bLoggedIn = false; }
    void Pay(int, int, int) override {}
    void BuyVip() override {}
    int GetMuteState() override { return 0; }
    void OnHallEnter() override {}
    void OnTableEnter() override {}
    void OnTokenVerified() override;
    void Reserved23() override {}
    // Points into the object's own buffer, so the text changes with the next SetAccount; copy it
    // to keep it.
    const char* GetAccount() override { return m_szAccount; }
    // Belongs with SetPassword: a channel that stores the password elsewhere must override both,
    // or this would return the unused buffer.
    const char* GetPassword() override { return m_szPassword; }
    int GetAgentId() override { return m_nAgentId; }
    bool IsLoggedIn() override { return m_bLoggedIn; }
    bool IsAnonymous() override { return m_bAnonymous; }
    bool IsPlatformLogin() override { return m_bPlatformLogin; }
    bool IsUseSysQuit() override { return m_bUseSysQuit; }
    bool IsSupportBuyVip() override { return m_bSupportBuyVip; }
    bool IsSupportBuyGift() override { return m_bSupportBuyGift; }
    bool IsShowChargeTip() override { return m_bShowChargeTip; }
    bool IsSupportTieBa() override { return m_bSupportTieBa; }
    bool IsGoodsSupported() override { return m_bGoodsSupport; }
    bool IsSupportMultiBuy() override { return m_bSupportMultiBuy; }
    std::string GetPriceUnit() override { return m_strPriceUnit; }
    int GetGoodsCount() override;
    const AgentGoods* GetGoods(int index) override;
    const AgentGoods* FindGoods(int id) override;
    bool IsShowLobbyTitle() override { return m_bShowLobbyTitle; }
    int GetTopButtonCount() override { return static_cast<int>(m_vecTopButtons.size()); }
    const LobbyTopButton* GetTopButton(int index) override;
    void OnContestViewClosed() override {}
    bool IsSupportSndMatch() override { return m_bSupportSndMatch; }
    bool IsSupportMute() override { return m_bSupportMute; }
    bool IsSupportSureExit() override { return m_bSupportSureExit; }
    bool IsSuspendExit() override { return m_bSuspendExit; }
    std::string GetExitLinkText() override { return m_strExitLinkText; }
    // The callback is not owned. ClearCallback must be called before the object goes away, or
    // OnLoginFinished would call into freed memory.
    void SetCallback(IAgentCallBack* pCallback) override { m_pCallback = pCallback; }
    void ClearCallback() override { m_pCallback = nullptr; }
    bool IsSupportGameWinGuess() override { return m_bSupportGameWinGuess; }
    void CheckToken() override {}
    std::string GetTokenResponse() override { return std::string(); }
    std::string GetTokenAccount() override { return std::string(); }
    void StopPayPolling() override {}
    void OnExchangeSubmitted(int, int, const char*) override {}
    void Reserved58() override {}
    void ShowBusy(const char* text, float seconds) override;
    void HideBusy() override;
    // Decides which goods are visible: those marked 3 or 0 here. An override changes
    // GetVisibleGoods, GetGoodsCount and GetGoods together, as they share this filter.
    int GetTelecomsOper() override { return 3; }
    void GetVisibleGoods(std::vector<const AgentGoods*>& out) override;
    bool SetAccount(const char* account) override;
    bool SetPassword(const char* password) override;

protected:
    // C++ initialises members in the order of declaration, so keep the constructor's list in step
    // when adding one.
    int m_nAgentId;
    char m_szAccount[kBufferSize];
    char m_szPassword[kBufferSize];
    bool m_bAnonymous;
    // True only after a channel token was applied; ClearLogin and MakeAnonymousAccount make it
    // false again.
    bool m_bLoggedIn;
    bool m_bPlatformLogin;
    bool m_bUseSysQuit;
    bool m_bGoodsSupport;
    bool m_bSupportMultiBuy;
    std::string m_strPriceUnit;
    // Callers hold pointers to the elements, so adding or removing entries outside LoadConfig
    // would break them.
    std::vector<AgentGoods> m_vecGoods;
    // Null when nobody waits for the login; OnLoginFinished tests it.
    IAgentCallBack* m_pCallback;
    bool m_bShowLobbyTitle;
    std::vector<LobbyTopButton> m_vecTopButtons;
    bool m_bSupportSndMatch;
    bool m_bSupportMute;
    bool m_bSupportSureExit;
    bool m_bSuspendExit;
    std::string m_strExitLinkText;
    bool m_bSupportBuyVip;
    bool m_bSupportBuyGift;
    bool m_bShowChargeTip;
    bool m_bSupportTieBa;
    bool m_bSupportGameWinGuess;

    // Members may be empty, and calling an empty std::function throws, so test each before use.
    AgentHooks m_hooks;
    IDevice* m_pDevice = nullptr;

private:
    void ReadAgent(const TiXmlElement& e);
    void ReadLogin(const TiXmlElement& e);
    void ReadLobby(const TiXmlElement& e);
    void ReadGoods(const TiXmlElement& e);
};
