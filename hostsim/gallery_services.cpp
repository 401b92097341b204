// The gallery services: the layer's shape container and its factories, the
// resource-path function and read streams on files.
#include "gallery_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "../src/host/file_stream.h"
#include "../src/host/resource_path.h"
#include "host.h"
#include "ref_counted.h"
#include "runtime.h"

namespace hostsim {

namespace {

GalleryServices* s_current = nullptr;

}  // namespace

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

void OplConvertToVuxShapeType(int32_t type, int32_t& out) {
    out = hostsim::Runtime::instance().oplShapeTypes.value(type, type);
}

void DmlConvertToVuxShapeType(int32_t type, int32_t& out) {
    out = hostsim::Runtime::instance().dmlShapeTypes.value(type, type);
}
