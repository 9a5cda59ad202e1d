#pragma once
#include "data/locallog/LocalLogEntries.h"
#include "ui/scroll/CCScroll_layer.h"

// One row of the shop's purchase log: "[购买] 购买" with the item's name, "x" and the count, and
// the purchase date at UTC+8, over a separator. It has no click handler and sends nothing.
class CCShop_log_unit : public CCScroll_layer {
public:
    static constexpr float kHeight = 94;

    // Null without the item table or when it does not know the record's item.
    static CCShop_log_unit* create(const BuyLogEntry& record);

private:
    CCShop_log_unit() = default;
    bool initWithRecord(const BuyLogEntry& record);
};
