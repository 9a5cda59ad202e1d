/*
 * Keeps the state that screens share and passes connection, device and sound requests on to the
 * singletons that do the work. Actions of higher layers go through function slots, so nothing here
 * has to know those screens. A closed connection is handled in two halves: OnClosed only sets
 * atomics, and the next Update takes them, stops the payment polling and replaces the scene. The
 * slots have to be filled before that, since Update takes each mark once.
 */
#include "core/CGlobalData.h"

#include <algorithm>
#include <utility>

#include "engine/SimpleAudioEngine.h"
#include "core/device/CDevice.h"
#include "core/net/CClientSocket.h"
#include "core/PacketReader.h"
#include "core/user/CUser.h"
#include "core/util/NumberUtil.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/nodes/CCScene.h"

using cocos2d::CCDirector;
using cocos2d::CCNode;
using cocos2d::CCScene;
using CocosDenshion::SimpleAudioEngine;

namespace {

CGlobalData* s_instance = nullptr;

// A function-local static is built on first use, so a slot can be filled even during another
// file's static initialisation. The slots are not part of the singleton and keep their value after
// DestroyInstance.
CGlobalData::SceneFactory& HallSceneFactory() {
    static CGlobalData::SceneFactory factory;
    return factory;
}
CGlobalData::ChargeTipOpener& ChargeTipOpenerSeam() {
    static CGlobalData::ChargeTipOpener opener;
    return opener;
}
CGlobalData::ShopBuyOpener& ShopBuyOpenerSeam() {
    static CGlobalData::ShopBuyOpener opener;
    return opener;
}
CGlobalData::PayPollingStopper& PayPollingStopperSeam() {
    static CGlobalData::PayPollingStopper stopper;
    return stopper;
}

} // namespace

void CGlobalData::SetHallSceneFactory(SceneFactory factory) { HallSceneFactory() = std::move(factory); }
void CGlobalData::SetChargeTipOpener(ChargeTipOpener opener) { ChargeTipOpenerSeam() = std::move(opener); }
void CGlobalData::SetShopBuyOpener(ShopBuyOpener opener) { ShopBuyOpenerSeam() = std::move(opener); }
void CGlobalData::SetPayPollingStopper(PayPollingStopper stopper) { PayPollingStopperSeam() = std::move(stopper); }
CCScene* CGlobalData::MakeHallScene() { return HallSceneFactory() ? HallSceneFactory()() : nullptr; }

CGlobalData* CGlobalData::GetInstance() {
    if (!s_instance) s_instance = new CGlobalData();
    return s_instance;
}

void CGlobalData::DestroyInstance() {
    CGlobalData* instance = s_instance;
    s_instance = nullptr;
    if (instance) instance->release();
}

// s_instance is still null while this runs, so nothing called from here may use GetInstance: it
// would start building a second object.
CGlobalData::CGlobalData() {
    CClientSocket* socket = CClientSocket::GetInstance();
    if (socket->Start() == 1) socket->SetCallback(this);
}

int CGlobalData::HasInstance() { return s_instance ? 1 : 0; }

CGlobalData::~CGlobalData() {
    // Comes first so that the socket stops holding this object before its fields go.
    CClientSocket::GetInstance()->ClearCallback();
    delete m_user;
    LayoutScale::Set(1.0f, 1.0f);
    SetResourcesReady(false);
}

// --- Connection ---

int CGlobalData::Connect(uint32_t address, uint16_t port) { return CClientSocket::GetInstance()->Connect(address, port); }

int CGlobalData::ConnectHost(const char* host, uint16_t port) {
    return CClientSocket::GetInstance()->ConnectHost(host, port);
}

int CGlobalData::CloseSocket(int reason) { return CClientSocket::GetInstance()->Close(reason); }

int CGlobalData::GetConnectState() { return CClientSocket::GetInstance()->GetState(); }

int32_t CGlobalData::SendCmd(uint16_t mainCmd, uint16_t subCmd) {
    return CClientSocket::GetInstance()->SendCmd(mainCmd, subCmd);
}

int32_t CGlobalData::SendMsg(uint16_t mainCmd, uint16_t subCmd, const void* body, int length) {
    return CClientSocket::GetInstance()->Send(mainCmd, subCmd, body, length);
}

int CGlobalData::PopMessage(uint16_t* mainCmd, uint16_t* subCmd, void* buffer, uint16_t* length) {
    return CClientSocket::GetInstance()->Recv(mainCmd, subCmd, buffer, length) == 1 ? 1 : 0;
}

int CGlobalData::OnConnected(ISocket* socket) {
    return socket && socket == CClientSocket::GetInstance()->GetSocket() ? 1 : 0;
}

