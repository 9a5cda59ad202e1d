#pragma once
#include <cstdint>
#include <string>

#include "engine/cocos2d.h"

// The shop's and the buy dialog's numbers and texts, kept apart from the nodes so that they can
// be checked on their own.
namespace shop {

// count × unit price × discount percent / 100, toward zero; in 64 bits, as 65535 of a dear item
// does not fit 32.
int64_t DiscountedTotal(int32_t count, int32_t unitPrice, int32_t discount);
// The date at UTC+8 as "2013.01.05".
std::string LogDate(int32_t seconds);
// Upper bounds of the goods grid (count ids, three a row), the log list and the description.
float GoodsScrollTop(int count);
float LogScrollTop(int rows);
float DescriptionScrollTop(int lines);
// The cell of list index i in its goods container.
cocos2d::CCPoint CellPosition(int index);

} // namespace shop
