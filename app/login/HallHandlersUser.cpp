// The hall's handlers of main 5: the profile update, gold, level-up, nickname, head picture and
// share reward. Without a current user the profile messages change nothing; a body that can't be
// read changes nothing either.
#include <string>

#include "app/login/CCLoginLayer.h"
#include "app/login/HallHandlerSupport.h"
#include "core/CGlobalData.h"
#include "core/PacketReader.h"
#include "core/records/LevelUpInfo.h"
#include "core/records/UserUpdates.h"
#include "core/rewards/RewardTexts.h"
#include "core/user/IUser.h"
#include "hall/lobby/CCGameHallView.h"
#include "hall/lobby/HallScreenSeams.h"
#include "ui/avatar/CHeadPhoto.h"

// Writes each profile change into the current user first and only then refreshes the widgets,
// which lets the stored value outlast a missing hall view. The profile update and the gold message
// share RefreshWealthViews for the screens that show balances. Screens outside the hall view are
// reached through the callbacks in HallScreenSeams. The level-up and share messages only show a
// toast and leave the user as it is.
USING_NS_CC;
using hallhandlers::Call;
using hallhandlers::LogDropped;

namespace {
const char kSharedWithGift[] = "分享成功，获得分享大礼包一个，给您放到背包里了。";
const char kSharedOncePerDay[] = "分享成功，一天只能领取一次礼包哦，明天再领取吧!";
} // namespace

// Uses m_pHallView without a check, so a caller must have tested it; both callers do. Call it
// after the user's new balances are set, since it passes none of them on.
void CCLoginLayer::RefreshWealthViews() {
    HallScreenSeams& seams = GetHallScreenSeams();
    Call(seams.bagUseResult, 1);
    m_pHallView->RefreshSpeakerCount();
    Call(seams.shopRefresh);
}

void CCLoginLayer::OnUserInfoMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    UserInfoUpdate info;
    if (!UserInfoUpdate::Read(body, length, info)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    IUser* user = CGlobalData::GetInstance()->GetUser();
    // The update names its user: one for another id is ignored without a log line, as it was read
    // correctly.
    if (!user || user->GetUserId() != info.userId) return;
    user->SetVipLevel(info.vipLevel);
    user->SetInfoB(info.infoB);
    user->SetInfoC(info.infoC);
    user->SetLevel(info.level);
    user->SetInfoD(info.infoD);
    user->SetGameStats(info.gameStats);
    user->SetValueG(info.valueG);
    user->SetValueH(info.valueH);
    user->SetWealth(info.wealth);
    // Runs before the hall view test, so the contest's counts are refreshed even when there is no
    // hall view.
    Call(GetHallScreenSeams().contestItemCounts);
    if (!m_pHallView) return;
    RefreshWealthViews();
    CHeadPhoto* avatar = m_pHallView->GetHeadPhoto();
    // The picture is set again only when the VIP level differs from the one the avatar shows; an
    // update that changes only the balances leaves the avatar alone.
    if (avatar && avatar->GetVipKind() != user->GetVipLevel()) {
        avatar->SetHeadIndex(user->GetHeadId());
        avatar->SetVipKind(user->GetVipLevel());
    }
}

void CCLoginLayer::OnGoldMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    int32_t gold = 0;
    // A body without a readable number leaves the gold as it was.
    if (!hallhandlers::ReadLeadingI32(mainCmd, subCmd, body, length, gold)) return;
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    user->SetGold(gold);
    if (m_pHallView) RefreshWealthViews();
}

void CCLoginLayer::OnLevelUpMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    LevelUpInfo info;
    if (!LevelUpInfo::Read(body, length, info)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    std::string text;
    BuildLevelUpText(text, info);
    // An empty text would give an empty toast, so the level goes to the log instead. The user's
    // own level is not set here but by OnUserInfoMsg.
    if (text.empty()) {
        CCLog("hall: level %u reached; no item table for its text", info.level);
        return;
    }
    ShowToast(text.c_str());
}

void CCLoginLayer::OnNicknameMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    std::string nickname;
    // The field is as long as the body. The test for 0 keeps an empty body from erasing the stored
    // nickname.
    if (length == 0 || !reader.ReadFixedString(nickname, length)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (user) user->SetNickname(nickname);
}

void CCLoginLayer::OnHeadPictureMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    uint16_t headId = 0;
    if (!reader.ReadU16(headId)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    user->SetHeadId(headId);
    if (!m_pHallView) return;
    // The avatar and the person-info callback both take the id back from the user, so they show
    // what was stored. The callback runs even if the hall has no avatar.
    if (CHeadPhoto* avatar = m_pHallView->GetHeadPhoto()) avatar->SetHeadIndex(user->GetHeadId());
    Call(GetHallScreenSeams().personInfoHead, static_cast<int>(user->GetHeadId()));
}

void CCLoginLayer::OnShareRewardMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    uint16_t a = 0;
    uint16_t b = 0;
    reader.ReadU16(a);
    // Checking the second read is enough: with 2 or 3 bytes the first succeeds and this one fails,
    // and with fewer both fail.
    if (!reader.ReadU16(b)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    // Both numbers must be nonzero for the gift text: 1 and 0 gives the once-a-day text.
    ShowToast(a != 0 && b != 0 ? kSharedWithGift : kSharedOncePerDay);
}