// May run on the worker: only atomics are written here. The agent is told on the main thread.
int CGlobalData::OnClosed(ISocket* socket) {
    // Set before the socket check, so even the close of a replaced socket stops the polling.
    m_stopPayPolling.store(true);
    // A late close of an older socket must not mark the current connection as lost.
    if (!socket || socket != CClientSocket::GetInstance()->GetSocket()) return 0;
    // The state goes first: once Update sees the flag, the state write is visible to it too.
    m_state.store(kStateLost);
    m_connectionLost.store(true);
    return 1;
}

void CGlobalData::Update(float dt) {
    if (!m_speakerReady) {
        m_speakerCountdown -= dt;
        if (m_speakerCountdown <= 0.0f) {
            m_speakerReady = 1;
            m_speakerCountdown = 0.0f;
        }
    }

    // exchange reads and clears in one step, so a close reported by the worker in between is not
    // wiped out. Several closes before one frame end in a single call.
    if (m_stopPayPolling.exchange(false)) {
        if (PayPollingStopperSeam()) PayPollingStopperSeam()();
    }

    if (m_connectionLost.exchange(false)) {
        // Set before the factory runs, so the new scene can already read it while being built. It
        // is set even when no scene comes out.
        m_resumeMark = kResumeAfterLoss;
        CCScene* scene = HallSceneFactory() ? HallSceneFactory()() : nullptr;
        if (scene) CCDirector::sharedDirector()->replaceScene(scene);
    }
}

// --- User ---

IUser* CGlobalData::GetUser() { return m_user; }

IUser* CGlobalData::FindUser(int32_t userId) {
    return m_user && m_user->GetUserId() == userId ? m_user : nullptr;
}

void CGlobalData::SetUserProfile(const UserProfile& profile) {
    // The object is reused for later profiles, so pointers from GetUser stay valid until
    // ClearUser.
    if (!m_user) m_user = new CUser();
    m_user->SetUserProfile(profile);
}

void CGlobalData::ClearUser() {
    delete m_user;
    m_user = nullptr;
}

using cocos2d::CCLog;

void CGlobalData::SetUserSeat(uint16_t, uint16_t, const void* body, size_t length) {
    if (!m_user || !body) return;
    PacketReader reader(body, length);
    uint16_t tableId = 0;
    uint16_t seat = 0;
    // Not tested here because the next test covers both reads: a body without two bytes for the
    // table id has none for the seat either. Nothing is stored until both are in.
    reader.ReadU16(tableId);
    if (!reader.ReadU16(seat)) {
        CCLog("user seat: a body of %zu bytes is too short", length);
        return;
    }
    m_user->SetTableId(tableId);
    m_user->SetSeat(seat);
}

// --- Member tables ---

void CGlobalData::AddTables(const std::vector<TableRecord>& tables) {
    // No search for duplicates, unlike SetTable. When an id is in the list twice, the lookups by
    // id work on the first entry.
    m_tables.insert(m_tables.end(), tables.begin(), tables.end());
}

void CGlobalData::SetTable(const TableRecord& table) {
    if (TableRecord* existing = FindTable(table.tableId))
        *existing = table;
    else
        m_tables.push_back(table);
}

void CGlobalData::UpdateTable(uint16_t tableId, uint16_t state, uint16_t players) {
    if (TableRecord* table = FindTable(tableId)) {
        table->stateFlags = state;
        table->players = players;
    }
}

void CGlobalData::RemoveTable(uint16_t tableId) {
    auto it = std::find_if(m_tables.begin(), m_tables.end(),
                           [tableId](const TableRecord& t) { return t.tableId == tableId; });
    if (it != m_tables.end()) m_tables.erase(it);
}

// The pointer leads into the vector, so adding, removing or clearing tables can invalidate it.
TableRecord* CGlobalData::FindTable(uint16_t tableId) {
    for (TableRecord& table : m_tables) {
        if (table.tableId == tableId) return &table;
    }
    return nullptr;
}

int CGlobalData::IsTableOwner(int32_t userId) const {
    for (const TableRecord& table : m_tables) {
        if (table.ownerId == userId) return 1;
    }
    return 0;
}

int CGlobalData::IsTableFlagSet(uint16_t tableId) {
    const TableRecord* table = FindTable(tableId);
    // Tests bit 3 alone: flags 0x0A give 1, 0x07 gives 0, and so does an absent table.
    return table && (table->stateFlags & 0x08) ? 1 : 0;
}

// --- Settings ---

