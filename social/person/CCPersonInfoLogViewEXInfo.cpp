// The information tab of the personal page: the profile panel, the avatar and the dialog buttons.
#include "social/person/CCPersonInfoLogViewEX.h"

#include <string>

#include "core/CGlobalData.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextFit.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/level/ILevelManager.h"
#include "social/person/PersonInfoTexts.h"
#include "ui/avatar/CHeadPhoto.h"
#include "ui/buttons/CButton.h"
#include "ui/buttons/CCToggleButtonRect.h"
#include "ui/labels/CCAdaptLabelTTF.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/sprites/SpriteTiling.h"
#include "ui/text/CCCursorTextField.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace {
const char kFont[] = "Arial";
const float kFontSize = 29;
const float kPanelWidth = 635;
const float kPanelHeight = 660;
// The lines are 105 apart, and the stat rows stand midway between them: 175 lies between 122.5 and
// 227.5, 280 and 385 follow in the next two gaps, and 70 is the same 52.5 below the lowest line.
// Moving a line means moving its rows.
const float kSeparatorYs[] = {122.5f, 227.5f, 332.5f, 437.5f, 542.5f};
const float kNicknameY = 590;
// The width also sets where the nickname is cut, so the field and the cut text stay in step.
const CCSize kNicknameArea(241, 35);
const ccColor3B kFieldColour = {42, 127, 169};
const float kTypeY = 505;
const float kCaptionGap = 35;  // captions stand this far right of their icon
const float kLeftIcon = 65;
const float kRightIcon = 360;

// A label of the panel at its nominal size (the panel is scaled already).
CCAdaptLabelTTF* AddLabel(CCNode* parent, const std::string& text, float x, float y, const CCPoint& anchor) {
    CCAdaptLabelTTF* label = CCAdaptLabelTTF::create(text.c_str(), kFont, kFontSize);
    if (!label) return nullptr;
    // Cancels the scale inherited from the panel: with a panel at 0.5 the label gets 2, and 2 *
    // 0.5 is 1. The position is not affected and stays in panel units, so this helper suits only a
    // parent scaled by the same factor.
    label->setScale(1 / LayoutScale::Height());
    label->setAnchorPoint(anchor);
    label->setPosition(ccp(x, y));
    parent->addChild(label);
    return label;
}

// An icon in its frame; frame names come from the common sheet, files otherwise.
void AddIcon(CCNode* parent, const char* icon, bool spriteFrame, float scale, float x, float y) {
    CCSprite* frame = CCSprite::create("person_info_icon_frame_bg.png");
    if (frame) {
        frame->setPosition(ccp(x, y));
        parent->addChild(frame);
    }
    // A sheet frame has to be in the sprite frame cache already, while a file is loaded by name.
    // If the picture is missing, the empty icon frame stays. The scale applies to the picture
    // alone, not to its frame.
    CCSprite* picture = spriteFrame ? CCSprite::createWithSpriteFrameName(icon) : CCSprite::create(icon);
    if (!picture) return;
    picture->setScale(scale);
    picture->setPosition(ccp(x, y));
    parent->addChild(picture);
}

// Lays out one cell of the panel. The caption follows the icon, at x 100 for an icon at 65, while
// the value has its own x, so a longer caption such as the one for the largest multiple can push
// its value from 175 to 240.
void AddStat(CCNode* panel, const char* icon, bool spriteFrame, float iconScale, float iconX, float y,
             const char* caption, const std::string& value, float valueX) {
    AddIcon(panel, icon, spriteFrame, iconScale, iconX, y);
    AddLabel(panel, caption, iconX + kCaptionGap, y, ccp(0, 0.5f));
    AddLabel(panel, value, valueX, y, ccp(0, 0.5f));
}

CButton* AddButton(CCNode* parent, const char* file, CCObject* target, SEL_MenuHandler handler, const CCPoint& at) {
    CButton* button = CButton::create(file);
    button->SetCallback(CButton::kEventClick, target, handler);
    // The buttons go on the content layer, which is not scaled, so each one needs the screen scale
    // itself, unlike the children of the panel.
    button->setScale(LayoutScale::Height());
    button->setPosition(at);
    parent->addChild(button);
    return button;
}
} // namespace

