// The handlers of mains 80 and 81: the mini-game results go to the hall's open roulette, the voice
// contest's messages to its lists and pages (through HallGameSeams), with the toasts that the login
// layer shows itself; and the purchase of the contest's sign-up fee. A body that doesn't hold its
// fields is dropped (logged) and changes nothing.
#include <string>
#include <vector>

#include "app/login/CCLoginLayer.h"
#include "app/login/HallGameSeams.h"
#include "app/login/HallMessageIds.h"
#include "core/CGlobalData.h"
#include "core/PacketReader.h"
#include "core/user/IUser.h"
#include "core/util/TextUtil.h"
#include "data/config/CSoundMatchStateMgr.h"
#include "hall/lobby/CCGameHallView.h"
#include "include/Agent/IAgent.h"
#include "ui/overlay/CTopTip.h"

USING_NS_CC;

namespace {

const ccColor3B kToastColour = {255, 215, 0};
const char kToastImage[] = "public_toptip.png";
const uint16_t kMiniGameResultLength = 20;
const uint16_t kContestPageLength = 8;
const uint16_t kVoteAcceptedLength = 8;
const int kPageCount = 4;  // 0 client update, 1 waiting, 2 event, 3 ranking
const int kEventPage = 2;
const int kPageZ = 1;
const char kSignedUpText[] = "恭喜您参赛成功!";
const char kVoteOkText[] = "投票成功！";
const char kPopularityText[] = "人气";

void Dropped(uint16_t mainCmd, uint16_t subCmd, uint16_t length) {
    CCLog("hall: %u/%u of %u bytes dropped", mainCmd, subCmd, length);
}

// A null parent shows nothing. That covers RunningScene(), which is null until the director runs
// its first scene.
void ToastOn(CCNode* parent, const std::string& text) {
    if (parent) CTopTip::Show(text.c_str(), parent, kToastColour, kToastImage);
}

CCNode* RunningScene() { return CCDirector::sharedDirector()->getRunningScene(); }

// An unlisted kind gives an empty string, never null, because OnVoteAccepted appends the result to
// a std::string.
const char* VoteIncrease(int32_t kind) {
    switch (kind) {
    case 0: return "+1";
    case 3: return "+5";
    case 4: return "+10";
    default: return "";
    }
}

// Null for an unlisted code: OnVoteRefused then shows no toast at all, where the other tables of
// refusals have a default text.
const char* VoteRefusedText(int32_t code) {
    switch (code) {
    case 1: return "亲，投票道具不足哦。";
    case 2: return "亲，投票用户错误哦，请重新打开排行榜。";
    case 4: return "亲，根据比赛规则，您的投票次数已经达到上限了。";
    default: return nullptr;
    }
}

} // namespace

// Built on the first call, so a screen may register its seams at any point of start-up. Each seam
// stays empty until it is set, which is why the handlers below test one before calling it.
HallGameSeams& GetHallGameSeams() {
    static HallGameSeams seams;
    return seams;
}

void CCLoginLayer::OnRouletteSpin(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd;
    (void)subCmd;
    // The body goes on without a length check here, unlike in OnMiniGameResult, so the roulette
    // has to check it. Its answer is ignored: a spin that finds no open roulette is lost.
    const HallGameSeams& seams = GetHallGameSeams();
    if (m_pHallView && seams.rouletteSpinResult) seams.rouletteSpinResult(m_pHallView, body, length);
}

void CCLoginLayer::OnMiniGameResult(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (length != kMiniGameResultLength) return Dropped(mainCmd, subCmd, length);
    PacketReader reader(body, static_cast<size_t>(length));
    int32_t code = 0;
    if (!reader.ReadI32(code)) return Dropped(mainCmd, subCmd, length);
    if (code != hallmsg::kMiniGameRoulette) return;  // the other games' results are the table's
    const HallGameSeams& seams = GetHallGameSeams();
    // The roulette gets the whole 20 bytes, with the game code just read still at their start.
    if (m_pHallView && seams.rouletteSpinResult) seams.rouletteSpinResult(m_pHallView, body, length);
}

