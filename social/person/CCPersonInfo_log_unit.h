#pragma once
#include "ui/scroll/CCScroll_layer.h"

struct PersonLogEntry;

// One row of the personal log tab: the entry's coloured text pieces by its log type, its date
// (UTC+8) and a separator. It sends nothing and has no click.
class CCPersonInfo_log_unit : public CCScroll_layer {
public:
    static constexpr float kHeight = 42;

    // Null when the entry can't be shown (no item table, or an item id the table lacks).
    static CCPersonInfo_log_unit* create(const PersonLogEntry& entry);

    // 1 when built, 0 when the entry can't be shown.
    virtual int Fill(const PersonLogEntry& entry);
};
