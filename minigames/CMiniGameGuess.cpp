/*
 * Runs a double-or-nothing card guessing game on one screen. LoadConfig and buildScreen prepare
 * it, then each round goes from waiting, with cards cycling, through SendGuess to OnGuessResult,
 * which shows the outcome and starts the winnings counter. OnResultShown closes after a loss and
 * otherwise calls NextRound, with the returned amount as the new stake. m_nState and
 * m_bResultTaken keep a round to one guess and one result, and Close is the common way out for
 * cash-out, idle time, loss and the back key.
 */
#include "minigames/CMiniGameGuess.h"

#include <algorithm>
#include <cstdio>
#include <tinyxml.h>

#include "core/util/NumberUtil.h"
#include "data/DataFile.h"
#include "engine/SimpleAudioEngine.h"
#include "minigames/MiniGameMessages.h"
#include "ui/buttons/CButton.h"
#include "ui/labels/CCNumberLabelAtlas.h"
#include "ui/layers/BackKey.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/sprites/CSprite3Grid.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/sprites/SpriteTiling.h"
#include "ui/windows/CTipBox.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

namespace {
const char kFirstWinTip[] =
    "\xe4\xba\xb2\xef\xbc\x8c\xe7\xbb\xa7\xe7\xbb\xad\xe7\xab\x9e\xe7\x8c\x9c\xe5\x8f\xaf\xe4\xbb\xa5\xe5\x86\xb2"
    "\xe6\x98\x9f\xe5\x96\x94\xef\xbc\x8c\nIPHONE5\xe5\xa4\xa7\xe5\xa5\x96\xe7\xad\x89\xe4\xbd\xa0\xe6\x8b\xbf"
    "\xef\xbc\x81";  // 亲，继续竞猜可以冲星喔，\nIPHONE5大奖等你拿！
const float kTimerStep = 0.1f;
const float kCountStep = 0.01f;
const float kCountTime = 1.5f;
const float kCoinFall = 1600;
const int kTipZ = 20;
const ccColor3B kNoteColour = {45, 38, 51};

// Prefers a frame already in the sprite cache and otherwise treats the name as an image file, so
// the button works with either packaging.
CButton* makeButton(const char* name) {
    if (CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)) {
        return CButton::createWithSpriteFrameNames(name);
    }
    return CButton::create(name);
}

CCNumberLabelAtlas* makeNumber(int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return CCNumberLabelAtlas::create(text, "miniguess_num.png", 30, 40, 30);
}

void showNumber(CCNumberLabelAtlas* label, int64_t value) {
    // A label stays null when its panel could not be built; the game then runs on without showing
    // that number.
    if (!label) return;
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    label->setString(text);
}

SimpleAudioEngine* audio() { return SimpleAudioEngine::sharedEngine(); }
} // namespace

CMiniGameGuess::CMiniGameGuess()
    : m_pRankingPanel(nullptr),
      m_pCard(nullptr),
      m_pResultImages{},
      m_pStars{},
      m_pWinningsLabel(nullptr),
      m_pPrizeLabel(nullptr),
      m_pCoinLayer(nullptr),
      m_pButtons{},
      m_nShownImage(0),
      m_nShownWinnings(0),
      m_fRunning(0),
      m_nPrize(0),
      m_fCountingRate(0),
      m_nState(kStateNew),
      m_nKind(0),
      m_nResult(kDraw),
      m_nChoice(-1),
      m_uStake(0),
      m_nStarLevel(0),
      m_uLoopSound(0),
      m_bResultTaken(false),
      m_bClosing(false) {
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("plistCard.plist");
}

CMiniGameGuess::~CMiniGameGuess() {
    // Balances the retain that LoadConfig made for each entry, placeholders included.
    for (CCObject* image : m_images) image->release();
    MiniGameStage::Teardown(true);
}

CMiniGameGuess* CMiniGameGuess::create(int32_t stake, int32_t kind) {
    return CreateAutoreleased(new CMiniGameGuess(), [&](CMiniGameGuess* g) { return g->init(stake, kind); });
}

