#pragma once
#include "engine/cocos2d.h"

// The stage both mini games stand on: the backdrop, four lamp strips along the screen edges, the
// hostesses, the drapes and the content node in design coordinates (1024 x 768, scaled by the
// height factor), and the win effects (spotlights, the blinking light, the coin rain). The game
// layer owns every node; the stage only keeps raw pointers to them for the game's timers.
class MiniGameStage {
public:
    enum { kEdges = 4, kLampsPerEdge = 3, kLamps = kEdges * kLampsPerEdge, kCoinsPerRain = 70 };
    static constexpr float kDesignWidth = 1024;
    static constexpr float kDesignHeight = 768;

    // A sprite of the frame when the cache holds one, else of the picture file; null when neither
    // exists.
    static cocos2d::CCSprite* MakeSprite(const char* name);

    // Backdrop, lamp border, hostesses and drapes, added to the game in that order.
    void Build(cocos2d::CCNode* game);
    // The content node (design size, centred, height scale), added to the game.
    cocos2d::CCNode* MakeContentNode(cocos2d::CCNode* game);

    // Lamps 0 and 1 of every edge swap their visibility.
    void BlinkLamps();
    // The loss look: lamps 0 and 1 hidden and lamp 2 shown on every edge.
    void ShowLossLamps();

    // The spotlights (hidden, z 2 on the game) and the light (hidden, on the backdrop), once.
    void MakeEffects(cocos2d::CCNode* game);
    // Spotlights shown and running their animation forever, the light shown.
    void StartCelebration();
    void BlinkLight();
    // Spotlights stopped and hidden, light hidden.
    void StopCelebration();

    // The batch of the coin rain: "res_sbn.png", capacity 80, z 1 on the game; null when the
    // picture is missing.
    static cocos2d::CCSpriteBatchNode* MakeCoinLayer(cocos2d::CCNode* game);
    // Shows the layer and adds 70 coins that fall by `fall` points in 2 s and then hide.
    static void RainCoins(cocos2d::CCSpriteBatchNode* coins, float fall);

    // The animation file of the spotlights and the coins' sheet.
    static void LoadEffectResources();
    // What a game's destructor gives back; the guess game also drops the cards' sheet.
    static void Teardown(bool cards);

    cocos2d::CCSprite* GetBackdrop() const { return m_pBackdrop; }
    cocos2d::CCSprite* GetLamp(int edge, int lamp) const;
    cocos2d::CCSprite* GetSpotlight(int i) const { return i >= 0 && i < 2 ? m_pSpotlights[i] : nullptr; }
    cocos2d::CCSprite* GetLight() const { return m_pLight; }

private:
    cocos2d::CCSprite* m_pBackdrop = nullptr;
    cocos2d::CCSprite* m_pLamps[kLamps] = {};
    cocos2d::CCSprite* m_pSpotlights[2] = {};
    cocos2d::CCSprite* m_pLight = nullptr;
};
