/*
 * Runs the synthesis page, from choosing a recipe to showing the outcome. A row click stores the
 * recipe id and opens the dialog, whose start callback plays the spiral and sends the request. The
 * reply and the end of the spiral can come in either order: OnSynthesisResult stores an early
 * reply for OnFlash, while OnFlash arms a time-out and waits for a slow one. m_bStored, m_bPending
 * and m_bWaiting record which side is still missing, and a non-null m_pAnimLayer means that an
 * animation is running.
 */
#include "commerce/synthesis/CSynthesisView.h"

#include <cmath>
#include <deque>
#include <string>

#include "commerce/synthesis/CSynthesisDlg.h"
#include "commerce/synthesis/CSynthesisLogUnit.h"
#include "commerce/synthesis/CSynthesisScroll.h"
#include "commerce/synthesis/SynthesisMessages.h"
#include "commerce/synthesis/SynthesisTexts.h"
#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/util/LayoutScale.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/locallog/CLocalLogMgr.h"
#include "data/synthesis/ISynthesisManager.h"
#include "engine/SimpleAudioEngine.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/overlay/CTopTip.h"
#include "ui/scroll/CCScrollViewVertical.h"
#include "ui/tabs/CCTabGroup.h"
#include "ui/tabs/CCTabImageButton.h"

USING_NS_CC;

namespace {
const ccColor3B kToastColour = {255, 215, 0};
const char kToastBand[] = "public_toptip.png";
const char kSuccessLead[] = "恭喜您合成成功，成功获得 ";
const char kInBag[] = "\n给您放背包里了";
const char kFailure[] = "合成失败，很可惜哦，请再接再厉";
// Both steps equal the row heights in the row classes and the factors in the scroll range
// functions; change them together or rows overlap and the list ends in the wrong place.
const float kRecipeStep = 132.5f;
const float kLogStep = 94;
const int32_t kItemKind = 4;
// Above the pages (1) and the tabs (2); the recipe dialog goes one higher still.
const int kAnimZ = 50;
CSynthesisView* g_current = nullptr;

ISynthesisManager* Recipes() { return static_cast<ISynthesisManager*>(GetManager(MANAGER_SYNTHESIS)); }
IItemManager* Items() { return static_cast<IItemManager*>(GetManager(MANAGER_ITEM)); }

void PlaySound(const char* file) {
    if (CGlobalData::GetInstance()->IsMuted()) return;
    CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(file, false);
}

CCSprite* AddScaled(CCNode* parent, const char* file, const CCPoint& at, float scale) {
    CCSprite* s = CCSprite::create(file);
    if (!s) return nullptr;
    s->setPosition(at);
    s->setScale(scale);
    parent->addChild(s);
    return s;
}
} // namespace

CSynthesisView::CSynthesisView()
    : m_pPages{nullptr, nullptr, nullptr},
      m_pRecipeList(nullptr),
      m_pLogList(nullptr),
      m_pTabs(nullptr),
      m_nLastRecipe(0),
      m_bStored(false),
      m_nSuccess(0),
      m_nMask(0),
      m_bPending(false),
      m_bWaiting(false),
      m_pAnimLayer(nullptr),
      m_pLight(nullptr),
      m_fRadius(0),
      m_fEndRadius(0),
      m_fAngle(0),
      m_fRadiusSpeed(0),
      m_fAngleSpeed(0) {}

CSynthesisView::~CSynthesisView() {
    // Clears the pointer only while it names this page, so destroying an old page does not hide a
    // newer one that has already entered.
    if (g_current == this) g_current = nullptr;
}

CSynthesisView* CSynthesisView::GetCurrent() { return g_current; }

void CSynthesisView::onEnter() {
    CCInterfaceBaseLayer::onEnter();
    g_current = this;
}

void CSynthesisView::onExit() {
    CCInterfaceBaseLayer::onExit();
    // The same check as in the destructor: if a replacement entered before this page left, the
    // pointer already belongs to the replacement.
    if (g_current == this) g_current = nullptr;
}