float CGlobalData::GetEffectVolume() {
    // A negative value means not known yet and is fetched from the engine. The result is the
    // chosen volume, even while the sound is muted.
    if (m_effectVolume < 0.0f) m_effectVolume = SimpleAudioEngine::sharedEngine()->getEffectsVolume();
    return m_effectVolume;
}

float CGlobalData::GetMusicVolume() {
    if (m_musicVolume < 0.0f) m_musicVolume = SimpleAudioEngine::sharedEngine()->getBackgroundMusicVolume();
    return m_musicVolume;
}

void CGlobalData::SetEffectVolume(float volume) {
    if (FloatEqual(volume, m_effectVolume)) return;
    m_effectVolume = volume;
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    if (m_muted) {
        audio->setEffectsVolume(0.0f);
        audio->setBackgroundMusicVolume(0.0f);
    } else {
        audio->setEffectsVolume(volume);
    }
}

void CGlobalData::SetMusicVolume(float volume) {
    if (FloatEqual(volume, m_musicVolume)) return;
    m_musicVolume = volume;
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    if (m_muted) {
        audio->setEffectsVolume(0.0f);
        audio->setBackgroundMusicVolume(0.0f);
    } else {
        audio->setBackgroundMusicVolume(volume);
    }
}

void CGlobalData::SetMuted(int muted) {
    // Both stored volumes survive muting. With effects at 0.5, muting, choosing 0.8 and unmuting
    // plays effects at 0.8.
    m_muted = muted ? 1 : 0;
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    if (m_muted) {
        audio->setEffectsVolume(0.0f);
        audio->setBackgroundMusicVolume(0.0f);
    } else {
        audio->setEffectsVolume(m_effectVolume);
        audio->setBackgroundMusicVolume(m_musicVolume);
    }
}

float CGlobalData::GetBrightness() { return CDevice::GetInstance()->GetBrightness(); }
void CGlobalData::SetBrightness(float value) { CDevice::GetInstance()->SetBrightness(value); }
int CGlobalData::IsVibrateOn() { return CDevice::GetInstance()->IsVibrateOn(); }
void CGlobalData::SetVibrateOn(int on) { CDevice::GetInstance()->SetVibrateOn(on); }

// --- Flags ---

void CGlobalData::SetSpeakerReady(int ready) {
    const uint8_t value = ready ? 1 : 0;
    // A repeated 0 during the pause ends here, so it does not start the two seconds again.
    if (value == m_speakerReady) return;
    m_speakerReady = value;
    m_speakerCountdown = value ? 0.0f : kSpeakerPause;
}

// --- Money ---

int CGlobalData::CheckBalance(int currency, int32_t price, uint8_t& canExchange, int32_t& missingIngots,
                              int32_t& missingGold) {
    // The three outputs are written only when the result is 0; after a 1 they hold whatever the
    // caller put in.
    if (!m_user) return 1;
    if (currency == kCurrencyIngots) {
        const int32_t ingots = m_user->GetYuanbao();
        if (ingots >= price) return 1;
        canExchange = 0;
        missingIngots = price - ingots;
        missingGold = 0;
        return 0;
    }
    if (currency == kCurrencyGold) {
        const int32_t gold = m_user->GetGold();
        if (gold >= price) return 1;
        missingGold = price - gold;
        // Rounds up to whole ingots: 250 gold short gives (250 + 99) / 100 = 3, while 200 gives 2.
        const int32_t neededIngots = (missingGold + kGoldPerIngot - 1) / kGoldPerIngot;
        const int32_t ingots = m_user->GetYuanbao();
        // missingIngots has two meanings. With 3 ingots needed, a user who has 5 gets 3 and
        // canExchange 1, the number to exchange; a user who has 1 gets 2 and canExchange 0, the
        // number still lacking.
        if (ingots >= neededIngots) {
            missingIngots = neededIngots;
            canExchange = 1;
        } else {
            missingIngots = neededIngots - ingots;
            canExchange = 0;
        }
        return 0;
    }
    // An unknown currency counts as covered.
    return 1;
}

void CGlobalData::ShowChargeTip(uint8_t canExchange, int32_t missingIngots, int32_t missingGold, const char* text) {
    if (!m_user) return;
    CCNode* parent = m_hallLayer ? m_hallLayer : m_tableLayer;
    if (!parent) return;
    if (ChargeTipOpenerSeam()) ChargeTipOpenerSeam()(parent, canExchange, missingIngots, missingGold, text);
}

void CGlobalData::OpenShopBuyFrame(int32_t itemId, int currency) {
    if (ShopBuyOpenerSeam())
        ShopBuyOpenerSeam()(CCDirector::sharedDirector()->getRunningScene(), itemId, currency);
}
