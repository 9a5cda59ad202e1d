/*
 * Drives two independent bubble-and-label pairs. The hint pair is built hidden in init and reused:
 * a hint call writes the text with ShowHint, which also fits the bubble, and then Show(true) makes
 * it visible and starts the hide timer. The base-multiple pair is built anew for each showing and
 * removed by its own timer or by the next showing. The random draw's source is shared by all
 * instances.
 */
#include "table/background/CZorVanRuleTip.h"

#include <algorithm>
#include <cstdlib>

#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "ui/labels/CCAdaptLabelTTF.h"
#include "ui/sprites/CH3Sprite.h"

using namespace cocos2d;

namespace {
constexpr float kHintY = 328;
constexpr float kBaseY = 383.5f;
constexpr float kBubbleWidth = 300;
constexpr float kBubbleScale = 0.8f;
constexpr float kLabelMargin = 256;
constexpr float kFontSize = 35;
const char kFont[] = "Arial";
constexpr uint16_t kMySeat = 0;

// The hints, in GBK as the rest of the table's texts.
// 配合局内任务，可以快速清光对方金币
const char kTaskHint[] =
    "\xc5\xe4\xba\xcf\xbe\xd6\xc4\xda\xc8\xce\xce\xf1\xa3\xac\xbf\xc9\xd2\xd4\xbf\xec\xcb\xd9\xc7\xe5\xb9\xe2"
    "\xb6\xd4\xb7\xbd\xbd\xf0\xb1\xd2";
// 直挖底分翻倍
const char kDirectDigHint[] = "\xd6\xb1\xcd\xda\xb5\xd7\xb7\xd6\xb7\xad\xb1\xb6";
// 红心4的玩家可以优先出牌，没有就红心5
const char kHeartFourHint[] =
    "\xba\xec\xd0\xc4" "4\xb5\xc4\xcd\xe6\xbc\xd2\xbf\xc9\xd2\xd4\xd3\xc5\xcf\xc8\xb3\xf6\xc5\xc6\xa3\xac\xc3\xbb"
    "\xd3\xd0\xbe\xcd\xba\xec\xd0\xc4" "5";
// A hex escape takes in every hex digit that follows it, so a literal is split wherever a plain
// digit or letter such as 3 or A comes after an escaped byte. Joining the pieces would change the
// text.
const char* const kRandomHintTexts[CZorVanRuleTip::kRandomHints] = {
    // 出一张3是天牌，单张里最大
    "\xb3\xf6\xd2\xbb\xd5\xc5" "3\xca\xc7\xcc\xec\xc5\xc6\xa3\xac\xb5\xa5\xd5\xc5\xc0\xef\xd7\xee\xb4\xf3",
    // 顺子只要凑齐3张就可以了A,2,3不可连
    "\xcb\xb3\xd7\xd3\xd6\xbb\xd2\xaa\xb4\xd5\xc6\xeb" "3\xd5\xc5\xbe\xcd\xbf\xc9\xd2\xd4\xc1\xcb" "A,2,3"
    "\xb2\xbb\xbf\xc9\xc1\xac",
    // 4张牌可以组成翻倍牌型
    "4\xd5\xc5\xc5\xc6\xbf\xc9\xd2\xd4\xd7\xe9\xb3\xc9\xb7\xad\xb1\xb6\xc5\xc6\xd0\xcd",
    // 相同牌型只能跟相同牌型比较
    "\xcf\xe0\xcd\xac\xc5\xc6\xd0\xcd\xd6\xbb\xc4\xdc\xb8\xfa\xcf\xe0\xcd\xac\xc5\xc6\xd0\xcd\xb1\xc8\xbd\xcf",
    // 打出双顺可以进行游戏翻倍
    "\xb4\xf2\xb3\xf6\xcb\xab\xcb\xb3\xbf\xc9\xd2\xd4\xbd\xf8\xd0\xd0\xd3\xce\xcf\xb7\xb7\xad\xb1\xb6",
    // 要跟队友有良好的配合才能更容易胜利
    "\xd2\xaa\xb8\xfa\xb6\xd3\xd3\xd1\xd3\xd0\xc1\xbc\xba\xc3\xb5\xc4\xc5\xe4\xba\xcf\xb2\xc5\xc4\xdc\xb8\xfc"
    "\xc8\xdd\xd2\xd7\xca\xa4\xc0\xfb",
    // 出牌不要急,别出错了哦
    "\xb3\xf6\xc5\xc6\xb2\xbb\xd2\xaa\xbc\xb1,\xb1\xf0\xb3\xf6\xb4\xed\xc1\xcb\xc5\xb6",
};
// 底倍为 %d, 祝您赢多一点哦!!
const char kBaseMultipleFormat[] =
    "\xb5\xd7\xb1\xb6\xce\xaa %d, \xd7\xa3\xc4\xfa\xd3\xae\xb6\xe0\xd2\xbb\xb5\xe3\xc5\xb6!!";

// Kept inside a function so that it is constructed on first use; one source serves the whole
// process.
std::function<int()>& RandomSource() {
    static std::function<int()> source;
    return source;
}
int Draw() { return RandomSource() ? RandomSource()() : std::rand(); }
}  // namespace

