// The game layer's voices, the bomb animation, the player card, the kick effect and the charge
// tip.
#include <cstdlib>

#include "core/CGlobalData.h"
#include "core/user/IUser.h"
#include "core/util/TextUtil.h"
#include "engine/SimpleAudioEngine.h"
#include "table/cards/CardRules.h"
#include "table/effects/CZorvanAnimPlayer.h"
#include "table/game/CZorVanGame.h"
#include "table/game/TableSeams.h"
#include "table/headmenu/CZorvanHeadMenu.h"
#include "table/seat/CZorVanHead.h"
#include "table/seat/CZorVanPlayer.h"
#include "core/PacketBuffer.h"
#include "ui/animation/AnimateSaxDelegator.h"

using namespace cocos2d;

namespace {
// Gives the table its voices and its short visual effects, and opens the head menu and the charge
// tip. A play's cards are classified to choose one voice file. A bomb runs a sprite at the window
// centre and then flashes the heads on the opposing side. These sprites take themselves off when
// their sequence ends, so nothing here keeps a pointer to them. The charge tip gets callbacks
// bound to this layer, which end in an exchange message or in OnReturn. PlaySound doesn't look at
// the mute setting, so a caller that must honour it checks first, as the bomb does.
const char kBombSheet[] = "zorvan_bomb_anim.plist";
const char kBombAnimationFile[] = "zorvan_bomb_anim.xml";
const char kBombAnimation[] = "zorvan_bomb_anim";
const char kBombHeadAnimation[] = "zorvan_bomb_anim_head";

// The voice after "push.mp3" for a run or a four, by whether the room doubles and whether
// nothing can beat the play.
const char* DoublingVoice(int doubling, int biggest, const char* multi, const char* notMulti) {
    // When nothing can beat the play, the two file names passed in are ignored and one of the
    // shared biggest_card files is used.
    if (doubling) return biggest ? "biggest_card_multi.mp3" : multi;
    return biggest ? "biggest_card.mp3" : notMulti;
}
}  // namespace

void CZorVanGame::PlaySound(const char* file) {
    CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(file);
}

void CZorVanGame::PlayPassVoice() {
    if (CGlobalData::GetInstance()->IsVoiceOn()) {
        // The remainder is 0 to 3, so the files run from buyao1.mp3 to buyao4.mp3; more variants
        // need a larger divisor.
        PlaySound(FormatString("buyao%d.mp3", std::rand() % 4 + 1).c_str());
    } else {
        PlaySound("pass.mp3");
    }
}

void CZorVanGame::PlayPushVoice(const uint8_t* cards, uint8_t count, int biggest) {
    // Played with voices on or off; the spoken file only comes on top of it.
    PlaySound("push.mp3");
    if (!CGlobalData::GetInstance()->IsVoiceOn()) return;
    const CardCombo combo = ClassifyCards(0, cards, count);
    const int doubling = IsDoublingRoom();
    std::string voice;
    switch (combo.type) {
    case kComboSingle:
        // The leading 1 is part of the file name and the number is padded to two digits: lowest 3
        // gives 103.mp3, lowest 12 gives 112.mp3.
        voice = FormatString("1%02d.mp3", combo.lowest);
        break;
    case kComboPair:
        // Only the pairs 12 and 13 have a second recording for rooms that don't double, such as
        // dui112_not_multi.mp3; other pairs share one file in both kinds of room.
        if (!doubling && (combo.lowest == 12 || combo.lowest == 13)) {
            voice = FormatString("dui1%02d_not_multi.mp3", combo.lowest);
        } else {
            voice = FormatString("dui1%02d.mp3", combo.lowest);
        }
        break;
    case kComboThree:
        voice = biggest ? "biggest_card.mp3" : "push_three.mp3";
        break;
    case kComboFour:
        // A bomb room comes first: a four there is announced as a bomb, whatever the doubling or
        // the biggest flag says.
        if (IsBombRoom()) {
            voice = "bomb.mp3";
        } else {
            voice = DoublingVoice(doubling, biggest, "push_four.mp3", "push_four_not_multi.mp3");
        }
        break;
    case kComboRun:
        voice = biggest ? "biggest_card.mp3" : "link.mp3";
        break;
    case kComboPairRun:
        voice = DoublingVoice(doubling, biggest, "link_double.mp3", "link_double_not_multi.mp3");
        break;
    case kComboThreeRun:
        voice = DoublingVoice(doubling, biggest, "link_three.mp3", "link_three_not_multi.mp3");
        break;
    case kComboFourRun:
        voice = DoublingVoice(doubling, biggest, "link_four.mp3", "link_four_not_multi.mp3");
        break;
    // Other types have no voice; returning here keeps an empty file name from reaching PlaySound.
    default:
        return;
    }
    PlaySound(voice.c_str());
}

