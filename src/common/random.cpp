#include "common/random.h"

#include <cstdlib>

namespace {
int CRand() {
    return std::rand();
}
RandSource g_source = CRand;
} // namespace

int Rand() {
    return g_source();
}

RandSource SetRandSource(RandSource source) {
    RandSource previous = g_source;
    g_source = source ? source : CRand;
    return previous;
}
