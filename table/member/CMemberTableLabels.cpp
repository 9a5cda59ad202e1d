/*
 * Fills the plate step by step as players sit down, since the owner may not be the first to
 * arrive. Each ShowSeated call adds what is still absent, and once the owner label exists further
 * calls return at once.
 */
#include "table/member/CMemberTableLabels.h"

#include "core/records/TableRecord.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "ui/labels/FitLabelWidth.h"

using namespace cocos2d;

namespace {
const char kFont[] = "Arial";
}  // namespace

CMemberTableLabels* CMemberTableLabels::create() {
    return CreateAutoreleased(new CMemberTableLabels(), [](CMemberTableLabels* l) { return l->init(); });
}

void CMemberTableLabels::ShowSeated(const TableRecord* table, uint32_t userId, const std::string& nickname) {
    if (m_pOwnerLabel) return;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float s = LayoutScale::Height();
    if (!m_pBackground) {
        m_pBackground = CCSprite::create("zorvan_member_table_data_back.png");
        if (m_pBackground) {
            m_pBackground->setAnchorPoint(ccp(1, 1));
            m_pBackground->setPosition(ccp(win.width / 2 - 282.5f * s, win.height));
            m_pBackground->setScale(s);
            addChild(m_pBackground);
        }
    }
    // The plate is already up at this point; without a table record both labels wait for a later
    // call.
    if (!table) return;
    if (static_cast<uint32_t>(table->ownerId) == userId) {
        const std::string text = "房主:" + GbkToUtf8(nickname);
        m_pOwnerLabel = AddLabel(text.c_str(), win.height - 20 * s);
        FitLabelWidth(m_pOwnerLabel, kNameWidth, kNameMinScale);
    }
    // Made once and then kept, so a later seating does not stack a second number on the first.
    if (!m_pNumberLabel) {
        m_pNumberLabel = AddLabel(FormatString("房号:%d", static_cast<int>(table->tableId)).c_str(), win.height - 52.5f * s);
    }
}

// The text starts at the given left edge with y as its middle. That edge lies 109 × s left of the
// plate's right edge (391.5 - 282.5).
CCLabelTTF* CMemberTableLabels::AddLabel(const char* text, float y) {
    CCLabelTTF* label = CCLabelTTF::create(text, kFont, kFontSize);
    if (!label) return nullptr;
    const float s = LayoutScale::Height();
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(ccp(CCDirector::sharedDirector()->getWinSize().width / 2 - 391.5f * s, y));
    label->setScale(s);
    addChild(label);
    return label;
}
