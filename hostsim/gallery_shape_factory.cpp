/*
 * Makes the gallery's shapes in the host's model, either from a type number or from a one-line
 * drawing read from a stream. Each successful path ends in _create, which needs an open
 * transaction, adds the shape with its properties, logs the creation and returns a referenced
 * object. The op number tells the create calls apart in both the log and the shape's properties.
 * Failures return null.
 */
#include "gallery_shape_factory.h"

#include "../src/host/file_stream.h"
#include "../src/host/layer_units.h"
#include "../src/host/resource_path.h"
#include "gallery_services.h"
#include "host.h"
#include "shape.h"
#include "shape_ref.h"

namespace hostsim {

namespace {

constexpr const char* kPresetProp = "preset";

constexpr const char* kCreateOpProp = "createOp";

// Host geometry of a preset shape number.
int hostTypeOfPreset(int32_t preset) {
    switch (preset) {
    case 0: return shapetype::kLine;
    case 4: return shapetype::kRect;
    case 34: return shapetype::kEllipse;
    case 95:
    case 97:
    case 101: return shapetype::kConnector;
    // Other numbers get a rectangle, but _create still stores the number itself: preset 7 becomes
    // a rectangle whose preset property is 7.
    default: return shapetype::kRect;
    }
}

}  // namespace

GalleryShapeFactory::GalleryShapeFactory(Host* host) : m_host(host) {}

// Counts in the host's gallery services, so the host must still be alive when a factory is
// deleted.
GalleryShapeFactory::~GalleryShapeFactory() { ++m_host->gallery.factoriesDeleted; }

IUnknown* GalleryShapeFactory::_create(int op, int32_t preset, int hostType, const QRectF& frame,
                                       const QString& logType) {
    // Only inside a transaction: ending it without commit takes the shape away.
    if (!m_host->transactions.IsInTrans()) return nullptr;
    Shape s;
    s.type = hostType;
    s.frame = frame;
    s.props.insert(QLatin1String(kCreateOpProp), op);
    // A negative preset means the shape came from no preset number, as with a stream, and leaves
    // the property out.
    if (preset >= 0) s.props.insert(QLatin1String(kPresetProp), int(preset));
    // Lines, arrows and double arrows share their geometry; only these properties differ. Op 2
    // gets an arrow at the end, op 3 at both ends and op 1 none.
    if (op == 2) s.props.insert(QStringLiteral("endArrow"), 1);
    if (op == 3) {
        s.props.insert(QStringLiteral("beginArrow"), 1);
        s.props.insert(QStringLiteral("endArrow"), 1);
    }
    const int id = m_host->model.add(s).id;
    m_host->log.add(QStringLiteral("gallery create %1 %2").arg(op).arg(logType));
    ShapeRef* ref = m_host->shapeRef(id);
    // This reference goes to the caller, who has to release it.
    ref->AddRef();
    return ref->unknown();
}

// Type 0 is a plain line; other types become connectors.
IUnknown* GalleryShapeFactory::_createLinear(int op, int32_t type) {
    return _create(op, type, type == 0 ? shapetype::kLine : shapetype::kConnector, QRectF(), QString::number(type));
}

IUnknown* GalleryShapeFactory::_createPresetShape(int op, int32_t type) {
    return _create(op, type, hostTypeOfPreset(type), QRectF(), QString::number(type));
}

IUnknown* GalleryShapeFactory::createLine(int32_t type, bool) { return _createLinear(1, type); }

IUnknown* GalleryShapeFactory::createArrow(int32_t type, bool) { return _createLinear(2, type); }

IUnknown* GalleryShapeFactory::createDoubleArrow(int32_t type, bool) { return _createLinear(3, type); }

IUnknown* GalleryShapeFactory::createPreset(int32_t type, bool) { return _createPresetShape(4, type); }

IUnknown* GalleryShapeFactory::createArc(int32_t type, bool) { return _createPresetShape(5, type); }

IUnknown* GalleryShapeFactory::createFreeform(int32_t type, bool) {
    return _create(6, type, shapetype::kFreeform, QRectF(), QString::number(type));
}

IUnknown* GalleryShapeFactory::createTextBox(int32_t type, bool, int32_t) {
    return _create(7, type, shapetype::kTextbox, QRectF(), QString::number(type));
}

IUnknown* GalleryShapeFactory::createPresetEx(int32_t type, bool) { return _createPresetShape(8, type); }

// The library never creates from records; the stand-in has no such format.
IUnknown* GalleryShapeFactory::createFromRecords(const void*, uint32_t) { return nullptr; }

// The stand-in's drawing file: one line "shape KIND W H" (KIND rect, ellipse,
// line, connector, textbox or freeform; W and H whole layer units, 1 to
// kMaxSide), optionally ended by a line break. Anything else makes nothing.
IUnknown* GalleryShapeFactory::createFromStream(IUnknown* stream) {
    if (!stream) return nullptr;
    zv_comptr<IZReadStream> reader;
    if (FAILED(stream->QueryInterface(iids::IZReadStream, reader.putVoid())) || !reader) return nullptr;

    // One byte more than a file may hold tells a file that is too long.
    QByteArray data(kMaxStreamBytes + 1, '\0');
    int total = 0;
    // A stream may deliver its data in pieces, so reading goes on until the buffer is full, a read
    // brings nothing or its result is not S_OK_. The bytes of a last short read are counted before
    // the loop ends.
    while (total < data.size()) {
        uint32_t got = 0;
        const HRESULT hr = reader->Read(data.data() + total, uint32_t(data.size() - total), &got);
        // A count above the space offered would push total past the buffer, so it is refused.
        if (FAILED(hr) || got > uint32_t(data.size() - total)) return nullptr;
        total += int(got);
        if (hr != status::S_OK_ || got == 0) break;
    }
    if (total > kMaxStreamBytes) return nullptr;
    data.truncate(total);
    if (data.contains('\0')) return nullptr;
    if (data.endsWith("\r\n"))
        data.chop(2);
    else if (data.endsWith('\n'))
        data.chop(1);
    // One line break at the end is gone by now, so another one means a further line. This must
    // come before simplified(), which would turn breaks into blanks and accept a text spread over
    // lines.
    if (data.contains('\n') || data.contains('\r')) return nullptr;

    // Runs of blanks count as one, so "shape  rect 200 100" still gives four words.
    const QList<QByteArray> words = data.simplified().split(' ');
    if (words.size() != 4 || words[0] != "shape") return nullptr;
    struct Kind {
        const char* name;
        int type;
    };
    static constexpr Kind kKinds[] = {{"rect", shapetype::kRect},         {"ellipse", shapetype::kEllipse},
                                      {"line", shapetype::kLine},         {"connector", shapetype::kConnector},
                                      {"textbox", shapetype::kTextbox},   {"freeform", shapetype::kFreeform}};
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (words[1] == k.name) kind = &k;
    if (!kind) return nullptr;
    bool okW = false, okH = false;
    const int w = words[2].toInt(&okW), h = words[3].toInt(&okH);
    // The ok flags catch text that is no whole number or does not fit an int; the limits then
    // exclude zero, negative and oversized sides.
    if (!okW || !okH || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return nullptr;
    // "shape rect 200 100" arrives here as a rectangle with a frame 200 wide and 100 high at the
    // origin, and is logged as "gallery create 10 rect".
    return _create(10, -1, kind->type, QRectF(0, 0, w, h), QString::fromLatin1(kind->name));
}

}  // namespace hostsim
