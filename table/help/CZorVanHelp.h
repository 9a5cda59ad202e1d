#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

// The rule help that slides in from the right edge. Still empty: it keeps the room mode.
class CZorVanHelp : public cocos2d::CCLayer {
public:
    static CZorVanHelp* create();
    void SetRoomMode(uint16_t flags) { m_roomFlags = flags; }
    uint16_t GetRoomMode() const { return m_roomFlags; }
    void SetOpen(int open) { m_open = open != 0; }
    bool IsOpen() const { return m_open; }

private:
    uint16_t m_roomFlags = 0;
    bool m_open = false;
};
