#pragma once
#include <cstdint>
#include <string>

#include "engine/cocos2d.h"

struct TableRecord;

// The owner and number of a member table, on a small plate at the top-left of the card table.
// The game layer hands it everyone who sits down while it is in a member-table room: the number
// comes with the first seating, the owner's name with the owner's own. It sends nothing and
// lives in the game layer's member layer, at the layer's origin, as long as the table.
class CMemberTableLabels : public cocos2d::CCNode {
public:
    static constexpr float kNameWidth = 110.0f;
    static constexpr float kFontSize = 20.0f;
    // The owner's tag is shrunk to the name width down to this share of its size, then cut with
    // an ellipsis, so a usual nickname shows whole on the plate.
    static constexpr float kNameMinScale = 0.6f;

    static CMemberTableLabels* create();

    // `table` is my table, or null when the global state does not know it; the nickname is GBK.
    void ShowSeated(const TableRecord* table, uint32_t userId, const std::string& nickname);

    cocos2d::CCSprite* GetBackground() const { return m_pBackground; }
    cocos2d::CCLabelTTF* GetOwnerLabel() const { return m_pOwnerLabel; }
    cocos2d::CCLabelTTF* GetNumberLabel() const { return m_pNumberLabel; }

private:
    CMemberTableLabels() = default;
    cocos2d::CCLabelTTF* AddLabel(const char* text, float y);

    cocos2d::CCSprite* m_pBackground = nullptr;
    cocos2d::CCLabelTTF* m_pOwnerLabel = nullptr;
    cocos2d::CCLabelTTF* m_pNumberLabel = nullptr;
};
