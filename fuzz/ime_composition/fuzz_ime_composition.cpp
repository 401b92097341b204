// Bytes drive an input method composing into an edited text box: the IME
// context's strings, attributes, cursor and reported lengths, the
// notifications the host hands on, the selection, and reconversion requests
// with their callers' buffers. Each step is an op byte and its operands (see
// the switch). Whatever the IME says, the text grows by no more than the
// characters it was handed, a record is never written past the size its
// caller gives, and once the composition ends no transaction stays open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QGuiApplication>

#include "support/bring_up.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size, at = 0;
    bool more() const { return at < size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    uint16_t u16() { return uint16_t(byte() | byte() << 8); }
    int32_t i32() { return int32_t(uint32_t(u16()) | uint32_t(u16()) << 16); }
};

const uint32_t kIndexes[] = {0x8, 0x10, 0x800};
const int64_t kRequests[] = {-2, -1, 0, 4, 5, 7};
constexpr size_t kGuard = 64;  // bytes after a caller's record that must stay as they were

std::u16string _text(Reader& r) {
    std::u16string s;
    for (uint8_t n = r.byte() % 48; n > 0 && r.more(); --n) s.push_back(char16_t(r.u16()));
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 14) return 0;
    static int argc = 1;
    static char name[] = "fuzz_ime_composition";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
    hostsim::Host host;
    if (support::bringUpLayer(host) != 0 || _dguil_AddUilControlCreators(&host.controlFactory) != 0) std::abort();
    hostsim::Shape s;
    s.type = hostsim::shapetype::kTextbox;
    s.frame = QRectF(1500, 1500, 3000, 1500);
    s.props.insert(QStringLiteral("textframe"), 1);
    const int id = host.model.add(s).id;
    host.model.find(id)->text.setPlainText(QStringLiteral("Hello world"));
    if (host.shapeRef(id)->shapeEx()->EnterTextEdit(nullptr, 0) != 0) std::abort();
    hostsim::TextFrameLayer* layer = host.textServices.textFrameLayer(id);
    hostsim::ImeContext& ime = layer->ime();
    ime.property = 0x10000;
    size_t handed = 0;  // characters the IME handed over
    auto send = [&](int code, uint64_t w, int64_t l) {
        HRESULT hr = 0;
        host.textServices.imeMessage(code, w, l, &hr);
        return hr;
    };
    Reader r{data, size};
    while (r.more()) {
        switch (r.byte() % 10) {
        case 0:
            ime.composition = _text(r);
            handed += ime.composition.size();
            break;
        case 1: {
            ime.attributes.clear();
            for (uint8_t n = r.byte() % 48; n > 0 && r.more(); --n) ime.attributes.push_back(r.byte());
            break;
        }
        case 2:
            ime.cursor = r.i32();
            break;
        case 3:
            ime.reportedBytes[kIndexes[r.byte() % 3]] = r.i32();
            break;
        case 4:
        {
            const uint8_t f = r.byte();
            send(812, 0, (f & 1 ? 0x8 : 0) | (f & 2 ? 0x10 : 0) | (f & 4 ? 0x80 : 0) | (f & 8 ? 0x800 : 0));
        }
            break;
        case 5:
            send(r.byte() & 1 ? 810 : 813, 0, 0);
            break;
        case 6:
            ime.result = _text(r);
            handed += ime.result.size();
            break;
        case 7: {
            const int64_t request = kRequests[r.byte() % 6];
            const size_t bytes = 32 + r.byte();
            const uint32_t says = uint32_t(r.byte() % (bytes + 1));
            std::vector<uint8_t> buffer(bytes + kGuard, 0xA5);
            ImeReconvertString head;
            head.dwSize = says;
            std::memcpy(buffer.data(), &head, sizeof head);
            const HRESULT answer =
                send(816, uint64_t(request), r.byte() & 1 ? int64_t(reinterpret_cast<intptr_t>(buffer.data())) : 0);
            for (size_t i = says < sizeof head ? sizeof head : says; i < buffer.size(); ++i)
                if (buffer[i] != 0xA5) std::abort();
            // A record holds 1 to 31 characters and the terminator after its head.
            if (request == 4 && answer > 0 && (answer < 36 || answer > 32 + 32 * 2)) std::abort();
            break;
        }
        case 8:
            ime.property = (r.byte() & 3) << 16;
            ime.setCompStr = r.byte() & 4;
            break;
        case 9: {
            const int32_t a = r.byte(), b = r.byte();
            layer->textSelection().setRange(a, b);
            break;
        }
        }
    }
    send(813, 0, 0);
    const hostsim::Shape* after = host.model.find(id);
    if (host.transactions.IsInTrans() || !after || size_t(after->text.length()) > 12 + handed) std::abort();
    return 0;
}
