#pragma once
// The engine's umbrella header.

#include "base/CCAffineTransform.h"
#include "base/CCArray.h"
#include "base/CCAutoreleasePool.h"
#include "base/CCEvent.h"
#include "base/CCGeometry.h"
#include "base/CCLog.h"
#include "base/CCObject.h"
#include "base/CCProcessExit.h"
#include "base/CCProtocols.h"
#include "base/CCSet.h"
#include "base/CCString.h"
#include "base/CCTime.h"
#include "base/ccMacros.h"
#include "base/ccTypes.h"

#include "nodes/CCLayer.h"
#include "nodes/CCNode.h"
#include "nodes/CCNodeRGBA.h"
#include "nodes/CCScene.h"

#include "actions/CCAction.h"
#include "actions/CCActionEase.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"

#include "touch/CCTouch.h"
#include "touch/CCTouchDelegate.h"
#include "touch/CCTouchDispatcher.h"

#include "keypad/CCKeypadDelegate.h"
#include "keypad/CCKeypadDispatcher.h"

#include "director/CCActionManager.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"

#include "view/CCEGLView.h"
#include "view/CCGL.h"
#include "view/CCRecordingRenderer.h"
#include "view/CCRenderer.h"

#include "files/CCFileUtils.h"
#include "files/CCMessageBox.h"
#include "files/CCUserDefault.h"
#include "image/CCImage.h"
#include "sax/CCPlistReader.h"
#include "sax/CCSAXParser.h"
#include "text/CCTextMeasurer.h"

#include "label/CCLabelTTF.h"
