#pragma once
#include <string>
#include <vector>

#include "engine/base/CCObject.h"
#include "include/Agent/AgentGoods.h"
#include "include/Agent/IAgentCallBack.h"
#include "include/Agent/LobbyTopButton.h"

// Everything that differs between distribution channels: how the player logs in, which goods can
// be bought and how payment starts, the feature switches, the hall's top-bar buttons, and hooks run
// at fixed moments. Every caller goes through CAgent::GetInstance and these operations; the slot
// order is fixed, after the engine object's own.
class IAgent : public cocos2d::CCObject {
public:
    virtual void Init() = 0;
    virtual void Login() = 0;
    virtual void OnLoginFinished() = 0;
    virtual void StartAnalytics() = 0;
    virtual void ShowSysQuit() = 0;
    // 1 when an account and password were made; 0 when there is no device id, and then no
    // account query may go out with what the buffers hold.
    virtual int MakeAnonymousAccount() = 0;
    virtual void ShowLoginView() = 0;
    virtual void ClearLogin() = 0;
    virtual void ShowChannelCharge() = 0;
    virtual void Pay(int goodsId, int count, int unitPrice) = 0;
    virtual void BuyVip() = 0;
    virtual int GetMuteState() = 0;
    virtual void OnHallEnter() = 0;
    virtual void OnTableEnter() = 0;
    virtual void OnAppExit() = 0;
    virtual void OnTopButton(int param) = 0;
    virtual void OnEnterForeground() = 0;
    virtual void OnTokenVerified() = 0;
    virtual void Reserved23() = 0;
    virtual const char* GetAccount() = 0;
    virtual const char* GetPassword() = 0;
    virtual int GetAgentId() = 0;
    virtual bool IsLoggedIn() = 0;
    virtual bool IsAnonymous() = 0;
    virtual bool IsPlatformLogin() = 0;
    virtual bool IsUseSysQuit() = 0;
    virtual bool IsSupportBuyVip() = 0;
    virtual bool IsSupportBuyGift() = 0;
    virtual bool IsShowChargeTip() = 0;
    virtual bool IsSupportTieBa() = 0;
    virtual bool IsGoodsSupported() = 0;
    virtual bool IsSupportMultiBuy() = 0;
    virtual std::string GetPriceUnit() = 0;
    virtual int GetGoodsCount() = 0;
    virtual const AgentGoods* GetGoods(int index) = 0;
    virtual const AgentGoods* FindGoods(int id) = 0;
    virtual bool IsShowLobbyTitle() = 0;
    virtual int GetTopButtonCount() = 0;
    virtual const LobbyTopButton* GetTopButton(int index) = 0;
    virtual void OnContestViewClosed() = 0;
    virtual bool IsSupportSndMatch() = 0;
    virtual bool IsSupportMute() = 0;
    virtual bool IsSupportSureExit() = 0;
    virtual bool IsSuspendExit() = 0;
    virtual std::string GetExitLinkText() = 0;
    virtual void SetCallback(IAgentCallBack* pCallback) = 0;
    virtual void ClearCallback() = 0;
    virtual bool IsSupportGameWinGuess() = 0;
    virtual void CheckToken() = 0;
    virtual std::string GetTokenResponse() = 0;
    virtual std::string GetTokenAccount() = 0;
    virtual void StopPayPolling() = 0;
    virtual void OnExchangeSubmitted(int itemId, int count, const char* itemName) = 0;
    virtual void Reserved58() = 0;
    virtual void ShowBusy(const char* text, float seconds) = 0;
    virtual void HideBusy() = 0;
    virtual int GetTelecomsOper() = 0;
    virtual void GetVisibleGoods(std::vector<const AgentGoods*>& out) = 0;
    // 1 when the channel's token gave an account and password.
    virtual int ApplyTokenResult() = 0;
    // False (and the buffer emptied) for a text that does not fit; false and no change for null.
    virtual bool SetAccount(const char* account) = 0;
    virtual bool SetPassword(const char* password) = 0;
};