CSynthesisView* CSynthesisView::create() {
    return CreateAutoreleased(new CSynthesisView(), [](CSynthesisView* v) { return v->init(); });
}

void CSynthesisView::InitUI() {
    CGlobalData* global = CGlobalData::GetInstance();
    // Without a user nothing is built or sent, so the page, list and tab pointers stay null.
    if (!global->GetUser()) return;
    const float h = LayoutScale::Height();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();

    if (CCSprite* tile = CCSprite::create("public_asset_public_bg.png")) {
        const CCSize size = tile->getContentSize();
        const float step = size.width * h;
        const float rise = size.height * h;
        // Covers the screen from the lower left corner with copies of the tile; the last row and
        // column may run past the edge, so no gap is left. At z -1 they lie behind everything
        // else.
        for (float y = 0; y < screen.height; y += rise) {
            for (float x = 0; x < screen.width; x += step) {
                CCSprite* t = CCSprite::create("public_asset_public_bg.png");
                t->setAnchorPoint(ccp(0, 0));
                t->setPosition(ccp(x, y));
                t->setScale(h);
                addChild(t, -1);
            }
        }
    }

    struct TabLook {
        const char* selected;
        const char* normal;
    } looks[] = {{"synthesis_btn_label_hero_beauty_b.png", "synthesis_btn_label_hero_beauty_g.png"},
                 {"synthesis_btn_label_trade_log_b.png", "synthesis_btn_label_trade_log_g.png"},
                 {"synthesis_btn_label_synthesis_b.png", "synthesis_btn_label_synthesis_g.png"}};
    CCTabImageButton* tabs[3] = {};
    float right = screen.width;
    // Tabs are placed from the right edge leftwards, so the first entry of looks ends up
    // rightmost. A tab that cannot be created takes no width, and its slot in tabs stays null.
    for (int i = 0; i < 3; ++i) {
        CCTabImageButton* tab = CCTabImageButton::createWithLabels(
            "public_asset_tab_mark_bg.png", this, menu_selector(CSynthesisView::OnTabChanged), looks[i].selected,
            looks[i].normal);
        if (!tab) continue;
        const float width = tab->getContentSize().width * h;
        tab->setScale(h);
        tab->setPosition(ccp(right - width / 2, 717.5f * h));
        right -= width;
        addChild(tab, 2);
        tabs[i] = tab;
    }

    if (CCSprite* line = AddScaled(this, "synthesis_title_separate.png", ccp(screen.width / 2, 680 * h), h)) {
        // Replaces the uniform horizontal scale with one that spans the screen; the vertical scale
        // stays h.
        line->setScaleX(screen.width / line->getContentSize().width);
    }
    AddScaled(this, "shop_dragon.png", ccp(screen.width / 2, 330.5f * h), h);
    if (CCImageButton* back = CCImageButton::createFromImage("GameHall_arrowbt_return.png", this,
                                                             menu_selector(CSynthesisView::OnReturn))) {
        back->setAnchorPoint(ccp(0, 1));
        back->setPosition(ccp(4 * h, screen.height - 5 * h));
        back->setScale(h);
        addChild(back, 2);
    }

    // The pages must exist before the three build calls below, which add their content to them.
    for (CCNode*& page : m_pPages) {
        page = CCNode::create();
        addChild(page, 1);
    }
    BuildRecipeTab();
    BuildLogTab();
    BuildComingSoonTab();

    m_pTabs = CCTabGroup::create();
    addChild(m_pTabs);
    // Turns the right-to-left creation order into page order: page 0 (recipes) gets tabs[2], page
    // 1 (log) tabs[1] and page 2 (coming soon) tabs[0].
    const int order[] = {2, 1, 0};  // synthesis, trade log, hero beauty
    for (int i = 0; i < 3; ++i) {
        if (tabs[order[i]]) m_pTabs->AddTab(tabs[order[i]], m_pPages[i]);
    }
    m_pTabs->SelectTab(kDefaultTab);
    OnTabChanged(nullptr);

    // Exactly one 32-bit page code fits; enlarge the buffer before appending more.
    uint8_t bytes[4];
    PacketBuffer body(bytes, sizeof bytes);
    body.AppendI32(synthesismsg::kPageSynthesis);
    global->SendMsg(synthesismsg::kMainReward, synthesismsg::kSubPageOpened, body.GetData(), static_cast<int>(body.GetSize()));
}

