/*
 * Turns the strings an IME reports into text, a cursor and clauses measured in UTF-16 units.
 * GetComposition reads the text first, because its length bounds the attributes, cursor and clause
 * offsets read after it. The class keeps no state, and a failed read clears whatever was already
 * filled in.
 */
#include "osr_ime_handler.h"

#include <algorithm>
#include <cstring>

#include "host/ime.h"

namespace drawing {

namespace {

// More than any composition holds: a length beyond it is the IME's error.
constexpr int32_t kMaxImeBytes = 1 << 21;

// The bytes of one of the IME's strings, read with the length it reports:
// false when that length is negative or beyond a composition.
bool _readBytes(IIme* ime, uint32_t index, std::vector<uint8_t>* out) {
    out->clear();
    // The first call, without a buffer, asks only for the length; the second fetches the bytes.
    const int32_t bytes = ime->getCompositionString(index, nullptr, 0);
    if (bytes < 0 || bytes > kMaxImeBytes) return false;
    if (bytes == 0) return true;
    // Zeroed, with room for a terminator.
    out->assign(size_t(bytes) + 2, 0);
    const int32_t got = ime->getCompositionString(index, out->data(), uint32_t(bytes));
    if (got < 0) return false;
    // The second answer may differ from the first: a shorter one trims the buffer, a longer one is
    // capped at the length asked for.
    out->resize(size_t(std::min(got, bytes)));
    return true;
}

// A string of the IME; an empty one counts as missing.
bool _readText(IIme* ime, uint32_t index, QString* text) {
    text->clear();
    std::vector<uint8_t> bytes;
    if (!_readBytes(ime, index, &bytes)) return false;
    // An odd trailing byte is dropped: 5 bytes give 2 units.
    const size_t units = bytes.size() / sizeof(char16_t);
    if (units == 0) return false;
    text->resize(int(units));
    std::memcpy(text->data(), bytes.data(), units * sizeof(char16_t));
    return true;
}

// Attribute values of the clause being converted (target, converted or not).
bool _isTarget(uint8_t attribute) { return attribute == 1 || attribute == 3; }

}  // namespace

bool ZOsrImeHandler::GetComposition(IIme* ime, int64_t flags, QString* text, int32_t* cursor,
                                    std::vector<OsrImeClause>* clauses) {
    if (!ime || !text || !cursor || !clauses) return false;
    text->clear();
    *cursor = 0;
    clauses->clear();
    // A buffer the IME got wrong leaves nothing of the composition.
    auto fail = [&] {
        text->clear();
        *cursor = 0;
        clauses->clear();
        return false;
    };
    const auto f = uint32_t(uint64_t(flags));
    if (!(f & ime::kCompStr) || !_readText(ime, ime::kCompStr, text)) return fail();
    const int32_t n = text->size();

    // Without a target the start stays at n, so the fallback at the end yields one plain clause
    // over the whole text. Only the first run of target attributes counts: 0 0 1 1 0 gives start 2
    // and length 2.
    int32_t targetStart = n, targetLength = 0;
    if (f & ime::kCompAttr) {
        std::vector<uint8_t> attributes;
        if (!_readBytes(ime, ime::kCompAttr, &attributes)) return fail();
        const auto count = int32_t(std::min<size_t>(attributes.size(), size_t(n)));
        int32_t i = 0;
        while (i < count && !_isTarget(attributes[size_t(i)])) ++i;
        if (i < count) {
            targetStart = i;
            while (i < count && _isTarget(attributes[size_t(i)])) ++i;
            targetLength = i - targetStart;
        }
    }
    const int32_t targetEnd = targetStart + targetLength;

    // The position is the return value itself, and a negative one becomes 0.
    if ((f & ime::kCursorPos) && !(f & ime::kNoMoveCaret))
        *cursor = std::clamp(ime->getCompositionString(ime::kCursorPos, nullptr, 0), 0, n);

    if (f & ime::kCompClause) {
        std::vector<uint8_t> raw;
        if (!_readBytes(ime, ime::kCompClause, &raw)) return fail();
        const size_t count = raw.size() / sizeof(uint32_t);
        // Limited to n while still unsigned, so a huge offset becomes n and not a negative number.
        // The bytes are copied because the buffer is not one of uint32_t.
        auto offset = [&](size_t i) {
            uint32_t v = 0;
            std::memcpy(&v, raw.data() + i * sizeof v, sizeof v);
            return int32_t(std::min(v, uint32_t(n)));
        };
        // Neighbouring offsets bound a clause: 0, 2, 5 give 0 to 2 and 2 to 5. Fewer than two
        // offsets give none.
        for (size_t i = 0; i + 1 < count; ++i) {
            const int32_t start = offset(i), end = offset(i + 1);
            if (end < start) continue;
            // A clause is thick only when it lies wholly within the target run.
            const bool thick = targetLength > 0 && targetStart <= start && end <= targetEnd;
            clauses->push_back({GCPRange{start, end - start}, thick});
        }
    }

    // No usable clause was read, so the text is split around the target: with n 5 and a target of
    // 2 to 4 the parts are 0 to 2, 2 to 4 (thick) and 4 to 5.
    if (clauses->empty()) {
        if (targetStart > 0) clauses->push_back({GCPRange{0, targetStart}, false});
        if (targetLength > 0) clauses->push_back({GCPRange{targetStart, targetLength}, true});
        if (targetEnd < n) clauses->push_back({GCPRange{targetEnd, n - targetEnd}, false});
    }
    return true;
}

// False also for an empty result string; text is cleared even when the flags carry none.
bool ZOsrImeHandler::GetResult(IIme* ime, int64_t flags, QString* text) {
    if (!ime || !text) return false;
    text->clear();
    if (!(uint64_t(flags) & ime::kResultStr)) return false;
    return _readText(ime, ime::kResultStr, text);
}

bool ZOsrImeHandler::IsCompositionState(IIme* ime) { return ime && ime->compositionState() != 0; }

void ZOsrImeHandler::MoveImeWindow(IIme* ime) {
    if (ime) ime->moveWindow();
}

void ZOsrImeHandler::SetCaretPosition(ICaret* caret, const QRect& rect) {
    if (!caret) return;
    caret->setX(rect.x());
    caret->setY(rect.y());
    caret->setHeight(rect.height());
    caret->setWidth(rect.width());
    // Called last, once position and size are all set.
    caret->update(0);
}

}  // namespace drawing