// Returns 1 when the elements that were looked for could be read. Without the file or its section
// it returns 0 and leaves the configuration and card list empty; after a partial read, whatever
// was obtained is still stored. A ranking file that cannot be loaded does not count as a failure.
int CMiniGameGuess::LoadConfig() {
    TiXmlDocument doc;
    if (!LoadXmlFile(BundleFilePath("MiniGame.xml"), doc, false)) return 0;
    const TiXmlElement* root = doc.RootElement();
    const TiXmlElement* section = root ? root->FirstChildElement("MiniGameGuess2") : nullptr;
    if (!section) return 0;
    GuessConfig config;
    bool ok = config.ReadGame(section);
    // The card images exist from the moment their names were read, even when a later element is
    // missing.
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile("miniguess.plist");
    for (const std::string& name : config.images) {
        CCObject* image = nullptr;
        // Mode 1 takes the names as frames of the sheet loaded above; other modes take them as
        // separate image files.
        if (config.resourceMode == 1) image = frames->spriteFrameByName(name.c_str());
        else image = CCTextureCache::sharedTextureCache()->addImage(name.c_str());
        // A name that can't be had keeps its place, so the card ids after it stay right.
        if (!image) image = new CCObject(), image->autorelease();
        // The list owns a reference, so an image outlives its removal from the shared caches. For
        // a placeholder, this also outlasts the pending autorelease.
        image->retain();
        m_images.push_back(image);
    }
    if (ok) {
        TiXmlDocument ranking;
        if (LoadXmlFile(DataFilePath("minigameclient.xml"), ranking, false) && ranking.RootElement()) {
            ok = config.ReadRanking(ranking.RootElement()->FirstChildElement("MiniGameGuess"));
        }
    }
    m_config = config;
    return ok ? 1 : 0;
}

// LoadConfig has to come before buildScreen, which reads the ranking rows, the note and the first
// card image. The content node must exist by then too, since the screen's parts are added to it.
bool CMiniGameGuess::init(int32_t stake, int32_t kind) {
    if (!CCInterfaceFrameLayer::init()) return false;
    setOpacity(0);
    m_uStake = static_cast<uint32_t>(stake);
    m_nShownWinnings = stake;
    // Widened before doubling: a stake of 1,500,000,000 gives 3,000,000,000, which does not fit in
    // 32 bits.
    m_nPrize = 2 * static_cast<int64_t>(stake);
    m_nKind = kind;
    LoadConfig();

    m_stage.Build(this);
    m_pCoinLayer = MiniGameStage::MakeCoinLayer(this);
    m_pFrameNode = m_stage.MakeContentNode(this);
    buildScreen();

    // The id is kept so that the looping sound can be paused while a result is shown and resumed
    // for the next round.
    m_uLoopSound = audio()->playEffect("guess_changecard.mp3", true);
    schedule(schedule_selector(CMiniGameGuess::CycleCard), kTimerStep);
    schedule(schedule_selector(CMiniGameGuess::BlinkLamps), kTimerStep);
    // Closes the game if no guess is made within kCloseDelay. SendGuess cancels it and NextRound
    // starts it anew.
    schedule(schedule_selector(CMiniGameGuess::OnCloseTimer), kCloseDelay);
    m_nState = kStateWaiting;
    return true;
}

