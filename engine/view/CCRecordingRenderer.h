#pragma once
#include <vector>

#include "engine/view/CCRenderer.h"

NS_CC_BEGIN

// One drawn node as the recording renderer saw it. The node pointer is not owned: it is valid
// only while the node lives; the id and tag stay meaningful.
struct CCDrawRecord {
    CCNode* node;
    unsigned int id;
    int tag;
    int zOrder;
    CCAffineTransform transform;
    ccColor3B color;
    GLubyte opacity;
    bool scissorEnabled;
    CCRect scissorRect;
    // Textured nodes: what they handed over (texture.quads is cleared; the quads are copied).
    bool textured = false;
    CCTextureDraw texture;
    std::vector<ccV3F_C4B_T2F_Quad> quads;
};

// Keeps what the last frame drew, in draw order, for tests.
class CCRecordingRenderer : public CCRenderer {
public:
    void beginFrame() override;
    void drawNode(const CCDrawCommand& command) override;
    void endFrame() override;

    // The draws of the last finished frame (or of the frame in progress).
    const std::vector<CCDrawRecord>& records() const { return m_inFrame ? m_current : m_last; }
    unsigned int frameCount() const { return m_frames; }
    void clear();

private:
    std::vector<CCDrawRecord> m_current;
    std::vector<CCDrawRecord> m_last;
    unsigned int m_frames = 0;
    bool m_inFrame = false;
};

NS_CC_END
