/*
 * Fills the hall's page registry with creators for the notice, settings, activity, help and rank
 * pages, and sets the action that checks the notice. Registering builds no page: a creator runs
 * when the registry calls it, and of the five only the notice creator reads the request, for its
 * path.
 */
#include "hall/screens/HallScreens.h"

#include "hall/lobby/HallPages.h"
#include "hall/notice/CNoticeView.h"
#include "hall/notice/NoticeCheck.h"
#include "hall/settings/CCGameSettings.h"
#include "hall/web/CCActionView.h"
#include "hall/web/CCGameHelpView.h"
#include "hall/web/CCRank_view.h"

void RegisterHallScreens() {
    SetHallPageFactory(HallPage::kNotice, [](CCGameHallView&, const HallPageRequest& request) -> cocos2d::CCNode* {
        return CNoticeView::create(request.path);
    });
    SetHallPartAction(HallPart::kCheckNotice, [](CCGameHallView& hall) { CheckLoginNotice(hall); });
    SetHallPageFactory(HallPage::kSettings,
                       [](CCGameHallView&, const HallPageRequest&) -> cocos2d::CCNode* { return CCGameSettings::create(); });
    SetHallPageFactory(HallPage::kActivities,
                       [](CCGameHallView&, const HallPageRequest&) -> cocos2d::CCNode* { return CCActionView::create(); });
    SetHallPageFactory(HallPage::kHelp,
                       [](CCGameHallView&, const HallPageRequest&) -> cocos2d::CCNode* { return CCGameHelpView::create(); });
    SetHallPageFactory(HallPage::kRank,
                       [](CCGameHallView&, const HallPageRequest&) -> cocos2d::CCNode* { return CCRank_view::create(); });
}

void UnregisterHallScreens() {
    // This list has to match the pages registered above. A page added there but not here would
    // keep its factory after unregistering.
    const HallPage pages[] = {HallPage::kNotice, HallPage::kSettings, HallPage::kActivities, HallPage::kHelp,
                              HallPage::kRank};
    for (HallPage page : pages) SetHallPageFactory(page, nullptr);
    SetHallPartAction(HallPart::kCheckNotice, nullptr);
}
