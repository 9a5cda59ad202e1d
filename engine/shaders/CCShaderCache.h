#pragma once
#include <map>
#include <string>

#include "engine/base/CCObject.h"

NS_CC_BEGIN

class CCGLProgram;

// The keys of the standard programs.
#define kCCShader_PositionTextureColor "ShaderPositionTextureColor"
#define kCCShader_PositionTextureColorAlphaTest "ShaderPositionTextureColorAlphaTest"
#define kCCShader_PositionColor "ShaderPositionColor"
#define kCCShader_PositionTexture "ShaderPositionTexture"
#define kCCShader_PositionTexture_uColor "ShaderPositionTexture_uColor"
#define kCCShader_PositionTextureA8Color "ShaderPositionTextureA8Color"
#define kCCShader_Position_uColor "ShaderPosition_uColor"

// The shared shader programs by key; the standard ones are made, linked and their uniforms
// updated when the cache is first used.
class CCShaderCache : public CCObject {
public:
    static CCShaderCache* sharedShaderCache();
    // Also done when the director is torn down.
    static void purgeSharedShaderCache();

    void loadDefaultShaders();
    void reloadDefaultShaders();
    // Null for an unknown key.
    CCGLProgram* programForKey(const char* key);
    // Retains the program; replaces one of the same key.
    void addProgram(CCGLProgram* program, const char* key);

private:
    CCShaderCache() = default;
    ~CCShaderCache() override;
    void loadDefaultShader(CCGLProgram* program, int type);

    std::map<std::string, CCGLProgram*> m_programs;
};

NS_CC_END
