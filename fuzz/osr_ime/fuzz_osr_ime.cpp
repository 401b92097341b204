// Bytes become what a web extension's IME hands over: the flags of a
// composition message, then for the text (0x8), its attributes (0x10), its
// clause offsets (0x20) and the result (0x800) each a head byte (bit 0: a
// reported length follows as 32 bits), a 16-bit byte count and that many
// bytes, then the cursor (32 bits) and the composition state. Whatever they
// are, a composition read has a text no longer than its bytes, a cursor and
// clauses within that text and no more clauses than its offsets or
// attributes can make; a failed read hands out nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QGuiApplication>

#include "hostsim/hostsim.h"
#include "webext/osr_ime_handler.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size, at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    // Low byte first; the reads are sequenced, as operands of | are not.
    uint16_t u16() {
        const uint16_t low = byte();
        return uint16_t(low | byte() << 8);
    }
    int32_t i32() {
        const uint32_t low = u16();
        return int32_t(low | uint32_t(u16()) << 16);
    }
};

const uint32_t kIndexes[] = {0x8, 0x10, 0x20, 0x800};

void _check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 16) return 0;
    static int argc = 1;
    static char name[] = "fuzz_osr_ime";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
    hostsim::Host host;
    hostsim::WebExtensionSubLayer layer(&host);
    hostsim::ImeContext& ime = layer.ime;

    Reader r{data, size};
    const int64_t flags = r.u16();
    for (uint32_t index : kIndexes) {
        const uint8_t head = r.byte();
        std::vector<uint8_t>& bytes = ime.rawBytes[index];
        for (uint16_t n = r.u16(); n > 0 && r.at < r.size; --n) bytes.push_back(r.byte());
        if (head & 1) ime.reportedBytes[index] = r.i32();
    }
    ime.cursor = r.i32();
    ime.state = r.byte();
    IIme* reader = layer.getIme();

    QString text;
    int32_t cursor = -1;
    std::vector<OsrImeClause> clauses;
    if (drawing::ZOsrImeHandler::GetComposition(reader, flags, &text, &cursor, &clauses)) {
        const int32_t n = text.size();
        _check(n > 0 && size_t(n) <= ime.rawBytes[0x8].size() / 2);
        _check(cursor >= 0 && cursor <= n);
        const size_t made = std::max<size_t>(3, ime.rawBytes[0x20].size() / 4);
        _check(!clauses.empty() && clauses.size() <= made);
        for (const OsrImeClause& c : clauses)
            _check(c.range.start >= 0 && c.range.length >= 0 && c.range.start <= n - c.range.length);
    } else {
        _check(text.isEmpty() && cursor == 0 && clauses.empty());
    }
    QString result;
    if (drawing::ZOsrImeHandler::GetResult(reader, flags, &result))
        _check(!result.isEmpty() && size_t(result.size()) <= ime.rawBytes[0x800].size() / 2);
    else
        _check(result.isEmpty());
    (void)drawing::ZOsrImeHandler::IsCompositionState(reader);
    return 0;
}
