/*
 * Keeps a shader program as plain data: init stores the sources and takes an id, link scans them
 * for uniform declarations and numbers the names, and the setters store float vectors under those
 * numbers. The steps must run in that order, with updateUniforms after link, because a name has
 * location -1 until link and a set on -1 is dropped. The current program is one file-level pointer
 * shared by all instances.
 */
#include "engine/shaders/CCGLProgram.h"

#include <memory>
#include <sstream>

#include "engine/base/CCLog.h"
#include "engine/files/CCFileUtils.h"

NS_CC_BEGIN

namespace {
// Starts at 1, so an m_uProgram of 0 means that no sources have been accepted.
GLuint g_nextProgram = 1;
// Not retained: being current does not keep a program alive.
CCGLProgram* g_current = nullptr;

// The names declared by "uniform <type> <name>[, <name>...];" lines, array brackets dropped.
std::vector<std::string> declaredUniforms(const std::string& source) {
    // Works through whitespace-separated tokens: wait for "uniform", skip the type, then collect
    // names until a semicolon. "uniform vec4 u_a[4], u_b;" splits into uniform, vec4, "u_a[4],"
    // and "u_b;", which gives the names u_a and u_b.
    std::vector<std::string> names;
    std::istringstream in(source);
    std::string token;
    bool inUniform = false;
    bool typeSeen = false;
    while (in >> token) {
        if (!inUniform) {
            if (token == "uniform") {
                inUniform = true;
                typeSeen = false;
            }
            continue;
        }
        // Precision qualifiers come before the type.
        if (!typeSeen && (token == "lowp" || token == "mediump" || token == "highp")) continue;
        if (!typeSeen) {
            typeSeen = true;
            continue;
        }
        std::string name;
        bool ends = false;
        for (char c : token) {
            if (c == ';') {
                ends = true;
                break;
            }
            if (c == '[' || c == ',') break;
            name += c;
        }
        if (!name.empty()) names.push_back(name);
        // The character loop can stop at a bracket before it reaches the semicolon, as in
        // "u_a[4];", so the whole token is searched. Without this the scan would go on taking
        // later tokens as names.
        if (ends || token.find(';') != std::string::npos) inUniform = false;
    }
    return names;
}
}

CCGLProgram::CCGLProgram() : m_uProgram(0), m_uMatrixUpdates(0), m_bLinked(false) {
    // Until updateUniforms fills them, the slots hold -1, which the setters ignore.
    for (GLint& u : m_uUniforms) u = -1;
}

// Keeps currentProgram() from returning a pointer to a destroyed program.
CCGLProgram::~CCGLProgram() {
    if (g_current == this) g_current = nullptr;
}

// Leaves g_current alone, so a program that was current is still current after a reload.
void CCGLProgram::reset() {
    m_vertexSource.clear();
    m_fragmentSource.clear();
    m_attributes.clear();
    m_uniformLocations.clear();
    m_uniformValues.clear();
    for (GLint& u : m_uUniforms) u = -1;
    m_uProgram = 0;
    m_uMatrixUpdates = 0;
    m_bLinked = false;
}

bool CCGLProgram::initWithVertexShaderByteArray(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray) {
    // Clearing first means that a failed init leaves an empty program with id 0, not the previous
    // sources. It also drops attribute bindings, so addAttribute has to come after init.
    reset();
    if (!vShaderByteArray || !*vShaderByteArray || !fShaderByteArray || !*fShaderByteArray) {
        CCLog("ERROR: Failed to compile shader: %s", (!vShaderByteArray || !*vShaderByteArray) ? "vertex" : "fragment");
        return false;
    }
    m_vertexSource = vShaderByteArray;
    m_fragmentSource = fShaderByteArray;
    // Each successful init takes a new id, so getProgram() changes when a program is reloaded.
    m_uProgram = g_nextProgram++;
    return true;
}

bool CCGLProgram::initWithVertexShaderFilename(const char* vShaderFilename, const char* fShaderFilename) {
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    // A null name or an unreadable file gives an empty string, which the byte array version then
    // rejects and logs.
    auto read = [fu](const char* name) {
        std::string text;
        if (!name) return text;
        unsigned long size = 0;
        std::unique_ptr<unsigned char[]> data(
            fu->getFileData(fu->fullPathFromRelativePath(name).c_str(), "rb", &size));
        if (data) text.assign(reinterpret_cast<const char*>(data.get()), size);
        return text;
    };
    const std::string v = read(vShaderFilename);
    const std::string f = read(fShaderFilename);
    return initWithVertexShaderByteArray(v.c_str(), f.c_str());
}