// Builds the tab in one tick after BeginTab has confirmed the user and made the content layer. The
// two helpers rely on both and do not check again.
void CCPersonInfoLogViewEX::BuildInfoTab(float dt) {
    (void)dt;
    if (!BeginTab(schedule_selector(CCPersonInfoLogViewEX::BuildInfoTab))) return;
    // The bag page is not part of the content layer that BeginTab replaced, so it has to be hidden
    // here.
    if (m_pBagPage) m_pBagPage->setVisible(false);
    const float sy = LayoutScale::Height();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    CSprite9Grid* panel = CreateDialogPanel(nullptr, static_cast<int>(kPanelWidth), static_cast<int>(kPanelHeight), 1);
    // The builder is already unscheduled at this point, so without a panel the tab stays empty
    // until it is chosen again.
    if (!panel) return;
    panel->setScale(sy);
    // The panel sits right of the centre to leave room for the avatar side. With a scale of 1 on a
    // 1280 by 800 screen this is (847.5, 361).
    panel->setPosition(ccp(screen.width / 2 + 207.5f * sy, screen.height / 2 - 39 * sy));
    m_pContent->addChild(panel);
    // Must be set before the rows are built, because ShowVipBadge adds its badge to this member
    // and returns 0 while it is null.
    m_pInfoPanel = panel;
    BuildInfoRows(panel);
    BuildInfoSide();
}

