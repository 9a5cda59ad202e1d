// The card table's pieces, each on its own: the background, the top bar with the bottom cards, the
// round's task banner and the three seats' head panels (the lord on my right).
#include "table/background/CZorVanBK.h"
#include "table/background/CZorVanUI.h"
#include "table/records/SeatInfo.h"
#include "table/seat/CZorVanHead.h"
#include "table/seat/SeatLayout.h"
#include "table/top/CZorVanTop.h"
#include "tests/pictures/SampleUser.h"

using namespace cocos2d;

namespace {

CCNode* OnALayer(CCNode* node) {
    // Passing null through makes the run fail; wrapping it would give an empty layer that looks
    // like a finished picture.
    if (!node) return nullptr;
    CCLayer* layer = CCLayer::create();
    layer->addChild(node);
    return layer;
}

CCNode* MakeBackground(pictures::ScreenStage&) { return OnALayer(CZorVanBK::create()); }

// Base score 50, multiple 4, the four bottom cards of a run.
CCNode* MakeTopBar(pictures::ScreenStage&) {
    pictures::SignInSample();
    CZorVanTop* bar = CZorVanTop::create();
    // Checked here as well as in OnALayer, because the setters below already use the bar.
    if (!bar) return nullptr;
    bar->SetBaseScore(50);
    bar->SetMultiple(4);
    bar->SetVoiceItemCount(3);
    const uint8_t cards[4] = {0xB1, 0x72, 0x53, 0x30};
    bar->ShowBottomCards(cards, 2);
    return OnALayer(bar);
}

// "本局任务：出一个炸弹 x2倍"
CCNode* MakeTaskBanner(pictures::ScreenStage&) {
    CZorVanUI* banner = CZorVanUI::create();
    if (!banner) return nullptr;
    // The string holds only the task and its factor; the leading words quoted above are not part
    // of it. The text is set before the banner is shown.
    banner->SetTaskText("\xe5\x87\xba\xe4\xb8\x80\xe4\xb8\xaa\xe7\x82\xb8\xe5\xbc\xb9 x2\xe5\x80\x8d");
    banner->ShowTask();
    return OnALayer(banner);
}

SeatInfo Seat(uint16_t chair, uint32_t userId, const char* name, int32_t gold, uint8_t vip) {
    SeatInfo info;
    info.Chair = chair;
    info.UserId = userId;
    info.Nickname = name;
    // Chairs 0, 1 and 2 get the head ids 2, 3 and 4. The cast is there because the sum is an int.
    info.HeadId = static_cast<uint16_t>(chair + 2);
    info.Gold = gold;
    info.VipLevel = vip;
    info.Level = 4;
    return info;
}

CCNode* MakeHeads(pictures::ScreenStage&) {
    pictures::SignInSample();
    // Chair and array index are equal here, so one loop counter serves as the seat, the index and
    // the layout slot. The first entry repeats the sample player's id, name, gold and VIP level.
    const SeatInfo seats[3] = {Seat(0, 4001, "Lumi", 123456, 2), Seat(1, 4002, "Mira", 8800, 0),
                               Seat(2, 4003, "Toru", 56000, 1)};
    CCLayer* layer = CCLayer::create();
    for (uint8_t seat = 0; seat < 3; ++seat) {
        CZorVanHead* head = CZorVanHead::create(seat, &seats[seat]);
        // One missing head fails the whole picture. The layer is autoreleased, so returning early
        // leaks neither it nor the heads already added.
        if (!head) return nullptr;
        head->setPosition(SeatLayout::Get().head[seat]);
        head->SetName(seats[seat].Nickname.c_str());
        head->SetHeadId(seats[seat].HeadId);
        head->SetGold(seats[seat].Gold);
        // Seat 1 is the one on my right.
        if (seat == 1) head->SetLord(true, false);
        layer->addChild(head);
    }
    return layer;
}

} // namespace

ZORVAN_SCREEN_PICTURE(CZorVanBK, MakeBackground);
ZORVAN_SCREEN_PICTURE(CZorVanTop, MakeTopBar);
ZORVAN_SCREEN_PICTURE(CZorVanUI, MakeTaskBanner);
ZORVAN_SCREEN_PICTURE(CZorVanHead, MakeHeads);
