/*
 * Runs each thrown effect as a chain of cocos2d actions on a temporary sprite. A glamour item
 * needs no member: its sprite's tag carries the item id to the landing callback, which swaps it
 * for an arrival sprite that removes itself, so several can be in the air at once. The kick is
 * held in a member instead, so that a new one can stop the old. Each effect loads its own
 * resources on first use, with a flag to keep that to once.
 */
#include "table/effects/CZorvanAnimPlayer.h"

#include "core/CGlobalData.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "engine/SimpleAudioEngine.h"
#include "ui/animation/AnimateSaxDelegator.h"

using namespace cocos2d;

namespace {
const char kGlamourFile[] = "Animation_Glamour_Item.xml";
const char kGlamourSheet[] = "animation_Glamour_Item.plist";
const char kKickFile[] = "kick.xml";
const char* const kKickAnimations[] = {"kick_1", "kick_2", "kick_3", "kick_4"};
// An arrival without its animation still goes, after this long.
constexpr float kBareArrivalSeconds = 1.0f;

const CZorvanAnimPlayer::GlamourItem kGlamourItems[] = {
    {1, "xh_lz.png", "xianhua1.png", "Animation_Glamour_Flower_1", false},
    {29, "pj_lz.png", "bj.png", "Animation_Glamour_Beer_1", false},
    {3, "xw_lz.png", "xw1.png", "Animation_Glamour_Kiss_1", false},
    {15, "dhj_lz.png", "xy1.png", "Animation_Glamour_Cigarettes_1", false},
    {4, "ys_lz.png", "qc.png", "Animation_Glamour_Car_1", false},
    {76, "tx_lz.png", "tx1.png", "Animation_Glamour_Slippers_1", true},
    {2, "jd_lz.png", "egg_01.png", "Animation_Glamour_Egg_1", true},
};

void PlayEffect(const std::string& file) {
    CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(file.c_str());
}
}  // namespace

CZorvanAnimPlayer* CZorvanAnimPlayer::create() {
    return CreateAutoreleased(new CZorvanAnimPlayer(), [](CZorvanAnimPlayer* l) { return l->init(); });
}

CZorvanAnimPlayer::~CZorvanAnimPlayer() {
    // A player that never threw a glamour item has loaded none of this set, so it must not unload
    // it.
    if (!m_glamourLoaded) return;
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kGlamourSheet);
    AnimateSaxDelegator::UnloadFile(kGlamourFile);
}

const CZorvanAnimPlayer::GlamourItem* CZorvanAnimPlayer::FindGlamourItem(int32_t itemId) {
    for (const GlamourItem& item : kGlamourItems) {
        if (item.itemId == itemId) return &item;
    }
    return nullptr;
}

void CZorvanAnimPlayer::LoadGlamour() {
    if (m_glamourLoaded) return;
    AnimateSaxDelegator::LoadFile(kGlamourFile);
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kGlamourSheet);
    m_glamourLoaded = 1;
}

void CZorvanAnimPlayer::LoadKick() {
    if (m_kickLoaded) return;
    AnimateSaxDelegator::LoadFile(kKickFile);
    m_kickLoaded = 1;
}

// The set is loaded before the id is looked up, so even an unlisted id leaves it loaded.
int CZorvanAnimPlayer::PlayGlamourItem(int32_t itemId, const CCPoint& from, const CCPoint& to) {
    LoadGlamour();
    const GlamourItem* item = FindGlamourItem(itemId);
    if (!item) return 0;
    CCSprite* flight = CCSprite::createWithSpriteFrameName(item->flightFrame);
    if (!flight) return 0;
    const float s = LayoutScale::Height();
    addChild(flight);
    flight->setPosition(from);
    // CCCallFuncN passes only the node, so the tag is how OnGlamourArrived learns which item
    // landed.
    flight->setTag(itemId);
    flight->setScale(s);
    flight->setAnchorPoint(ccp(0.5f, 0.5f));
    CCFiniteTimeAction* path =
        CCSequence::create(CCFadeIn::create(kFadeSeconds), CCMoveTo::create(kFlightSeconds, to),
                           CCCallFuncN::create(this, callfuncN_selector(CZorvanAnimPlayer::OnGlamourArrived)), nullptr);
    // The spin runs beside the fade and the flight: 0.3 + 0.6 s equals its 0.9 s, and 720 degrees
    // is two full turns, so the item lands upright.
    if (item->spins) path = CCSpawn::create(path, CCRotateBy::create(kSpinSeconds, kSpinDegrees), nullptr);
    flight->runAction(path);
    if (!CGlobalData::GetInstance()->IsMuted()) PlayEffect(FormatString("item_effect_%d.mp3", itemId));
    return 1;
}