// Fills the panel from top to bottom in its unscaled units. The values are read once, so a later
// change of the user's data shows after the next build.
void CCPersonInfoLogViewEX::BuildInfoRows(CCNode* panel) {
    IUser* user = CGlobalData::GetInstance()->GetUser();
    const float width = panel->getContentSize().width;
    for (float y : kSeparatorYs) {
        if (CCSprite* line = CreateTiledSprite("person_info_seperate_sign.png", CCSize(585, 4), kTileHorizontal)) {
            line->setAnchorPoint(ccp(0.5f, 0.5f));
            line->setPosition(ccp(width / 2, y));
            panel->addChild(line);
        }
    }

    // Nickname: the field shows the name cut to its width; a tap anywhere on the row edits it.
    AddLabel(panel, FormatString("%s : ", "昵称"), 40, kNicknameY, ccp(0, 0.5f));
    m_pNickname = CCCursorTextField::create(" ", kFont, kFontSize, kNicknameArea);
    if (m_pNickname) {
        m_pNickname->setAnchorPoint(ccp(0, 0.5f));
        m_pNickname->setPosition(ccp(125, kNicknameY));
        m_pNickname->setColor(kFieldColour);
        m_pNickname->SetCallback(this, callfunc_selector(CCPersonInfoLogViewEX::OnChangeNickname));
        // The nickname is held in GBK, while the labels and the width measurement work on UTF-8,
        // so it is converted before it is cut.
        const std::string name = GbkToUtf8(user->GetNickname());
        // Kept so that OnChangeNickname can recognise a field that was left as it was filled.
        m_filledNickname = FitToWidth(name.c_str(), kFont, kFontSize, kNicknameArea.width);
        m_pNickname->setString(m_filledNickname.c_str());
        panel->addChild(m_pNickname);
    }
    if (CCSprite* pen = CCSprite::create("person_info_change_pen.png")) {
        pen->setPosition(ccp(575, 595));
        panel->addChild(pen);
    }
    // An invisible layer that gives the toggle button its touch area: x 125 to 600 and y 552.5 to
    // 627.5, which takes in the pen picture and stays above the line at 542.5.
    CCLayerColor* hit = CCLayerColor::create(ccc4(0, 0, 0, 0), 475, 75);
    // A layer ignores its anchor point by default; without this the area would start at y 590
    // instead of being centred on it.
    hit->ignoreAnchorPointForPosition(false);
    hit->setAnchorPoint(ccp(0, 0.5f));
    hit->setPosition(ccp(125, kNicknameY));
    hit->setVisible(false);
    panel->addChild(hit);
    // Both pictures are the same, so pressing changes nothing visible; the button is there to pass
    // the tap to OpenNicknameInput.
    if (CCToggleButtonRect* area = CCToggleButtonRect::create("public_asset_nothing.png", "public_asset_nothing.png", hit,
                                                             this, menu_selector(CCPersonInfoLogViewEX::OpenNicknameInput))) {
        area->setPosition(ccp(125, kNicknameY));
        panel->addChild(area);
    }

    // Player type and membership expiry.
    AddLabel(panel, FormatString("%s:", "玩家类型"), 65, kTypeY, ccp(0.2f, 1));
    // Draws into m_pInfoPanel, not into the panel argument. BeginTab has already cleared the old
    // badge pointer, so the badge that went with the old content is not removed twice.
    ShowVipBadge(user->GetVipLevel());
    AddLabel(panel, FormatString("%s:", "到期时间"), 370, kTypeY, ccp(0.5f, 1));
    AddLabel(panel, personinfo::VipExpiryText(user->GetVipLevel(), user->GetVipExpiry()), 450, kTypeY, ccp(0, 1));

    // Largest multiple, level and experience.
    const GameStats stats = user->GetGameStats();
    AddStat(panel, "person_info_icon_mult.png", false, 1, kLeftIcon, 385, "最大倍数",
            FormatString("%d", personinfo::MaxMultiple(stats)), 240);
    AddIcon(panel, "person_info_icon_lv.png", false, 1, kRightIcon, 385);
    AddLabel(panel, FormatString("Lv.%d", user->GetLevel()), 410, 385, ccp(0, 0.5f));
    // Without the level manager the experience text is left out, while the level number beside the
    // icon still appears.
    if (ILevelManager* levels = static_cast<ILevelManager*>(GetManager(MANAGER_LEVEL))) {
        const LevelInfo* level = levels->GetLevel(user->GetLevel());
        const LevelInfo* next = levels->GetLevel(user->GetLevel() + 1);
        // A level that is not found is passed on as a null pointer, not as an experience of 0, so
        // that ExperienceText can tell the two apart.
        const int32_t* levelExp = level ? &level->exp : nullptr;
        const int32_t* nextExp = next ? &next->exp : nullptr;
        AddLabel(panel, personinfo::ExperienceText(user->GetExperience(), levelExp, nextExp), 485, 385, ccp(0, 0.5f));
    }

    // Icons taken from the shared sheet are drawn at half size, the page's own icon files at full
    // size.
    AddStat(panel, "public_asset_gold_icon.png", true, 0.5f, kLeftIcon, 280, "金币", FormatString("%d", user->GetGold()), 175);
    AddStat(panel, "public_asset_stone_icon.png", true, 0.5f, kRightIcon, 280, "元宝",
            FormatString("%d", user->GetYuanbao()), 470);
    AddStat(panel, "person_info_charm.png", false, 1, kLeftIcon, 175, "魅力", FormatString("%d", user->GetCharm()), 175);
    AddStat(panel, "public_asset_j_icon.png", true, 0.5f, kRightIcon, 175, "小J", FormatString("%d", user->GetJCoins()), 470);
    AddStat(panel, "person_info_tatol_game.png", false, 1, kLeftIcon, 70, "总局",
            FormatString("%d", personinfo::GamesPlayed(stats)), 175);
    AddStat(panel, "person_info_win.png", false, 1, kRightIcon, 70, "胜率", personinfo::WinRateText(stats), 470);
}

