#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/CCObject.h"
#include "core/net/ISocketCallBack.h"
#include "core/records/TableRecord.h"
#include "core/util/LayoutScale.h"
#include "data/DataFile.h"
#include "data/server/ServerRecord.h"

namespace cocos2d {
class CCNode;
class CCScene;
}
class CUser;
class IAgent;
class IUser;
struct UserProfile;

// The program-wide state: the front through which every screen talks to the game server, the
// connection and login progress, the signed-in user, the selected server, the member tables, the
// settings switches, the screen scales and the current hall and table screens.
//
// Main thread only, except OnClosed, which the connection's worker may call: it only marks the
// loss, and the next Update on the main thread acts on it.
class CGlobalData : public cocos2d::CCObject, public ISocketCallBack {
public:
    // State word values.
    enum State : int32_t {
        kStateNone = 0,
        kStateStarted = 1,
        kStateHall = 3,
        kStateLoggingIn = 4,
        kStateRoom = 5,
        kStateSeated = 7,
        kStateEnterRefused = 8,
        kStateLost = 12,
    };
    static constexpr int32_t kResumeAfterLoss = 4;
    static constexpr float kSpeakerPause = 2.0f;  // seconds between two loudspeaker messages
    static constexpr int32_t kMemberTableRoomType = 6;
    static constexpr int32_t kGoldPerIngot = 100;
    static constexpr int kCurrencyIngots = 1;
    static constexpr int kCurrencyGold = 4;

    // Screens of higher layers, registered by them; an operation whose screen is not registered
    // does nothing.
    // The fresh hall scene (the login layer's scene) that replaces a scene whose connection was lost.
    using SceneFactory = std::function<cocos2d::CCScene*()>;
    // Builds the not-enough-money prompt and adds it to `parent`.
    using ChargeTipOpener = std::function<void(cocos2d::CCNode* parent, uint8_t canExchange,
                                               int32_t missingIngots, int32_t missingGold, const char* text)>;
    // Opens the buy dialog of an item over the running scene.
    using ShopBuyOpener = std::function<void(cocos2d::CCScene* scene, int32_t itemId, int currency)>;
    // Tells the channel agent to stop polling for payment results; run on the main thread.
    using PayPollingStopper = std::function<void()>;
    static void SetHallSceneFactory(SceneFactory factory);
    static void SetChargeTipOpener(ChargeTipOpener opener);
    static void SetShopBuyOpener(ShopBuyOpener opener);
    static void SetPayPollingStopper(PayPollingStopper stopper);
    // A fresh hall scene from the registered factory (autoreleased); null while none is registered.
    static cocos2d::CCScene* MakeHallScene();
    // Shows the hall's error box with a display (UTF-8) text.
    using ErrorBoxOpener = std::function<void(const char* text)>;
    static void SetErrorBoxOpener(ErrorBoxOpener opener);
    // The channel agent the login steps ask (the start-up sets CAgent::GetInstance()). Not owned.
    static void SetAgent(IAgent* agent);
    // The agent set there; null before the start-up set one.
    static IAgent* GetAgent();

    // Made on first use; starts the connection's worker with it.
    static CGlobalData* GetInstance();
    // Frees the singleton when it exists (shutdown, and tests between cases).
    static void DestroyInstance();
    // 1 while the singleton exists.
    static int HasInstance();

    // Connection.
    int Connect(uint32_t address, uint16_t port);  // address in network order; 1 or -1
    int ConnectHost(const char* host, uint16_t port);
    int CloseSocket(int reason);
    int GetConnectState();  // 0 closed, 2 connected
    // 0 when queued, 0x80004005 when refused (not connected, body too long).
    int32_t SendCmd(uint16_t mainCmd, uint16_t subCmd);
    int32_t SendMsg(uint16_t mainCmd, uint16_t subCmd, const void* body, int length);
    // `buffer` holds 4096 bytes. 1 when a message was taken (only while connected), else 0.
    int PopMessage(uint16_t* mainCmd, uint16_t* subCmd, void* buffer, uint16_t* length);
    int OnConnected(ISocket* socket) override;
    int OnClosed(ISocket* socket) override;
    // Once per frame: loudspeaker pacing, and a lost connection becomes a fresh hall scene.
    void Update(float dt);

