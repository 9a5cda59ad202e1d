/*
 * Builds the scenery, then lets the game switch its lamps, spotlights and light and start a coin
 * rain. Build must run before MakeEffects, since the light hangs on the backdrop, and
 * LoadEffectResources before StartCelebration and RainCoins, which look up their animation and
 * frames by name. A backdrop, lamp or light that can't be created stays a null pointer, which
 * later calls test. At z 0 later nodes cover earlier ones; coins lie above them at 1, and
 * hostesses, drapes and spotlights at 2.
 */
#include "minigames/MiniGameStage.h"

#include <cstdio>

#include "core/util/LayoutScale.h"
#include "core/util/NumberUtil.h"
#include "engine/SimpleAudioEngine.h"
#include "ui/animation/AnimateSaxDelegator.h"
#include "ui/sprites/SpriteTiling.h"

USING_NS_CC;

namespace {
const char kAnimFile[] = "miniguess_anim.xml";
const char kSpotlightAnim[] = "miniguess_spotlight";
const char kCoinSheet[] = "res_sbn.plist";
const char kCoinPicture[] = "res_sbn.png";
const unsigned int kCoinCapacity = 80;
const float kStripHeight = 32;
const float kCoinFallTime = 2.0f;

CCSize winSize() { return CCDirector::sharedDirector()->getWinSize(); }

// Null when the animation can't be created; the spotlight then stays on its still picture.
CCAction* spotlightForever() {
    CCAnimate* animate = AnimateSaxDelegator::CreateAnimate(kSpotlightAnim);
    return animate ? CCRepeatForever::create(animate) : nullptr;
}
} // namespace

CCSprite* MiniGameStage::MakeSprite(const char* name) {
    if (!name || !*name) return nullptr;
    // The cache is asked first, so a loaded sheet's frame wins over a picture file of the same
    // name.
    if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)) {
        return CCSprite::createWithSpriteFrame(frame);
    }
    return CCSprite::create(name);
}

void MiniGameStage::Build(CCNode* game) {
    const CCSize win = winSize();
    const float hf = LayoutScale::Height();
    const float wf = LayoutScale::Width();

    m_pBackdrop = CCSprite::create("miniguess_bg.jpg");
    if (m_pBackdrop) {
        // The picture is half the design size.
        m_pBackdrop->setPosition(ccp(win.width / 2, win.height / 2));
        m_pBackdrop->setScaleX(2 * wf);
        m_pBackdrop->setScaleY(2 * hf);
        game->addChild(m_pBackdrop);
    }

    // Half the 32-point strip height, scaled and cut to a whole number, so that a strip's outer
    // side meets the screen edge: a factor of 1.25 gives 20.
    const float t = static_cast<float>(static_cast<int>(16 * hf));
    // Lengths are divided by the height factor because placeStrip scales the strip by it again.
    // With a width of 1280 and a factor of 1.25, the strip is made 1024 long and shows as 1280.
    // The side strips are laid out flat too, with the screen height as their length, and then
    // rotated.
    const struct {
        CCPoint centre;
        float rotation;
        float length;
    } edges[kEdges] = {
        {ccp(win.width / 2, win.height - t), 0, static_cast<float>(static_cast<int>(win.width / hf))},
        {ccp(win.width / 2, t), 180, static_cast<float>(static_cast<int>(win.width / hf))},
        {ccp(t, win.height / 2), 90, static_cast<float>(static_cast<int>(win.height / hf))},
        {ccp(win.width - t, win.height / 2), 270, static_cast<float>(static_cast<int>(win.height / hf))},
    };
    auto placeStrip = [&](CCSprite* strip, int edge) {
        strip->setAnchorPoint(ccp(0.5f, 0.5f));
        strip->setPosition(edges[edge].centre);
        strip->setRotation(edges[edge].rotation);
        strip->setScale(hf);
        game->addChild(strip);
    };
    for (int e = 0; e < kEdges; ++e) {
        const CCSize strip(edges[e].length, kStripHeight);
        if (CCSprite* bg = CreateTiledSprite("miniguess_flash_bg.png", strip, kTileBoth)) placeStrip(bg, e);
        if (CCSprite* shadow = CCSprite::create("miniguess_flash_shadow.png")) {
            shadow->setAnchorPoint(ccp(0.5f, 0.5f));
            shadow->setPosition(edges[e].centre);
            shadow->setRotation(edges[e].rotation);
            shadow->setScaleX(128 * wf);
            shadow->setScaleY(hf);
            game->addChild(shadow);
        }
        // The three lamp strips of an edge lie on the same spot, over the background and shadow,
        // so visibility alone decides which one is seen. Lamp 0 starts shown.
        for (int l = 0; l < kLampsPerEdge; ++l) {
            char name[32];
            std::snprintf(name, sizeof name, "miniguess_flash_%d.png", l);
            CCSprite* lamp = CreateTiledSprite(name, strip, kTileBoth);
            if (!lamp) continue;
            placeStrip(lamp, e);
            lamp->setVisible(l == 0);
            // Slots run edge by edge: edge 2, lamp 1 is slot 2 * 3 + 1 = 7. GetLamp uses the same
            // formula.
            m_pLamps[e * kLampsPerEdge + l] = lamp;
        }
    }

    if (CCSprite* left = MakeSprite("miniguess_girl_0.png")) {
        left->setAnchorPoint(ccp(0, 0));
        left->setPosition(ccp(0, 0));
        left->setScale(hf);
        game->addChild(left, 2);
    }
    if (CCSprite* right = MakeSprite("miniguess_girl_1.png")) {
        right->setAnchorPoint(ccp(1, 0));
        right->setPosition(ccp(win.width, 0));
        right->setScale(hf);
        game->addChild(right, 2);
    }
    if (CCSprite* drape = MakeSprite("miniguess_cloth.png")) {
        drape->setAnchorPoint(ccp(1, 1));
        drape->setPosition(ccp(win.width, win.height));
        drape->setScale(hf);
        game->addChild(drape, 2);
    }
    if (CCSprite* drape = MakeSprite("miniguess_cloth.png")) {
        // The same picture is mirrored for the left corner.
        drape->setFlipX(true);
        drape->setAnchorPoint(ccp(0, 1));
        drape->setPosition(ccp(0, win.height));
        drape->setScale(hf);
        game->addChild(drape, 2);
    }
}

