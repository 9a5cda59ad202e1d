#pragma once
#include <cstdint>
#include <vector>

#include "social/contest/SoundMatchEntry.h"
#include "ui/layers/CCInterfaceBaseLayer.h"

class CCTabGroup;
class CGoodVoiceViewUnit;
class CScrollViewVertical;

// The contest's ranking page while voting is open: two tabs (all-time and today's list) of rows
// with rank, name, votes, three gift buttons and a play button; above them the player's own line
// (rank, name, his flowers, beers and kisses), his own recording and the canvass button. It sends
// 81/3 or 81/4 through the list store, 81/5 and 81/6 from its rows and the loudspeaker 51/2 for a
// canvass (whose tip shows when the server accepts it). The return button and the back key close
// it. While it is open the background music is paused and effects play at full volume.
class CGoodVoiceView : public CCInterfaceBaseLayer {
public:
    static CGoodVoiceView* create();
    CGoodVoiceView();
    ~CGoodVoiceView() override;

    bool init() override;
    void InitUI() override { InitView(); }
    virtual void InitView();
    virtual void Close();

    void BuildAllList();
    void BuildTodayList();
    void UpdateAllVotes(int32_t userId, int32_t votes);
    void UpdateTodayVotes(int32_t userId, int32_t votes);
    void RefreshItemCounts();
    void OnPlayOwn(cocos2d::CCObject* sender);
    void OnCanvass(cocos2d::CCObject* sender);
    void OnRecharge(int32_t value);
    void OnReturn(cocos2d::CCObject* sender);
    // The server's answer to the canvass loudspeaker: accepted shows the tip; refused only ends the
    // wait (the hall shows the refusal).
    void OnCanvassResult(int ok);

    const std::vector<CGoodVoiceViewUnit*>& GetAllRows() const { return m_allRows; }
    const std::vector<CGoodVoiceViewUnit*>& GetTodayRows() const { return m_todayRows; }
    cocos2d::CCLabelTTF* GetCountLabel(int index) const { return m_counts[index]; }
    CCTabGroup* GetTabGroup() const { return m_pTabs; }
    cocos2d::CCNode* GetOwnRankNode() const { return m_pOwnRank; }
    CScrollViewVertical* GetScroll(int tab) const { return m_scroll[tab]; }
    bool IsCanvassPending() const { return m_bCanvassPending; }

private:
    void BuildList(int tab, const std::vector<SoundMatchEntry>& list, std::vector<CGoodVoiceViewUnit*>& rows);
    void AddOwnLine();

    CCTabGroup* m_pTabs = nullptr;
    cocos2d::CCLayer* m_containers[2] = {nullptr, nullptr};
    cocos2d::CCNode* m_listNodes[2] = {nullptr, nullptr};  // a tab's panel, headings and scroll list
    CScrollViewVertical* m_scroll[2] = {nullptr, nullptr};
    cocos2d::CCLabelTTF* m_counts[3] = {nullptr, nullptr, nullptr};
    cocos2d::CCNode* m_pOwnRank = nullptr;
    std::vector<CGoodVoiceViewUnit*> m_allRows;
    std::vector<CGoodVoiceViewUnit*> m_todayRows;
    bool m_bBuilt = false;
    bool m_bCanvassPending = false;
};
