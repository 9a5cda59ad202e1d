#pragma once
#include "engine/cocos2d.h"

class CZorVanGame;

// The card table's scene root: ticks the global state every frame and holds the one game layer
// that builds and runs the table. It sends nothing; the hall replaces the scene to enter a table,
// and the next scene change (a lost connection back to the hall) ends it.
class CTabelScene : public cocos2d::CCLayer {
public:
    static constexpr int kSceneTag = 2;

    // A new scene, tag 2, holding a new table root.
    static cocos2d::CCScene* scene();
    static CTabelScene* create();

    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    CZorVanGame* GetGame() const { return m_pGame; }

private:
    CTabelScene() = default;

    CZorVanGame* m_pGame = nullptr;
};