void CCGLProgram::addAttribute(const char* attributeName, GLuint index) {
    if (attributeName) m_attributes[attributeName] = index;
}

bool CCGLProgram::link() {
    if (m_vertexSource.empty() || m_fragmentSource.empty()) {
        CCLog("ERROR: Failed to link program: no shaders");
        return false;
    }
    // Linking again numbers the uniforms afresh from 0.
    m_uniformLocations.clear();
    GLint next = 0;
    for (const std::string* source : {&m_vertexSource, &m_fragmentSource}) {
        for (const std::string& name : declaredUniforms(*source)) {
            // A uniform declared in both sources keeps a single location. For the position,
            // texture and color program, CC_MVPMatrix from the vertex source gets 0 and
            // CC_Texture0 from the fragment source gets 1.
            if (!m_uniformLocations.count(name)) m_uniformLocations[name] = next++;
        }
    }
    m_bLinked = true;
    return true;
}

void CCGLProgram::updateUniforms() {
    // Must follow the order of the kCCUniform enum, since the index here is also the slot in
    // m_uUniforms.
    static const char* const names[kCCUniform_MAX] = {kCCUniformMVPMatrix_s, kCCUniformTime_s,
                                                      kCCUniformSinTime_s,   kCCUniformCosTime_s,
                                                      kCCUniformRandom01_s,  kCCUniformSampler_s};
    for (int i = 0; i < kCCUniform_MAX; ++i) m_uUniforms[i] = getUniformLocationForName(names[i]);
    // In GL, glUniform calls act on the program in use, hence use() before the set. The side
    // effect is that currentProgram() changes.
    use();
    setUniformLocationWith1i(m_uUniforms[kCCUniformSampler], 0);
}

void CCGLProgram::use() { g_current = this; }

CCGLProgram* CCGLProgram::currentProgram() { return g_current; }

GLint CCGLProgram::getUniformLocationForName(const char* name) const {
    if (!name) return -1;
    auto it = m_uniformLocations.find(name);
    return it == m_uniformLocations.end() ? -1 : it->second;
}

void CCGLProgram::setUniform(GLint location, const GLfloat* values, unsigned int count) {
    // Location -1 is GL's "no such uniform": silently ignored there too.
    if (location < 0) return;
    // Replaces the whole earlier vector, so the stored length is that of the last call.
    m_uniformValues[location].assign(values, values + count);
}

// Returns a copy, which later sets do not alter.
std::vector<GLfloat> CCGLProgram::getUniformValues(GLint location) const {
    auto it = m_uniformValues.find(location);
    return it == m_uniformValues.end() ? std::vector<GLfloat>() : it->second;
}

void CCGLProgram::setUniformLocationWith1i(GLint location, GLint i1) {
    const GLfloat v = static_cast<GLfloat>(i1);
    setUniform(location, &v, 1);
}

void CCGLProgram::setUniformLocationWith1f(GLint location, GLfloat f1) { setUniform(location, &f1, 1); }

void CCGLProgram::setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2) {
    const GLfloat v[] = {f1, f2};
    setUniform(location, v, 2);
}

void CCGLProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3) {
    const GLfloat v[] = {f1, f2, f3};
    setUniform(location, v, 3);
}

void CCGLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4) {
    const GLfloat v[] = {f1, f2, f3, f4};
    setUniform(location, v, 4);
}

// The count is in vectors, not floats: 3 arrays here store 6 floats. A null pointer leaves the
// recorded values as they were.
void CCGLProgram::setUniformLocationWith2fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays) {
    if (floats) setUniform(location, floats, 2 * numberOfArrays);
}

void CCGLProgram::setUniformLocationWith3fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays) {
    if (floats) setUniform(location, floats, 3 * numberOfArrays);
}

void CCGLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays) {
    if (floats) setUniform(location, floats, 4 * numberOfArrays);
}

// Each matrix takes 16 floats, so two matrices are stored as 32 values under one location.
void CCGLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray,
                                                  unsigned int numberOfMatrices) {
    if (matrixArray) setUniform(location, matrixArray, 16 * numberOfMatrices);
}

NS_CC_END
