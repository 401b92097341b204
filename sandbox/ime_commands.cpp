// The sandbox's IME lines: an input method composing into the edited frame
// (or the web extension in edit state) through its layer's IME context, and
// its requests.
#include <cstring>
#include <vector>

#include "executor.h"
#include "hostsim/hostsim.h"
#include "script.h"
#include "script_args.h"

namespace dgsandbox {

namespace {

// The cast to unsigned makes a negative status print as its bit pattern: -1 gives 0xffffffff.
QString _status(HRESULT hr) { return QStringLiteral("0x%1").arg(uint32_t(hr), 0, 16); }

std::u16string _u16(const QString& s) { return s.toStdU16String(); }

}  // namespace

// Picks the edited target, stores the script's words in that target's IME context, then sends the
// matching message and prints the status it came back with. The context is filled before the
// message goes out, so that whoever handles the message finds the new text there.
void Executor::_ime(const ScriptLine& line) {
    if (line.words.size() < 2) failLine(QStringLiteral("usage: %1").arg(QLatin1String(m_current->usage)));
    // The edited frame's text takes the input method; else a web extension in edit state.
    const int id = m_host.textServices.editingShape();
    hostsim::TextFrameLayer* layer = id ? m_host.textServices.textFrameLayer(id) : nullptr;
    // The web extension is looked up only when no text layer was found, so a text frame wins when
    // both are in edit state.
    const int webId = layer ? 0 : m_host.webExtensions.editingShape();
    hostsim::WebExtensionSubLayer* web = webId ? m_host.webExtensions.layer(webId) : nullptr;
    if (!layer && !web) failLine(QStringLiteral("no frame's text or web extension is edited"));
    // This is a reference to the target's own context, so the composition, cursor and announced
    // flag last from one ime line to the next.
    hostsim::ImeContext& ctx = layer ? layer->ime() : web->ime;
    const QString what = line.words[1].text;
    // Sends one message by the route that fits the target. The status starts as not handled, so
    // that is what gets printed if the route leaves it alone.
    auto send = [&](int code, uint64_t w, int64_t l) {
        HRESULT hr = status::kNotHandled;
        if (layer)
            m_host.textServices.imeMessage(code, w, l, &hr);
        else
            m_host.webExtensions.routeNotify(code, w, l, &hr);
        return hr;
    };
    if (what == QLatin1String("compose")) {
        if (line.words.size() < 3 || !line.words[2].quoted)
            failLine(QStringLiteral("usage: %1").arg(QLatin1String(m_current->usage)));
        // The flags tell the receiver which parts of the context this message carries. The string
        // is always among them; the optional words below add their own bits.
        uint32_t flags = ime::kCompStr;
        ctx.composition = _u16(line.words[2].text);
        // Attributes and clauses belong to one composition string, so the previous ones are
        // dropped. The cursor keeps its old value, but its flag is sent only when a cursor= word
        // is given.
        ctx.attributes.clear();
        ctx.clauses.clear();
        for (int i = 3; i < line.words.size(); ++i) {
            const QString& w = line.words[i].text;
            // For example attr=0,1,1 stores three bytes. An empty list is accepted too: it stores
            // nothing but still sets the flag.
            if (w.startsWith(QLatin1String("attr="))) {
                for (const QString& a : w.mid(5).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    ctx.attributes.push_back(uint8_t(countArg(a, "attribute", 0, 255)));
                flags |= ime::kCompAttr;
            } else if (w.startsWith(QLatin1String("clauses="))) {
                ctx.clauses.clear();
                for (const QString& o : w.mid(8).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    ctx.clauses.push_back(uint32_t(countArg(o, "clause offset", 0, 1000000)));
                flags |= ime::kCompClause;
            } else if (w.startsWith(QLatin1String("cursor="))) {
                ctx.cursor = countArg(w.mid(7), "cursor", -1000000, 1000000);
                flags |= ime::kCursorPos;
            } else {
                failLine(QStringLiteral("unknown word \"%1\"").arg(w));
            }
        }
        // The start message is sent once, ahead of the first composition, and not again until an
        // end line resets the flag. It comes after the words are parsed, so a bad word stops the
        // line before any message is sent.
        if (!ctx.announced) {
            ctx.announced = true;
            m_out << "ime start -> " << _status(send(810, 0, 0)) << '\n';
        }
        m_out << "ime compose -> " << _status(send(812, 0, flags)) << '\n';
    } else if (what == QLatin1String("result")) {
        if (line.words.size() != 3 || !line.words[2].quoted)
            failLine(QStringLiteral("usage: %1").arg(QLatin1String(m_current->usage)));
        // A result does not reset the announced flag, so a compose line after it continues without
        // a new start message until an end line is run.
        ctx.result = _u16(line.words[2].text);
        m_out << "ime result -> " << _status(send(812, 0, ime::kResultStr)) << '\n';
    } else if (what == QLatin1String("end")) {
        ctx.announced = false;
        m_out << "ime end -> " << _status(send(813, 0, 0)) << '\n';
    } else if (what == QLatin1String("request")) {
        if (line.words.size() < 3 || line.words.size() > 4)
            failLine(QStringLiteral("usage: %1").arg(QLatin1String(m_current->usage)));
        const int request = countArg(line.words[2].text, "request", -2, 100);
        // Widening through a signed 64-bit value keeps the sign of negative requests: -2 arrives
        // as 0xfffffffffffffffe.
        const HRESULT size = send(816, uint64_t(int64_t(request)), 0);
        m_out << "ime request " << request << " -> " << _status(size);
        // A reconversion record comes in a second call, in a buffer of the
        // size the first answered (or of size=B).
        if (request == ime::kRequestReconvertString && size > 0) {
            // For this request a positive answer is a byte count and not a status, which is why it
            // can size the buffer.
            int bytes = int(size);
            if (line.words.size() == 4) {
                if (!line.words[3].text.startsWith(QLatin1String("size=")))
                    failLine(QStringLiteral("unknown word \"%1\"").arg(line.words[3].text));
                // An explicit size replaces the answered one, so a script can offer a buffer
                // larger or smaller than was asked for.
                bytes = countArg(line.words[3].text.mid(5), "size", 32, 1 << 20);
            }
            // Exactly that many bytes, so that a write past them is caught.
            std::vector<uint8_t> buffer(size_t(bytes), 0xCD);
            ImeReconvertString head;
            // The header announces the buffer's capacity to the receiver before the second call.
            head.dwSize = uint32_t(bytes);
            std::memcpy(buffer.data(), &head, sizeof head);
            // Copied after the header is written, so a later difference can only come from the
            // second call.
            const std::vector<uint8_t> before = buffer;
            const HRESULT filled =
                send(816, uint64_t(int64_t(request)), int64_t(reinterpret_cast<intptr_t>(buffer.data())));
            std::memcpy(&head, buffer.data(), sizeof head);
            m_out << " filled " << _status(filled);
            if (buffer == before) {
                m_out << " untouched";
            } else if (head.dwStrOffset <= uint32_t(bytes) &&
                       uint64_t(head.dwStrOffset) + uint64_t(head.dwStrLen) * 2 <= uint64_t(bytes)) {
                // Reached when the described string lies inside the buffer. The length counts
                // UTF-16 units, hence the doubling: offset 32 with length 4 needs 40 bytes. The
                // sum is done in 64 bits so that a huge length cannot wrap round and pass. A
                // record that does not fit prints nothing more than its status.
                const auto* text = reinterpret_cast<const char16_t*>(buffer.data() + head.dwStrOffset);
                m_out << " size=" << head.dwSize << " offset=" << head.dwStrOffset << " len=" << head.dwStrLen
                      << " comp=" << head.dwCompStrLen << " target=" << head.dwTargetStrLen << " \""
                      << QString::fromUtf16(text, int(head.dwStrLen)) << '"';
            }
        }
        m_out << '\n';
    } else {
        failLine(QStringLiteral("unknown ime line \"%1\"").arg(what));
    }
}

}  // namespace dgsandbox
