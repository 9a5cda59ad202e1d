#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "minigames/GuessConfig.h"
#include "minigames/MiniGameStage.h"
#include "ui/layers/CCInterfaceFrameLayer.h"

class CButton;
class CCNumberLabelAtlas;
class CSprite9Grid;

// The card-guessing game the end-of-game panel offers after a won game: double or nothing on the
// gold just won. It shows the stage, a ranking of star counts, the prize box (twice the stake),
// the winnings, a ladder of 14 stars, a flickering card, two pledge buttons and a cash-out button.
// A pledge sends 80/2 {100 + star level, kind, stake}; the table's 80/110 brings the amount back
// (more a win, less a loss, equal a draw). Cash-out, the back key, 15 s without a choice and the end
// of a loss close it; closing sends nothing and calls the close callback before the game removes
// itself.
class CMiniGameGuess : public CCInterfaceFrameLayer {
public:
    enum State { kStateNew = 0, kStateWaiting = 1, kStateGuessSent = 2 };
    enum Result { kLoss = 0, kWin = 1, kDraw = 2 };
    enum { kStars = 14 };
    static constexpr float kCloseDelay = 15.0f;

    static CMiniGameGuess* create(int32_t stake, int32_t kind);
    ~CMiniGameGuess() override;

    using CCInterfaceFrameLayer::init;
    virtual bool init(int32_t stake, int32_t kind);
    // Reads "MiniGame.xml" and "minigameclient.xml"; 1 when everything was read, else 0.
    int LoadConfig();

    void SetCloseCallback(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler handler);
    // A table 80/110 body. Taken only while a guess waits for its result, and only once per guess.
    void OnGuessResult(const uint8_t* body, size_t length);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    void OnPledge0(cocos2d::CCObject* sender);
    void OnPledge1(cocos2d::CCObject* sender);
    void OnCashOut(cocos2d::CCObject* sender);
    void SendGuess(int choice);
    // The close routine (cash-out, back key, 15 s, the end of a loss).
    void Close();

    void CycleCard(float dt);
    void BlinkLamps(float dt);
    void CountWinnings(float dt);
    void BlinkLight(float dt);
    // An image index of the result's card group; -1 for an empty group.
    int PickResultCard(int result);
    void RainCoins();
    void OnResultShown();
    void NextRound();

    // For tests.
    int GetState() const { return m_nState; }
    int GetResult() const { return m_nResult; }
    int GetChoice() const { return m_nChoice; }
    uint32_t GetStake() const { return m_uStake; }
    int GetStarLevel() const { return m_nStarLevel; }
    int64_t GetShownWinnings() const { return m_nShownWinnings; }
    int64_t GetPrize() const { return m_nPrize; }
    int GetShownImage() const { return m_nShownImage; }
    const GuessConfig& GetConfig() const { return m_config; }
    MiniGameStage& GetStage() { return m_stage; }
    cocos2d::CCSprite* GetCard() const { return m_pCard; }
    cocos2d::CCSprite* GetFilledStar(int level) const;
    cocos2d::CCSprite* GetResultImage(int result) const;
    CButton* GetButton(int i) const;
    cocos2d::CCSpriteBatchNode* GetCoinLayer() const { return m_pCoinLayer; }
    CCNumberLabelAtlas* GetPrizeLabel() const { return m_pPrizeLabel; }
    CCNumberLabelAtlas* GetWinningsLabel() const { return m_pWinningsLabel; }
    CSprite9Grid* GetRankingPanel() const { return m_pRankingPanel; }
    unsigned int GetLoopSound() const { return m_uLoopSound; }

private:
    CMiniGameGuess();
    void OnCloseTimer(float dt);
    void OnResultTimer(float dt);
    void buildScreen();
    void showImage(int index);
    void setButtonsEnabled(bool enabled);
    void celebrateWin();

    struct Callback {
        cocos2d::CCObject* target = nullptr;
        cocos2d::SEL_MenuHandler handler = nullptr;
    };
    Callback m_callback;
    MiniGameStage m_stage;
    CSprite9Grid* m_pRankingPanel;
    cocos2d::CCSprite* m_pCard;
    cocos2d::CCSprite* m_pResultImages[3];
    cocos2d::CCSprite* m_pStars[kStars];
    CCNumberLabelAtlas* m_pWinningsLabel;
    CCNumberLabelAtlas* m_pPrizeLabel;
    cocos2d::CCSpriteBatchNode* m_pCoinLayer;
    CButton* m_pButtons[3];  // side 0, side 1, cash-out
    GuessConfig m_config;
    std::vector<cocos2d::CCObject*> m_images;  // sprite frames or textures, retained
    int m_nShownImage;
    int64_t m_nShownWinnings;
    double m_fRunning;  // the counted value with its fraction
    int64_t m_nPrize;
    float m_fCountingRate;
    int m_nState;
    int32_t m_nKind;
    int m_nResult;
    int m_nChoice;
    uint32_t m_uStake;
    int m_nStarLevel;
    unsigned int m_uLoopSound;
    bool m_bResultTaken;  // the current guess has its result
    bool m_bClosing;
};
