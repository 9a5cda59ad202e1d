/*
 * Mixes colour and opacity into a node class, holding for each the node's own value and the shown
 * one. A setter or a parent's update recomputes the shown value, which draw submits and which the
 * children receive as their parent value if the matching cascade flag is set. A change therefore
 * travels down the tree until it meets a node that doesn't cascade. Colour and opacity have
 * separate flags and travel apart.
 */
#pragma once
#include "engine/base/CCProtocols.h"
#include "engine/nodes/CCNode.h"

NS_CC_BEGIN

// Colour and opacity on top of a node class (CCNode for sprites and labels, CCLayer for colour
// layers). With cascading on, what the node shows is its own value multiplied by its parent's shown
// value, and changes pass on to the children that have colour too.
template <class Base>
class CCRGBANode : public Base, public CCRGBAProtocol {
public:
    bool init() override {
        // The base goes first: if it fails, the colour state is left as it was.
        if (!Base::init()) return false;
        m_cDisplayedOpacity = m_cRealOpacity = 255;
        m_tDisplayedColor = m_tRealColor = ccWHITE;
        m_bCascadeOpacityEnabled = m_bCascadeColorEnabled = false;
        return true;
    }

    void setColor(const ccColor3B& color) override {
        m_tRealColor = color;
        updateDisplayedColor(parentDisplayedColor());
    }
    // The own colour, before the parent's is multiplied in; getDisplayedColor has the result.
    const ccColor3B& getColor() override { return m_tRealColor; }
    const ccColor3B& getDisplayedColor() override { return m_tDisplayedColor; }
    GLubyte getDisplayedOpacity() override { return m_cDisplayedOpacity; }
    GLubyte getOpacity() override { return m_cRealOpacity; }
    void setOpacity(GLubyte opacity) override {
        m_cRealOpacity = opacity;
        updateDisplayedOpacity(parentDisplayedOpacity());
    }
    void setOpacityModifyRGB(bool value) override { (void)value; }
    bool isOpacityModifyRGB() override { return false; }
    bool isCascadeColorEnabled() override { return m_bCascadeColorEnabled; }
    // Just the flag changes here: children keep their shown colour until the next
    // updateDisplayedColor on this node or on them.
    void setCascadeColorEnabled(bool enabled) override { m_bCascadeColorEnabled = enabled; }
    bool isCascadeOpacityEnabled() override { return m_bCascadeOpacityEnabled; }
    void setCascadeOpacityEnabled(bool enabled) override { m_bCascadeOpacityEnabled = enabled; }

    void updateDisplayedColor(const ccColor3B& parentColor) override {
        m_tDisplayedColor.r = static_cast<GLubyte>(m_tRealColor.r * parentColor.r / 255);
        m_tDisplayedColor.g = static_cast<GLubyte>(m_tRealColor.g * parentColor.g / 255);
        m_tDisplayedColor.b = static_cast<GLubyte>(m_tRealColor.b * parentColor.b / 255);
        // m_pChildren is reached through this because Base is a template parameter, whose members
        // aren't found by plain name. A null list means there is no child to update.
        if (!m_bCascadeColorEnabled || !this->m_pChildren) return;
        for (CCObject* o : this->m_pChildren->data()) {
            if (CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(o)) child->updateDisplayedColor(m_tDisplayedColor);
        }
    }
    void updateDisplayedOpacity(GLubyte parentOpacity) override {
        // Half-transparent under half-transparent: 128 * 128 / 255 = 64, cut down from 64.25.
        m_cDisplayedOpacity = static_cast<GLubyte>(m_cRealOpacity * parentOpacity / 255);
        if (!m_bCascadeOpacityEnabled || !this->m_pChildren) return;
        for (CCObject* o : this->m_pChildren->data()) {
            if (CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(o)) child->updateDisplayedOpacity(m_cDisplayedOpacity);
        }
    }

    void draw() override { this->submitDraw(m_tDisplayedColor, m_cDisplayedOpacity); }

protected:
    // The parent's shown values when it has colour and cascades, else white and opaque.
    ccColor3B parentDisplayedColor() {
        // A cross-cast at run time: the node class itself needn't know the protocol, and a null
        // parent stays null.
        CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(this->m_pParent);
        return parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : ccWHITE;
    }
    GLubyte parentDisplayedOpacity() {
        CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(this->m_pParent);
        return parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
    }

    GLubyte m_cDisplayedOpacity = 255;
    GLubyte m_cRealOpacity = 255;
    ccColor3B m_tDisplayedColor = ccWHITE;
    ccColor3B m_tRealColor = ccWHITE;
    bool m_bCascadeColorEnabled = false;
    bool m_bCascadeOpacityEnabled = false;
};

NS_CC_END
