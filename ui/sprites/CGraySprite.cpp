/*
 * Draws a sprite through a shader program of its own that turns the picture grey. The program is
 * built in initWithTexture once the base class has set the sprite up, so a sprite whose shader
 * fails to compile fails to initialise. draw then submits the engine's quad with its vertex
 * colours replaced.
 */
#include "ui/sprites/CGraySprite.h"

USING_NS_CC;

// The three weights add up to 1, so white stays white, while pure green becomes a grey of 0.587.
const char* const CGraySprite::kFragmentShader =
    "#ifdef GL_ES\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "void main()\n"
    "{\n"
    "    vec4 texel = texture2D(CC_Texture0, v_texCoord);\n"
    "    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));\n"
    "    gl_FragColor = vec4(grey, grey, grey, texel.a);\n"
    "}\n";

CGraySprite* CGraySprite::create(const char* file) {
    return CreateAutoreleased(new CGraySprite(), [&](CGraySprite* sprite) { return file && sprite->initWithFile(file); });
}

CGraySprite* CGraySprite::createWithSpriteFrameName(const char* name) {
    return CreateAutoreleased(new CGraySprite(), [&](CGraySprite* sprite) { return name && sprite->initWithSpriteFrameName(name); });
}

bool CGraySprite::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
    if (!CCSprite::initWithTexture(texture, rect)) return false;
    CCGLProgram* program = new CCGLProgram();
    if (!program->initWithVertexShaderByteArray(ccPositionTextureColor_vert, kFragmentShader)) {
        program->release();
        return false;
    }
    // Attribute slots take effect when the program is linked, so they are bound before link;
    // updateUniforms looks up locations in the linked program and so comes after it.
    program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    program->link();
    program->updateUniforms();
    setShaderProgram(program);
    // The sprite holds its own reference from setShaderProgram, so the one from new is given up
    // here.
    program->release();
    return true;
}

void CGraySprite::draw() {
    // Same quad, blending and texture as the engine's sprite, with white opaque vertices: the
    // grey program ignores the vertex colour.
    CCTextureDraw d = textureDraw();
    // The colours are changed in a local copy, which leaves the quad behind d.quads as it was. The
    // copy lives until draw returns, so submitDraw must not need the pointer later.
    ccV3F_C4B_T2F_Quad quad = *d.quads;
    const ccColor4B white = {255, 255, 255, 255};
    quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = white;
    d.quads = &quad;
    d.quadCount = 1;
    submitDraw(ccWHITE, 255, &d);
}
