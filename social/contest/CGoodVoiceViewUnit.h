#pragma once
#include <cstdint>

#include "engine/cocos2d.h"
#include "social/contest/SoundMatchEntry.h"

// One row of the contest's ranking page: the entry's rank, name and votes, the three gift buttons
// and the play button. A gift the player holds votes with 81/5; one he lacks opens the buy dialog
// (10 ingots or more) or the recharge prompt. Play plays the entry's recording, or asks for it with
// 81/6 once. The row lives and dies with its tab.
class CGoodVoiceViewUnit : public cocos2d::CCLayerColor {
public:
    static CGoodVoiceViewUnit* create();
    static constexpr float kRowHeight = 68;

    virtual void SetEntry(const SoundMatchEntry& entry);

    // The gift handlers (each with its item and vote kind) and the play button.
    void OnFlower(cocos2d::CCObject* sender);
    void OnBeer(cocos2d::CCObject* sender);
    void OnKiss(cocos2d::CCObject* sender);
    void OnVote(int32_t itemId, int32_t kind);
    void OnPlay(cocos2d::CCObject* sender);
    void OpenBuyFrame(int32_t itemId);
    void ShowRechargeTip();
    void OnRecharge(int32_t value);

    // The scroll list's clip node, which bounds the buttons' touches.
    void SetClipNode(cocos2d::CCNode* clip);
    void SetVotes(int32_t votes);

    const SoundMatchEntry& GetEntry() const { return m_entry; }
    cocos2d::CCLabelTTF* GetVotesLabel() const { return m_pVotes; }
    cocos2d::CCLabelTTF* GetNameLabel() const { return m_pName; }

private:
    CGoodVoiceViewUnit() = default;

    SoundMatchEntry m_entry;
    cocos2d::CCLabelTTF* m_pVotes = nullptr;
    cocos2d::CCLabelTTF* m_pName = nullptr;
    cocos2d::CCNode* m_pClip = nullptr;
};
