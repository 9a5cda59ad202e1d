/*
 * Draws one table of the list as a fixed-size strip of labels plus a state picture. The row data
 * is copied in first and then serves as the record of what is displayed: the setters compare
 * against it, skip equal values, and otherwise update it and just the affected label or picture.
 * Id, name and base score have no setter, so a change to them needs a new row.
 */
#include "hall/tables/CGameTableScrollUnit.h"

#include "core/util/TextUtil.h"
#include "hall/tables/MemberTableUi.h"
#include "ui/labels/FitLabelWidth.h"

USING_NS_CC;

namespace {
const float kFontSize = 36;
const float kLabelY = 30;
const float kIdX = 89.5f;
const float kNameX = 199.5f;
const float kBaseX = 505.5f;
const float kPlayersX = 677.5f;
const float kStateX = 845.5f;
// Room for the base score's widest entry ("10000") centred at kBaseX, plus a gap.
const float kBaseHalfWidth = 50;
const float kNameGap = 20;
const float kNameMinScale = 0.6f;
const int kSeats = 3;
const GLubyte kHighlightOpacity = 50;
} // namespace

CGameTableScrollUnit* CGameTableScrollUnit::create(const TableRow& row) {
    return CreateAutoreleased(new CGameTableScrollUnit(), [&](CGameTableScrollUnit* unit) { return unit->init(row); });
}

CGameTableScrollUnit::CGameTableScrollUnit()
    : m_statePosition(kStateX, kLabelY), m_pStateImage(nullptr), m_pPlayers(nullptr), m_pName(nullptr) {}

// 505.5 - 50 - 20 - 199.5 leaves 236 units for the name.
float CGameTableScrollUnit::NameWidth() { return kBaseX - kBaseHalfWidth - kNameGap - kNameX; }

CGameTableScrollUnit::~CGameTableScrollUnit() {}

const char* CGameTableScrollUnit::StateImageFor(uint16_t stateFlags) {
    // Running is tested before locked, so flags 0x5 (locked and running) show the play picture;
    // with neither bit set the table counts as waiting.
    if (stateFlags & membertables::kFlagPlaying) return "GameHall_member_table_play.png";
    if (stateFlags & membertables::kFlagLocked) return "GameHall_member_table_lock.png";
    return "GameHall_member_table_wait.png";
}

bool CGameTableScrollUnit::init(const TableRow& row) {
    if (!CCScroll_layer::initWithColor(ccc4(0, 0, 0, 0), kWidth, kHeight)) return false;
    m_row = row;
    // A CCLayer ignores its anchor when positioned unless told otherwise; with this off, the row's
    // position means its top centre.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(ccp(0.5f, 1.0f));
    m_pHighlight->setColor(ccc3(255, 255, 255));
    m_pHighlight->setOpacity(kHighlightOpacity);
    m_pHighlight->setContentSize(CCSize(kWidth, kHeight));
    m_pHighlight->setScale(1.0f);
    m_pHighlight->setVisible(false);

    addLabel(FormatString("%d", row.tableId), kIdX, false);
    m_pName = addLabel(row.name, kNameX, true);
    FitLabelWidth(m_pName, NameWidth(), kNameMinScale);
    addLabel(FormatString("%d", row.baseScore), kBaseX, false);
    m_pPlayers = addLabel(FormatString("%d/%d", row.players, kSeats), kPlayersX, false);
    // Reads the flags from m_row, so it must follow the copy above.
    showStateImage();
    return true;
}

CCLabelTTF* CGameTableScrollUnit::addLabel(const std::string& text, float x, bool leftAligned) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), membertables::kFont, kFontSize);
    if (!label) return nullptr;
    label->setAnchorPoint(ccp(leftAligned ? 0.0f : 0.5f, 0.5f));
    label->setPosition(ccp(x, kLabelY));
    addChild(label);
    return label;
}

void CGameTableScrollUnit::showStateImage() {
    // The old picture goes first and the pointer is cleared, so a failed create leaves the row
    // without a picture rather than with a stale one.
    if (m_pStateImage) {
        m_pStateImage->removeFromParentAndCleanup(true);
        m_pStateImage = nullptr;
    }
    m_pStateImage = CCSprite::create(StateImageFor(m_row.stateFlags));
    if (!m_pStateImage) return;
    m_pStateImage->setPosition(m_statePosition);
    addChild(m_pStateImage);
}

void CGameTableScrollUnit::SetState(uint16_t stateFlags) {
    if (stateFlags == m_row.stateFlags) return;
    m_row.stateFlags = stateFlags;
    showStateImage();
}

void CGameTableScrollUnit::SetPlayers(uint16_t players) {
    if (players == m_row.players) return;
    m_row.players = players;
    if (m_pPlayers) m_pPlayers->setString(FormatString("%d/%d", players, kSeats).c_str());
}
