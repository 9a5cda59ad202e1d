#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/cocos2d.h"
#include "table/records/RoundResult.h"

class CCImageButton;
class CCNumberLabelAtlas;
class IAgent;

// The result panel over the table when a round ends: a dimmed screen with the win or loss picture,
// my base score, multiple, gold change, beauty and gold total (counting up to its new value in
// one second), a row for each other player, the cards each showed last, and the buttons: change
// table, then hall and continue, or continue and guess when I won and the channel allows the
// card-guessing game. It sends nothing itself; the game layer's actions do (the hall action leaves
// the table). Closed by whichever of the three actions runs first (each removes the panel); left
// alone for 10 s it takes the hall action by itself, unless the guessing game is open.
class CCOneGameEndView : public cocos2d::CCLayerColor {
public:
    static constexpr float kCountUpSeconds = 1.0f;
    static constexpr float kAutoHallSeconds = 10.0f;
    // Totals above this are shown in ten-thousands, followed by the ten-thousands mark.
    static constexpr int32_t kLargestFullTotal = 999999;
    static constexpr int32_t kChargeAmount = 1000;
    static constexpr int32_t kGuessKind = 0;

    // kickedFlag 1: the player leaves after this round, so the guess button is disabled. Null
    // when the panel can't be built.
    static CCOneGameEndView* create(const RoundResult& result, int kickedFlag);
    ~CCOneGameEndView() override;

    bool init(const RoundResult& result, int kickedFlag);

    // The actions, each called with the pressed button; one never set does nothing.
    void SetHallCallback(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler action);
    void SetChangeTableCallback(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler action);
    void SetContinueCallback(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler action);

    // A player of local seat 0..2 gained beauty; other seats are ignored. Seat 0's beauty gained
    // before the count-up ends is added to the total.
    void AddBeautyValue(int seat, int32_t amount);
    // A table 80/110 body for the open guessing game; dropped when none is open.
    void OnMiniGameResult(const uint8_t* body, size_t length);

    // Button handlers.
    void OnChangeTable(cocos2d::CCObject* sender);
    void OnHall(cocos2d::CCObject* sender);
    void OnContinue(cocos2d::CCObject* sender);
    void OnGuess(cocos2d::CCObject* sender);
    void OnCharge(cocos2d::CCObject* sender);
    // The guessing game closed: it goes, and the continue action runs with null.
    void OnGuessClosed(cocos2d::CCObject* sender);
    // Timers: the count-up of the total (every frame) and the hall action after 10 s.
    void OnCountUp(float dt);
    void OnAutoHall(float dt);

    // The channel agent asked whether the guessing game is allowed; null (the default) is
    // CAgent::GetInstance(). Not owned.
    static void SetAgent(IAgent* agent);

    // What tests and the game layer look at.
    cocos2d::CCSprite* GetBackground() const { return m_pBackground; }
    CCImageButton* GetChangeTableButton() const { return m_pChangeTableButton; }
    CCImageButton* GetHallButton() const { return m_pHallButton; }
    CCImageButton* GetContinueButton() const { return m_pContinueButton; }
    CCImageButton* GetGuessButton() const { return m_pGuessButton; }
    CCNumberLabelAtlas* GetTotalLabel() const { return m_pTotalLabel; }
    cocos2d::CCSprite* GetTenThousandsMark() const { return m_pTenThousandsMark; }
    cocos2d::CCLabelTTF* GetBeautyLabel(int seat) const;
    int32_t GetBeautyValue(int seat) const;
    cocos2d::CCNode* GetGuessGame() const { return m_pGuessGame; }
    int32_t GetStake() const { return m_nStake; }
    int32_t GetMultiple() const { return m_nMultiple; }

private:
    struct Action {
        cocos2d::CCObject* target = nullptr;  // not retained: the game layer owns the panel
        cocos2d::SEL_MenuHandler handler = nullptr;
    };

    CCOneGameEndView();
    using cocos2d::CCLayerColor::init;

    static void run(const Action& action, cocos2d::CCObject* sender);
    CCImageButton* addButton(const char* file, float x, cocos2d::SEL_MenuHandler handler);
    cocos2d::CCLabelTTF* addLabel(const char* utf8, const cocos2d::CCPoint& anchor, const cocos2d::CCPoint& at,
                                  bool gold);
    cocos2d::CCSprite* addLordIcon(bool blackDig, const cocos2d::CCPoint& at, float scale);
    void addCards(const std::vector<uint8_t>& cards, float x0, float step, float y, float scale);
    void addOtherRow(const RoundResult& result, int row, float y);
    void showTotal(int64_t shown);

    Action m_changeTableAction;
    Action m_hallAction;
    Action m_continueAction;
    CCImageButton* m_pChangeTableButton;  // children of the background; absent buttons stay null
    CCImageButton* m_pHallButton;
    CCImageButton* m_pContinueButton;
    CCImageButton* m_pGuessButton;
    cocos2d::CCSprite* m_pBackground;
    int32_t m_nBeautyValues[3];
    cocos2d::CCLabelTTF* m_pBeautyLabels[3];
    float m_fCountUpTime;
    int64_t m_nCountUpStart;  // wider than the totals, so a sum never overflows
    int64_t m_nCountUpEnd;
    CCNumberLabelAtlas* m_pTotalLabel;
    cocos2d::CCSprite* m_pTenThousandsMark;
    int32_t m_nStake;
    int32_t m_nMultiple;
    cocos2d::CCNode* m_pGuessGame;  // a child of the panel while open
    bool m_bCountingUp;
};