void CZorVanGame::PlayBombAnimation(uint16_t chair) {
    // Loaded at the first bomb and kept for later ones. It has to come before the sprites are
    // made, because createWithSpriteFrameName only looks in the frame cache.
    if (!m_bombLoaded) {
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kBombSheet);
        AnimateSaxDelegator::LoadFile(kBombAnimationFile);
        m_bombLoaded = 1;
    }
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float s = CGlobalData::GetInstance()->GetHeightScale();
    if (CCSprite* bomb = CCSprite::createWithSpriteFrameName("start1.png")) {
        bomb->setPosition(ccp(win.width / 2, win.height / 2 + 50 * s));
        bomb->setAnchorPoint(ccp(0.5f, 0.5f));
        bomb->setScale(s);
        m_pEffectsLayer->addChild(bomb, 0, chair);
        CCArray* steps = CCArray::create();
        steps->addObject(CCFadeIn::create(0.1f));
        // A missing animation is left out, so the sequence still fades in and reaches the callback
        // that removes the sprite.
        if (CCFiniteTimeAction* anim = AnimateSaxDelegator::CreateAnimationAction(kBombAnimation)) steps->addObject(anim);
        steps->addObject(CCCallFuncN::create(this, callfuncN_selector(CZorVanGame::OnBombAnimationDone)));
        bomb->runAction(CCSequence::create(steps));
        if (!CGlobalData::GetInstance()->IsMuted()) PlaySound("zorvan_bomb_anim_effect.mp3");
    }
    // The flash goes to the other side. With the lord in chair 1, a bomb from chair 1 flashes
    // every other chair, while a bomb from chair 2 flashes chair 1 alone.
    if (chair == m_lordChair) {
        for (uint16_t other = 0; other < kSeatCount; ++other) {
            if (other != chair) PlayHeadBombAnimation(other);
        }
    } else {
        PlayHeadBombAnimation(m_lordChair);
    }
}

void CZorVanGame::OnBombAnimationDone(CCNode* sprite) {
    if (sprite) sprite->removeFromParentAndCleanup(true);
}

// Relies on the frames and animations PlayBombAnimation has loaded. A chair with no player or no
// head is skipped.
void CZorVanGame::PlayHeadBombAnimation(uint16_t chair) {
    CZorVanPlayer* player = FindPlayerByChair(chair);
    CZorVanHead* head = player ? player->GetHead() : nullptr;
    if (!head) return;
    CCSprite* flash = CCSprite::createWithSpriteFrameName("end1.png");
    if (!flash) return;
    flash->setAnchorPoint(ccp(0.5f, 0.5f));
    head->addChild(flash);
    CCArray* steps = CCArray::create();
    steps->addObject(CCFadeIn::create(0.1f));
    if (CCFiniteTimeAction* anim = AnimateSaxDelegator::CreateAnimationAction(kBombHeadAnimation)) steps->addObject(anim);
    steps->addObject(CCRemoveSelf::create());
    flash->runAction(CCSequence::create(steps));
}

void CZorVanGame::ShowHeadMenu(uint16_t chair) {
    // One menu at a time: m_pHeadMenu has to be null again before another can open.
    if (m_pHeadMenu) return;
    m_pHeadMenu = CZorvanHeadMenu::create(this, chair);
    if (m_pHeadMenu) m_pEffectsLayer->addChild(m_pHeadMenu);
}

void CZorVanGame::PlayItemEffect(uint32_t userA, uint32_t userB) {
    CZorVanPlayer* seatA = nullptr;
    CZorVanPlayer* seatB = nullptr;
    for (CZorVanPlayer* player : m_pPlayers) {
        if (!player) continue;
        // The first seat with a matching id wins. Both users must be seated, or no effect plays;
        // userB's head position is passed first, userA's second.
        if (!seatA && player->GetUserId() == userA) seatA = player;
        if (!seatB && player->GetUserId() == userB) seatB = player;
    }
    if (seatA && seatB && m_pAnimPlayer) m_pAnimPlayer->PlayKick(seatB->GetHeadPosition(), seatA->GetHeadPosition());
}

// --- the charge tip ---

void CZorVanGame::ShowChargeTip(int mode, int lowStakes, int32_t amount, int32_t shortfall) {
    const TableSeams& seams = GetTableSeams();
    // Without the hook no tip appears, and none of the three actions below can run.
    if (!seams.makeChargeTip) return;
    // The view may outlive a button press only until it closes itself; the table outlives it.
    ChargeTipActions actions;
    actions.lowStakes = [this](int32_t) { OnReturn(); };
    actions.recharge = [this](int32_t a) { OnChargeRecharge(a); };
    actions.exchange = [this](int32_t a) { OnChargeExchange(a); };
    if (CCNode* view = seams.makeChargeTip(mode, lowStakes, amount, shortfall, actions)) addChild(view);
}

void CZorVanGame::OnChargeExchange(int32_t amount) {
    IUser* user = CGlobalData::GetInstance()->GetUser();
    // Only a balance that covers the amount sends the request, and the table then stays open;
    // otherwise the player goes the OnReturn way. The balance isn't changed here.
    if (user && user->GetYuanbao() >= amount) {
        PacketBuffer body;
        body.AppendI32(amount);
        CGlobalData::GetInstance()->SendMsg(tablemsg::kMainCurrency, tablemsg::kSubExchangeIngots, body.GetData(),
                                            body.GetLength());
        return;
    }
    OnReturn();
}

void CZorVanGame::OnChargeRecharge(int32_t amount) {
    // Rounds up to whole hundreds with a minimum of 1: 0 gives 1, 100 gives 1, 101 gives 2, 250
    // gives 3.
    const int32_t need = amount < 1 ? 1 : (amount + 99) / 100;
    // The hook is optional; OnReturn follows with or without it.
    if (const auto& quickRecharge = GetTableSeams().quickRecharge) quickRecharge(need);
    OnReturn();
}
