#pragma once
#include <string>
#include <vector>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// The platform's modal alert. There is no window system behind it here: each request is logged and
// kept in a record that tests read and clear.
void CCMessageBox(const char* msg, const char* title);

struct CCMessageBoxRecord {
    std::string message;
    std::string title;
};

// Every alert asked for since the last clear, oldest first.
std::vector<CCMessageBoxRecord> CCMessageBoxHistory();
void CCMessageBoxClearHistory();

NS_CC_END
