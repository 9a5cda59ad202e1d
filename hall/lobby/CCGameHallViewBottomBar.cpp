// The hall's bottom bar: which buttons it shows and which page each one opens.
#include <vector>

#include "data/ManagerRegistry.h"
#include "data/config/IConfigManager.h"
#include "hall/lobby/CCGameBottomButtonView.h"
#include "hall/lobby/CCGameHallView.h"
#include "ui/layers/CCMainLayer.h"

// Builds the bar from a table of buttons, leaving out those whose configuration switch is off, and
// routes a press to the page it opens. CreateBottomBar hands the remaining entries to the bar view
// and registers OnBottomButton, which gets a button id back. That id is the link between the two
// methods, so a new button needs an enum value, a table row and a case in the switch.
USING_NS_CC;

namespace {

const char kHotImage[] = "GameHall_hotlogo.png";

// The ids don't follow the position in the bar: kButtonPersonal is 7 but stands fourth, between
// the shop and synthesis.
enum BottomButtonId {
    kButtonActivities = 0,
    kButtonRecharge = 1,
    kButtonShop = 2,
    kButtonSynthesis = 3,
    kButtonRank = 4,
    kButtonRoulette = 5,
    kButtonHelp = 6,  // no button of its own, but dispatched
    kButtonPersonal = 7,
};

struct BarButton {
    int32_t id;
    const char* image;
    const char* key;  // the switch that shows it; null: always shown
};

// In the bar's order.
const BarButton kBarButtons[] = {
    {kButtonActivities, "gamehall_bottom_btn0.png", "showActivity"},
    {kButtonRecharge, "gamehall_bottom_btn1.png", nullptr},
    {kButtonShop, "gamehall_bottom_btn2.png", nullptr},
    {kButtonPersonal, "gamehall_bottom_btn7.png", "showBag"},
    {kButtonSynthesis, "gamehall_bottom_btn3.png", "showSynthesis"},
    {kButtonRoulette, "gamehall_bottom_btn5.png", "showMiniGame"},
    {kButtonRank, "gamehall_bottom_btn4.png", nullptr},
};

} // namespace

void CCGameHallView::CreateBottomBar() {
    if (m_pBottomBar) return;
    // A missing configuration manager shows every button.
    IConfigManager* config = dynamic_cast<IConfigManager*>(GetManager(MANAGER_CONFIG));
    std::vector<BottomButtonEntry> entries;
    for (const BarButton& button : kBarButtons) {
        // A button drops out only when it has a key, the manager exists and the switch reads
        // false. Entries are pushed one by one, so the list has no gap where a button is left out.
        if (button.key && config && !config->GetBool(button.key, true)) continue;
        BottomButtonEntry entry;
        entry.id = button.id;
        entry.image = button.image;
        entries.push_back(entry);
    }
    m_pBottomBar = CCGameBottomButtonView::create(entries.data(), static_cast<int>(entries.size()), kHotImage);
    // m_pBottomBar stays null on this path, so a later call passes the guard at the top and tries
    // again.
    if (!m_pBottomBar) {
        CCLog("hall: the bottom bar can't be made");
        return;
    }
    m_pBottomBar->SetCallback(this, bottombutton_selector(CCGameHallView::OnBottomButton));
    m_pMainGroup->addChild(m_pBottomBar);
}

void CCGameHallView::OnBottomButton(CCGameBottomButtonView* bar, int id) {
    (void)bar;
    if (!CheckConnection()) return;
    switch (id) {
    case kButtonActivities: ShowActivities(); break;
    case kButtonRecharge: ShowRecharge(); break;
    case kButtonShop: ShowShop(); break;
    case kButtonSynthesis: ShowSynthesis(); break;
    case kButtonRank: ShowRank(); break;
    case kButtonRoulette: ShowRoulette(); break;
    case kButtonHelp: ShowHelp(); break;
    case kButtonPersonal: ShowPersonalInfo(); break;
    default: break;
    }
}
