/*
 * Tells the player the rank reached in a match and the prize won, then closes on the OK button or
 * after kCloseSeconds. Prize::Read turns a received record into a Prize, and create hands that
 * with the rank to Build, which lays out everything once. Both ways of closing end in Remove.
 */
#include "table/match/CMatchPrizeDlg.h"

#include <string>

#include "core/PacketReader.h"
#include "core/records/RewardEntry.h"
#include "core/rewards/RewardTexts.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "ui/buttons/CButton.h"

using namespace cocos2d;

namespace {
const char kFont[] = "Arial";
// Shared by the frame, icon and text, so they stay on one line.
constexpr float kPrizeY = 152.5f;
constexpr float kIconX = 127.5f;
}  // namespace

bool CMatchPrizeDlg::Prize::Read(const uint8_t* data, size_t length, Prize& out) {
    // A longer buffer passes; bytes after the first record are ignored.
    if (!data || length < kPrizeRecordSize) return false;
    PacketReader reader(data, kPrizeRecordSize);
    // Read into a local first, so a failed read leaves the caller's out untouched.
    Prize prize;
    reader.ReadI32(prize.kind);
    reader.ReadI32(prize.amount);
    reader.ReadI32(prize.itemId);
    if (!reader.Ok()) return false;
    out = prize;
    return true;
}

CMatchPrizeDlg* CMatchPrizeDlg::create(int32_t rank, const Prize& prize) {
    return CreateAutoreleased(new CMatchPrizeDlg(), [&](CMatchPrizeDlg* d) { return d->Build(rank, prize); });
}

bool CMatchPrizeDlg::Build(int32_t rank, const Prize& prize) {
    // The base view has to exist before its content node can be asked for and filled.
    if (!CBaseView::Create("match_prize_title.png", 500, 346, 1)) return false;
    CCNode* content = GetContentNode();
    const CCSize size = content->getContentSize();
    m_pRankLabel = CCLabelTTF::create(FormatString("恭喜您获得第 %d 名", rank).c_str(), kFont, 30);
    if (m_pRankLabel) {
        m_pRankLabel->setAnchorPoint(ccp(0.5f, 0.5f));
        m_pRankLabel->setPosition(ccp(size.width / 2, 217.5f));
        content->addChild(m_pRankLabel);
    }
    // With an amount of 0 the dialog shows just the rank and the button.
    if (prize.amount != 0) {
        const char* icon = nullptr;
        std::string text;
        if (prize.kind == REWARD_ITEM) {
            if (IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM))) {
                icon = items->GetItemIcon(prize.itemId);
                // An item shows its name without the amount. If the manager or the item isn't
                // found, the text stays empty and no prize label is made.
                if (const ItemInfo* item = items->GetItem(prize.itemId)) text = item->name;
            }
        } else {
            icon = GetPrizeIconName(prize.kind);
            std::string kindName;
            GetRewardKindName(kindName, prize.kind);
            // Other kinds show the amount before the kind's name, so 500 gives "500 " and then the
            // name.
            text = FormatString("%d %s", prize.amount, kindName.c_str());
        }
        if (icon) {
            // Added before the icon at the same point, so the icon is drawn over it.
            m_pIconFrame = CCSprite::create("item_frame_back.png");
            if (m_pIconFrame) {
                m_pIconFrame->setPosition(ccp(kIconX, kPrizeY));
                m_pIconFrame->setScale(0.4f);
                content->addChild(m_pIconFrame);
            }
            m_pIcon = CCSprite::create(icon);
            if (m_pIcon) {
                m_pIcon->setPosition(ccp(kIconX, kPrizeY));
                m_pIcon->setScale(0.8f);
                content->addChild(m_pIcon);
            }
        }
        if (!text.empty()) {
            m_pPrizeLabel = CCLabelTTF::create(text.c_str(), kFont, 30);
            if (m_pPrizeLabel) {
                m_pPrizeLabel->setAnchorPoint(ccp(0, 0.5f));
                m_pPrizeLabel->setPosition(ccp(182.5f, kPrizeY));
                content->addChild(m_pPrizeLabel);
            }
        }
    }
    m_pOk = CButton::create("common_btn_0.png");
    if (m_pOk) {
        m_pOk->SetLabel("确定", 60, CButton::kLabelText);
        m_pOk->setPosition(ccp(size.width / 2, 59.5f));
        m_pOk->SetCallback(CButton::kEventClick, this, menu_selector(CMatchPrizeDlg::OnOk));
        content->addChild(m_pOk);
    }
    // This also closes the dialog when the button's picture could not be loaded.
    scheduleOnce(schedule_selector(CMatchPrizeDlg::OnTimeUp), kCloseSeconds);
    return true;
}

// Cleanup also cancels the pending OnTimeUp after a click on OK. The parent may hold the last
// reference, so nothing should use the dialog's members after this call.
void CMatchPrizeDlg::Remove() { removeFromParentAndCleanup(true); }

void CMatchPrizeDlg::OnOk(CCObject*) { Remove(); }

void CMatchPrizeDlg::OnTimeUp(float) { Remove(); }
