/*
 * Plain arithmetic and date formatting for the shop's windows, with no state of its own between
 * calls.
 */
#include "commerce/shop/ShopLayout.h"

#include <cstdio>

#include "core/util/TimeUtil.h"

namespace shop {
namespace {
const int kUtcOffsetHours = 8;
const int kColumns = 3;
} // namespace

// The cast widens the first factor, so both products are 64-bit: 3 at 55 with 90 percent is 14850
// / 100 = 148.
int64_t DiscountedTotal(int32_t count, int32_t unitPrice, int32_t discount) {
    return static_cast<int64_t>(count) * unitPrice * discount / 100;
}

std::string LogDate(int32_t seconds) {
    DateRecord date;
    SecondsToDate(static_cast<uint32_t>(seconds), date, kUtcOffsetHours);
    const char* format = date.month < 10 ? (date.day < 10 ? "%d.0%d.0%d" : "%d.0%d.%d")
                                         : (date.day < 10 ? "%d.%d.0%d" : "%d.%d.%d");
    char text[40];
    std::snprintf(text, sizeof text, format, date.year, date.month, date.day);
    return text;
}

float GoodsScrollTop(int count) {
    // Rounds up to whole rows: 10 goods make 4 rows, bound (1600 - 1200 + 99) / 2 = 249.5.
    const int rows = (count + kColumns - 1) / kColumns;
    return rows < 4 ? 99.0f : (400.0f * rows - 1200.0f + 99.0f) / 2;
}

float LogScrollTop(int rows) { return rows <= 7 ? 46.5f : 94.0f * rows - 611.5f; }

float DescriptionScrollTop(int lines) { return lines >= 5 ? (70.0f * lines - 280.0f + 17.5f) / 2 : 17.5f; }

cocos2d::CCPoint CellPosition(int index) {
    // Index 4 is column 1, row 1: x 0, y -300.
    return cocos2d::ccp(static_cast<float>((index % kColumns - 1) * 341),
                        static_cast<float>(-100 - 200 * (index / kColumns)));
}

} // namespace shop
