#pragma once
#include "engine/nodes/CCNode.h"
#include "engine/nodes/CCRGBANode.h"

NS_CC_BEGIN

// A node with colour and opacity: the base of sprites and labels.
class CCNodeRGBA : public CCRGBANode<CCNode> {};

NS_CC_END
