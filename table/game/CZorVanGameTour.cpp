// The newcomer tour, the match panel and the member-table labels: the game layer's side of them.
#include "core/CGlobalData.h"
#include "core/user/IUser.h"
#include "table/game/CZorVanGame.h"
#include "table/match/CMatchPanel.h"
#include "table/member/CMemberTableLabels.h"
#include "table/tour/CNewcomerTour.h"
#include "ui/layers/CCMainLayer.h"

using namespace cocos2d;

// Starts the tour for a user below kTourBelowLevel. The tour layer is made once and reused by
// later calls; a higher level ends the check without another timer.
void CZorVanGame::OnTipTimer(float) {
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) {
        // The profile may still be on its way: look again shortly.
        scheduleOnce(schedule_selector(CZorVanGame::OnTipTimer), kTipRetrySeconds);
        return;
    }
    if (user->GetLevel() >= kTourBelowLevel) return;
    if (!m_pTour) {
        m_pTour = CNewcomerTour::create();
        if (!m_pTour) return;
        m_pMainLayer->addChild(m_pTour);
    }
    m_pTour->StartNewcomerTour();
}

void CZorVanGame::BuildMatchPanel() {
    if (m_pMatchPanel) return;
    // The callback captures this and reads m_seated at each call, so the panel must not call it
    // once the game layer is gone.
    m_pMatchPanel = CMatchPanel::create([this] { return m_seated != 0; });
    if (!m_pMatchPanel) return;
    m_pMatchLayer->addChild(m_pMatchPanel);
    m_pMatchPanel->BuildMatchPanel();
}

// Does nothing outside a member room. The table is looked up by m_myTableId, so OnPlayerSit must
// store that id first.
void CZorVanGame::ShowMemberTableInfo(uint32_t userId, const std::string& nickname) {
    CGlobalData* global = CGlobalData::GetInstance();
    if (!global->IsMemberTableRoom()) return;
    if (!m_pMemberLabels) {
        m_pMemberLabels = CMemberTableLabels::create();
        if (!m_pMemberLabels) return;
        m_pMemberLayer->addChild(m_pMemberLabels);
    }
    m_pMemberLabels->ShowSeated(global->FindTable(m_myTableId), userId, nickname);
}