    // User.
    IUser* GetUser();
    int HasUser() const { return m_user ? 1 : 0; }
    IUser* FindUser(int32_t userId);
    // Makes the user on the first profile, copies every later one into it.
    void SetUserProfile(const UserProfile& profile);
    void ClearUser();
    // Body: u16 table id, u16 seat; a shorter body changes nothing.
    void SetUserSeat(uint16_t mainCmd, uint16_t subCmd, const void* body, size_t length);

    // Member tables, keyed by table id; operations on an absent id do nothing.
    const std::vector<TableRecord>& GetTables() const { return m_tables; }
    void ClearTables() { m_tables.clear(); }
    void AddTables(const std::vector<TableRecord>& tables);
    void SetTable(const TableRecord& table);
    void UpdateTable(uint16_t tableId, uint16_t state, uint16_t players);
    void RemoveTable(uint16_t tableId);
    TableRecord* FindTable(uint16_t tableId);
    int IsTableOwner(int32_t userId) const;
    int IsTableFlagSet(uint16_t tableId);
    int IsMemberTableRoom() const { return m_server.type == kMemberTableRoomType ? 1 : 0; }

    // Settings. A volume within 0.01 of the stored one changes nothing.
    float GetEffectVolume();
    float GetMusicVolume();
    void SetEffectVolume(float volume);
    void SetMusicVolume(float volume);
    int IsMuted() const { return m_muted; }
    void SetMuted(int muted);
    int IsVoiceOn() const { return m_voiceOn; }
    void SetVoiceOn(int on) { m_voiceOn = on ? 1 : 0; }
    float GetBrightness();
    void SetBrightness(float value);
    int IsVibrateOn();
    void SetVibrateOn(int on);

    // Loudspeaker pacing: not ready for two seconds after a message was sent.
    int IsSpeakerReady() const { return m_speakerReady; }
    void SetSpeakerReady(int ready);
    float GetSpeakerCountdown() const { return m_speakerCountdown; }
    int IsResourceReady() const { return AreResourcesReady() ? 1 : 0; }
    void SetResourceReady(int ready) { SetResourcesReady(ready != 0); }

    // Money. 1 when the balance covers the price (or there is no user), else 0 with what is short.
    int CheckBalance(int currency, int32_t price, uint8_t& canExchange, int32_t& missingIngots,
                     int32_t& missingGold);
    // Needs a user and a hall or table screen; the prompt goes over the hall, else the table.
    void ShowChargeTip(uint8_t canExchange, int32_t missingIngots, int32_t missingGold, const char* text);
    void OpenShopBuyFrame(int32_t itemId, int currency);

    // Login steps: 1 the account query 1/10; 2 the room step 2/12 in states 3 and 5; 3 the room
    // login 3/10; 4 the auto-seat 3/15 in state 5. Other steps do nothing.
    void SetLoginStep(int step);
    // 1/10. Without the channel's login: an anonymous channel makes its account (and, when it can't,
    // shows the error box and sends nothing); a channel with its own login shows its login view and
    // sends nothing. The account and password are kept here; sent only while connected.
    void SendAccountQuery();
    // 1/11 to the hall server (the connection refuses it when not connected).
    int32_t SendLogin();
    // 3/10 to the room server, only while connected.
    void SendGameLogin();
    // 1/111 and 3/100: the profile in the body becomes the user's. A body that isn't a whole
    // profile is refused (logged) and changes nothing; 1 when stored. After 3/100 the auto-seat
    // flag asks for step 4.
    int OnLoginProfile(uint16_t mainCmd, uint16_t subCmd, const void* body, int length);
    int OnGameLoginProfile(uint16_t mainCmd, uint16_t subCmd, const void* body, int length);

