// The hall-side mains of items (51) and of currencies and items (53) at the table: purchases and
// item use shown as gold toasts, glamour items flying between heads, the beauty a round brought,
// the balances and the items seated players show. A body that can't be read is dropped (logged)
// and changes nothing.
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/PacketReader.h"
#include "core/records/ItemResults.h"
#include "core/records/UserUpdates.h"
#include "core/user/IUser.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/locallog/CLocalLogMgr.h"
#include "data/stats/CountPlayerNumberImpl.h"
#include "data/stats/StatsCodes.h"
#include "engine/base/CCLog.h"
#include "table/effects/CZorvanAnimPlayer.h"
#include "table/game/CZorVanGame.h"
#include "table/game/HallSideMessages.h"
#include "table/game/TableSeams.h"
#include "table/result/CCOneGameEndView.h"
#include "table/seat/CZorVanPlayer.h"

using namespace cocos2d;
using namespace hallsidemsg;

namespace {
const int32_t kCharmItemType = 1;
const uint16_t kCharmEffectType = 1;
// OnItemBonus accepts these two kinds and no other; a different kind returns before the balance or
// the result panel is touched.
const int32_t kBeautyKindA = 8;
const int32_t kBeautyKindB = 9;
const int32_t kPersonLogUsedOnMe = 2;
const int32_t kPersonLogIUsed = 1;
// The width limit ToastName hands to TruncateByWidth, so that two nicknames and the item text
// share one toast.
const int kNameWidth = 10;
// The long long type is what widens the product in OnExchangeDone. 30,000,000 ingots make
// 3,000,000,000 gold, past the i32 limit of 2,147,483,647.
const long long kGoldPerIngot = 100;

// Returns void so that a void handler can log and leave in one statement, as in "return
// Dropped(...)".
void Dropped(uint16_t mainCmd, uint16_t subCmd, uint16_t length) {
    CCLog("table: %u/%u of %u bytes dropped", mainCmd, subCmd, length);
}

// Null when no item manager is registered as well as when the manager gives none, so each caller
// tests the result before using it.
const ItemInfo* FindItem(int32_t itemId) {
    IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    return items ? items->GetItem(itemId) : nullptr;
}

// Codes without a case get the default text, so the toast is never handed a null pointer.
const char* UseFailedText(int32_t code) {
    switch (code) {
    case 1: return "您没有这个道具，请到商城购买";
    case 2:
    case 4: return "哎呦，您使用道具失败,请稍后再试";
    case 8: return "亲，您的等级不够喔！";
    case 15: return "亲，使用道具错误，请稍后再试或联系客服解决";
    default: return "Cannot estimate!";
    }
}

// "您" on my own seat, else the nickname cut to the toast's width.
std::string ToastName(const CZorVanPlayer* seat) {
    if (seat->IsMine()) return "您";
    // Converted to UTF-8 first and cut afterwards, on a local copy, so the nickname held by the
    // seat stays whole.
    std::string name = GbkToUtf8(seat->GetSeatInfo().Nickname);
    TruncateByWidth(name, kNameWidth);
    return name;
}

// Keeps the order and any duplicates of the list and drops the counts, because SetBeautyItems
// takes ids alone.
std::vector<int32_t> IdsOf(const std::vector<ItemCount>& items) {
    std::vector<int32_t> ids;
    ids.reserve(items.size());
    for (const ItemCount& item : items) ids.push_back(item.itemId);
    return ids;
}
}  // namespace

// Creates the player on first need and hands back the same one afterwards. If creation fails the
// member stays null, the caller gets null and the next call tries again, so the result must be
// tested.
CZorvanAnimPlayer* CZorVanGame::EnsureAnimPlayer() {
    if (!m_pAnimPlayer) {
        m_pAnimPlayer = CZorvanAnimPlayer::create();
        if (m_pAnimPlayer) addChild(m_pAnimPlayer, kAnimPlayerZ);
    }
    return m_pAnimPlayer;
}

// The old player leaves the node tree before the new one takes its place, so two never sit under
// this node. Passing null just removes the old one; EnsureAnimPlayer then creates a fresh one at
// the next glamour item.
void CZorVanGame::SetAnimPlayer(CZorvanAnimPlayer* player) {
    if (m_pAnimPlayer) m_pAnimPlayer->removeFromParentAndCleanup(true);
    m_pAnimPlayer = player;
    if (m_pAnimPlayer) addChild(m_pAnimPlayer, kAnimPlayerZ);
}

// --- main 51 ---

void CZorVanGame::OnItemMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    // Another main or an unknown sub returns without a log line; a log line is written only when a
    // handler can't read its body.
    if (mainCmd != tablemsg::kMainItem) return;
    switch (subCmd) {
    case kSubItemBought: OnItemBought(subCmd, body, length); break;
    case kSubItemUseFailed: OnItemUseFailed(subCmd, body, length); break;
    case kSubItemUsed: OnItemUsed(subCmd, body, length); break;
    case kSubItemBonus: OnItemBonus(subCmd, body, length); break;
    default: break;
    }
}

