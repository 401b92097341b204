#include "gallery/reslib/element_number.h"

namespace {

constexpr int32_t kMaxNumber = 65536;  // the last that still gives a 16-bit position

}  // namespace

int32_t parseElementNumber(const QString& name) {
    const int dot = name.indexOf(QLatin1Char('.'));
    const QString digits = dot >= 0 ? name.left(dot) : name.mid(1);
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok, 10);
    if (!ok || n > kMaxNumber || n < -kMaxNumber) return 0;
    return int32_t(n);
}
