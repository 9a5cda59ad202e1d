/*
 * Builds one ranking row from an entry and turns its taps into requests. SetEntry rebuilds the
 * row's children and keeps a copy of the entry, from which the handlers later take the user id and
 * file number. The three gift handlers differ only in the item and kind they hand to OnVote, which
 * picks between a vote packet, the buy dialog and the recharge prompt. The clip node has to be set
 * before SetEntry, because the buttons receive it while they are being built.
 */
#include "social/contest/CGoodVoiceViewUnit.h"

#include <cstdio>
#include <string>

#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextFit.h"
#include "core/util/TextUtil.h"
#include "social/contest/ContestMessages.h"
#include "social/contest/ContestServices.h"
#include "social/voice/IAudioRecorder.h"
#include "social/voice/VoiceRecords.h"
#include "ui/scroll/CScrollViewImageButton.h"

USING_NS_CC;

namespace {
const int kTipZ = 20;
// The smallest ingot balance for which OnVote offers the buy dialog: 10 opens it, 9 leads to the
// recharge prompt.
const int32_t kBuyIngots = 10;
const char kNoGift[] = "亲，道具不足。是否需要充值？";
// Indexed by rank - 1, so SetEntry checks for ranks 1 to 3 before it reads from here.
const char* const kRankIcons[] = {"action_first_icon.png", "action_second_icon.png", "action_third_icon.png"};

IUser* CurrentUser() {
    CGlobalData* global = CGlobalData::GetInstance();
    return global->HasUser() ? global->GetUser() : nullptr;
}

std::string Number(int32_t value) {
    // The longest value, -2147483648, takes 11 characters and a terminator, so 16 bytes hold any
    // int32_t.
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    return text;
}
} // namespace

CGoodVoiceViewUnit* CGoodVoiceViewUnit::create() {
    return CreateAutoreleased(new CGoodVoiceViewUnit(),
                              [](CGoodVoiceViewUnit* row) { return row->initWithColor(ccc4(0, 0, 0, 0)); });
}

void CGoodVoiceViewUnit::SetClipNode(CCNode* clip) { m_pClip = clip; }

void CGoodVoiceViewUnit::SetEntry(const SoundMatchEntry& entry) {
    m_entry = entry;
    // A row can be filled more than once, so the old children go first. m_pName and m_pVotes point
    // at such children until they are assigned anew below.
    removeAllChildrenWithCleanup(true);
    const float sx = LayoutScale::Width();
    const float sy = LayoutScale::Height();
    // The width follows the ratio of the two scales while the height stays fixed: with sx 1.5 and
    // sy 1.2 it is 1024 * 1.5 / 1.2 = 1280.
    setContentSize(CCSize(1024 * sx / sy, kRowHeight));
    const float y = kRowHeight / 2;
    if (entry.rank >= 1 && entry.rank <= 3) {
        if (CCSprite* icon = CCSprite::create(kRankIcons[entry.rank - 1])) {
            icon->setPosition(ccp(91, y));
            icon->setScale(1.2f);
            addChild(icon);
        }
    } else {
        CCLabelTTF* rank = CCLabelTTF::create(Number(entry.rank).c_str(), "Arial", 31);
        rank->setPosition(ccp(91, y));
        addChild(rank);
    }
    // The server's names are GBK like all its texts; a name too wide is cut without an ellipsis.
    const std::string name = GbkToUtf8(entry.userName);
    m_pName = CCLabelTTF::create(name.c_str(), "Arial", 31);
    if (m_pName->getContentSize().width > 160 * sx) {
        m_pName->setString(FitToWidth(name.c_str(), "Arial", 31, 160 * sx));
    }
    m_pName->setPosition(ccp(253, y));
    addChild(m_pName);
    m_pVotes = CCLabelTTF::create(Number(entry.votes).c_str(), "Arial", 31);
    m_pVotes->setPosition(ccp(498, y));
    addChild(m_pVotes);

    struct Button {
        const char* image;
        float x;
        SEL_MenuHandler handler;
    };
    const Button buttons[] = {
        {"action_flower_btn.png", 694, menu_selector(CGoodVoiceViewUnit::OnFlower)},
        {"action_beer_btn.png", 777, menu_selector(CGoodVoiceViewUnit::OnBeer)},
        {"action_kiss_btn.png", 863, menu_selector(CGoodVoiceViewUnit::OnKiss)},
        {"action_recorder_btn.png", 959, menu_selector(CGoodVoiceViewUnit::OnPlay)},
    };
    for (const Button& b : buttons) {
        CScrollViewImageButton* button = CScrollViewImageButton::create(b.image, b.image, this, b.handler);
        // A button that can't be created is left out and the others still get their places.
        if (!button) continue;
        button->setPosition(ccp(b.x, y));
        button->SetClipNode(m_pClip);
        addChild(button);
    }
    if (CCSprite* line = CCSprite::create("action_separate_sign.png")) {
        line->setAnchorPoint(ccp(0.5f, 0));
        // Stretches the line to 978 units whatever the picture's own width; one 489 units wide
        // gets a scale of 2.
        line->setScaleX(978 / line->getContentSize().width);
        line->setPosition(ccp(getContentSize().width / 2, 0));
        addChild(line);
    }
}