void CZorVanGame::OnItemBought(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    BuyItemResult bought;
    if (!BuyItemResult::Read(body, length, bought)) return Dropped(tablemsg::kMainItem, subCmd, length);
    // Reported before the item is looked up: a purchase of an item the manager doesn't know still
    // reaches the statistics and the buy log, and only its toast is left out.
    CountPlayerNumberImpl::GetInstance()->ReportEventInt(STATS_ITEM_BOUGHT, bought.itemId);
    // The user's items change with the 53/100 that follows.
    if (const ItemInfo* item = FindItem(bought.itemId)) ShowGoldToast(this, "恭喜你购买 " + item->name + " 成功");
    CLocalLogMgr::GetInstance()->AddBuyLog(bought.itemId, bought.count);
}

void CZorVanGame::OnItemUseFailed(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    int32_t code = 0;
    // Only the leading i32 is needed, so a longer body is accepted and its remaining bytes are
    // ignored.
    if (!reader.ReadI32(code)) return Dropped(tablemsg::kMainItem, subCmd, length);
    ShowGoldToast(this, UseFailedText(code));
}

void CZorVanGame::OnItemUsed(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    UseItemResult used;
    if (!UseItemResult::Read(body, length, used)) return Dropped(tablemsg::kMainItem, subCmd, length);
    // Counted before the user and seat checks, so a use is reported even when one of its two users
    // has no seat here.
    CountPlayerNumberImpl::GetInstance()->ReportEventInt(STATS_ITEM_USED, used.itemId);
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    const int slotA = FindSlotOfUser(used.fromUserId);
    const int slotB = FindSlotOfUser(used.toUserId);
    // Both ends must be seated. A negative slot would index outside m_pPlayers, so this test has
    // to stay ahead of the two lookups.
    if (slotA < 0 || slotB < 0) return;
    CZorVanPlayer* seatA = m_pPlayers[slotA];
    CZorVanPlayer* seatB = m_pPlayers[slotB];
    const uint32_t me = static_cast<uint32_t>(user->GetUserId());
    CLocalLogMgr* logs = CLocalLogMgr::GetInstance();
    if (used.toUserId == me) {
        logs->AddPersonLog(kPersonLogUsedOnMe, GbkToUtf8(seatA->GetSeatInfo().Nickname).c_str(), used.itemId, used.count);
    }
    if (used.fromUserId == me) {
        logs->AddPersonLog(kPersonLogIUsed, GbkToUtf8(seatB->GetSeatInfo().Nickname).c_str(), used.itemId, used.count);
    }
    const ItemInfo* item = FindItem(used.itemId);
    // The person log is already written here, so items of other types are logged too; only the
    // toast and the flight are kept for this one type.
    if (!item || item->type != kCharmItemType) return;
    int32_t charm = 0;
    // Several effects of the charm type add up and the other effects are skipped: +5 and -2 show
    // as +3. The sign of the sum also picks the verb of the toast.
    for (const ItemEffect& effect : item->effects) {
        if (effect.type == kCharmEffectType) charm += effect.param1;
    }
    const std::string nameA = ToastName(seatA);
    const std::string nameB = ToastName(seatB);
    // With charm 5 and count 2 this gives "A赠送B花X2 B魅力+5". A negative sum switches the verb to 砸
    // and needs no sign string, since %d prints its own minus. A sum of zero keeps 赠送 and shows no
    // sign.
    const std::string text = nameA + (charm < 0 ? "砸" : "赠送") + nameB +
                             FormatString("%sX%d ", item->name.c_str(), static_cast<int>(used.count)) + nameB +
                             FormatString("魅力%s%d", charm > 0 ? "+" : "", static_cast<int>(charm));
    ShowGoldToast(this, text);
    if (CZorvanAnimPlayer* player = EnsureAnimPlayer()) {
        player->PlayGlamourItem(used.itemId, seatA->GetHeadPosition(), seatB->GetHeadPosition());
    }
}

