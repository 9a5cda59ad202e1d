/*
 * Holds the one seam table that callers share, built on first use.
 */
#include "table/game/TableSeams.h"

TableSeams& GetTableSeams() {
    static TableSeams seams;
    return seams;
}
