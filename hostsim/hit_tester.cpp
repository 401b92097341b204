/*
 * Answers a hit test from shape bodies alone, without asking for handles.
 */
#include "hit_tester.h"

#include "host.h"

namespace hostsim {

HRESULT HitTester::HitTest(double x, double y, bool, VuxHitTest* out) {
    if (!out) return status::kPointer;
    *out = m_host->bodyHitAt(x, y);
    return 0;
}

}  // namespace hostsim