void CMiniGameGuess::buildScreen() {
    CCNode* content = m_pFrameNode;

    m_pRankingPanel = CSprite9Grid::create("miniguess_framebg_", CCSize(350, 300));
    if (m_pRankingPanel) {
        m_pRankingPanel->setPosition(ccp(260, 538));
        content->addChild(m_pRankingPanel);
        if (CCSprite* title = MiniGameStage::MakeSprite("miniguess_result_title.png")) {
            title->setPosition(ccp(175, 260));
            m_pRankingPanel->addChild(title);
        }
        // More rows than fit run below the panel, as the table gives them.
        float y = 215;
        for (const auto& row : m_config.ranking) {
            CCLabelTTF* name = CCLabelTTF::create(row.first.c_str(), "Arial", 28);
            name->setAnchorPoint(ccp(0, 0.5f));
            name->setHorizontalAlignment(kCCTextAlignmentLeft);
            name->setPosition(ccp(40, y));
            m_pRankingPanel->addChild(name);
            CCLabelTTF* star = CCLabelTTF::create(row.second.c_str(), "Arial", 28);
            star->setAnchorPoint(ccp(1, 0.5f));
            star->setHorizontalAlignment(kCCTextAlignmentRight);
            star->setPosition(ccp(275, y));
            m_pRankingPanel->addChild(star);
            if (CCSprite* icon = MiniGameStage::MakeSprite("miniguess_star_1.png")) {
                icon->setPosition(ccp(300, y));
                m_pRankingPanel->addChild(icon);
            }
            // Six rows sit at heights 215 down to 15; a seventh would be at -25, under the panel's
            // lower edge.
            y -= 40;
        }
    }

    CSprite9Grid* prizePanel = CSprite9Grid::create("miniguess_framebg_", CCSize(500, 300));
    if (prizePanel) {
        prizePanel->setPosition(ccp(688, 538));
        content->addChild(prizePanel);
        if (CCSprite* line = CreateTiledSprite("miniguess_line.png", CCSize(460, 4), kTileBoth)) {
            line->setAnchorPoint(ccp(0.5f, 0.5f));
            line->setPosition(ccp(250, 150));
            prizePanel->addChild(line);
        }
        if (CCSprite* caption = MiniGameStage::MakeSprite("miniguess_label.png")) {
            caption->setPosition(ccp(185, 250));
            prizePanel->addChild(caption);
        }
        if (CSprite3Grid* box = CSprite3Grid::create("miniguess_prizebox_", 410, 1)) {
            box->setAnchorPoint(ccp(0, 0.5f));
            box->setPosition(ccp(10, 190));
            prizePanel->addChild(box);
            if (CCSprite* gold = MiniGameStage::MakeSprite("public_asset_gold_icon.png")) {
                gold->setScale(0.6f);
                gold->setPosition(ccp(55, 70));
                box->addChild(gold);
            }
        }
        m_pPrizeLabel = makeNumber(m_nPrize);
        if (m_pPrizeLabel) {
            m_pPrizeLabel->setAnchorPoint(ccp(0, 0.5f));
            m_pPrizeLabel->setPosition(ccp(110, 200));
            prizePanel->addChild(m_pPrizeLabel, 1);
        }
        if (CCSprite* caption = MiniGameStage::MakeSprite("miniguess_cent_label.png")) {
            caption->setPosition(ccp(65, 120));
            prizePanel->addChild(caption);
        }
        m_pWinningsLabel = makeNumber(m_nShownWinnings);
        if (m_pWinningsLabel) {
            m_pWinningsLabel->setAnchorPoint(ccp(0, 0.5f));
            m_pWinningsLabel->setPosition(ccp(110, 120));
            prizePanel->addChild(m_pWinningsLabel);
        }
        for (int n = 0; n < kStars; ++n) {
            // The first seven stars fill the upper row, and the rest start again at x 230 in the
            // lower one. Star 6 is at (268, 80) and star 7 at (230, 45).
            const int j = n < 7 ? n : n - 7;
            const CCPoint at = n < 7 ? ccp(40 + 38 * j, 80) : ccp(230 + 38 * j, 45);
            if (CCSprite* empty = MiniGameStage::MakeSprite("miniguess_star_0.png")) {
                empty->setPosition(at);
                prizePanel->addChild(empty);
            }
            if (CCSprite* filled = MiniGameStage::MakeSprite("miniguess_star_1.png")) {
                filled->setPosition(at);
                // The filled star lies over the empty one at scale 0, thus unseen, until
                // celebrateWin scales it up.
                filled->setScale(0);
                prizePanel->addChild(filled, 1);
                m_pStars[n] = filled;
            }
        }
    }

    m_pCard = CCSprite::create();
    m_pCard->setPosition(ccp(270, 230));
    m_pCard->setScale(2);
    content->addChild(m_pCard, 1);
    // Gives the sprite a picture before the first CycleCard tick.
    showImage(0);
    if (CCSprite* shadow = MiniGameStage::MakeSprite("card_shadow.png")) {
        shadow->setPosition(ccp(270, 50));
        shadow->setScaleX(0.8f);
        content->addChild(shadow);
    }

    if (CSprite9Grid* notePanel = CSprite9Grid::create("bg9grid_color1_", CCSize(450, 110))) {
        notePanel->setPosition(ccp(648, 223));
        notePanel->setColor(kNoteColour);
        notePanel->setOpacity(128);
        content->addChild(notePanel);
        CCLabelTTF* note = CCLabelTTF::create(m_config.note.c_str(), "Arial-BoldMT", 22, CCSize(440, 150),
                                              kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter);
        note->setPosition(ccp(225, 55));
        notePanel->addChild(note, 1);
    }

    // The order here fixes the indexes in m_pButtons and GetButton: 0 and 1 are the two guesses, 2
    // is the cash-out.
    const struct {
        const char* name;
        CCPoint at;
        SEL_MenuHandler handler;
    } buttons[3] = {
        {"miniguess_pledgebt_0.png", ccp(495, 334), menu_selector(CMiniGameGuess::OnPledge0)},
        {"miniguess_pledgebt_1.png", ccp(803, 334), menu_selector(CMiniGameGuess::OnPledge1)},
        {"miniguess_balancebt.png", ccp(764, 114), menu_selector(CMiniGameGuess::OnCashOut)},
    };
    for (int i = 0; i < 3; ++i) {
        CButton* button = makeButton(buttons[i].name);
        button->setPosition(buttons[i].at);
        button->SetCallback(CButton::kEventClick, this, buttons[i].handler);
        content->addChild(button, 1);
        m_pButtons[i] = button;
    }
    if (CCSprite* coin = MiniGameStage::MakeSprite("miniguess_coin.png")) {
        coin->setPosition(ccp(649, 334));
        // Two half turns of one second each, from 0 to 180 and from 180 to 360 degrees, so the
        // repeat joins without a jump.
        coin->runAction(CCRepeatForever::create(CCSequence::create(CCOrbitCamera::create(1, 1, 0, 0, 180, 0, 0),
                                                                   CCOrbitCamera::create(1, 1, 0, 180, 180, 0, 0),
                                                                   nullptr)));
        content->addChild(coin, 1);
    }
    if (CCSprite* shadow = MiniGameStage::MakeSprite("card_shadow.png")) {
        shadow->setPosition(ccp(764, 50));
        shadow->setScaleX(0.9f);
        content->addChild(shadow);
    }
}

