#pragma once
#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/ccTypes.h"
#include "engine/view/CCGL.h"

NS_CC_BEGIN

class CCNode;
class CCTexture2D;
class CCGLProgram;

// What a textured node (sprite, atlas, progress timer) adds to its draw. Pointers are not owned and
// are valid only during the drawNode call.
struct CCTextureDraw {
    CCTexture2D* texture = nullptr;  // null for a sprite without a picture
    CCRect rect;                     // the texture rectangle, in points
    bool rotated = false;
    bool flipX = false;
    bool flipY = false;
    ccBlendFunc blend = {CC_BLEND_SRC, CC_BLEND_DST};
    CCGLProgram* program = nullptr;
    // Quads in node space with their texture coordinates and vertex colours.
    const ccV3F_C4B_T2F_Quad* quads = nullptr;
    unsigned int quadCount = 0;
};

// What visit hands over for each drawn node.
struct CCDrawCommand {
    CCNode* node;
    CCAffineTransform transform;  // node space to world (GL points)
    ccColor3B color;              // shown colour (white for nodes without one)
    GLubyte opacity;              // shown opacity (255 for nodes without one)
    bool scissorEnabled;
    CCRect scissorRect;           // in points, meaningful while enabled
    const CCTextureDraw* textured = nullptr;  // null for nodes without a texture
};

// Where drawing goes. The default draws nothing; a real or a recording renderer can be installed
// on the view.
class CCRenderer {
public:
    virtual ~CCRenderer() = default;
    virtual void beginFrame() {}
    virtual void drawNode(const CCDrawCommand& command) { (void)command; }
    virtual void endFrame() {}
};

NS_CC_END
