/*
 * Keeps one replaceable callback in a function-local static, built at first use, and asks it
 * afresh on every query.
 */
#include "data/identity/ClientIdentity.h"

#include <utility>

namespace {
ClientIdentitySource& Source() {
    static ClientIdentitySource source;
    return source;
}
} // namespace

void SetClientIdentitySource(ClientIdentitySource source) { Source() = std::move(source); }

ClientIdentity CurrentClientIdentity() {
    const ClientIdentitySource& source = Source();
    return source ? source() : ClientIdentity();
}
