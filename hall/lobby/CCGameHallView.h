#pragma once
#include <cstdint>
#include <vector>

#include "core/records/TableRecord.h"
#include "engine/cocos2d.h"
#include "ui/layers/CCInterfaceBaseLayer.h"

class CHeadPhoto;

// The hall page, for now a plain stand-in: a dark background and the hall's name, so that the hall
// scene has its second back-key id and the login layer has a view to call. It sends nothing and
// closes only with its scene. The operations the login layer calls are here with their final
// names and do nothing yet; the hall screen fills them in.
class CCGameHallView : public CCInterfaceBaseLayer {
public:
    static CCGameHallView* create();

    bool init() override;
    void InitUI() override;
    // The quit question belongs to the login layer while this stand-in has no dialogs of its own.
    void keyBackClicked() override {}

    // Run when the player taps the avatar while not connected.
    void SetLoginCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    void RunLoginCallback();
    void CloseSubViews() {}
    void OnLoginOk() {}
    void AddSpeakerMessage(const char* text, int32_t colour) {
        (void)text;
        (void)colour;
    }

    // Called by the handlers of the profile, mission and item messages (mains 5, 50, 51).
    static constexpr int kNoWaitingMission = -1;
    void RefreshSpeakerCount() {}
    void UpdateMissionStrip(int mode) { (void)mode; }
    void ShowMissions(int type) { (void)type; }
    void OnSynthesisResult(const uint8_t* body, uint16_t length) {
        (void)body;
        (void)length;
    }
    // The hall's avatar: none until the hall screen builds it.
    CHeadPhoto* GetHeadPhoto() const { return m_pHeadPhoto; }
    // The mission card that waits for the mission list (set when the hall asks for the list to
    // open a card), or kNoWaitingMission.
    int GetWaitingMissionId() const { return m_nWaitingMissionId; }
    void SetWaitingMissionId(int missionId) { m_nWaitingMissionId = missionId; }
    // Main 2 and 3 (rewards, rooms and member tables): the room's table list and the recharge
    // entry points. The stand-in keeps the member tables it is given, in the order the list shows
    // them; the recharge messages wait for the recharge screen.
    void ShowTableList() { m_bTableListShown = true; }
    bool IsTableListShown() const { return m_bTableListShown; }
    void SetTableList(const std::vector<TableRecord>& tables) { m_tables = tables; }
    // Replaces the table with the same id, or adds it.
    void UpdateTable(const TableRecord& table);
    void UpdateTableState(uint16_t tableId, uint16_t stateFlags, uint16_t players);
    void RemoveTable(uint16_t tableId);
    const std::vector<TableRecord>& GetTableList() const { return m_tables; }
    void OnRechargeOk(const uint8_t* body, uint16_t length) {
        (void)body;
        (void)length;
    }
    void OnProductList(const uint8_t* body, uint16_t length) {
        (void)body;
        (void)length;
    }
    void ShowRecharge() {}

protected:
    CCGameHallView();

    cocos2d::CCObject* m_pLoginTarget;  // the login layer, the parent: not retained
    cocos2d::SEL_CallFunc m_pLoginCallback;
    CHeadPhoto* m_pHeadPhoto;  // a child when there is one
    int m_nWaitingMissionId;
    // Main 2 and 3.
    bool m_bTableListShown = false;
    std::vector<TableRecord> m_tables;
};
