#pragma once
#include "nodes/CCNode.h"
#include "nodes/CCRGBANode.h"

NS_CC_BEGIN

// A node with colour and opacity: the base of sprites and labels.
class CCNodeRGBA : public CCRGBANode<CCNode> {};

NS_CC_END
