/*
 * Builds the standard shader programs and hands them out by key from one shared cache, created on
 * first use. The type enum and kKeys drive the loading: for each type, loadDefaultShader picks the
 * sources and attributes, links, and looks up the uniforms. The map holds one reference per entry,
 * taken in addProgram and given up on replacement or in the destructor. A reload refills the
 * existing program objects, so pointers to them held elsewhere stay valid.
 */
#include "engine/shaders/CCShaderCache.h"

#include "engine/director/CCDirector.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/ccShaders.h"

NS_CC_BEGIN

namespace {
CCShaderCache* g_shaderCache = nullptr;

// The values index kKeys and select the case in loadDefaultShader, so a new type needs an entry in
// all three places. kTypeCount stays last because it sizes the table and bounds the loops.
enum {
    kTypePositionTextureColor,
    kTypePositionTextureColorAlphaTest,
    kTypePositionColor,
    kTypePositionTexture,
    kTypePositionTexture_uColor,
    kTypePositionTextureA8Color,
    kTypePosition_uColor,
    kTypeCount,
};

// Same order as the enum. An entry left out at the end would be null, and addProgram ignores a
// null key.
const char* const kKeys[kTypeCount] = {
    kCCShader_PositionTextureColor,   kCCShader_PositionTextureColorAlphaTest, kCCShader_PositionColor,
    kCCShader_PositionTexture,        kCCShader_PositionTexture_uColor,        kCCShader_PositionTextureA8Color,
    kCCShader_Position_uColor,
};
}

CCShaderCache* CCShaderCache::sharedShaderCache() {
    // Outlives the cache, so a cache made again after a purge does not register a second hook.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        CCDirector::addShutdownHook([] { CCShaderCache::purgeSharedShaderCache(); });
    }
    if (!g_shaderCache) {
        g_shaderCache = new CCShaderCache();
        g_shaderCache->loadDefaultShaders();
    }
    return g_shaderCache;
}

// Setting the pointer to null lets the next sharedShaderCache() call build a new cache.
void CCShaderCache::purgeSharedShaderCache() { CC_SAFE_RELEASE_NULL(g_shaderCache); }

CCShaderCache::~CCShaderCache() {
    for (auto& entry : m_programs) entry.second->release();
}

// Within each case the init call comes first, because it clears the attribute bindings that
// addAttribute then records.
void CCShaderCache::loadDefaultShader(CCGLProgram* p, int type) {
    switch (type) {
    case kTypePositionTextureColor:
        p->initWithVertexShaderByteArray(ccPositionTextureColor_vert, ccPositionTextureColor_frag);
        p->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
        p->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
        p->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
        break;
    // Uses the same vertex source and attributes as the case above; only the fragment source
    // differs.
    case kTypePositionTextureColorAlphaTest:
        p->initWithVertexShaderByteArray(ccPositionTextureColor_vert, ccPositionTextureColorAlphaTest_frag);
        p->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
        p->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
        p->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
        break;
    case kTypePositionColor:
        p->initWithVertexShaderByteArray(ccPositionColor_vert, ccPositionColor_frag);
        p->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
        p->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
        break;
    case kTypePositionTexture:
        p->initWithVertexShaderByteArray(ccPositionTexture_vert, ccPositionTexture_frag);
        p->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
        p->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
        break;
    case kTypePositionTexture_uColor:
        p->initWithVertexShaderByteArray(ccPositionTexture_uColor_vert, ccPositionTexture_uColor_frag);
        p->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
        p->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
        break;
    case kTypePositionTextureA8Color:
        p->initWithVertexShaderByteArray(ccPositionTextureA8Color_vert, ccPositionTextureA8Color_frag);
        p->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
        p->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
        p->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
        break;
    case kTypePosition_uColor:
        p->initWithVertexShaderByteArray(ccPosition_uColor_vert, ccPosition_uColor_frag);
        p->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
        break;
    // An unknown type returns before link and leaves the program untouched.
    default: return;
    }
    // link has to run first, as updateUniforms looks up the locations it assigns. updateUniforms
    // also makes the program current, so after loadDefaultShaders the current one is the last
    // type, kTypePosition_uColor.
    p->link();
    p->updateUniforms();
}

void CCShaderCache::loadDefaultShaders() {
    for (int type = 0; type < kTypeCount; ++type) {
        CCGLProgram* p = new CCGLProgram();
        loadDefaultShader(p, type);
        addProgram(p, kKeys[type]);
        // addProgram has taken its own reference, so giving up the one from new leaves the map as
        // owner.
        p->release();
    }
}

void CCShaderCache::reloadDefaultShaders() {
    for (int type = 0; type < kTypeCount; ++type) {
        // Acts on whatever the key holds now: a custom program added under a standard key is
        // overwritten with the standard sources.
        if (CCGLProgram* p = programForKey(kKeys[type])) {
            p->reset();
            loadDefaultShader(p, type);
        }
    }
}

CCGLProgram* CCShaderCache::programForKey(const char* key) {
    if (!key) return nullptr;
    auto it = m_programs.find(key);
    return it == m_programs.end() ? nullptr : it->second;
}

void CCShaderCache::addProgram(CCGLProgram* program, const char* key) {
    if (!program || !key) return;
    // Retaining before the old entry is released matters when the same program is added again
    // under its key; the reverse order could destroy it.
    program->retain();
    auto it = m_programs.find(key);
    if (it != m_programs.end()) {
        it->second->release();
        it->second = program;
    } else {
        m_programs[key] = program;
    }
}

NS_CC_END
