/*
 * Builds a clickable avatar from sprites stacked on an image button and keeps them in step with
 * the head number and VIP kind. Both create methods go through make and initWithHead, which fails
 * without the head or either frame picture but accepts a missing badge. The setters later replace
 * or retexture these children; the avatar owns them as their parent, and the member pointers only
 * refer to them. The touch handlers tint whichever head is current.
 */
#include "ui/avatar/CHeadPhoto.h"

#include <string>

#include "core/util/TextUtil.h"

USING_NS_CC;

namespace {

const char* const kBackground = "player_head_bg.png";
const char* const kHeadFormat = "player_head_image_%d.png";
const char* const kDefaultHead = "player_head_default.png";
const char* const kBadges[] = {"public_asset_vip_red.png", "public_asset_vip_blue.png", "public_asset_vip_super.png",
                               "public_asset_vip_vip.png"};

// A sprite's colour multiplies its texture, so 230 of 255 shows the head at about 90 percent
// brightness.
const ccColor3B kPressedTint = {230, 230, 230};
const float kInitialFactor = 0.6f;
const float kDisplayFactor = 1.8f;

enum { kZFrameTop = 0, kZHead = 1, kZFrameBelow = 2, kZBadge = 3 };

} // namespace

const char* CHeadPhoto::FrameTopFile(int vipKind) {
    return vipKind != 0 ? "player_head_vip_frame_top.png" : "player_head_frame_top.png";
}

const char* CHeadPhoto::FrameBelowFile(int vipKind) {
    return vipKind != 0 ? "player_head_vip_frame_below.png" : "player_head_frame_below.png";
}

const char* CHeadPhoto::BadgeFrameName(int vipKind) {
    // Kinds 1 to 4 map to entries 0 to 3, so kind 3 gives the super badge; the range check guards
    // the array.
    return vipKind >= 1 && vipKind <= 4 ? kBadges[vipKind - 1] : nullptr;
}

CHeadPhoto::CHeadPhoto()
    : m_pHead(nullptr),
      m_pBadge(nullptr),
      m_pFrameTop(nullptr),
      m_pFrameBelow(nullptr),
      m_nVipKind(0),
      m_fDisplayFactor(kInitialFactor) {}

CHeadPhoto* CHeadPhoto::create(int headIndex, int vipKind, CCObject* target, SEL_MenuHandler selector) {
    return make(FormatString(kHeadFormat, headIndex).c_str(), vipKind, target, selector);
}

CHeadPhoto* CHeadPhoto::createDefault(CCObject* target, SEL_MenuHandler selector) {
    return make(kDefaultHead, 0, target, selector);
}

CHeadPhoto* CHeadPhoto::make(const char* headFile, int vipKind, CCObject* target, SEL_MenuHandler selector) {
    CHeadPhoto* photo = new CHeadPhoto();
    if (photo->initWithHead(headFile, vipKind, target, selector)) {
        photo->autorelease();
        return photo;
    }
    // autorelease hasn't been called on this path, so the object is still owned here and is
    // deleted directly.
    delete photo;
    return nullptr;
}

bool CHeadPhoto::initWithHead(const char* headFile, int vipKind, CCObject* target, SEL_MenuHandler selector) {
    CCSprite* head = CCSprite::create(headFile);
    if (!head) return false;
    if (!initWithNormalImage(kBackground, nullptr, nullptr, target, selector)) return false;
    const CCSize size = getContentSize();
    const CCPoint centre = ccp(size.width / 2, size.height / 2);

    CCSprite* top = CCSprite::create(FrameTopFile(vipKind));
    CCSprite* below = CCSprite::create(FrameBelowFile(vipKind));
    if (!top || !below) return false;
    top->setPosition(centre);
    addChild(top, kZFrameTop);
    m_pFrameTop = top;
    placeHead(head);
    below->setPosition(centre);
    addChild(below, kZFrameBelow);
    m_pFrameBelow = below;

    // buildBadge picks the picture from m_nVipKind, so the kind is stored first.
    m_nVipKind = vipKind;
    buildBadge();
    return true;
}

void CHeadPhoto::placeHead(CCSprite* head) {
    // Anchored at the middle of its bottom edge, so heads of differing heights stand on the same
    // line.
    head->setAnchorPoint(ccp(0.5f, 0));
    head->setPosition(ccp(getContentSize().width / 2, 0));
    addChild(head, kZHead);
    m_pHead = head;
}

void CHeadPhoto::buildBadge() {
    if (m_pBadge) {
        removeChild(m_pBadge, true);
        m_pBadge = nullptr;
    }
    const char* name = BadgeFrameName(m_nVipKind);
    if (!name) return;
    CCSprite* badge = CCSprite::createWithSpriteFrameName(name);
    if (!badge) return;  // the sheet isn't loaded
    badge->setAnchorPoint(ccp(0, 1));
    // The badge hangs out past the corner: on an avatar 100 high its top-left is at (-17.5,
    // 122.5).
    badge->setPosition(ccp(-17.5f, getContentSize().height + 22.5f));
    badge->setScale(1.0f);
    addChild(badge, kZBadge);
    m_pBadge = badge;
}

void CHeadPhoto::SetHeadIndex(int headIndex) {
    if (m_pHead) {
        removeChild(m_pHead, true);
        // Cleared because the new picture may be missing; the touch handlers test for null.
        m_pHead = nullptr;
    }
    CCSprite* head = CCSprite::create(FormatString(kHeadFormat, headIndex).c_str());
    if (head) placeHead(head);
}

void CHeadPhoto::SetVipKind(int vipKind) {
    if (vipKind == m_nVipKind) return;
    m_nVipKind = vipKind;
    // The texture rectangles stay: the VIP frames are the size of the normal ones.
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    // A picture that fails to load leaves the frame with its old texture.
    if (CCTexture2D* top = cache->addImage(FrameTopFile(vipKind))) m_pFrameTop->setTexture(top);
    if (CCTexture2D* below = cache->addImage(FrameBelowFile(vipKind))) m_pFrameBelow->setTexture(below);
    buildBadge();
}

void CHeadPhoto::SetDisplayScale(float value) {
    // Storing the factor affects later calls too: SetRelativeScale(1) gives a scale of 0.6 before
    // this has run and 1.8 after it.
    m_fDisplayFactor = kDisplayFactor;
    setScale(value * kDisplayFactor);
}

void CHeadPhoto::SetRelativeScale(float value) { setScale(value * m_fDisplayFactor); }

bool CHeadPhoto::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    if (!CCImageButton::ccTouchBegan(touch, event)) return false;
    // Tinted only once the base class has taken the touch, so a refused touch leaves the head as
    // it was.
    if (m_pHead) m_pHead->setColor(kPressedTint);
    return true;
}

void CHeadPhoto::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    CCImageButton::ccTouchEnded(touch, event);
    // White multiplies the texture by one, which undoes the pressed tint.
    if (m_pHead) m_pHead->setColor(ccWHITE);
}
