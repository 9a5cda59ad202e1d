/*
 * Holds the one shared, writable seam table, created empty on first use.
 */
#include "hall/lobby/HallScreenSeams.h"

HallScreenSeams& GetHallScreenSeams() {
    static HallScreenSeams seams;
    return seams;
}
