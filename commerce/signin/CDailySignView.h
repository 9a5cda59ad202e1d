#pragma once
#include <cstdint>
#include <vector>

#include "ui/windows/CWnd.h"

class CButton;
class IItemManager;
struct VipInfo;

// The daily sign-in window of the hall: seven day cards with each day's gold and item prizes for
// the player's membership kind (signed days grey and marked, today's and tomorrow's cards in
// colour), the membership badge and a line telling what signing in tomorrow brings, a claim button
// under a blinking star and a membership button.
// Sends 50/1 (claim, with statistic 9) and, for the membership button, 51/1 {ingots, card, 1} when
// the ingots are strictly more than the card's price; otherwise the quick recharge pays the
// shortfall. The claim button, the close button, a touch outside the window or the back key close
// it; the membership button leaves it open.
//
// A day that "vip.xml" does not list shows an empty card (gold 0, no items); without a record for
// the player's kind no day cards are built.
class CDailySignView : public CWnd {
public:
    static constexpr int kDays = 7;
    static constexpr int kWidth = 990;
    static constexpr int kHeight = 700;

    // Null when the item table is missing (with a user).
    static CDailySignView* create();
    ~CDailySignView() override;

    bool init() override;
    void keyBackClicked() override;
    // The window keeps the layout its init builds.
    void Relayout() override {}

    void OnClaim(cocos2d::CCObject* sender = nullptr);
    void OnRenewMembership(cocos2d::CCObject* sender = nullptr);
    void OnClose(cocos2d::CCObject* sender = nullptr);

    // The days from the user's last signed day (0xFFFF: none): the card a claim concerns and
    // tomorrow's card.
    struct SignDays {
        int last;
        int current;
        int next;
    };
    static SignDays DaysFrom(uint16_t lastSigned);
    // The membership card offered to a kind: 5 for 0 and 1, 6 for 2, 7 for 3, 0 for any other.
    static int32_t MembershipItem(int kind);

    struct DayCard {
        cocos2d::CCSprite* card;
        cocos2d::CCLabelTTF* day;
        cocos2d::CCLabelTTF* gold;
        cocos2d::CCSprite* mark;  // null unless signed
    };
    struct ItemBox {
        int day;
        cocos2d::CCSprite* box;
        cocos2d::CCLabelTTF* count;
    };
    const std::vector<DayCard>& GetDayCards() const { return m_cards; }
    const std::vector<ItemBox>& GetItemBoxes() const { return m_itemBoxes; }
    // The labels of the tomorrow line, left to right.
    const std::vector<cocos2d::CCLabelTTF*>& GetTomorrowLine() const { return m_tomorrow; }
    cocos2d::CCSprite* GetBadge() const { return m_pBadge; }
    CButton* GetClaimButton() const { return m_pClaim; }
    CButton* GetMembershipButton() const { return m_pMembership; }
    CButton* GetCloseButton() const { return m_pClose; }
    cocos2d::CCSprite* GetStar() const { return m_pStar; }
    cocos2d::CCNode* GetInfoBar() const { return m_pInfoBar; }

private:
    CDailySignView();
    void BuildFrame(int vipKind);
    void BuildTomorrowLine(const VipInfo* vip, const SignDays& days, IItemManager& items);
    void BuildDayCards(const VipInfo& vip, const SignDays& days, IItemManager& items);

    std::vector<DayCard> m_cards;
    std::vector<ItemBox> m_itemBoxes;
    std::vector<cocos2d::CCLabelTTF*> m_tomorrow;
    cocos2d::CCSprite* m_pBadge;
    CButton* m_pClaim;
    CButton* m_pMembership;
    CButton* m_pClose;
    cocos2d::CCSprite* m_pStar;
    cocos2d::CCNode* m_pInfoBar;
};
