/*
 * Holds one program-wide set of hooks, empty until set, that is replaced whole.
 */
#include "table/result/EndViewHooks.h"

namespace {

EndViewHooks& hooks() {
    static EndViewHooks s_hooks;
    return s_hooks;
}

} // namespace

void SetEndViewHooks(const EndViewHooks& value) { hooks() = value; }

const EndViewHooks& GetEndViewHooks() { return hooks(); }