void CGoodVoiceViewUnit::SetVotes(int32_t votes) {
    m_entry.votes = votes;
    // There is no label until SetEntry has run, so before that only the stored count changes.
    if (m_pVotes) m_pVotes->setString(Number(votes).c_str());
}

void CGoodVoiceViewUnit::OnFlower(CCObject* sender) {
    (void)sender;
    OnVote(contestmsg::kFlowerItem, contestmsg::kFlowerKind);
}
void CGoodVoiceViewUnit::OnBeer(CCObject* sender) {
    (void)sender;
    OnVote(contestmsg::kBeerItem, contestmsg::kBeerKind);
}
void CGoodVoiceViewUnit::OnKiss(CCObject* sender) {
    (void)sender;
    OnVote(contestmsg::kKissItem, contestmsg::kKissKind);
}

void CGoodVoiceViewUnit::OnVote(int32_t itemId, int32_t kind) {
    IUser* user = CurrentUser();
    if (!user) return;
    // Ownership is tested first, so a gift in hand is used whatever the ingot balance. The 8-byte
    // body is the entrant's user id, then the vote kind. The count shown does not change here;
    // that happens when SetVotes is called.
    if (user->HasItem(itemId)) {
        PacketBuffer body(8);
        body.AppendI32(m_entry.userId);
        body.AppendI32(kind);
        CGlobalData::GetInstance()->SendMsg(contestmsg::kMain, contestmsg::kSubVote, body.GetData(), body.GetLength());
    } else if (user->GetYuanbao() >= kBuyIngots) {
        OpenBuyFrame(itemId);
    } else {
        ShowRechargeTip();
    }
}

void CGoodVoiceViewUnit::OpenBuyFrame(int32_t itemId) {
    // The buy dialog looks the item up itself and opens nothing for an item it doesn't know.
    CGlobalData::GetInstance()->OpenShopBuyFrame(itemId, CGlobalData::kCurrencyIngots);
}

void CGoodVoiceViewUnit::ShowRechargeTip() {
    CCNode* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene) return;
    // The callback captures nothing from the row, so it still works if the row is gone by the time
    // the player answers.
    if (CCNode* tip = contest::MakeRechargeTip(kNoGift, [](int32_t value) { contest::RechargeFromPrompt(value); })) {
        scene->addChild(tip, kTipZ);
    }
}

void CGoodVoiceViewUnit::OnRecharge(int32_t value) { contest::RechargeFromPrompt(value); }

void CGoodVoiceViewUnit::OnPlay(CCObject* sender) {
    (void)sender;
    IAudioRecorder* recorder = contest::Recorder();
    const long userId = m_entry.userId;
    const long fileSn = m_entry.fileSn;
    if (recorder->HasVoiceFile(userId, fileSn)) {
        recorder->PlayVoice(userId, fileSn);
        return;
    }
    if (recorder->IsDownloadPending(userId, fileSn)) return;
    // Noted as pending before the request goes out, so further taps stop at the check above for as
    // long as the recorder reports it pending.
    recorder->AddPendingDownload(userId, fileSn);
    VoiceRequest request;
    request.userId = static_cast<uint32_t>(m_entry.userId);
    request.fileSn = static_cast<uint32_t>(m_entry.fileSn);
    PacketBuffer body(VoiceRequest::kBytes);
    request.Write(body);
    CGlobalData::GetInstance()->SendMsg(contestmsg::kMain, contestmsg::kSubVoiceRequest, body.GetData(), body.GetLength());
}