void CSynthesisView::BuildRecipeTab() {
    ISynthesisManager* recipes = Recipes();
    if (!CGlobalData::GetInstance()->GetUser() || !recipes) return;
    const float w = LayoutScale::Width();
    const float h = LayoutScale::Height();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    CCScrollViewVertical* list = CCScrollViewVertical::create();
    list->SetViewSize(CCSize(1024 * w, 662.5f * h));
    list->setPosition(ccp(screen.width / 2, 657.5f * h));
    list->setScale(h);
    CCNode* rows = CCNode::create();
    const int count = recipes->GetSynthesisCount();
    for (int i = 0; i < count; ++i) {
        const SynthesisInfo* recipe = recipes->GetSynthesisAt(i);
        if (!recipe) continue;
        // The buttons take touches only where the list's clip area shows them.
        CSynthesisScroll* row = CSynthesisScroll::create(*recipe, list->GetClipArea(), i);
        if (!row) continue;
        // The slot follows the recipe index, not the number of rows made, so a recipe that yields
        // no row leaves its slot empty. This agrees with the scroll range, which is computed from
        // the full count.
        row->setPosition(ccp(0, -kRecipeStep * static_cast<float>(i)));
        row->SetCallback(this, menu_selector(CSynthesisView::OnRecipeClicked));
        rows->addChild(row);
    }
    list->SetContainer(rows);
    list->SaveContainerOrigin();
    list->SetScrollRange(synthesis::RecipeScrollRange(count), -66);
    list->SetItemSize(kRecipeStep);
    m_pPages[0]->addChild(list);
    m_pRecipeList = list;
}

void CSynthesisView::BuildLogTab() {
    const float w = LayoutScale::Width();
    const float h = LayoutScale::Height();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    CCScrollViewVertical* list = CCScrollViewVertical::create();
    list->SetViewSize(CCSize(1024 * w, 658 * h));
    list->setPosition(ccp(screen.width / 2, 658.5f * h));
    list->setScale(h);
    CCNode* rows = CCNode::create();
    // Counts only the rows that were really created. Records with an unknown recipe are skipped
    // without a gap, and the scroll range below uses the same number.
    int placed = 0;
    const std::deque<SynthesisLogEntry>& log = CLocalLogMgr::GetInstance()->synthesisLogs;
    // Walks the log from its back, so the last entry of the deque becomes the top row.
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
        CSynthesisLogUnit* row = CSynthesisLogUnit::create(*it);
        if (!row) continue;
        row->setPosition(ccp(0, -kLogStep * static_cast<float>(placed)));
        rows->addChild(row);
        ++placed;
    }
    list->SetContainer(rows);
    list->SaveContainerOrigin();
    list->SetScrollRange(synthesis::LogScrollRange(placed), -46.5f);
    list->SetItemSize(kLogStep);
    m_pPages[1]->addChild(list);
    m_pLogList = list;
}

void CSynthesisView::BuildComingSoonTab() {
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    AddScaled(m_pPages[2], "synthesis_hero_beauty_come_soon.png", ccp(screen.width / 2, screen.height / 2),
              LayoutScale::Height());
}

void CSynthesisView::OnTabChanged(CCObject*) {}

