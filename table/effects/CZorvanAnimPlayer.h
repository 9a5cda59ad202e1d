#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

// The effects thrown between the players at the table: seven glamour items (flowers, beer, a
// kiss, cigarettes, a car, a slipper, an egg) that fly from the sender's avatar to the target's
// and play their arrival there, and the kick from the kicker's avatar to the kicked player's. It
// loads each set of pictures and animations at its first use and unloads the glamour set when it
// goes. It sends nothing; it lives as long as the game layer.
class CZorvanAnimPlayer : public cocos2d::CCLayer {
public:
    static constexpr int kKickZ = 50;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kSpinSeconds = 0.9f;
    static constexpr float kSpinDegrees = 720;
    static constexpr float kKickSeconds = 0.5f;

    // One glamour item: its flight and arrival frames and arrival animation.
    struct GlamourItem {
        int32_t itemId;
        const char* flightFrame;
        const char* arrivalFrame;
        const char* arrivalAnimation;
        bool spins;
    };
    // The listed items; null for any other id.
    static const GlamourItem* FindGlamourItem(int32_t itemId);

    static CZorvanAnimPlayer* create();
    ~CZorvanAnimPlayer() override;

    // From and to in this layer's space (the two avatars' head positions). 1 when the effect
    // started, 0 for an unlisted item or a missing frame.
    // Virtual so that the table's tests can record the call.
    virtual int PlayGlamourItem(int32_t itemId, const cocos2d::CCPoint& from, const cocos2d::CCPoint& to);
    // True when the effect started. A new kick replaces one still running.
    bool PlayKick(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to);

    bool IsGlamourLoaded() const { return m_glamourLoaded != 0; }
    bool IsKickLoaded() const { return m_kickLoaded != 0; }
    cocos2d::CCSprite* GetKickSprite() const { return m_pKickSprite; }

private:
    void LoadGlamour();
    void LoadKick();
    void OnGlamourArrived(cocos2d::CCNode* flight);
    void OnKickDone();

    uint8_t m_glamourLoaded = 0;
    uint8_t m_kickLoaded = 0;
    cocos2d::CCSprite* m_pKickSprite = nullptr;
};
