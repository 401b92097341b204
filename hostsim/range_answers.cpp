/*
 * Empties the kept answers and returns their version to its initial 0.
 */
#include "range_answers.h"

namespace hostsim {

void RangeAnswers::clear() {
    m_entries.clear();
    m_version = 0;
}

}  // namespace hostsim
