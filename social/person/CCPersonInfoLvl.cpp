/*
 * Builds the title dialog in one go: a panel with a close button and two column heads, then a
 * scroll list over it with a row for each entry of the title table. init gives up with false when
 * the frame layer, the panel or the list can't be made. The rows take their texts from the table
 * and find out for themselves whether they are the earned title, so nothing here compares gold.
 * The content is not refreshed afterwards, since update does nothing.
 */
#include "social/person/CCPersonInfoLvl.h"

#include "core/user/LevelTitle.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "social/person/CCPersonInfo_rank_unit.h"
#include "ui/buttons/CButton.h"
#include "ui/scroll/CCScrollViewVertical.h"
#include "ui/sprites/CSprite3Grid.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/sprites/SpriteTiling.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace {
const ccColor3B kHeadColour = {225, 214, 96};
// The bar and the head labels share this z order, so the labels show over the bar because they are
// added after it. The backing and the divider stay at 0, under both.
const int kHeadZ = 2;
} // namespace

CCPersonInfoLvl::~CCPersonInfoLvl() {}

CCPersonInfoLvl* CCPersonInfoLvl::create() {
    return CreateAutoreleased(new CCPersonInfoLvl(), [](CCPersonInfoLvl* d) { return d->init(); });
}

void CCPersonInfoLvl::update(float dt) { (void)dt; }

bool CCPersonInfoLvl::init() {
    if (!CCInterfaceFrameLayer::init()) return false;
    const float sy = LayoutScale::Height();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    CSprite9Grid* panel = CreateDialogPanel("person_info_lvl_title.png", 734, 510, 1);
    if (!panel) return false;
    panel->setScale(sy);
    panel->setPosition(ccp(screen.width / 2, screen.height / 2));
    addChild(panel);
    m_pFrameNode = panel;
    const CCSize size = panel->getContentSize();

    CButton* close = CButton::create("game_setting_close.png");
    close->SetCallback(CButton::kEventClick, this, menu_selector(CCPersonInfoLvl::OnClose));
    close->setAnchorPoint(ccp(0.5f, 1));
    close->setPosition(ccp(665, size.height - 20));
    panel->addChild(close);

    if (CSprite9Grid* back = CSprite9Grid::create("bg9grid_color1_", CCSize(660, 370))) {
        back->setAnchorPoint(ccp(0.5f, 1));
        back->setPosition(ccp(size.width / 2, 407));
        back->setColor(ccc3(0, 38, 69));
        back->setOpacity(128);
        panel->addChild(back);
    }
    if (CSprite3Grid* bar = CSprite3Grid::createWithNames("person_info_lvl_label_le.png", "person_info_lvl_label_mi.png",
                                                          "person_info_lvl_label_ri.png", 660, 1)) {
        bar->setPosition(ccp(size.width / 2, 385));
        panel->addChild(bar, kHeadZ);
    }
    if (CCSprite* divider = CreateTiledSprite("person_info_seperate_sign.png", CCSize(2, 40), kTileBoth)) {
        divider->setPosition(ccp(size.width / 2, 365));
        panel->addChild(divider);
    }
    // These x values are in the panel's space. A row of 657 centred in the 734 panel starts 38.5
    // in, so its labels at 164 and 493 fall at 202.5 and 531.5, close under the heads.
    const struct {
        const char* text;
        float x;
    } heads[] = {{"称号", 204}, {"所需金币", 530}};
    for (const auto& head : heads) {
        CCLabelTTF* label = CCLabelTTF::create(head.text, "Arial-BoldMT", 32);
        label->setColor(kHeadColour);
        label->setPosition(ccp(head.x, 385));
        panel->addChild(label, kHeadZ);
    }

    m_pList = CCScrollViewVertical::create();
    if (!m_pList) return false;
    // The list is a child of the dialog and not of the panel, so the panel's scale doesn't reach
    // it. It is placed in screen points and scaled on its own.
    addChild(m_pList);
    m_pList->SetViewSize(CCSize(657 * sy, 320 * sy));
    m_pList->setAnchorPoint(ccp(0, 0));
    CCLayer* container = CCLayer::create();
    container->setAnchorPoint(ccp(0, 0));
    m_pList->setPosition(ccp(screen.width / 2, 490 * sy));
    m_pList->SetItemSize(CCPersonInfo_rank_unit::kHeight);
    m_pList->setScale(sy);
    const LevelTitle* titles = GetLevelTitles();
    for (int i = 0; i < kLevelTitleCount; ++i) {
        TitleRowData data;
        // The table's titles are GBK, while the label draws UTF-8.
        data.title = GbkToUtf8(titles[i].title);
        data.goldText = FormatString("%d", titles[i].minGold);
        // Must be the index in the title table, because the row compares it with the index that
        // the player's gold gives.
        data.index = i;
        CCPersonInfo_rank_unit* row = CCPersonInfo_rank_unit::create(data);
        if (!row) continue;
        // The place follows from i, so a row that could not be made leaves a gap of 40 points and
        // the others keep their places.
        row->setPosition(ccp(0, -CCPersonInfo_rank_unit::kHeight * static_cast<float>(i)));
        row->SetCallback(nullptr, nullptr);
        row->SetScrollView(m_pList);
        container->addChild(row);
    }
    m_pList->SetContainer(container);
    m_pList->SaveContainerOrigin();
    // Fixed numbers for a fixed table: 16 rows of 40 are 640 points, 320 more than the window
    // shows, with 19.5 added at either end. Another row count, row height or window height needs
    // new ones.
    m_pList->SetScrollRange(339.5f, -19.5f);
    return true;
}

void CCPersonInfoLvl::OnClose(CCObject* sender) {
    (void)sender;
    // This may drop the last reference to the dialog, so nothing may use its members afterwards.
    removeFromParentAndCleanup(true);
}
