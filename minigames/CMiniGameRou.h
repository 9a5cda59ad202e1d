#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "minigames/MiniGameStage.h"
#include "minigames/RoulettePrize.h"
#include "ui/layers/CCInterfaceFrameLayer.h"

class CButton;

// The hall's prize wheel. It shows the stage, the wheel with the eight prizes of
// "minigameclient.xml", a turning arrow, a ticker of winners, the notes, the player's tickets and
// gold, a spin button and a return button. A spin costs a ticket (item 41) or 10000 gold and sends
// 80/3 {1000, 0, 10000}; without either a money prompt opens instead. The hall's 80/110 (and
// 80/120 with code 1000) brings the prize; the arrow then slows onto its sector. A spin whose
// result never comes stops after 15 s. The return button and the back key close it (the hall is
// told once, through the close protocol, and the close callback runs).
class CMiniGameRou : public CCInterfaceFrameLayer {
public:
    static constexpr int32_t kTicketItem = 41;
    static constexpr float kSpinTimeout = 15.0f;

    static CMiniGameRou* create(int32_t initialGold, int32_t kind);
    ~CMiniGameRou() override;

    using CCInterfaceFrameLayer::init;
    virtual bool init(int32_t initialGold, int32_t kind);
    void SetCloseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc handler);
    // A 20-byte roulette result; ignored unless a spin waits for its result.
    void OnSpinResult(const uint8_t* body, size_t length);
    void RefreshGold();

    void update(float dt) override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    void Spin(cocos2d::CCObject* sender);
    void OnReturn(cocos2d::CCObject* sender);
    void Close();
    // The money prompt's buttons.
    void OnExchange(int32_t amount);
    void OnRecharge(int32_t amount);

    void BlinkLamps(float dt);
    void BuildView(float dt);
    void CheckStop(float dt);
    void BlinkLight(float dt);
    void ResetAfterSpin(float dt);
    void SpinTimedOut(float dt);
    void LoadPrizes();
    void PlacePrizes();
    void AddWinnerLine(float y);
    void RunWheel();
    void OnWheelStopped();
    void ShowNoMoney(int canExchange, int32_t amount);
    void ShowPrize();
    void ShowPrizeEffect();
    void RainCoins();

    // For tests.
    const RouletteTable& GetTable() const { return m_table; }
    const RoulettePrize& GetCurrentPrize() const { return m_current; }
    int32_t GetTargetAngle() const { return m_nTargetAngle; }
    int32_t GetGold() const { return m_nGold; }
    int32_t GetTickets() const { return m_nTickets; }
    bool IsSpinning() const { return m_bSpinning; }
    bool IsResultReceived() const { return m_bResultReceived; }
    bool IsOwnWinPending() const { return m_bOwnWinPending; }
    cocos2d::CCSprite* GetArrow() const { return m_pArrow; }
    cocos2d::CCSprite* GetWheel() const { return m_pWheel; }
    cocos2d::CCSprite* GetSectorIcon(int i) const { return i >= 0 && i < 8 ? m_pSectorIcons[i] : nullptr; }
    CButton* GetSpinButton() const { return m_pSpinButton; }
    CButton* GetReturnButton() const { return m_pReturnButton; }
    cocos2d::CCLabelTTF* GetGoldLabel() const { return m_pGoldLabel; }
    cocos2d::CCLabelTTF* GetTicketLabel() const { return m_pTicketLabel; }
    const std::vector<cocos2d::CCLabelTTF*>& GetTickerLines() const { return m_tickerLines; }
    cocos2d::CCSpriteBatchNode* GetCoinLayer() const { return m_pCoinLayer; }
    MiniGameStage& GetStage() { return m_stage; }
    bool IsViewBuilt() const { return m_pWheel != nullptr; }

private:
    CMiniGameRou();
    void readWealth(bool keepTicketsWhenUnlisted);
    void showWealth();
    void startPulse();
    void setControlsEnabled(bool enabled);
    void showTip(const std::string& text, bool placed);

    struct Callback {
        cocos2d::CCObject* target = nullptr;
        cocos2d::SEL_CallFunc handler = nullptr;
    };
    Callback m_callback;
    MiniGameStage m_stage;
    cocos2d::CCSprite* m_pWheel;
    cocos2d::CCSprite* m_pSectorLight;
    cocos2d::CCSprite* m_pArrow;
    cocos2d::CCSprite* m_pSectorIcons[8];
    cocos2d::CCSprite* m_pPrizeEffect;
    cocos2d::CCSprite* m_pFlyingIcon;
    cocos2d::CCLabelTTF* m_pGoldLabel;
    cocos2d::CCLabelTTF* m_pTicketLabel;
    cocos2d::CCNode* m_pTickerLayer;
    cocos2d::CCSpriteBatchNode* m_pCoinLayer;
    CButton* m_pSpinButton;
    CButton* m_pReturnButton;
    RouletteTable m_table;
    std::vector<cocos2d::CCLabelTTF*> m_tickerLines;
    int32_t m_nTargetAngle;
    int32_t m_nKind;
    RoulettePrize m_current;
    int32_t m_nGold;
    int32_t m_nTickets;
    float m_fTickerTimer;
    int m_nStopCounter;
    bool m_bSpinning;
    bool m_bSpinRunning;  // from the spin until the reset: a result is awaited or being shown
    bool m_bOwnWinPending;
    bool m_bResultReceived;
    bool m_bClosing;
    unsigned int m_uRunSound;
};
