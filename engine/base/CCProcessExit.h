#pragma once
#include <functional>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// Ends the process with the status. Goes through a replaceable handler so that tests can
// observe the call instead of dying.
void CCProcessExit(int status);

// An empty function restores the default (std::exit).
using CCProcessExitHandler = std::function<void(int status)>;
void CCSetProcessExitHandler(CCProcessExitHandler handler);

NS_CC_END
