/*
 * Builds one title row and decides whether it is the one to colour. create runs Fill once; Fill
 * turns the player's gold into a title index and compares it with the row's own. The colour is
 * therefore settled when the row is made, and a later change of gold shows in newly built rows.
 */
#include "social/person/CCPersonInfo_rank_unit.h"

#include "core/CGlobalData.h"
#include "core/user/IUser.h"
#include "core/user/LevelTitle.h"
#include "core/util/LayoutScale.h"
#include "ui/sprites/SpriteTiling.h"

USING_NS_CC;

const ccColor3B CCPersonInfo_rank_unit::kEarnedColour = {0, 255, 0};

namespace {
CCLabelTTF* AddLabel(CCNode* row, const std::string& text, float x) {
    const float sy = LayoutScale::Height();
    // Rendered at the size it will have on screen and then shrunk, so that the list's scale brings
    // it back without blurring. At 1.5 the font is 42, the label's scale 1 / 1.5, and the list's
    // 1.5 restores 42.
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "Arial", 28 * sy);
    if (!label) return nullptr;
    label->setScale(1 / sy);
    label->setPosition(ccp(x, CCPersonInfo_rank_unit::kHeight / 2));
    row->addChild(label);
    return label;
}
} // namespace

CCPersonInfo_rank_unit* CCPersonInfo_rank_unit::create(const TitleRowData& row) {
    return CreateAutoreleased(new CCPersonInfo_rank_unit(), [&](CCPersonInfo_rank_unit* unit) {
        return unit->initWithColor(ccc4(0, 0, 0, 0), 0, 0) && unit->Fill(row) == 1;
    });
}

int CCPersonInfo_rank_unit::Fill(const TitleRowData& row) {
    CGlobalData* global = CGlobalData::GetInstance();
    IUser* user = global->HasUser() ? global->GetUser() : nullptr;
    // Without a user this is -1, which matches no row, since the table's indices start at 0.
    const int earned = user ? TitleIndexForGold(user->GetGold()) : -1;
    const float sy = LayoutScale::Height();

    setContentSize(CCSize(kWidth, kHeight));
    // Needed for the anchor to count, as a layer ignores it by default.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(ccp(0.5f, 1));
    if (m_pHighlight) {
        m_pHighlight->setContentSize(CCSize(kWidth / sy, kHeight / sy));
        m_pHighlight->setOpacity(50);
        m_pHighlight->setColor(ccc3(255, 255, 255));
        m_pHighlight->setAnchorPoint(ccp(0, 0));
    }
    m_pTitle = AddLabel(this, row.title, 164);
    m_pGold = AddLabel(this, row.goldText, 493);
    if (row.index == earned) {
        // The two labels can fail separately, so each is tested before it is coloured.
        if (m_pTitle) m_pTitle->setColor(kEarnedColour);
        if (m_pGold) m_pGold->setColor(kEarnedColour);
    }
    if (CCSprite* line = CreateTiledSprite("shop_2x4separate.png", CCSize(656, 2), kTileHorizontal)) {
        line->setAnchorPoint(ccp(0, 0));
        addChild(line);
    }
    return 1;
}
