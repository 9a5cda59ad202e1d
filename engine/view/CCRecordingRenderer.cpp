/*
 * Copies every draw between beginFrame and endFrame into a CCDrawRecord; endFrame then swaps the
 * list into m_last, so the finished frame stays readable until the next one begins.
 */
#include "engine/view/CCRecordingRenderer.h"

#include "engine/nodes/CCNode.h"

NS_CC_BEGIN

void CCRecordingRenderer::beginFrame() {
    m_current.clear();
    m_inFrame = true;
}

void CCRecordingRenderer::drawNode(const CCDrawCommand& c) {
    CCDrawRecord r;
    r.node = c.node;
    r.id = c.node->m_uID;
    r.tag = c.node->getTag();
    r.zOrder = c.node->getZOrder();
    r.transform = c.transform;
    r.color = c.color;
    r.opacity = c.opacity;
    r.scissorEnabled = c.scissorEnabled;
    r.scissorRect = c.scissorRect;
    if (c.textured) {
        r.textured = true;
        r.texture = *c.textured;
        if (c.textured->quads) r.quads.assign(c.textured->quads, c.textured->quads + c.textured->quadCount);
        // The source array is only borrowed for this call, so the pointer is dropped and readers
        // must use r.quads instead.
        r.texture.quads = nullptr;
    }
    m_current.push_back(std::move(r));
}

void CCRecordingRenderer::endFrame() {
    m_last.swap(m_current);
    m_current.clear();
    m_inFrame = false;
    ++m_frames;
}

void CCRecordingRenderer::clear() {
    m_current.clear();
    m_last.clear();
    m_frames = 0;
    m_inFrame = false;
}

NS_CC_END
