/*
 * Holds one shared, initially empty set of hooks; calling an unset std::function throws.
 */
#include "minigames/MiniGameSeams.h"

MiniGameSeams& GetMiniGameSeams() {
    static MiniGameSeams seams;
    return seams;
}