// Shows a card by its place in the image list. An index outside the list, or a placeholder that is
// neither a frame nor a texture, leaves the current picture standing.
void CMiniGameGuess::showImage(int index) {
    if (!m_pCard || index < 0 || index >= static_cast<int>(m_images.size())) return;
    CCObject* image = m_images[static_cast<size_t>(index)];
    if (CCSpriteFrame* frame = dynamic_cast<CCSpriteFrame*>(image)) {
        m_pCard->setDisplayFrame(frame);
    } else if (CCTexture2D* texture = dynamic_cast<CCTexture2D*>(image)) {
        m_pCard->setTexture(texture);
        // setTexture does not change the visible rectangle, so it is set to the whole image here;
        // otherwise the size of the earlier picture would stay.
        m_pCard->setTextureRect(CCRect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
    }
}

// The handler is called once, from Close, with the game itself as its argument.
void CMiniGameGuess::SetCloseCallback(CCObject* target, SEL_MenuHandler handler) {
    m_callback.target = target;
    m_callback.handler = handler;
}

bool CMiniGameGuess::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    // Returning true claims the touch for this layer, so it also receives the rest of that touch.
    return true;
}

void CMiniGameGuess::keyBackClicked() {
    HandleBackKey(this, [this] {
        // The parent is told before Close, because afterwards the game is detached and getParent
        // would no longer find it.
        if (UICloseProtocol* parent = dynamic_cast<CCMainLayer*>(getParent())) parent->OnChildClosed(static_cast<int>(m_uID));
        Close();
    });
}

void CMiniGameGuess::CycleCard(float dt) {
    (void)dt;
    const int n = static_cast<int>(m_images.size());
    if (n == 0) return;
    // The upper bound is used as exclusive. A draw equal to the shown card moves on to the next
    // one, and the last wraps to 0: with 5 images and card 4 showing, a draw of 4 gives 0. With
    // two or more images the picture thus changes on each tick.
    int r = RandomInt(0, n);
    if (r == m_nShownImage) r = r + 1 == n ? 0 : m_nShownImage + 1;
    m_nShownImage = r;
    showImage(r);
}

