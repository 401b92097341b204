// The gallery services: the layer's shape container and its factories, the
// resource-path function and read streams on files.
#include "gallery_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "../src/host/file_stream.h"
#include "../src/host/resource_path.h"
#include "hostsim.h"
#include "ref_counted.h"

namespace hostsim {

namespace {

GalleryServices* s_current = nullptr;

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
    default: return shapetype::kRect;
    }
}

}  // namespace

// ---- factory --------------------------------------------------------------------------

GalleryShapeFactory::GalleryShapeFactory(Host* host) : m_host(host) {}

GalleryShapeFactory::~GalleryShapeFactory() { ++m_host->gallery.factoriesDeleted; }

IUnknown* GalleryShapeFactory::_create(int op, int32_t preset, int hostType, const QRectF& frame,
                                       const QString& logType) {
    // Only inside a transaction: ending it without commit takes the shape away.
    if (!m_host->transactions.IsInTrans()) return nullptr;
    Shape s;
    s.type = hostType;
    s.frame = frame;
    s.props.insert(QLatin1String(kCreateOpProp), op);
    if (preset >= 0) s.props.insert(QLatin1String(kPresetProp), int(preset));
    if (op == 2) s.props.insert(QStringLiteral("endArrow"), 1);
    if (op == 3) {
        s.props.insert(QStringLiteral("beginArrow"), 1);
        s.props.insert(QStringLiteral("endArrow"), 1);
    }
    const int id = m_host->model.add(s).id;
    m_host->log.add(QStringLiteral("gallery create %1 %2").arg(op).arg(logType));
    ShapeRef* ref = m_host->shapeRef(id);
    ref->AddRef();
    return ref->unknown();
}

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
    while (total < data.size()) {
        uint32_t got = 0;
        const HRESULT hr = reader->Read(data.data() + total, uint32_t(data.size() - total), &got);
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
    if (data.contains('\n') || data.contains('\r')) return nullptr;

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
    if (!okW || !okH || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return nullptr;
    return _create(10, -1, kind->type, QRectF(0, 0, w, h), QString::fromLatin1(kind->name));
}

// ---- container --------------------------------------------------------------------------

HRESULT ShapeContainer::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IZShapeContainer*>(this);
    AddRef();
    return 0;
}

::ShapeFactory* ShapeContainer::newShapeFactory() {
    if (m_host->faults.shouldFail(QStringLiteral("newShapeFactory"))) return nullptr;
    ++m_host->gallery.factoriesMade;
    return new GalleryShapeFactory(m_host);
}

// ---- services --------------------------------------------------------------------------

GalleryServices::GalleryServices(Host* host)
    : container(host),
      resourceFolder(QDir::current().absoluteFilePath(QStringLiteral("vuxsim-resources"))),
      m_host(host),
      m_previous(s_current) {
    s_current = this;
}

GalleryServices::~GalleryServices() {
    if (s_current == this) {
        s_current = m_previous;
    } else {
        // Destroyed out of order: unlink it from the chain of older ones.
        for (GalleryServices* g = s_current; g; g = g->m_previous) {
            if (g->m_previous == this) {
                g->m_previous = m_previous;
                break;
            }
        }
    }
}

GalleryServices* GalleryServices::current() { return s_current; }

}  // namespace hostsim

// ---- platform functions ----------------------------------------------------------------

namespace {

// A read-only stream on an open file; it deletes itself with its last reference.
class FileStream final : public hostsim::RefCounted<IZReadStream> {
public:
    explicit FileStream(const QString& path) : RefCounted(iids::IZReadStream), m_file(path) {}
    bool open() { return m_file.open(QIODevice::ReadOnly); }
    HRESULT Read(void* buffer, uint32_t size, uint32_t* read) override {
        if (read) *read = 0;
        if (size == 0) return status::S_OK_;
        if (!buffer) return status::kPointer;
        const qint64 n = m_file.read(static_cast<char*>(buffer), qint64(size));
        if (n < 0) return status::kFail;
        if (read) *read = uint32_t(n);
        return uint32_t(n) == size ? status::S_OK_ : status::S_FALSE_;
    }

private:
    ~FileStream() override = default;
    QFile m_file;
};

// The length of a terminated UTF-16 text, at most limit (limit + 1: longer).
size_t textLength(const char16_t* s, size_t limit) {
    size_t n = 0;
    while (n <= limit && s[n]) ++n;
    return n;
}

constexpr size_t kMaxPath = 32767;  // the longest path the host accepts, wide characters

}  // namespace

HRESULT _vux_GetFilePath(int32_t kind, const char16_t* relative, char16_t* buffer, uint32_t capacity) {
    if (!buffer || capacity == 0) return status::kInvalidArg;
    buffer[0] = 0;
    if (!relative) return status::kInvalidArg;
    const hostsim::GalleryServices* services = hostsim::GalleryServices::current();
    if (kind != 4 || !services) return status::kFail;
    const size_t n = textLength(relative, kMaxPath);
    if (n == 0 || n > kMaxPath) return status::kInvalidArg;
    const QString rel = QString::fromUtf16(relative, int(n));
    const QString full = QDir::cleanPath(services->resourceFolder + QLatin1Char('/') + rel);
    // The text and its terminator must fit; a path cut short would name another file.
    if (size_t(full.size()) + 1 > capacity) return status::kFail;
    std::memcpy(buffer, full.utf16(), size_t(full.size()) * sizeof(char16_t));
    buffer[full.size()] = 0;
    return status::S_OK_;
}

HRESULT _XCreateStreamOnFile(const char16_t* path, uint32_t mode, IUnknown** stream) {
    if (!stream) return status::kPointer;
    *stream = nullptr;
    if (!path || mode != 0) return status::kInvalidArg;
    const size_t n = textLength(path, kMaxPath);
    if (n == 0 || n > kMaxPath) return status::kInvalidArg;
    const QString file = QString::fromUtf16(path, int(n));
    if (!QFileInfo(file).isFile()) return status::kFail;
    auto* s = new FileStream(file);
    if (!s->open()) {
        s->Release();
        return status::kFail;
    }
    *stream = static_cast<IZReadStream*>(s);
    return status::S_OK_;
}