void CSynthesisView::OnRecipeClicked(CCObject* row) {
    CCNode* node = dynamic_cast<CCNode*>(row);
    ISynthesisManager* recipes = Recipes();
    // Clicks are refused during an animation because m_nLastRecipe must not change under it: the
    // result is matched against that id, and the outcome's prizes are looked up through it.
    if (!node || IsAnimating() || !recipes) return;
    const SynthesisInfo* recipe = recipes->GetSynthesisAt(node->getTag());
    if (!recipe) return;
    // The dialog's start callback carries no recipe, so StartSynthesis relies on the id being
    // stored here first.
    m_nLastRecipe = recipe->id;
    CSynthesisDlg* dialog = CSynthesisDlg::create(*recipe);
    if (!dialog) return;
    dialog->SetStartCallback(this, menu_selector(CSynthesisView::StartSynthesis));
    addChild(dialog, kAnimZ + 1);
}

// Clears the previous outcome before anything starts, so an old reply cannot be taken for the new
// one. The animation layer is set up before the request goes out, so that OnSynthesisResult finds
// IsAnimating() true and stores the reply for the flash.
void CSynthesisView::StartSynthesis(CCObject*) {
    m_bStored = false;
    m_nSuccess = 0;
    m_nMask = 0;
    m_bPending = true;
    PlaySynthesisAnimation();
    uint8_t bytes[4];
    PacketBuffer body(bytes, sizeof bytes);
    body.AppendI32(m_nLastRecipe);
    CGlobalData::GetInstance()->SendMsg(synthesismsg::kMainProp, synthesismsg::kSubStart, body.GetData(),
                                        static_cast<int>(body.GetSize()));
}

void CSynthesisView::PlaySynthesisAnimation() {
    ISynthesisManager* recipes = Recipes();
    IItemManager* items = Items();
    const SynthesisInfo* recipe = recipes ? recipes->GetSynthesis(m_nLastRecipe) : nullptr;
    // An existing layer means an animation is still running; a second one would overwrite its
    // pointers.
    if (!recipe || !items || m_pAnimLayer) return;
    const float h = LayoutScale::Height();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    m_pAnimLayer = CCNode::create();
    m_pAnimLayer->setPosition(ccp(screen.width / 2, screen.height / 2));
    addChild(m_pAnimLayer, kAnimZ);
    m_icons.clear();
    for (const SynthesisCondition& c : recipe->conditions) {
        const std::string icon = synthesis::KindIcon(items, c.type, c.param1);
        CCSprite* s = icon.empty() ? nullptr : CCSprite::create(icon.c_str());
        // An ingredient without a picture is left out, and the remaining icons share the circle
        // evenly.
        if (!s) continue;
        s->setScale(h);
        m_pAnimLayer->addChild(s);
        m_icons.push_back(s);
    }
    // The radius shrinks from 400 to 25 (times h) at about 267 per second, so the spiral lasts
    // about 1.4 seconds; at 540 degrees per second that is a little over two turns.
    m_fRadius = 400 * h;
    m_fEndRadius = 25 * h;
    m_fAngle = 0;
    m_fRadiusSpeed = 400 * h / 1.5f;
    m_fAngleSpeed = 540;
    // Sets the icons on the starting circle at once; otherwise they would all sit at the centre
    // until the first scheduled step.
    OnAnimationStep(0);
    schedule(schedule_selector(CSynthesisView::OnAnimationStep));
    PlaySound("synthesis_sound_start.mp3");
}

