/*
 * Builds a goods button from a copy of its ChargeItem and switches it between its first-charge and
 * ordinary looks. The firstCharge flag picks the icon, and together with a non-empty reward list
 * it decides whether there is a badge. initWithItem sets the starting look; SetFirstCharge later
 * changes the flag in the copy and brings icon and badge into line.
 */
#include "commerce/charge/CChargeBtn.h"

#include "core/CGlobalData.h"
#include "core/util/TextUtil.h"
#include "include/Agent/IAgent.h"

USING_NS_CC;

namespace {
const ccColor3B kLabelColour = {0, 0, 0};

CCTexture2D* TextureOf(const std::string& file) {
    return file.empty() ? nullptr : CCTextureCache::sharedTextureCache()->addImage(file.c_str());
}
} // namespace

CChargeBtn* CChargeBtn::create(const ChargeItem& item) {
    return CreateAutoreleased(new CChargeBtn(), [&](CChargeBtn* b) { return b->initWithItem(item); });
}

bool CChargeBtn::initWithItem(const ChargeItem& item) {
    m_item = item;
    CCSprite* normal = CCSprite::create("charge_btn_item.png");
    // A second sprite of the same image, because a node can have just one parent and this one
    // alone is tinted.
    CCSprite* selected = CCSprite::create("charge_btn_item.png");
    if (!normal || !selected) return false;
    tintSelected(selected);
    if (!initWithNormalSprite(normal, selected, nullptr, nullptr, nullptr)) return false;

    const std::string& iconFile = m_item.firstCharge ? m_item.firstChargeIcon : m_item.icon;
    m_pIcon = iconFile.empty() ? nullptr : CCSprite::create(iconFile.c_str());
    if (m_pIcon) {
        m_pIcon->setAnchorPoint(ccp(0, 0));
        addChild(m_pIcon, 1);
    }
    if (CCLabelTTF* name = CCLabelTTF::create(m_item.name.c_str(), "Arial-BoldMT", 40)) {
        name->setColor(kLabelColour);
        name->setPosition(ccp(150, 250));
        addChild(name, 2);
    }
    IAgent* agent = CGlobalData::GetAgent();
    // With no agent the unit is empty, and a price of 6 reads "6 ".
    const std::string unit = agent ? agent->GetPriceUnit() : std::string();
    if (CCLabelTTF* price = CCLabelTTF::create(FormatString("%d %s", m_item.price, unit.c_str()).c_str(), "Arial-BoldMT", 40)) {
        price->setColor(kLabelColour);
        price->setPosition(ccp(150, 45));
        addChild(price, 2);
    }
    if (m_item.firstCharge && !m_item.firstChargeRewards.empty()) m_pBadge = CreateFirstChargeBadge();
    return true;
}

// Kinds 0 to 3 index kKinds and add the shortened amount; kind 4 adds its name without an amount.
// Any other kind leaves the middle empty, so kind 7 gives "首充送好礼".
std::string CChargeBtn::BadgeText(const ChargeReward& reward) {
    // GBK: 金币, 元宝, 小J, 经验, 道具
    static const char* const kKinds[] = {"\xbd\xf0\xb1\xd2", "\xd4\xaa\xb1\xa6", "\xd0\xa1J", "\xbe\xad\xd1\xe9"};
    std::string part;
    if (reward.kind >= 0 && reward.kind <= 3) {
        std::string number;
        ShortenNumber(number, reward.amount);
        part = GbkToUtf8(kKinds[reward.kind]) + number;
    } else if (reward.kind == 4) {
        part = GbkToUtf8("\xb5\xc0\xbe\xdf");
    }
    return GbkToUtf8("\xca\xd7\xb3\xe4\xcb\xcd") + part + GbkToUtf8("\xba\xc3\xc0\xf1");
}

CCNode* CChargeBtn::CreateFirstChargeBadge() {
    CCSprite* badge = CCSprite::create("charge_btn_first.png");
    if (!badge) return nullptr;
    badge->setAnchorPoint(ccp(0, 0));
    // Reads the first reward unchecked: callers must make sure the list isn't empty, as both do.
    if (CCLabelTTF* label = CCLabelTTF::create(BadgeText(m_item.firstChargeRewards[0]).c_str(), "Arial", 25)) {
        label->setAnchorPoint(ccp(0, 0.5f));
        label->setPosition(ccp(95, 98));
        badge->addChild(label);
    }
    addChild(badge, 1);  // under the name and price
    return badge;
}

void CChargeBtn::SetFirstCharge(int flag) {
    m_item.firstCharge = flag;
    if (m_pIcon) {
        // An empty file name or a failed load gives null, and the old picture stays.
        if (CCTexture2D* t = TextureOf(flag ? m_item.firstChargeIcon : m_item.icon)) m_pIcon->setTexture(t);
    }
    // Testing m_pBadge makes a repeated flag harmless: a second call with 1 adds no second badge.
    if (flag && !m_pBadge && !m_item.firstChargeRewards.empty()) {
        m_pBadge = CreateFirstChargeBadge();
    } else if (!flag && m_pBadge) {
        m_pBadge->removeFromParentAndCleanup(true);
        // The removal may free the badge, so the pointer is cleared; a later flag of 1 then builds
        // a new one.
        m_pBadge = nullptr;
    }
}
