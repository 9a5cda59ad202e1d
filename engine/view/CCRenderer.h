#pragma once
#include "base/CCAffineTransform.h"
#include "base/CCGeometry.h"
#include "base/ccTypes.h"

NS_CC_BEGIN

class CCNode;

// What visit hands over for each drawn node.
struct CCDrawCommand {
    CCNode* node;
    CCAffineTransform transform;  // node space to world (GL points)
    ccColor3B color;              // shown colour (white for nodes without one)
    GLubyte opacity;              // shown opacity (255 for nodes without one)
    bool scissorEnabled;
    CCRect scissorRect;           // in points, meaningful while enabled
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
