/*
 * Aborts the program through qFatal, printing both values, when a freshly worked out answer
 * differs from the kept one.
 */
#include "commands/kept_range_answers.h"

#include <QtGlobal>

void KeptRangeAnswers::_checkStale(Question question, uint32_t detail, int64_t kept, int64_t now) {
    if (kept != now)
        qFatal("shape selection: the kept answer to question %d (%u) is %lld, the shapes' %lld", int(question),
               unsigned(detail), static_cast<long long>(kept), static_cast<long long>(now));
}