CCNode* MiniGameStage::MakeContentNode(CCNode* game) {
    const CCSize win = winSize();
    CCNode* content = CCNode::create();
    content->setContentSize(CCSize(kDesignWidth, kDesignHeight));
    content->setAnchorPoint(ccp(0.5f, 0.5f));
    content->setPosition(ccp(win.width / 2, win.height / 2));
    // One factor for both axes keeps the proportions. At 0.9375 the node covers 960 x 720, which
    // leaves 160 points free on either side of a 1280 x 720 screen.
    content->setScale(LayoutScale::Height());
    game->addChild(content);
    return content;
}

CCSprite* MiniGameStage::GetLamp(int edge, int lamp) const {
    if (edge < 0 || edge >= kEdges || lamp < 0 || lamp >= kLampsPerEdge) return nullptr;
    return m_pLamps[edge * kLampsPerEdge + lamp];
}

// Each lamp is flipped by itself, so 0 and 1 take turns only while their states are opposite, as
// Build leaves them. Lamp 2 is not touched.
void MiniGameStage::BlinkLamps() {
    for (int e = 0; e < kEdges; ++e) {
        for (int l = 0; l < 2; ++l) {
            if (CCSprite* lamp = GetLamp(e, l)) lamp->setVisible(!lamp->isVisible());
        }
    }
}

void MiniGameStage::ShowLossLamps() {
    for (int e = 0; e < kEdges; ++e) {
        for (int l = 0; l < kLampsPerEdge; ++l) {
            if (CCSprite* lamp = GetLamp(e, l)) lamp->setVisible(l == 2);
        }
    }
}