void CMiniGameGuess::BlinkLamps(float dt) {
    (void)dt;
    m_stage.BlinkLamps();
}

void CMiniGameGuess::OnPledge0(CCObject*) { SendGuess(0); }
void CMiniGameGuess::OnPledge1(CCObject*) { SendGuess(1); }
void CMiniGameGuess::OnCashOut(CCObject*) { Close(); }

// Covers the cash-out button as well, so the stake cannot be cashed out by a click while a guess
// is pending.
void CMiniGameGuess::setButtonsEnabled(bool enabled) {
    for (CButton* button : m_pButtons) {
        if (button) button->SetEnabled(enabled);
    }
}

// Sends the player's guess, 0 or 1, and moves the round out of its waiting state. The state test
// makes a second click harmless even if it arrives before the buttons are disabled. Clearing
// m_bResultTaken lets OnGuessResult accept one answer for this guess.
void CMiniGameGuess::SendGuess(int choice) {
    if (m_nState != kStateWaiting) return;
    m_nState = kStateGuessSent;
    m_nChoice = choice;
    m_bResultTaken = false;
    setButtonsEnabled(false);
    if (m_pCoinLayer) m_pCoinLayer->removeAllChildrenWithCleanup(true);
    // The idle timer must not close the game while the answer is on its way.
    unschedule(schedule_selector(CMiniGameGuess::OnCloseTimer));
    MiniGameRequest request;
    // The level is part of the request code, so each win changes the code that the next guess is
    // sent with.
    request.gameCode = minigame::kGuessCodeBase + m_nStarLevel;
    request.kind = m_nKind;
    request.stake = static_cast<int32_t>(m_uStake);
    request.Send(minigame::kSubGuess);
    MiniGameStage::LoadEffectResources();
}

// The level before the win picks the star and the sound, and is raised afterwards. The first win
// fills star 0, plays guess_win_0.mp3 and leaves level 1; from level 5 on, the sound number stays
// at 5. Once all stars are filled the level no longer rises, but the effects still run.
void CMiniGameGuess::celebrateWin() {
    if (m_nStarLevel <= kStars - 1) {
        if (CCSprite* star = m_pStars[m_nStarLevel]) {
            star->runAction(CCSequence::create(CCScaleTo::create(0.2f, 1.2f), CCScaleTo::create(0.1f, 1.0f), nullptr));
        }
        char sound[32];
        std::snprintf(sound, sizeof sound, "guess_win_%d.mp3", std::min(m_nStarLevel, 5));
        audio()->playEffect(sound);
        audio()->playEffect("guess_coinrain.mp3");
        ++m_nStarLevel;
    }
    m_stage.MakeEffects(this);
    m_stage.StartCelebration();
    schedule(schedule_selector(CMiniGameGuess::BlinkLight), kTimerStep);
    RainCoins();
    // Tested after the increment, so the tip appears with the first win.
    if (m_nStarLevel == 1) {
        CTipBox* tip = CTipBox::create(kFirstWinTip, "miniguess_framebg_", CTipBox::kContentText, 35);
        if (tip) {
            tip->SetMargins(15, 15, 15, 15);
            tip->Relayout();
            tip->m_bAutoClose = true;
            tip->m_fAutoCloseDelay = 2.0f;
            tip->setOpacity(0);
            addChild(tip, kTipZ);  // a window of its own: placed in window points
        }
    }
}

