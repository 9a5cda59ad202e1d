/*
 * Gives a node its own colour and opacity and, beside them, the ones it shows once its parent's
 * have been multiplied in. A setter stores the own value, asks the parent for its shown one and
 * recomputes. With cascading on, the result goes down to the children, which repeat the step under
 * their own flags.
 */
#include "nodes/CCNodeRGBA.h"

NS_CC_BEGIN

CCNodeRGBA::CCNodeRGBA()
    : m_cDisplayedOpacity(255),
      m_cRealOpacity(255),
      m_tDisplayedColor(ccWHITE),
      m_tRealColor(ccWHITE),
      m_bCascadeColorEnabled(false),
      m_bCascadeOpacityEnabled(false) {}

bool CCNodeRGBA::init() {
    m_cDisplayedOpacity = m_cRealOpacity = 255;
    m_tDisplayedColor = m_tRealColor = ccWHITE;
    m_bCascadeOpacityEnabled = m_bCascadeColorEnabled = false;
    return CCNode::init();
}

ccColor3B CCNodeRGBA::parentDisplayedColor() {
    CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(m_pParent);
    // No parent, a parent without colour or one that doesn't cascade counts as white, which leaves
    // the own colour as it is.
    return parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : ccWHITE;
}

GLubyte CCNodeRGBA::parentDisplayedOpacity() {
    CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(m_pParent);
    return parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
}

void CCNodeRGBA::setColor(const ccColor3B& color) {
    m_tRealColor = color;
    updateDisplayedColor(parentDisplayedColor());
}

void CCNodeRGBA::setOpacity(GLubyte opacity) {
    m_cRealOpacity = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void CCNodeRGBA::updateDisplayedColor(const ccColor3B& parentColor) {
    // 255 stands for one: 200 under a parent's 128 gives 25600 / 255 = 100, the fraction cut off.
    m_tDisplayedColor.r = static_cast<GLubyte>(m_tRealColor.r * parentColor.r / 255);
    m_tDisplayedColor.g = static_cast<GLubyte>(m_tRealColor.g * parentColor.g / 255);
    m_tDisplayedColor.b = static_cast<GLubyte>(m_tRealColor.b * parentColor.b / 255);
    if (m_bCascadeColorEnabled && m_pChildren) {
        // A child without the protocol is passed over, and its own children aren't reached through
        // it.
        for (CCObject* o : m_pChildren->data()) {
            if (CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(o)) child->updateDisplayedColor(m_tDisplayedColor);
        }
    }
}

void CCNodeRGBA::updateDisplayedOpacity(GLubyte parentOpacity) {
    m_cDisplayedOpacity = static_cast<GLubyte>(m_cRealOpacity * parentOpacity / 255);
    if (m_bCascadeOpacityEnabled && m_pChildren) {
        for (CCObject* o : m_pChildren->data()) {
            if (CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(o)) child->updateDisplayedOpacity(m_cDisplayedOpacity);
        }
    }
}

void CCNodeRGBA::draw() { submitDraw(m_tDisplayedColor, m_cDisplayedOpacity); }

NS_CC_END
