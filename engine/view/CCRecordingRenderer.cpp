#include "view/CCRecordingRenderer.h"

#include "nodes/CCNode.h"

NS_CC_BEGIN

void CCRecordingRenderer::beginFrame() {
    m_current.clear();
    m_inFrame = true;
}

void CCRecordingRenderer::drawNode(const CCDrawCommand& c) {
    m_current.push_back(CCDrawRecord{c.node, c.node->m_uID, c.node->getTag(), c.node->getZOrder(), c.transform, c.color,
                                     c.opacity, c.scissorEnabled, c.scissorRect});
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