void CMiniGameGuess::OnGuessResult(const uint8_t* body, size_t length) {
    // Only the first result of the guess that is waiting counts: a late or repeated one would pay
    // out again and restart the round under the player's hands.
    if (m_nState != kStateGuessSent || m_bResultTaken || m_bClosing) return;
    MiniGameResult result;
    // An unreadable body or a non-zero status returns before m_bResultTaken is set, so a later
    // valid result can still settle this guess.
    if (!result.ReadGuess(body, length) || result.status != 0) return;
    m_bResultTaken = true;

    const uint32_t amount = result.amount;
    // The outcome is derived from the amount alone: with a stake of 100, an amount of 0 is a loss,
    // 200 a win and 100 a draw. The comparison needs the old stake, which is replaced further
    // down.
    if (amount < m_uStake) {
        m_nResult = kLoss;
        m_stage.ShowLossLamps();
        // The blinking would overwrite the loss lamps. It is not started again, because a loss
        // ends in Close.
        unschedule(schedule_selector(CMiniGameGuess::BlinkLamps));
        audio()->playEffect("guess_loss.mp3");
    } else if (amount > m_uStake) {
        m_nResult = kWin;
        celebrateWin();
    } else {
        m_nResult = kDraw;
    }

    // Cycling stops before the result card is set, or the next tick would replace it.
    unschedule(schedule_selector(CMiniGameGuess::CycleCard));
    const int card = PickResultCard(m_nResult);
    if (card >= 0) {
        m_nShownImage = card;
        showImage(card);
    }

    // The amount becomes the stake of the next round, and CountWinnings uses it as the value to
    // count towards.
    m_uStake = amount;
    m_fRunning = static_cast<double>(m_nShownWinnings);
    // A rate per second that covers the difference in kCountTime: from 100 to 200 it is about
    // 66.7. Converting to double before subtracting keeps the rate negative on a loss, where
    // unsigned values would wrap.
    m_fCountingRate = static_cast<float>((static_cast<double>(amount) - static_cast<double>(m_nShownWinnings)) / kCountTime);
    schedule(schedule_selector(CMiniGameGuess::CountWinnings), kCountStep);

    // A reference to the array slot, so a stamp created here is kept and reused the next time the
    // same result comes up.
    CCSprite*& stamp = m_pResultImages[m_nResult];
    if (!stamp && m_pRankingPanel) {
        char name[32];
        std::snprintf(name, sizeof name, "miniguess_result_%d.png", m_nResult);
        stamp = MiniGameStage::MakeSprite(name);
        if (stamp) {
            const CCSize size = m_pRankingPanel->getContentSize();
            stamp->setPosition(ccp(size.width / 2, size.height / 2));
            m_pRankingPanel->addChild(stamp, 5);
        }
    }
    if (stamp) {
        // The stamp may be left over from an earlier round; its old actions are stopped and its
        // scale and visibility reset before it runs again.
        stamp->stopAllActions();
        stamp->setScale(6.0f);
        stamp->setVisible(true);
        // The steps take 0.2 + 0.1 + 2.0 = 2.3 seconds, longer than the 1.5 seconds of counting,
        // so the counter has normally finished before OnResultShown moves on.
        stamp->runAction(CCSequence::create(CCScaleTo::create(0.2f, 3.2f), CCScaleTo::create(0.1f, 3.6f),
                                            CCDelayTime::create(2.0f),
                                            CCCallFunc::create(this, callfunc_selector(CMiniGameGuess::OnResultShown)),
                                            nullptr));
    } else {
        // Without a stamp there is no action to call OnResultShown, so a timer of the same 2.3
        // seconds keeps the round from stalling.
        scheduleOnce(schedule_selector(CMiniGameGuess::OnResultTimer), 2.3f);
    }
    audio()->playEffect("guess_resultchar.mp3");
    audio()->pauseEffect(m_uLoopSound);
}

// Picks a random card that fits both guess and outcome. Group 0 serves guess 0 won or guess 1
// lost, group 1 the reverse, and group 2 a draw; losing with guess 1 therefore shows a card of
// group 0. An empty group gives -1, and the caller leaves the current card in place.
int CMiniGameGuess::PickResultCard(int result) {
    int group = 2;
    if (result == kWin) group = m_nChoice != 0 ? 1 : 0;
    else if (result == kLoss) group = m_nChoice != 0 ? 0 : 1;
    const std::vector<int>& ids = m_config.groups[group];
    if (ids.empty()) return -1;
    return ids[static_cast<size_t>(RandomInt(0, static_cast<int>(ids.size())))];
}