CZorVanRuleTip* CZorVanRuleTip::create() {
    return CreateAutoreleased(new CZorVanRuleTip(), [](CZorVanRuleTip* l) { return l->init(); });
}

void CZorVanRuleTip::SetRandomSource(std::function<int()> source) { RandomSource() = std::move(source); }

CH3Sprite* CZorVanRuleTip::MakeBubble(float y) const {
    CH3Sprite* bubble = CH3Sprite::create("zorvan_rule_tip_back_l.png", "zorvan_rule_tip_back_m.png",
                                          "zorvan_rule_tip_back_r.png", kBubbleWidth);
    if (!bubble) return nullptr;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float sy = LayoutScale::Height();
    // With this flag off, the position places the anchor point, here the bubble's middle, instead
    // of the lower left corner.
    bubble->ignoreAnchorPointForPosition(false);
    bubble->setAnchorPoint(ccp(0.5f, 0.5f));
    bubble->setPosition(ccp(win.width / 2, y * sy));
    bubble->setScale(kBubbleScale * sy);
    return bubble;
}

void CZorVanRuleTip::SizeBubble(CH3Sprite* bubble, CCLabelTTF* label, float height) const {
    if (!bubble || !label) return;
    const float sy = LayoutScale::Height();
    // The bubble is drawn at 0.8 * sy, so the label's width is divided by sy first. A label 400
    // wide gives 656 at sy 1 and 1312 at sy 0.5, which both draw 524.8 wide; a label 300 wide
    // gives 556 at sy 1 and is lifted to 600.
    const float width = std::max(kMinBubbleWidth, (label->getContentSize().width + kLabelMargin) / sy);
    bubble->setContentSize(CCSize(width, height));
}

