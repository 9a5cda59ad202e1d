#pragma once
#include <cstdint>
#include <vector>

#include "engine/cocos2d.h"
#include "hall/lobby/RoomCardEntry.h"

class CCScrollViewVertical;
class CScrollViewButton;
class IServerManager;

// The hall's rooms as a vertical scrolling grid of cards in two columns. Each card shows the
// room's flags, its name, its base stake and its entry gold, filled from the server list once it
// has loaded (a pass every frame until one finds a record). A tap on a card runs the callback
// with the card's room id. It sends nothing and closes with the hall.
//
// Main thread only.
class CCGameRoomView : public cocos2d::CCLayer {
public:
    typedef void (cocos2d::CCObject::*Callback)(int32_t roomId);

    static constexpr float kStep = 225.0f;  // row height and snap step
    static constexpr float kColumnX = 295.625f;
    static constexpr float kFirstRowY = -112.5f;
    static constexpr float kRangeEdge = 111.0f;

    // At most rooms::kMaxCards rows are taken; more are dropped (logged).
    static CCGameRoomView* create(const RoomCardEntry* entries, int count);
    void SetCallback(cocos2d::CCObject* target, Callback callback);

    bool init(const RoomCardEntry* entries, int count);
    void update(float dt) override;
    // One fill pass over the server table; the view stops passing after one found a record.
    void FillCards(IServerManager* servers);

    // The scroll range for n cards: from the returned maximum down to -kRangeEdge.
    static float ScrollMaximum(int count);

    int GetCardCount() const { return m_nCount; }
    bool IsBuilt() const { return m_bBuilt != 0; }
    CScrollViewButton* GetCard(int index) const;
    CCScrollViewVertical* GetScrollView() const { return m_pScroll; }
    const RoomCardEntry& GetEntry(int index) const { return m_entries[index]; }
    // The card's content was drawn.
    bool IsCardFilled(int index) const;

protected:
    CCGameRoomView();

private:
    using cocos2d::CCLayer::init;
    void OnCardClicked(cocos2d::CCObject* sender);
    void FillCard(int index, const RoomCardEntry& entry, IServerManager* servers, bool& found);

    uint8_t m_bBuilt;
    int32_t m_nCount;
    RoomCardEntry m_entries[rooms::kMaxCards];
    CScrollViewButton* m_cards[rooms::kMaxCards];
    bool m_filled[rooms::kMaxCards];
    CCScrollViewVertical* m_pScroll;
    cocos2d::CCObject* m_pTarget;  // the hall, the view's owner: not retained
    Callback m_pCallback;
};
