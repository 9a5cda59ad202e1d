#pragma once
#include "engine/base/ccTypes.h"

NS_CC_BEGIN

// Colour and opacity, for the nodes that have them (colour layers, sprites, labels).
class CCRGBAProtocol {
public:
    virtual ~CCRGBAProtocol() = default;
    virtual void setColor(const ccColor3B& color) = 0;
    virtual const ccColor3B& getColor() = 0;
    virtual const ccColor3B& getDisplayedColor() = 0;
    virtual GLubyte getDisplayedOpacity() = 0;
    virtual GLubyte getOpacity() = 0;
    virtual void setOpacity(GLubyte opacity) = 0;
    virtual void setOpacityModifyRGB(bool value) = 0;
    virtual bool isOpacityModifyRGB() = 0;
    virtual bool isCascadeColorEnabled() = 0;
    virtual void setCascadeColorEnabled(bool enabled) = 0;
    virtual void updateDisplayedColor(const ccColor3B& parentColor) = 0;
    virtual bool isCascadeOpacityEnabled() = 0;
    virtual void setCascadeOpacityEnabled(bool enabled) = 0;
    virtual void updateDisplayedOpacity(GLubyte parentOpacity) = 0;
};

// Mirroring, for the nodes that can flip their picture (sprites). The flip actions use it.
class CCFlipProtocol {
public:
    virtual ~CCFlipProtocol() = default;
    virtual void setFlipX(bool flip) = 0;
    virtual bool isFlipX() = 0;
    virtual void setFlipY(bool flip) = 0;
    virtual bool isFlipY() = 0;
};

// A node that shows a text (labels). Menu label items talk to their label through it.
class CCLabelProtocol {
public:
    virtual ~CCLabelProtocol() = default;
    virtual void setString(const char* label) = 0;
    virtual const char* getString() = 0;
};

NS_CC_END