void CZorVanGame::OnItemBonus(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    uint32_t userId = 0;
    int32_t itemId = 0, kind = 0, amount = 0;
    // The first three results are not looked at. All four fields are four bytes wide, so once one
    // doesn't fit the last can't fit either, and testing the last read covers them all: 16 bytes
    // is the least.
    reader.ReadU32(userId);
    reader.ReadI32(itemId);
    reader.ReadI32(kind);
    // Shorter than its four fields: nothing of it can be trusted.
    if (!reader.ReadI32(amount)) return Dropped(tablemsg::kMainItem, subCmd, length);
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    const ItemInfo* item = FindItem(itemId);
    // The item type and the kind must both match before the balance or the panel changes.
    if (!item || item->type != CZorVanPlayer::kBeautyItemType || (kind != kBeautyKindA && kind != kBeautyKindB)) return;
    if (userId == static_cast<uint32_t>(user->GetUserId())) {
        if (const TimedItem* timed = user->FindTimedItem(itemId)) {
            TimedItem changed = *timed;
            changed.remaining -= amount;
            user->SetTimedItem(changed);
        }
    }
    const int slot = FindSlotOfUser(userId);
    // A bonus of any seated player is added here, not only mine. The panel is keyed by local seat,
    // not by slot, hence the GetLocalSeat call. With no panel up, the amount is not kept for a
    // later one.
    if (m_pEndPanel && slot >= 0) m_pEndPanel->AddBeautyValue(m_pPlayers[slot]->GetLocalSeat(), amount);
}

// --- main 53 ---

void CZorVanGame::OnCurrencyMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (mainCmd != tablemsg::kMainCurrency) return;
    switch (subCmd) {
    case kSubWealth: OnWealth(subCmd, body, length); break;
    case kSubExchangeDone: OnExchangeDone(subCmd, body, length); break;
    case kSubTimedItems: OnTimedItems(subCmd, body, length); break;
    case kSubSeatItems: OnSeatItems(subCmd, body, length); break;
    default: break;
    }
}

void CZorVanGame::OnWealth(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    UserWealth wealth;
    // Read into a local record, so a body that fails leaves the user's balances as they were.
    if (!ReadWealthUpdate(body, length, wealth)) return Dropped(tablemsg::kMainCurrency, subCmd, length);
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    user->SetWealth(wealth);
    // Slot 0 is my own seat. Its ids come from the user's own item list, whereas OnSeatItems takes
    // them from the message.
    if (m_pPlayers[0]) {
        m_pPlayers[0]->SetBeautyItems(IdsOf(user->GetItems()));
        RefreshItemCounts();
    }
    // The hook is optional and called only when set. It runs even if my seat is not there yet.
    if (const auto& refresh = GetTableSeams().contestItemCounts) refresh();
}

void CZorVanGame::OnExchangeDone(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    int32_t ingots = 0;
    if (!reader.ReadI32(ingots)) return Dropped(tablemsg::kMainCurrency, subCmd, length);
    // A count of 1 or more means the exchange went through: 5 ingots announce 500 gold. Zero or
    // less shows no toast.
    if (ingots >= 1) {
        // In 64 bits: the gold of many ingots does not fit an i32.
        ShowGoldToast(this, FormatString("亲，您成功使用%d元宝兑换%lld金币。", static_cast<int>(ingots),
                                         ingots * kGoldPerIngot));
        // Without a seat, a successful exchange asks the room for one, while a count below 1 goes
        // to OnReturn instead. A seated player gets the toast and nothing else.
        if (!m_seated) CGlobalData::GetInstance()->SendCmd(tablemsg::kMainRoom, kSubAskSeat);
        return;
    }
    if (!m_seated) OnReturn();
}

void CZorVanGame::OnTimedItems(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    std::vector<TimedItem> items;
    // The list is complete before it reaches the user, so a body that fails leaves the current
    // timed items alone.
    if (!ReadTimedItems(body, length, items)) return Dropped(tablemsg::kMainCurrency, subCmd, length);
    if (IUser* user = CGlobalData::GetInstance()->GetUser()) user->SetTimedItems(items);
}

void CZorVanGame::OnSeatItems(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    uint32_t userId = 0, count = 0;
    reader.ReadU32(userId);
    if (!reader.ReadU32(count)) return Dropped(tablemsg::kMainCurrency, subCmd, length);
    // The count is the server's word; the entries are what the body holds.
    const size_t held = (size_t{length} - kSeatItemsHeader) / kSeatItemEntry;
    // Clamping bounds the loop below by the body: a count of 5 over 3 whole entries reads 3. The
    // division drops a partial entry at the end.
    if (count > held) {
        CCLog("table: 53/108 names %u items, its body holds %u", static_cast<unsigned>(count), static_cast<unsigned>(held));
        count = static_cast<uint32_t>(held);
    }
    if (!CGlobalData::GetInstance()->GetUser()) return;
    const int slot = FindSlotOfUser(userId);
    if (slot < 0) return;
    std::vector<int32_t> ids;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t itemId = 0, itemCount = 0;
        reader.ReadI32(itemId);
        // Read only to move on to the next entry; the count itself is not shown.
        reader.ReadI32(itemCount);
        ids.push_back(itemId);
    }
    // An empty list is passed on as well, so a message with no entries still updates the seat.
    m_pPlayers[slot]->SetBeautyItems(ids);
}
