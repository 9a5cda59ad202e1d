/*
 * Builds the full-screen waiting picture and blocks the touches behind it. The constructor loads
 * the shared animation and sprite sheets, then init stacks background, glow, logo, text band and
 * tip from back to front. create hands out the layer only if init succeeds, and otherwise takes
 * the half-built one apart. Sizes are worked out in unscaled points and multiplied by the height
 * scale.
 */
#include "ui/overlay/CTipLayer.h"

#include "core/util/LayoutScale.h"
#include "ui/animation/AnimateSaxDelegator.h"
#include "ui/TouchPriority.h"

USING_NS_CC;

namespace {

const int kConnectingPriority = TouchPriority::kConnecting;

// The tip picture by mode; mode 0 has none.
const char* tipFrameForMode(int mode) {
    static const char* const frames[] = {nullptr, "tip_serverconnect.png", "tip_serverconnect.png", "tip_loading.png"};
    // The range check comes before the lookup, so modes such as -1 or 4 give null, just like mode
    // 0.
    if (mode < 0 || mode > 3) return nullptr;
    return frames[mode];
}

// Tiles the sprite's picture over a rectangle of the given size in the sprite's own points.
void tile(CCSprite* sprite, GLuint wrapT, float width, float height) {
    ccTexParams params = {GL_LINEAR, GL_LINEAR, GL_REPEAT, wrapT};
    // The wrap mode belongs to the texture, not the sprite, so it holds for every sprite that
    // shares this picture. cocos2d accepts GL_REPEAT only for textures with power-of-two sides.
    if (CCTexture2D* texture = sprite->getTexture()) texture->setTexParameters(&params);
    sprite->setTextureRect(CCRect(0, 0, width, height));
}

} // namespace

CTipLayer* CTipLayer::create(int mode, int spinLogo, int flag) {
    (void)flag;
    CTipLayer* layer = new CTipLayer();
    if (layer->init(mode, spinLogo)) {
        layer->autorelease();
        return layer;
    }
    // The spinning logo back may already hold an action, and the action manager keeps its target
    // alive: stop it, or the sprite outlives the layer.
    layer->cleanup();
    delete layer;
    return nullptr;
}

CTipLayer::CTipLayer() {
    // Read when the layer registers, so an owner that wants another priority must set it before
    // adding the layer to a running parent.
    m_nTouchPriority = kConnectingPriority;
    AnimateSaxDelegator::GetTables();
    if (!AnimateSaxDelegator::IsFileLoaded("tip_ani.xml")) AnimateSaxDelegator::LoadFile("tip_ani.xml");
    // Frames are looked up by name in the shared cache, so the sheet goes in before init asks for
    // the tip picture.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("tipLayer.plist");
}

bool CTipLayer::init(int mode, int spinLogo) {
    if (!CCLayer::init()) return false;
    const float s = LayoutScale::Height();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();

    CCSprite* background = CCSprite::create("public_asset_public_bg.png");
    if (!background) return false;
    // The rectangle is divided by the scale that the sprite then gets: with a 1280-wide window and
    // a scale of 2, 640 points are tiled and drawn 1280 wide.
    tile(background, GL_REPEAT, win.width / s, win.height / s);
    background->setScale(s);
    background->setAnchorPoint(ccp(0, 0));
    background->setPosition(ccp(0, 0));
    addChild(background);

    CCSprite* glow = CCSprite::create("public_asset_bright_bg.png");
    if (!glow) return false;
    glow->setColor(ccc3(79, 202, 242));
    glow->setScale(s);
    glow->setPosition(ccp(win.width * 0.5f, win.height * 0.5f));
    addChild(glow);

    // The offsets grow with the scale: in a 1280 x 720 window at scale 2 the logo is centred on
    // (590, 439). Either logo picture may be missing without failing init.
    const CCPoint logoAt = ccp(win.width * 0.5f - 25 * s, win.height * 0.5f + 39.5f * s);
    if (CCSprite* logoBack = CCSprite::create("zorvan_load_logo_back.png")) {
        logoBack->setPosition(logoAt);
        logoBack->setScale(1.8f * s);
        addChild(logoBack);
        // Two full turns a second, without end, and only for the value 1.
        if (spinLogo == 1) logoBack->runAction(CCRepeatForever::create(CCRotateBy::create(1.0f, 720)));
    }
    if (CCSprite* logo = CCSprite::create("zorvan_load_logo.png")) {
        logo->setPosition(logoAt);
        logo->setScale(s);
        addChild(logo);
    }

    const CCPoint bandAt = ccp(win.width * 0.5f, 150 * s);
    if (CCSprite* band = CCSprite::create("tip_text_bk.png")) {
        // Repeats the band across the window only; its height stays that of the picture, so the
        // vertical wrap is clamped.
        tile(band, GL_CLAMP_TO_EDGE, win.width / s, band->getContentSize().height);
        band->setPosition(bandAt);
        band->setScale(s);
        addChild(band);
    }

    const char* frame = tipFrameForMode(mode);
    // The mode is tested last, so a bad one fails with the children in place and the logo perhaps
    // already turning, which is why create cleans up before deleting.
    if (!frame) return false;
    CCSprite* tip = CCSprite::createWithSpriteFrameName(frame);
    if (!tip) return false;
    tip->setPosition(bandAt);
    tip->setScale(s);
    addChild(tip);
    return true;
}

// Touches are on before the layer enters, so it registers ahead of its children.
void CTipLayer::onEnter() {
    setTouchEnabled(true);
    CCLayer::onEnter();
}

void CTipLayer::onExit() { CCLayer::onExit(); }

void CTipLayer::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
}

bool CTipLayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    return true;
}
