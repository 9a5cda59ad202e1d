/*
 * Lays out one recipe row and forwards its start button to whoever registered through SetCallback.
 * The button targets the row itself, and OnStartClicked passes the row on as the sender, so the
 * receiver can read the recipe's index from the tag. Only x positions carry the width/height
 * ratio, since the list scales its rows by the height factor.
 */
#include "commerce/synthesis/CSynthesisScroll.h"

#include "commerce/synthesis/SynthesisTexts.h"
#include "core/util/LayoutScale.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/synthesis/SynthesisInfo.h"
#include "ui/scroll/CScrollViewImageButton.h"

USING_NS_CC;

namespace {
const float kHeight = 132.5f;
const float kMidY = 66;

// anchorX decides which way long text grows: 0 keeps the left edge at x, 1 keeps the right edge
// there, as the rate text needs.
CCLabelTTF* AddLabel(CCNode* row, const std::string& text, float x, float y, float anchorX) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "Arial", 31);
    label->setAnchorPoint(ccp(anchorX, 0.5f));
    label->setPosition(ccp(x, y));
    row->addChild(label);
    return label;
}
} // namespace

CSynthesisScroll* CSynthesisScroll::create(const SynthesisInfo& recipe, CCNode* list, int index) {
    return CreateAutoreleased(new CSynthesisScroll(), [&](CSynthesisScroll* r) { return r->initWithRecipe(recipe, list, index); });
}

bool CSynthesisScroll::initWithRecipe(const SynthesisInfo& recipe, CCNode* list, int index) {
    IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    if (!items || !CCNode::init()) return false;
    const float ratio = LayoutScale::Width() / LayoutScale::Height();
    const float width = 1024 * ratio;
    setContentSize(CCSize(width, kHeight));
    setAnchorPoint(ccp(0.5f, 1));
    // CSynthesisView::OnRecipeClicked hands this tag to GetSynthesisAt, so it must be the recipe's
    // index in the manager's list.
    setTag(index);
    const CCPoint square(64.5f * ratio, kMidY);
    if (CCSprite* back = CCSprite::create("backpack_square.png")) {
        back->setPosition(square);
        addChild(back);
    }
    if (!recipe.prizes.empty()) {
        const SynthesisPrize& first = recipe.prizes.front();
        const std::string icon = synthesis::KindIcon(items, first.type, first.param1);
        if (CCSprite* s = icon.empty() ? nullptr : CCSprite::create(icon.c_str())) {
            s->setPosition(square);
            addChild(s);
        }
        // Added after the icon at the same z-order, so the frame covers the icon's edges.
        if (CCSprite* side = CCSprite::create("backpack_square_side.png")) {
            side->setPosition(square);
            addChild(side);
        }
    }
    AddLabel(this, recipe.name, 145 * ratio, 91, 0);
    AddLabel(this, synthesis::RateText(recipe.percent), 765 * ratio, 91, 1);
    AddLabel(this, recipe.desc, 145 * ratio, 42.5f, 0);
    CScrollViewImageButton* start = CScrollViewImageButton::create(
        "synthesis_synthesis_btn.png", "synthesis_synthesis_btn.png", this, menu_selector(CSynthesisScroll::OnStartClicked));
    if (start) {
        start->setPosition(ccp(911 * ratio, kMidY));
        start->SetClipNode(list);
        addChild(start);
        // A plain pointer: the row's child list keeps the button alive.
        m_pStart = start;
    }
    if (CCSprite* line = CCSprite::create("shop_2x4separate.png")) {
        line->setAnchorPoint(ccp(0.5f, 0));
        line->setPosition(ccp(width / 2, 0));
        line->setScaleX(width / line->getContentSize().width);
        addChild(line);
    }
    return true;
}

// The target is not retained, so it must outlive the row or be replaced. The synthesis page meets
// this by being an ancestor of its rows.
void CSynthesisScroll::SetCallback(CCObject* target, SEL_MenuHandler handler) {
    m_pTarget = target;
    m_handler = handler;
}

void CSynthesisScroll::OnStartClicked(CCObject*) {
    if (m_pTarget && m_handler) (m_pTarget->*m_handler)(this);
}
