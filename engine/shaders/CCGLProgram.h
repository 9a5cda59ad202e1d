#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/base/CCObject.h"
#include "engine/view/CCGL.h"

NS_CC_BEGIN

// Vertex attribute slots and names of the engine's programs.
enum {
    kCCVertexAttrib_Position,
    kCCVertexAttrib_Color,
    kCCVertexAttrib_TexCoords,
    kCCVertexAttrib_MAX,
};

// The built-in uniforms that updateUniforms looks up.
enum {
    kCCUniformMVPMatrix,
    kCCUniformTime,
    kCCUniformSinTime,
    kCCUniformCosTime,
    kCCUniformRandom01,
    kCCUniformSampler,
    kCCUniform_MAX,
};

#define kCCAttributeNameColor "a_color"
#define kCCAttributeNamePosition "a_position"
#define kCCAttributeNameTexCoord "a_texCoord"

#define kCCUniformMVPMatrix_s "CC_MVPMatrix"
#define kCCUniformTime_s "CC_Time"
#define kCCUniformSinTime_s "CC_SinTime"
#define kCCUniformCosTime_s "CC_CosTime"
#define kCCUniformRandom01_s "CC_Random01"
#define kCCUniformSampler_s "CC_Texture0"

// A shader program. Nothing is compiled here: the program records its two sources, its attribute
// bindings, the uniforms its sources declare (each given a location at link) and the last values
// set on them, so that a renderer can build the real program and tests can inspect it.
class CCGLProgram : public CCObject {
public:
    CCGLProgram();
    ~CCGLProgram() override;

    // False (and logged) when a source is null or empty.
    bool initWithVertexShaderByteArray(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
    // Reads both files through the file utilities.
    bool initWithVertexShaderFilename(const char* vShaderFilename, const char* fShaderFilename);

    void addAttribute(const char* attributeName, GLuint index);
    // Gives every uniform the sources declare a location; false without sources.
    bool link();
    // Looks up the built-in uniforms and points the sampler at texture unit 0.
    void updateUniforms();
    // Makes this the current program.
    void use();
    // The MVP matrix is set at draw time by the renderer; here it only counts the request.
    void setUniformForModelViewProjectionMatrix() { ++m_uMatrixUpdates; }
    void setUniformsForBuiltins() { ++m_uMatrixUpdates; }

    // -1 for a name the sources don't declare (or before link).
    GLint getUniformLocationForName(const char* name) const;
    GLint getUniformLocation(unsigned int builtin) const {
        return builtin < kCCUniform_MAX ? m_uUniforms[builtin] : -1;
    }
    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2);
    void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWith2fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWith3fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray, unsigned int numberOfMatrices);

    // What was recorded.
    const std::string& getVertexShaderSource() const { return m_vertexSource; }
    const std::string& getFragmentShaderSource() const { return m_fragmentSource; }
    const std::map<std::string, GLuint>& getAttributes() const { return m_attributes; }
    // The last values set at a location (ints are stored as floats); empty when never set.
    std::vector<GLfloat> getUniformValues(GLint location) const;
    bool isLinked() const { return m_bLinked; }
    // A unique id standing for the GL program name.
    GLuint getProgram() const { return m_uProgram; }
    // The program most recently made current with use(), or null.
    static CCGLProgram* currentProgram();

    const char* vertexShaderLog() const { return ""; }
    const char* fragmentShaderLog() const { return ""; }
    const char* programLog() const { return ""; }
    // Back to a fresh state, keeping nothing (the engine calls it before reloading shaders).
    void reset();

private:
    void setUniform(GLint location, const GLfloat* values, unsigned int count);

    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::map<std::string, GLuint> m_attributes;
    std::map<std::string, GLint> m_uniformLocations;
    std::map<GLint, std::vector<GLfloat>> m_uniformValues;
    GLint m_uUniforms[kCCUniform_MAX];
    GLuint m_uProgram;
    unsigned int m_uMatrixUpdates;
    bool m_bLinked;
};

NS_CC_END
