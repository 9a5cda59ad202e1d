/*
 * Holds the program's one PersonPageSeams, made on the first call.
 */
#include "social/person/PersonPageSeams.h"

PersonPageSeams& GetPersonPageSeams() {
    static PersonPageSeams seams;
    return seams;
}
