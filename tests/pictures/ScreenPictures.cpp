/*
 * Keeps the registry in a function static, ready for whichever registration runs first.
 */
#include "tests/pictures/ScreenPictures.h"

namespace pictures {

std::vector<ScreenPicture>& ScreenPictures() {
    static std::vector<ScreenPicture>* all = new std::vector<ScreenPicture>();
    return *all;
}

} // namespace pictures