void CSynthesisView::OnAnimationStep(float dt) {
    if (m_icons.empty() || !m_pAnimLayer) return;
    m_fRadius -= dt * m_fRadiusSpeed;
    if (m_fRadius > m_fEndRadius) {
        m_fAngle += dt * m_fAngleSpeed;
        m_fAngle = std::fmod(m_fAngle, 360.0f);
        // Spreads the icons evenly round the circle: with three icons the share is 120, so at
        // m_fAngle = 90 they stand at 90, 210 and 330 degrees.
        const float share = 360.0f / static_cast<float>(m_icons.size());
        for (size_t i = 0; i < m_icons.size(); ++i) {
            const float a = std::fmod(m_fAngle + share * static_cast<float>(i), 360.0f) * 3.14159265f / 180;
            m_icons[i]->setPosition(ccp(m_fRadius * std::cos(a), m_fRadius * std::sin(a)));
        }
        return;
    }
    // The icons have reached the centre. m_icons holds plain pointers that the layer keeps alive,
    // so it is emptied as soon as the sprites are removed.
    for (CCSprite* s : m_icons) s->removeFromParentAndCleanup(true);
    m_icons.clear();
    unschedule(schedule_selector(CSynthesisView::OnAnimationStep));
    CCSprite* light = CCSprite::create("synthesis_anim_light.png");
    if (!light) {
        RemoveAnimation();
        return;
    }
    light->setScale(2 * LayoutScale::Height());
    m_pAnimLayer->addChild(light);
    m_pLight = light;
    // 72 degrees in 0.1 seconds is 720 degrees per second, the same speed as the 1080 degrees in
    // 1.5 seconds used while waiting and finishing, so the light turns without a visible jump.
    light->runAction(CCSequence::create(CCRotateBy::create(0.1f, 72),
                                        CCCallFunc::create(this, callfunc_selector(CSynthesisView::OnFlash)), nullptr));
}

// The flash: the stored result is shown; without one the light keeps turning until the result or
// the time-out, so a success that is merely slow is never shown as a failure.
void CSynthesisView::OnFlash() {
    if (m_bStored || !m_bPending) {
        ShowSynthesisResult();
        return;
    }
    // From here on OnSynthesisResult shows a matching reply at once instead of leaving it for the
    // flash.
    m_bWaiting = true;
    if (m_pLight) m_pLight->runAction(CCRepeatForever::create(CCRotateBy::create(1.5f, 1080)));
    scheduleOnce(schedule_selector(CSynthesisView::OnWaitTimeout), kResultWait);
}

void CSynthesisView::OnWaitTimeout(float) {
    m_bWaiting = false;
    // The waiting rotation repeats forever; left running, it would add to the closing rotation
    // that FinishAnimation starts.
    if (m_pLight) m_pLight->stopAllActions();
    ShowSynthesisResult();
}

void CSynthesisView::ShowSynthesisResult() {
    // After a time-out nothing is stored, so the request stays pending. That lets a matching reply
    // that arrives once the layer is gone still reach the toast branch of OnSynthesisResult.
    if (m_bStored) m_bPending = false;
    // Success needs a stored reply, a nonzero flag and at least one prize bit; a flag of 1 with an
    // empty mask is shown as a failure.
    const bool success = m_bStored && m_nSuccess != 0 && m_nMask != 0;
    // With no picture to look at, the layer goes at once instead of after the closing turn.
    if (!ShowOutcome(success, m_nMask, true)) {
        RemoveAnimation();
        return;
    }
    FinishAnimation();
}

// Shows the toast first and the picture second, so a missing image costs only the picture. Without
// the recipe or the item manager neither appears and the result is false. With withImage false, as
// for a late reply, it stops after the toast, without picture or sound.
bool CSynthesisView::ShowOutcome(bool success, uint16_t mask, bool withImage) {
    ISynthesisManager* recipes = Recipes();
    IItemManager* items = Items();
    const SynthesisInfo* recipe = recipes ? recipes->GetSynthesis(m_nLastRecipe) : nullptr;
    if (!recipe || !items) return false;
    std::string toast = kFailure;
    std::string image = "synthesis_failure.png";
    const char* sound = "guess_loss.mp3";
    if (success) {
        std::string name;
        bool isItem = false;
        image.clear();
        // Bit n of the mask stands for prize n, and the mask has 16 bits. The first marked prize
        // with an icon wins: for mask 5 (bits 0 and 2), prize 0 is shown if it has an icon,
        // otherwise prize 2. If none has one, the last marked prize still gives its name and the
        // image stays empty.
        for (size_t n = 0; n < recipe->prizes.size() && n < 16; ++n) {
            if (!(mask & (1u << n))) continue;
            const SynthesisPrize& p = recipe->prizes[n];
            name = synthesis::KindName(items, p.type, p.param1);
            isItem = p.type == kItemKind;
            image = synthesis::KindIcon(items, p.type, p.param1);
            if (!image.empty()) break;
        }
        // The line about the bag is added only when the chosen prize is an item.
        toast = std::string(kSuccessLead) + (name.empty() ? "???" : name) + (isItem ? kInBag : "");
        sound = "dishu_start.mp3";
    }
    CTopTip::Show(toast.c_str(), this, kToastColour, kToastBand);
    if (!withImage) return true;
    CCSprite* picture = image.empty() || !m_pAnimLayer ? nullptr : CCSprite::create(image.c_str());
    if (!picture) return false;
    const float h = LayoutScale::Height();
    // Grows from 0.1 to 2.5 times h in half a second, which leaves about a second at full size
    // before the closing turn ends.
    picture->setScale(0.1f * h);
    m_pAnimLayer->addChild(picture);
    picture->runAction(CCScaleTo::create(0.5f, 2.5f * h));
    PlaySound(sound);
    return true;
}