    // Connection and login progress.
    int32_t GetState() const { return m_state.load(); }
    void SetState(int32_t state) { m_state.store(state); }
    int IsConnectionLost() const { return m_connectionLost.load() ? 1 : 0; }
    // The login layer takes a loss that came after this frame's Update itself.
    void ClearConnectionLost() { m_connectionLost.store(false); }
    int32_t GetLoginWord() const { return m_loginWord; }
    void SetLoginWord(int32_t word) { m_loginWord = word; }
    int32_t GetLoginPhase() const { return m_loginPhase; }
    void SetLoginPhase(int32_t phase) { m_loginPhase = phase; }
    int32_t GetResumeMark() const { return m_resumeMark; }
    void SetResumeMark(int32_t mark) { m_resumeMark = mark; }
    uint16_t GetChannelId() const { return m_channelId; }
    void SetChannelId(uint16_t id) { m_channelId = id; }
    const std::string& GetPassword() const { return m_password; }
    void SetPassword(const std::string& password) { m_password = password; }
    const std::string& GetAccount() const { return m_account; }
    void SetAccount(const std::string& account) { m_account = account; }
    int32_t GetUserId() const { return m_userId; }
    void SetUserId(int32_t id) { m_userId = id; }
    const ServerRecord& GetServer() const { return m_server; }
    void SetServer(const ServerRecord& server) { m_server = server; }
    uint8_t GetAutoSeat() const { return m_autoSeat; }
    void SetAutoSeat(uint8_t autoSeat) { m_autoSeat = autoSeat; }

    // Layout: design points of a 1024 x 768 screen times these. They live in LayoutScale, where the
    // widget kit reads them; the global state's end puts them back to 1.
    float GetHeightScale() const { return LayoutScale::Height(); }
    float GetWidthScale() const { return LayoutScale::Width(); }
    void SetScales(float heightScale, float widthScale) { LayoutScale::Set(heightScale, widthScale); }

    // The current hall scene and table screen (not retained: their owners clear them).
    cocos2d::CCNode* GetHallLayer() const { return m_hallLayer; }
    void SetHallLayer(cocos2d::CCNode* layer) { m_hallLayer = layer; }
    cocos2d::CCNode* GetTableLayer() const { return m_tableLayer; }
    void SetTableLayer(cocos2d::CCNode* layer) { m_tableLayer = layer; }

    // One-shot flags and counters.
    uint8_t IsPlatformLoginDone() const { return m_platformLoginDone; }
    void SetPlatformLoginDone(uint8_t done) { m_platformLoginDone = done; }
    int32_t GetContestCount() const { return m_contestCount; }
    void AddContestCount() { ++m_contestCount; }
    int32_t GetContestValue() const { return m_contestValue; }
    int32_t GetNoticeChecks() const { return m_noticeChecks; }
    void AddNoticeCheck() { ++m_noticeChecks; }
    uint8_t IsDailySignInPending() const { return m_dailySignInPending; }
    void SetDailySignInPending(uint8_t pending) { m_dailySignInPending = pending; }
    uint8_t IsKickAllowed() const { return m_kickAllowed; }
    void SetKickAllowed(uint8_t allowed) { m_kickAllowed = allowed; }
    uint8_t IsFirstChargeTipPending() const { return m_firstChargeTipPending; }
    void SetFirstChargeTipPending(uint8_t pending) { m_firstChargeTipPending = pending; }
    uint8_t IsFirstDownloadReported() const { return m_firstDownloadReported; }
    void SetFirstDownloadReported(uint8_t reported) { m_firstDownloadReported = reported; }

private:
    CGlobalData();
    ~CGlobalData() override;

    std::string m_password;
    std::string m_account;
    int32_t m_userId = 0;
    CUser* m_user = nullptr;
    std::vector<TableRecord> m_tables;
    ServerRecord m_server;
    uint8_t m_autoSeat = 0;
    // Written by the worker on a loss, read by the main thread.
    std::atomic<int32_t> m_state{kStateNone};
    std::atomic<bool> m_connectionLost{false};
    std::atomic<bool> m_stopPayPolling{false};
    int32_t m_loginWord = 1;
    int32_t m_loginPhase = 0;
    int32_t m_resumeMark = 0;
    uint16_t m_channelId = 1;
    float m_effectVolume = 0.5f;
    float m_musicVolume = 0.5f;
    uint8_t m_muted = 0;
    uint8_t m_voiceOn = 1;
    uint8_t m_platformLoginDone = 0;
    int32_t m_contestCount = 0;
    int32_t m_contestValue = 0;
    int32_t m_noticeChecks = 0;
    cocos2d::CCNode* m_hallLayer = nullptr;
    cocos2d::CCNode* m_tableLayer = nullptr;
    uint8_t m_dailySignInPending = 1;
    uint8_t m_speakerReady = 1;
    uint8_t m_kickAllowed = 1;
    uint8_t m_firstChargeTipPending = 1;
    uint8_t m_firstDownloadReported = 0;
    float m_speakerCountdown = 0.0f;
};