void CZorvanAnimPlayer::OnGlamourArrived(CCNode* flight) {
    if (!flight) return;
    // Tag and position are copied out before the removal, which can free the sprite.
    const int32_t itemId = flight->getTag();
    const CCPoint at = flight->getPosition();
    flight->removeFromParentAndCleanup(true);
    const GlamourItem* item = FindGlamourItem(itemId);
    if (!item) return;
    CCSprite* arrival = CCSprite::createWithSpriteFrameName(item->arrivalFrame);
    if (!arrival) return;
    arrival->setPosition(at);
    arrival->setTag(itemId);
    arrival->setScale(LayoutScale::Height());
    arrival->setAnchorPoint(ccp(0.5f, 0.5f));
    addChild(arrival);
    CCFiniteTimeAction* show = AnimateSaxDelegator::CreateAnimationAction(item->arrivalAnimation);
    // A file without the animation would otherwise leave the picture on the table for good.
    if (!show) show = CCDelayTime::create(kBareArrivalSeconds);
    arrival->runAction(CCSequence::create(show, CCRemoveSelf::create(), nullptr));
}

bool CZorvanAnimPlayer::PlayKick(const CCPoint& from, const CCPoint& to) {
    LoadKick();
    if (m_pKickSprite) {
        // Cleanup also stops the old kick's actions; otherwise its OnKickDone could fire later and
        // remove the new sprite.
        m_pKickSprite->removeFromParentAndCleanup(true);
        m_pKickSprite = nullptr;
    }
    CCFiniteTimeAction* kicks[4] = {};
    for (int i = 0; i < 4; ++i) {
        kicks[i] = AnimateSaxDelegator::CreateAnimationAction(kKickAnimations[i]);
        if (!kicks[i]) return false;
    }
    CCSprite* sprite = CCSprite::create();
    if (!sprite) return false;
    if (to.y < from.y) sprite->setRotation(-90);
    CCFiniteTimeAction* done = CCCallFunc::create(this, callfunc_selector(CZorvanAnimPlayer::OnKickDone));
    CCFiniteTimeAction* move = CCMoveTo::create(kKickSeconds, to);
    // A spawn lasts as long as its longest part, so the second animation waits for both the 0.5 s
    // move and the first animation. A target straight above or below counts as rightward and is
    // not mirrored.
    if (to.x < from.x) {
        // The flip runs after each animation has set its own, so a leftward kick is mirrored.
        sprite->runAction(CCSequence::create(CCSpawn::create(move, kicks[0], CCFlipX::create(true), nullptr),
                                             CCSpawn::create(kicks[1], CCFlipX::create(true), nullptr), done,
                                             nullptr));
    } else {
        sprite->runAction(CCSequence::create(CCSpawn::create(move, kicks[0], nullptr), kicks[1], done, nullptr));
    }
    sprite->setScale(LayoutScale::Height());
    // Setting the position after runAction still works: the sequence starts its first step on a
    // later tick, and CCMoveTo reads its starting point only then. The actions stay paused until
    // the sprite is in a running scene.
    sprite->setPosition(from);
    addChild(sprite, kKickZ);
    m_pKickSprite = sprite;
    if (!CGlobalData::GetInstance()->IsMuted()) PlayEffect("item_kick.mp3");
    return true;
}

void CZorvanAnimPlayer::OnKickDone() {
    if (!m_pKickSprite) return;
    CCSprite* sprite = m_pKickSprite;
    // The layer owns the sprite as its child and the member only points to it, so the member is
    // cleared before the sprite can be freed.
    m_pKickSprite = nullptr;
    sprite->removeFromParentAndCleanup(true);
}

