#pragma once
#include <cstdint>

#include "ui/scroll/CCScroll_layer.h"

// One face of the quick-chat panel's face tab: the face's animation from "face.xml" playing at
// its centre, a dark press highlight; a click calls the handler with the cell.
class CCChatFaceGrid : public CCScroll_layer {
public:
    static constexpr int32_t kFirstFaceId = 101;

    // Null for an id below 101 or when the cell can't be made.
    static CCChatFaceGrid* create(int32_t faceId, const cocos2d::CCSize& size);
    bool initWithFace(int32_t faceId, const cocos2d::CCSize& size);

    int32_t GetFaceId() const { return m_nFaceId; }

private:
    int32_t m_nFaceId = 0;
};