bool CZorVanRuleTip::init() {
    if (!CCLayer::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float sy = LayoutScale::Height();
    m_pHintBubble = MakeBubble(kHintY);
    if (m_pHintBubble) {
        m_pHintBubble->setVisible(false);
        addChild(m_pHintBubble);
    }
    // Created and added after the bubble, at the same z, so that the text is drawn on top of it.
    m_pHintLabel = CCAdaptLabelTTF::create("", kFont, kFontSize);
    if (m_pHintLabel) {
        m_pHintLabel->setPosition(ccp(win.width / 2, kHintY * sy));
        m_pHintLabel->setVisible(false);
        addChild(m_pHintLabel);
    }
    m_built = true;
    return true;
}

void CZorVanRuleTip::ShowHint(const char* gbkText) {
    if (!m_pHintLabel) return;
    // The text must be set before SizeBubble, which measures the label. The bubble keeps its
    // height, and a null text counts as empty.
    m_pHintLabel->setString(GbkToUtf8(gbkText ? gbkText : "").c_str());
    if (m_pHintBubble) SizeBubble(m_pHintBubble, m_pHintLabel, m_pHintBubble->getContentSize().height);
}

void CZorVanRuleTip::Show(bool on) {
    m_shown = on;
    if (!m_built) return;
    if (m_pHintBubble) m_pHintBubble->setVisible(on);
    if (m_pHintLabel) m_pHintLabel->setVisible(on);
    // Scheduling a selector that is already running keeps its elapsed time, so a hint shown 2 s
    // after another would vanish after 1 s. Unscheduling first gives each hint the full time. The
    // schedule itself repeats, but OnAutoHide comes back here with false and so ends it after one
    // tick.
    unschedule(schedule_selector(CZorVanRuleTip::OnAutoHide));
    if (on) schedule(schedule_selector(CZorVanRuleTip::OnAutoHide), kHintSeconds);
}

void CZorVanRuleTip::OnAutoHide(float) { Show(false); }

void CZorVanRuleTip::ShowTaskHint() {
    ShowHint(kTaskHint);
    Show(true);
}

void CZorVanRuleTip::ShowDirectDigHint(uint16_t, int, uint16_t nextSeat) {
    // Any other seat, 255 included, also takes down a hint that is still showing.
    if (nextSeat != kMySeat) {
        Show(false);
        return;
    }
    ShowHint(kDirectDigHint);
    Show(true);
}

void CZorVanRuleTip::ShowHeartFourHint(uint16_t) {
    ShowHint(kHeartFourHint);
    Show(true);
}

void CZorVanRuleTip::ShowRandomHint(uint16_t playerSeat, uint16_t nextSeat) {
    if (playerSeat == kMySeat || nextSeat != kMySeat) {
        Show(false);
        return;
    }
    // Drawn only after the seat test, so a seeded source advances only on plays that can show a
    // hint. A draw of 21 gives 6, the last text; 22 gives 7 and hides the hint.
    const int draw = Draw() % kRandomRange;
    // The remainder of a negative draw is negative, and the lower bound keeps it from indexing the
    // table.
    if (draw < 0 || draw >= kRandomHints) {
        Show(false);
        return;
    }
    ShowHint(kRandomHintTexts[draw]);
    Show(true);
}

// Works with nothing on show too. The pointers hold no reference of their own, so they are cleared
// once the layer has let go of the nodes; otherwise the getters and the next removal would use
// freed objects.
void CZorVanRuleTip::RemoveBaseMultiple() {
    unschedule(schedule_selector(CZorVanRuleTip::OnBaseMultipleDone));
    if (m_pBaseBubble) m_pBaseBubble->removeFromParentAndCleanup(true);
    if (m_pBaseLabel) m_pBaseLabel->removeFromParentAndCleanup(true);
    m_pBaseBubble = nullptr;
    m_pBaseLabel = nullptr;
}

void CZorVanRuleTip::ShowBaseMultiple(int32_t multiple) {
    // Returns before the removal, so a multiple that is still on show runs on to its own timer.
    if (multiple == 1) return;
    RemoveBaseMultiple();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float sy = LayoutScale::Height();
    m_pBaseBubble = MakeBubble(kBaseY);
    if (m_pBaseBubble) addChild(m_pBaseBubble);
    // The number is formatted in while the text is still GBK, and the result is then converted for
    // the label. The Chinese bytes in the format are all above 0x7F, so none of them can be taken
    // for a percent sign.
    m_pBaseLabel = CCAdaptLabelTTF::create(GbkToUtf8(FormatString(kBaseMultipleFormat, multiple).c_str()).c_str(),
                                           kFont, kFontSize);
    if (m_pBaseLabel) {
        m_pBaseLabel->setPosition(ccp(win.width / 2, kBaseY * sy));
        addChild(m_pBaseLabel);
    }
    if (m_pBaseBubble && m_pHintBubble) {
        // The height comes from the hint bubble, so both bubbles match; without a hint bubble this
        // one keeps the size it was created with.
        SizeBubble(m_pBaseBubble, m_pBaseLabel, m_pHintBubble->getContentSize().height);
    }
    scheduleOnce(schedule_selector(CZorVanRuleTip::OnBaseMultipleDone), kBaseMultipleSeconds);
}

void CZorVanRuleTip::OnBaseMultipleDone(float) { RemoveBaseMultiple(); }

void CZorVanRuleTip::HideAll() {
    ShowHint("");
    Show(false);
    RemoveBaseMultiple();
}