void MiniGameStage::MakeEffects(CCNode* game) {
    const CCSize win = winSize();
    const float hf = LayoutScale::Height();
    const float wf = LayoutScale::Width();
    for (int i = 0; i < 2; ++i) {
        // Spotlights that exist are kept, so a repeated call adds no second pair.
        if (m_pSpotlights[i]) continue;
        CCSprite* spot = MakeSprite("miniguess_spotlight_0.png");
        // An empty sprite stands in for the picture, so the animation still has a target to run
        // on.
        if (!spot) spot = CCSprite::create();
        if (i == 1) spot->setFlipX(true);
        spot->setAnchorPoint(i == 0 ? ccp(0, 1) : ccp(1, 1));
        spot->setPosition(i == 0 ? ccp(0, win.height) : ccp(win.width, win.height));
        spot->setScaleX(2 * wf);
        spot->setScaleY(2 * hf);
        spot->setVisible(false);
        game->addChild(spot, 2);
        m_pSpotlights[i] = spot;
    }
    if (!m_pLight && m_pBackdrop) {
        m_pLight = MakeSprite("miniguess_light.png");
        if (m_pLight) {
            const CCSize size = m_pBackdrop->getContentSize();
            // The light also inherits the backdrop's scale of twice the screen factors: with
            // factors of 1 it shows at 2 * 2 = 4 times its picture size. Its position is therefore
            // in the backdrop's unscaled coordinates.
            m_pLight->setScale(2);
            m_pLight->setPosition(ccp(size.width / 2, size.height / 2));
            m_pLight->setVisible(false);
            m_pBackdrop->addChild(m_pLight);
        }
    }
}

void MiniGameStage::StartCelebration() {
    for (CCSprite* spot : m_pSpotlights) {
        if (!spot) continue;
        // Ends a run still in progress, so that a second start doesn't put two endless animations
        // on one sprite.
        spot->stopAllActions();
        spot->setVisible(true);
        if (CCAction* run = spotlightForever()) spot->runAction(run);
    }
    if (m_pLight) m_pLight->setVisible(true);
}

void MiniGameStage::BlinkLight() {
    if (m_pLight) m_pLight->setVisible(!m_pLight->isVisible());
}

void MiniGameStage::StopCelebration() {
    for (CCSprite* spot : m_pSpotlights) {
        if (!spot) continue;
        // The animation repeats forever, so hiding the sprite alone would leave it running.
        spot->stopAllActions();
        spot->setVisible(false);
    }
    if (m_pLight) m_pLight->setVisible(false);
}

CCSpriteBatchNode* MiniGameStage::MakeCoinLayer(CCNode* game) {
    CCSpriteBatchNode* coins = CCSpriteBatchNode::create(kCoinPicture, kCoinCapacity);
    if (coins) game->addChild(coins, 1);
    return coins;
}

// The coins join a batch node, which accepts only sprites of its own texture, so their frames must
// come from the sheet that belongs to the batch's picture.
void MiniGameStage::RainCoins(CCSpriteBatchNode* coins, float fall) {
    if (!coins) return;
    coins->setVisible(true);
    const float hf = LayoutScale::Height();
    const float wf = LayoutScale::Width();
    for (int i = 0; i < kCoinsPerRain; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Lucy_coin%d.png", RandomInt(1, 5));
        CCSprite* coin = CCSprite::createWithSpriteFrameName(name);
        if (!coin) continue;
        coin->setScale(hf);
        const float x = RandomFloat(0, kDesignWidth * wf);
        // Starting heights above the 768-point design spread the arrivals, as all coins fall at
        // one speed. With a height factor of 1 and a fall of 2400, that is 1200 points a second: a
        // coin from 800 passes 768 after about 0.03 s, one from 2400 after 1.36 s.
        const float y = RandomFloat(800 * hf, 2400 * hf);
        coin->setPosition(ccp(x, y));
        coins->addChild(coin);
        // Hidden coins remain children of the batch, so a second rain on the same layer brings it
        // to 140 unless the caller clears it between them.
        coin->runAction(CCSequence::create(CCMoveBy::create(kCoinFallTime, ccp(0, -fall)), CCHide::create(), nullptr));
    }
}

void MiniGameStage::LoadEffectResources() {
    AnimateSaxDelegator::LoadFile(kAnimFile);
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kCoinSheet);
}

// Works on caches shared by the whole program, so another screen that still looks up these frames
// by name has to load them again.
void MiniGameStage::Teardown(bool cards) {
    AnimateSaxDelegator::UnloadFile(kAnimFile);
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    frames->removeSpriteFramesFromFile(kCoinSheet);
    frames->removeSpriteFramesFromFile("miniguess.plist");
    if (cards) frames->removeSpriteFramesFromFile("plistCard.plist");
    // This silences every sound effect playing in the program, not just the game's own.
    CocosDenshion::SimpleAudioEngine::sharedEngine()->stopAllEffects();
}
