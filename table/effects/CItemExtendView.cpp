#include "table/effects/CItemExtendView.h"

CItemExtendView* CItemExtendView::create(const int32_t* itemIds, int count) {
    (void)itemIds;
    (void)count;
    return nullptr;
}