// Body: i32 page, i32 version. Takes over the list version, then opens the page unless one of its
// kind is open already.
void CCLoginLayer::OnContestPage(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (length != kContestPageLength) return Dropped(mainCmd, subCmd, length);
    PacketReader reader(body, static_cast<size_t>(length));
    int32_t page = 0;
    int32_t version = 0;
    if (!reader.ReadI32(page) || !reader.ReadI32(version)) return Dropped(mainCmd, subCmd, length);
    const HallGameSeams& seams = GetHallGameSeams();
    // Set before the page is checked, so the version counts even when no page opens: page 7 with
    // version 12 stores 12 and stops at the range check below.
    if (seams.setContestListVersion) seams.setContestListVersion(version);
    if (page < 0 || page >= kPageCount) return;
    // A repeated message must not stack a second page of the same kind over the first.
    if (seams.isContestPageOpen && seams.isContestPageOpen(page)) return;
    CCNode* view = seams.createContestPage ? seams.createContestPage(page) : nullptr;
    if (!view) return;
    if (m_pHallView) {
        m_pHallView->addChild(view, kPageZ);
        m_pHallView->SetButtonGroupsTouchEnabled(false);
        // Only the event page has a join button to wire. The callback's target is the node that
        // holds the page: the hall view here, the login layer in the branch without a hall.
        if (page == kEventPage && seams.setJoinCallback) {
            seams.setJoinCallback(view, m_pHallView, callfunc_selector(CCGameHallView::BuyContestFee));
        }
    } else {
        addChild(view, kPageZ);
        if (page == kEventPage && seams.setJoinCallback) {
            seams.setJoinCallback(view, this, callfunc_selector(CCLoginLayer::BuyContestFee));
        }
    }
}

void CCLoginLayer::OnContestSignedUp(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd;
    (void)subCmd;
    (void)body;
    (void)length;
    // The body is not read; the message alone means success, but it is shown only while a user is
    // logged in.
    if (!CGlobalData::GetInstance()->HasUser()) return;
    ToastOn(RunningScene(), kSignedUpText);
}

void CCLoginLayer::OnContestListMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    // The lists read their own bodies; an empty one has nothing to read.
    if (length == 0) return Dropped(mainCmd, subCmd, length);
    const HallGameSeams& seams = GetHallGameSeams();
    if (seams.contestListMsg) seams.contestListMsg(subCmd, body, length);
}

// Body: i32 user, i32 kind. The toast needs both the user's entry in the lists and an open ranking
// page; if either is missing the message passes silently, as it is not malformed and so not
// logged.
void CCLoginLayer::OnVoteAccepted(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (length != kVoteAcceptedLength) return Dropped(mainCmd, subCmd, length);
    PacketReader reader(body, static_cast<size_t>(length));
    int32_t userId = 0;
    int32_t kind = 0;
    if (!reader.ReadI32(userId) || !reader.ReadI32(kind)) return Dropped(mainCmd, subCmd, length);
    const HallGameSeams& seams = GetHallGameSeams();
    std::string gbkName;
    if (!seams.findContestEntry || !seams.findContestEntry(userId, gbkName)) return;
    CCNode* ranking = seams.openRankingPage ? seams.openRankingPage() : nullptr;
    if (!ranking) return;
    // The list keeps the name in GBK while the literals and the label are UTF-8, so it is
    // converted before joining. Kind 3 gives 投票成功！, the name, 人气 and +5.
    ToastOn(ranking, std::string(kVoteOkText) + GbkToUtf8(gbkName) + kPopularityText + VoteIncrease(kind));
}

void CCLoginLayer::OnVoteRefused(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, static_cast<size_t>(length));
    int32_t code = 0;
    if (!reader.ReadI32(code)) return Dropped(mainCmd, subCmd, length);
    if (const char* text = VoteRefusedText(code)) ToastOn(RunningScene(), text);
}

// Join callback of the event page when no hall view holds it. Works out what the user lacks for
// the sign-up price and pays for one entry of the agent's goods list.
void CCLoginLayer::BuyContestFee() {
    CGlobalData* global = CGlobalData::GetInstance();
    IAgent* agent = Agent();
    if (!global->HasUser() || !agent) return;
    const int32_t price = CSoundMatchStateMgr::GetInstance()->GetSignupPrice();
    // The result is in the unit of the goods' prices, a hundredth of the yuanbao figure: a price
    // of 2000 with 500 in hand leaves 15.
    const int32_t missing = (price - global->GetUser()->GetYuanbao()) / 100;
    // Goods priced 0 or less buy nothing and can't divide the amount: they are passed over.
    std::vector<const AgentGoods*> goods;
    for (int i = 0; i < agent->GetGoodsCount(); ++i) {
        const AgentGoods* g = agent->GetGoods(i);
        if (g && g->price > 0) goods.push_back(g);
    }
    if (goods.empty()) return;
    // Takes the first entry that covers the amount, in the agent's order and not by price: with 15
    // missing and goods at 6, 20 and 18, the one at 20 is bought.
    for (const AgentGoods* g : goods) {
        if (g->price >= missing) {
            agent->Pay(g->id, 1, g->price);
            return;
        }
    }
    const AgentGoods* last = goods.back();
    // No single entry was enough, so missing is above last->price and the quotient is at least 1:
    // 60 missing with a last price of 20 buys 3. Without multi-buy one piece is paid for.
    const int count = agent->IsSupportMultiBuy() ? missing / last->price : 1;
    agent->Pay(last->id, count, last->price);
}