// Advances the shown winnings by the elapsed time, so the speed does not depend on the frame rate.
// The running value is kept as a double because the steps are often less than one unit and would
// be lost in the integer.
void CMiniGameGuess::CountWinnings(float dt) {
    m_fRunning += static_cast<double>(dt) * m_fCountingRate;
    m_nShownWinnings = static_cast<int64_t>(m_fRunning);
    bool done = false;
    if (m_nResult == kLoss) {
        if (static_cast<int64_t>(m_uStake) >= m_nShownWinnings) {
            // The last step can go past the target, so the exact stake is put in its place.
            m_nShownWinnings = m_uStake;
            done = true;
        }
    } else if (m_nResult == kWin) {
        if (m_nShownWinnings >= static_cast<int64_t>(m_uStake)) {
            // A win ends on m_nPrize, which NextRound must not have doubled yet; that is why the
            // prize changes there and not when the result arrives.
            m_nShownWinnings = m_nPrize;
            done = true;
        }
    } else {
        done = true;
    }
    if (done) unschedule(schedule_selector(CMiniGameGuess::CountWinnings));
    showNumber(m_pWinningsLabel, m_nShownWinnings);
}

void CMiniGameGuess::BlinkLight(float dt) {
    (void)dt;
    m_stage.BlinkLight();
}

void CMiniGameGuess::RainCoins() { MiniGameStage::RainCoins(m_pCoinLayer, kCoinFall); }

void CMiniGameGuess::OnResultTimer(float dt) {
    (void)dt;
    OnResultShown();
}

// Reached from the stamp's action or from OnResultTimer, whichever of the two OnGuessResult set
// up.
void CMiniGameGuess::OnResultShown() {
    if (m_nResult == kLoss) Close();
    else NextRound();
}

// Reopens guessing after a win or a draw, keeping the star level. The state goes back to waiting,
// without which SendGuess would ignore the buttons being enabled here.
void CMiniGameGuess::NextRound() {
    m_nState = kStateWaiting;
    m_nChoice = -1;
    setButtonsEnabled(true);
    if (m_pCoinLayer) m_pCoinLayer->setVisible(false);
    m_stage.StopCelebration();
    for (CCSprite* stamp : m_pResultImages) {
        if (stamp) stamp->setVisible(false);
    }
    // m_uStake already holds the last result's amount: after 100 has become 200, the prize shown
    // is 400.
    m_nPrize = 2 * static_cast<int64_t>(m_uStake);
    showNumber(m_pPrizeLabel, m_nPrize);
    schedule(schedule_selector(CMiniGameGuess::CycleCard), kTimerStep);
    schedule(schedule_selector(CMiniGameGuess::OnCloseTimer), kCloseDelay);
    // Started by celebrateWin; after a draw it is not running and this has no effect.
    unschedule(schedule_selector(CMiniGameGuess::BlinkLight));
    audio()->resumeEffect(m_uLoopSound);
}

void CMiniGameGuess::OnCloseTimer(float dt) {
    (void)dt;
    Close();
}

void CMiniGameGuess::Close() {
    // The callback below can lead back into Close, and a second pass must not call it again.
    // OnGuessResult tests the same flag, so a result that arrives during closing is dropped.
    if (m_bClosing) return;
    m_bClosing = true;
    // The panel's callback removes the game with cleanup; the game must outlive this routine.
    retain();
    unschedule(schedule_selector(CMiniGameGuess::OnCloseTimer));
    if (m_callback.target && m_callback.handler) (m_callback.target->*m_callback.handler)(this);
    // If the callback has already removed the game, there is no parent left and this does nothing.
    removeFromParentAndCleanup(true);
    release();
}

// Gives null for a level outside the range and for a star whose sprite could not be made.
CCSprite* CMiniGameGuess::GetFilledStar(int level) const {
    return level >= 0 && level < kStars ? m_pStars[level] : nullptr;
}

// Stamps are made when their result first occurs, so null is a normal answer before that.
CCSprite* CMiniGameGuess::GetResultImage(int result) const {
    return result >= 0 && result < 3 ? m_pResultImages[result] : nullptr;
}

CButton* CMiniGameGuess::GetButton(int i) const { return i >= 0 && i < 3 ? m_pButtons[i] : nullptr; }