// Places the ID, avatar, tip and buttons around the screen centre. Their parent is the unscaled
// content layer, so each offset is multiplied by the scale: at 0.5 on a 640 wide screen, cx - 400
// * sy is 320 - 200 = 120.
void CCPersonInfoLogViewEX::BuildInfoSide() {
    IUser* user = CGlobalData::GetInstance()->GetUser();
    const float sy = LayoutScale::Height();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    const float cx = screen.width / 2;
    const float cy = screen.height / 2;

    if (CCAdaptLabelTTF* caption = CCAdaptLabelTTF::create("I D : ", kFont, 35)) {
        caption->setAnchorPoint(ccp(0, 0.5f));
        caption->setPosition(ccp(cx - 400 * sy, cy + 220 * sy));
        m_pContent->addChild(caption);
        if (CCAdaptLabelTTF* id = CCAdaptLabelTTF::create(FormatString("%d", user->GetUserId()).c_str(), kFont, 35)) {
            id->setAnchorPoint(ccp(0, 0));
            // As a child placed at the caption's width, the number begins where the caption ends
            // and moves with it, however wide the caption turns out.
            id->setPosition(ccp(caption->getContentSize().width, 0));
            caption->addChild(id);
        }
    }

    // Kept in a member so that SetHeadIndex can change the picture without rebuilding the tab. A
    // click on it goes to OnHeadClicked.
    m_pHeadPhoto = CHeadPhoto::create(user->GetHeadId(), user->GetVipLevel(), this,
                                      menu_selector(CCPersonInfoLogViewEX::OnHeadClicked));
    if (m_pHeadPhoto) {
        m_pHeadPhoto->setPosition(ccp(cx - 305 * sy, cy - 15 * sy));
        m_pHeadPhoto->SetDisplayScale(sy);
        m_pContent->addChild(m_pHeadPhoto);
    }
    if (CCSprite* tip = CCSprite::create("person_info_touch_tip_label.png")) {
        tip->setAnchorPoint(ccp(0.5f, 1));
        tip->setPosition(ccp(cx - 305 * sy, cy - 50 * sy));
        // The tip is slightly smaller for a user with a VIP level: at a scale of 0.5 it is 0.43
        // instead of 0.445.
        tip->setScale((user->GetVipLevel() != 0 ? 0.86f : 0.89f) * sy);
        m_pContent->addChild(tip);
    }

    AddButton(m_pContent, "person_info_scan_member.png", this, menu_selector(CCPersonInfoLogViewEX::OpenMemberDialog),
              ccp(cx - 220 * sy, cy - 260 * sy));
    AddButton(m_pContent, "person_info_scan_lvl.png", this, menu_selector(CCPersonInfoLogViewEX::OpenTitleDialog),
              ccp(cx - 400 * sy, cy - 260 * sy));
    AddButton(m_pContent, "person_info_award_exchange.png", this, menu_selector(CCPersonInfoLogViewEX::OpenGiftCodeDialog),
              ccp(cx - 400 * sy, cy - 335 * sy));
}

// The old badge is removed before the new one is chosen, so a kind without a picture leaves the
// panel with no badge and returns 0.
int CCPersonInfoLogViewEX::ShowVipBadge(int kind) {
    if (!m_pInfoPanel) return 0;
    if (m_pVipBadge) {
        m_pVipBadge->removeFromParentAndCleanup(true);
        m_pVipBadge = nullptr;
    }
    static const char* const kBadgeFrames[] = {"public_asset_vip_red.png", "public_asset_vip_blue.png",
                                               "public_asset_vip_super.png", "public_asset_vip_vip.png"};
    CCSprite* badge = nullptr;
    // Kind 0 has a picture of its own, loaded from a file, and also returns 1. Kinds 1 to 4 use
    // the table shifted by one, so kind 3 takes entry 2, the super badge. A negative kind or one
    // above 4 leaves the badge null.
    if (kind == 0) {
        badge = CCSprite::create("public_asset_vip_null.png");
    } else if (kind >= 1 && kind <= 4) {
        badge = CCSprite::createWithSpriteFrameName(kBadgeFrames[kind - 1]);
    }
    if (!badge) return 0;
    badge->setAnchorPoint(ccp(0, 0.8f));
    badge->setPosition(ccp(190, 505));
    badge->setScale(0.5f);
    m_pInfoPanel->addChild(badge);
    // Stored without a retain, since the panel owns the badge; BeginTab clears the pointer before
    // the panel goes.
    m_pVipBadge = badge;
    return 1;
}