// Keeps the outcome on screen for one closing turn of 1.5 seconds, then lets RemoveAnimation take
// the layer down. Without a light there is nothing to time it with, so removal is immediate.
void CSynthesisView::FinishAnimation() {
    if (!m_pLight) {
        RemoveAnimation();
        return;
    }
    m_pLight->runAction(CCSequence::create(CCRotateBy::create(1.5f, 1080),
                                           CCCallFunc::create(this, callfunc_selector(CSynthesisView::RemoveAnimation)),
                                           nullptr));
}

// The common end of every animation path; it can be called again, since it returns once the layer
// is gone. Both timers are stopped first, so neither fires on a removed layer. The light and the
// icons belong to the layer, so their pointers are dropped before it is removed.
void CSynthesisView::RemoveAnimation() {
    unschedule(schedule_selector(CSynthesisView::OnAnimationStep));
    unschedule(schedule_selector(CSynthesisView::OnWaitTimeout));
    m_bWaiting = false;
    m_icons.clear();
    m_pLight = nullptr;
    if (!m_pAnimLayer) return;
    CCNode* layer = m_pAnimLayer;
    m_pAnimLayer = nullptr;
    layer->removeFromParentAndCleanup(true);
}

// Takes the reply in one of two ways. While the animation runs it is stored, and shown at once if
// the flash is already waiting; with the layer gone but the request still pending, it becomes a
// toast only. Replies for another recipe show nothing here but can still refresh the log.
void CSynthesisView::OnSynthesisResult(int32_t recipeId, int success, int32_t prizeMask) {
    const bool ours = recipeId == m_nLastRecipe;
    if (ours && IsAnimating() && m_bPending) {
        m_bStored = true;
        m_nSuccess = static_cast<uint8_t>(success);
        // Only the low 16 bits count: a mask of 65536 becomes 0 and is treated as no prize.
        m_nMask = static_cast<uint16_t>(prizeMask);
        if (m_bWaiting) {
            m_bWaiting = false;
            // Stopping the timer keeps the time-out from showing a second outcome after this one.
            unschedule(schedule_selector(CSynthesisView::OnWaitTimeout));
            if (m_pLight) m_pLight->stopAllActions();
            ShowSynthesisResult();
        }
    } else if (ours && m_bPending) {
        // Later than the wait: the failure already shown was only the time-out's.
        m_bPending = false;
        ShowOutcome(success != 0 && static_cast<uint16_t>(prizeMask) != 0, static_cast<uint16_t>(prizeMask), false);
    }
    // The rebuild reads the local log as it stands now, so the new record appears only if it was
    // added before this call. A null list means that the log tab was never built.
    if (success == 1 && m_pLogList) {
        m_pLogList->removeFromParentAndCleanup(true);
        m_pLogList = nullptr;
        BuildLogTab();
    }
}

void CSynthesisView::OnReturn(CCObject*) { CCMainLayer::ClosePopup(this); }

void CSynthesisView::OnChildClosed(int) {}
