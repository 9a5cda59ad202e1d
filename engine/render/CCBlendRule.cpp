/*
 * Maps GL blend factors to the renderer's kinds and recognises grey shaders by searching their
 * source text.
 */
#include "engine/render/CCBlendRule.h"

#include "engine/view/CCGL.h"

NS_CC_BEGIN

CCBlendKind CCBlendKindFor(const ccBlendFunc& blend) {
    if (blend.dst == GL_ZERO && blend.src == GL_ONE) return CCBlendKind::Opaque;
    // The source factor doesn't matter here: (one, one) and (source alpha, one) both add.
    if (blend.dst == GL_ONE) return CCBlendKind::Add;
    if ((blend.src == GL_DST_COLOR && blend.dst == GL_ZERO) || (blend.src == GL_ZERO && blend.dst == GL_SRC_COLOR)) {
        return CCBlendKind::Multiply;
    }
    return CCBlendKind::Over;
}

bool CCIsGreyFragmentShader(const std::string& fragmentSource) {
    return fragmentSource.find("0.299") != std::string::npos && fragmentSource.find("0.587") != std::string::npos &&
           fragmentSource.find("0.114") != std::string::npos;
}

NS_CC_END
