/*
 * Holds the GLSL text of the standard programs as constant strings, to be used in vertex and
 * fragment pairs. A pair is joined by its varyings, v_fragmentColor and v_texCoord, which must
 * have the same name and type on both sides. CC_MVPMatrix, CC_Texture0 and the a_ attributes must
 * match the macros in CCGLProgram.h, because they are bound and looked up by name.
 */
#include "engine/shaders/ccShaders.h"

NS_CC_BEGIN

// Every vertex shader takes the model-view-projection matrix as CC_MVPMatrix.

const char* const ccPosition_uColor_vert = R"(
attribute vec4 a_position;
uniform mat4 CC_MVPMatrix;
uniform vec4 u_color;
uniform float u_pointSize;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

// GLSL ES has no default float precision in fragment shaders, so the precision line is required
// there; GL_ES keeps it away from desktop compilers.
const char* const ccPosition_uColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// The color comes from each vertex, so it blends across a triangle, unlike the single u_color of
// the shader above.
const char* const ccPositionColor_vert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 CC_MVPMatrix;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const ccPositionColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// Also serves as ccPositionTexture_uColor_vert, so an edit here reaches both programs.
const char* const ccPositionTexture_vert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 CC_MVPMatrix;
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* const ccPositionTexture_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
    gl_FragColor = texture2D(CC_Texture0, v_texCoord);
}
)";

// The tint is applied in the fragment shader, so the plain texture vertex shader is enough.
const char* const ccPositionTexture_uColor_vert = ccPositionTexture_vert;

// updateUniforms does not look up u_color, so whoever draws must set it. The product is per
// component: texel alpha 0.5 with u_color alpha 0.5 gives 0.25.
const char* const ccPositionTexture_uColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
uniform vec4 u_color;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
    gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_color;
}
)";

const char* const ccPositionTextureColor_vert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 CC_MVPMatrix;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// An opaque white vertex color leaves the texel unchanged.
const char* const ccPositionTextureColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

const char* const ccPositionTextureA8Color_vert = ccPositionTextureColor_vert;

// Takes only alpha from the texture, since an alpha-only texture samples as black in RGB. Vertex
// alpha 0.8 with texel alpha 0.5 gives 0.4, with the vertex RGB unchanged.
const char* const ccPositionTextureA8Color_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(CC_Texture0, v_texCoord).a);
}
)";

// The test uses the texel's alpha before the vertex color is applied, so fading a sprite does not
// change which pixels are cut. With CC_alpha_value at 0.5, alpha 0.5 is discarded and 0.6 is kept.
const char* const ccPositionTextureColorAlphaTest_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform float CC_alpha_value;
void main() {
    vec4 texColor = texture2D(CC_Texture0, v_texCoord);
    if (texColor.a <= CC_alpha_value)
        discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

NS_CC_END
