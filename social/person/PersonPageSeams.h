#pragma once
#include <functional>

namespace cocos2d {
class CCNode;
}

// What the personal page needs of other screen folders: the bag page that it hosts as its bag
// tab (a full-screen page, autoreleased; the page retains it). The program sets it at start-up;
// without it the page has no bag content. Main thread only.
struct PersonPageSeams {
    std::function<cocos2d::CCNode*()> makeBagPage;
};

PersonPageSeams& GetPersonPageSeams();
