// The stand-in's IME context of a text-frame layer.
#include "ime_context.h"

#include <algorithm>
#include <cstring>

#include "host.h"

namespace hostsim {

uint32_t ImeContext::getProperty(uint32_t index) {
    if (index == ime::kPropertyWord) return property;
    if (index == ime::kSetCompStrWord) return setCompStr;
    return 0;
}

int32_t ImeContext::getCompositionString(uint32_t index, void* buffer, uint32_t bufferBytes) {
    // The cursor is the return value itself, so the buffer and its size play no part.
    if (index == ime::kCursorPos) return cursor;
    const void* data = nullptr;
    size_t bytes = 0;
    switch (index) {
    case ime::kCompStr:
        data = composition.data();
        bytes = composition.size() * sizeof(char16_t);
        break;
    case ime::kResultStr:
        data = result.data();
        bytes = result.size() * sizeof(char16_t);
        break;
    case ime::kCompAttr:
        data = attributes.data();
        bytes = attributes.size();
        break;
    case ime::kCompClause:
        data = clauses.data();
        bytes = clauses.size() * sizeof(uint32_t);
        break;
    default:
        // An index with neither a string nor raw bytes ends here with 0, even if a length is
        // reported for it.
        if (!rawBytes.count(index)) return 0;
    }
    // Raw bytes win over the string chosen above, and an empty entry makes that string read as
    // empty.
    const auto raw = rawBytes.find(index);
    if (raw != rawBytes.end()) {
        data = raw->second.data();
        bytes = raw->second.size();
    }
    // A reported length answers the length query; a read copies what there is.
    const auto reported = reportedBytes.find(index);
    // Lengths are in bytes: a composition of 3 units answers 6 here, and a read into 4 bytes then
    // copies 2 units and returns 4, with no terminator added.
    if (!buffer) return reported != reportedBytes.end() ? reported->second : int32_t(bytes);
    const size_t copied = std::min<size_t>(bytes, bufferBytes);
    // An empty vector may give a null data pointer, which memcpy must not get even for zero bytes.
    if (copied) std::memcpy(buffer, data, copied);
    return int32_t(copied);
}

std::u16string ImeContext::faceName() const {
    // The bound matters for a name that fills the whole array and so has no terminator.
    size_t n = 0;
    while (n < size_t(ime::kFaceUnits) && font.lfFaceName[n]) ++n;
    return std::u16string(font.lfFaceName, n);
}

HRESULT ImeContext::setCompositionFont(const ImeLogFont& f) {
    font = f;
    ++fontSets;
    m_host->log.add(QStringLiteral("ime font height=%1 weight=%2 escapement=%3 face=\"%4\"")
                        .arg(f.lfHeight)
                        .arg(f.lfWeight)
                        .arg(f.lfEscapement)
                        .arg(QString::fromStdU16String(faceName())));
    return 0;
}

HRESULT ImeContext::getCompositionFont(ImeLogFont* f) {
    if (!f) return status::kPointer;
    *f = font;
    return 0;
}

HRESULT ImeContext::setMode(int32_t mode) {
    ++modeCalls;
    m_host->log.add(QStringLiteral("ime mode %1").arg(mode));
    return 0;
}

HRESULT ImeContext::update(IZTextSelectionRange* range) {
    ++updates;
    m_host->log.add(range ? QStringLiteral("ime update range") : QStringLiteral("ime update"));
    return 0;
}

bool ImeContext::acquireWindowContext() {
    if (!hasWindowContext) return false;
    // Counts one hold, to be paired with a releaseWindowContext; a refused call takes none.
    ++windowHeld;
    return true;
}

bool ImeContext::setWindowCompositionString(uint32_t what, const void* record, uint32_t bytes) {
    m_host->log.add(QStringLiteral("ime window 0x%1 bytes=%2").arg(what, 0, 16).arg(bytes));
    // The fault is asked last, so a call without a held context or a record does not reach it,
    // though it is already logged. A failure leaves the last record as it was.
    if (windowHeld <= 0 || !record || m_host->faults.shouldFail(QStringLiteral("ImeContext.setWindowCompositionString")))
        return false;
    const auto* p = static_cast<const uint8_t*>(record);
    reconversion.assign(p, p + bytes);
    return true;
}

void ImeContext::releaseWindowContext() {
    // A release without a hold leaves the count at zero, so it cannot cancel a later acquire.
    if (windowHeld > 0) --windowHeld;
}

void ImeContext::moveWindow() {
    ++windowMoves;
    m_host->log.add(QStringLiteral("ime window move"));
}

int32_t ImeContext::compositionState() { return state; }

}  // namespace hostsim

// The platform's rounding multiply-divide.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    // Widened before multiplying, as the product of two 32-bit values can need 64 bits.
    const int64_t product = int64_t(a) * int64_t(b);
    // Half the divisor is added to the magnitude, which rounds halves away from zero: for -7, 1, 2
    // it is (7 + 1) / 2 = 4, returned as -4. The divisor is widened before its sign is turned
    // because -INT32_MIN does not fit 32 bits.
    const int64_t half = (c < 0 ? -int64_t(c) : int64_t(c)) / 2;
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = (product < 0 ? -product : product) + half;
    const int64_t quotient = magnitude / (c < 0 ? -int64_t(c) : int64_t(c));
    const int64_t value = negative ? -quotient : quotient;
    // Overflow shares -1 with a zero divisor and with a true result of -1, so a caller cannot tell
    // them apart by the value.
    if (value > INT32_MAX || value < INT32_MIN) return -1;
    return int32_t(value);
}
