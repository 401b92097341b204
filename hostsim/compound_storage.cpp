/*
 * Presents a compound file's tree as read-only IStorage objects on top of libgsf. OpenStream and
 * OpenStorage both find an element through _child and then check its kind: a stream is read whole
 * into memory and wrapped in a MemoryStream, while a storage becomes another CompoundStorage with
 * its own libgsf reference. EnumElements takes a snapshot of the direct children. The constructor
 * and destructor keep the number of open storages in StorageServices, so a forgotten Release shows
 * up there.
 */
#include "compound_storage.h"

#include <QByteArray>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input.h>
#include <limits>
#include <memory>

#include "element_enum.h"
#include "memory_stream.h"
#include "storage_services.h"

namespace hostsim {

namespace {

// libgsf answers -1 for an element that cannot have children, so an empty storage, with 0, still
// counts as a storage.
bool isStorage(GsfInput* child) { return gsf_infile_num_children(GSF_INFILE(child)) >= 0; }

// The whole stream, or null when libgsf cannot read it.
std::shared_ptr<QByteArray> readAll(GsfInput* input) {
    const gsf_off_t size = gsf_input_size(input);
    // QByteArray measures its size in int, so a larger stream is refused before the cast below
    // could change the number.
    if (size < 0 || size > gsf_off_t(std::numeric_limits<int>::max())) return nullptr;
    auto bytes = std::make_shared<QByteArray>(int(size), Qt::Uninitialized);
    // gsf_input_seek returns true on failure.
    if (gsf_input_seek(input, 0, G_SEEK_SET)) return nullptr;
    gsf_off_t done = 0;
    while (done < size) {
        // Reads at most 1 MiB at a time: 2,500,000 bytes arrive as 1,048,576 twice and then
        // 402,848. An empty stream skips the loop and gives an empty array, not null.
        const size_t chunk = size_t(std::min<gsf_off_t>(size - done, 1 << 20));
        if (!gsf_input_read(input, chunk, reinterpret_cast<guint8*>(bytes->data()) + done)) return nullptr;
        done += gsf_off_t(chunk);
    }
    return bytes;
}

}  // namespace

CompoundStorage::CompoundStorage(GsfInfile* infile, const QString& name)
    : RefCounted(iids::IStorage), m_infile(infile), m_name(name) {
    ++StorageServices::instance().openStorages;
}

CompoundStorage::~CompoundStorage() {
    g_object_unref(m_infile);
    --StorageServices::instance().openStorages;
}

// The caller owns the returned reference and must unref it or pass it on. failure is written only
// when null comes back.
void* CompoundStorage::_child(const char16_t* name, HRESULT* failure) const {
    if (!name || !*name) {
        *failure = status::kStgInvalidName;
        return nullptr;
    }
    const QByteArray utf8 = QString::fromUtf16(name).toUtf8();
    GsfInput* child = gsf_infile_child_by_name(m_infile, utf8.constData());
    if (!child) *failure = status::kStgFileNotFound;
    return child;
}

HRESULT CompoundStorage::OpenStream(const char16_t* name, void*, uint32_t mode, uint32_t, IStream** out) {
    if (!out) return status::kStgInvalidPointer;
    *out = nullptr;
    // Only the access bits are compared; the other mode bits have no effect.
    if ((mode & stgm::kAccessMask) != stgm::kRead) return status::kStgAccessDenied;
    HRESULT failure = status::S_OK_;
    auto* child = static_cast<GsfInput*>(_child(name, &failure));
    if (!child) return failure;
    // A storage under that name is reported as not found, and the reference from _child is dropped
    // before leaving.
    if (isStorage(child)) {
        g_object_unref(child);
        return status::kStgFileNotFound;
    }
    std::shared_ptr<QByteArray> bytes = readAll(child);
    g_object_unref(child);
    if (!bytes) {
        StorageServices::instance().log.add(QStringLiteral("stg cannot read stream %1").arg(QString::fromUtf16(name)));
        return status::kStgReadFault;
    }
    // Pointer and size are taken before bytes is moved away, since it is null afterwards. Moving
    // the shared pointer leaves the buffer where it is, so data stays correct.
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->constData());
    const auto size = uint64_t(bytes->size());
    *out = new MemoryStream(std::move(bytes), data, size, QString::fromUtf16(name));
    return status::S_OK_;
}

HRESULT CompoundStorage::OpenStorage(const char16_t* name, IStorage* priority, uint32_t mode, char16_t** exclude,
                                     uint32_t reserved, IStorage** out) {
    if (!out) return status::kStgInvalidPointer;
    *out = nullptr;
    if (priority || exclude || reserved) return status::kStgInvalidFlag;
    if ((mode & stgm::kAccessMask) != stgm::kRead) return status::kStgAccessDenied;
    HRESULT failure = status::S_OK_;
    auto* child = static_cast<GsfInput*>(_child(name, &failure));
    if (!child) return failure;
    // Only a refused stream is unreferenced here. On success the reference passes to the new
    // CompoundStorage, whose destructor gives it back.
    if (!isStorage(child)) {
        g_object_unref(child);
        return status::kStgFileNotFound;
    }
    *out = new CompoundStorage(GSF_INFILE(child), QString::fromUtf16(name));
    return status::S_OK_;
}

// Each child is opened just long enough to learn its kind and size, then released, so the
// enumerator holds no libgsf objects.
HRESULT CompoundStorage::EnumElements(uint32_t, void*, uint32_t, IEnumSTATSTG** out) {
    if (!out) return status::kStgInvalidPointer;
    QVector<ElementEnum::Element> elements;
    const int n = gsf_infile_num_children(m_infile);
    for (int i = 0; i < n; ++i) {
        const char* name = gsf_infile_name_by_index(m_infile, i);
        GsfInput* child = gsf_infile_child_by_index(m_infile, i);
        if (!name || !child) {
            // An element libgsf cannot open is not listed.
            if (child) g_object_unref(child);
            continue;
        }
        ElementEnum::Element e;
        e.name = QString::fromUtf8(name);
        if (isStorage(child)) {
            e.type = STGTY_STORAGE;
        } else {
            e.type = STGTY_STREAM;
            // Stops a negative size from wrapping: -1 would become 18,446,744,073,709,551,615 as
            // uint64_t.
            e.size = uint64_t(std::max<gsf_off_t>(0, gsf_input_size(child)));
        }
        g_object_unref(child);
        elements.append(e);
    }
    *out = new ElementEnum(std::move(elements));
    return status::S_OK_;
}

HRESULT CompoundStorage::Stat(STATSTG* statstg, uint32_t flags) {
    if (!statstg) return status::kStgInvalidPointer;
    *statstg = STATSTG{};
    statstg->type = STGTY_STORAGE;
    if (!(flags & STATFLAG_NONAME)) {
        // The extra unit holds the terminating zero, so a name of 4 UTF-16 units takes 10 bytes.
        // The malloc block then belongs to the caller.
        const size_t bytes = (size_t(m_name.size()) + 1) * sizeof(char16_t);
        auto* name = static_cast<char16_t*>(std::malloc(bytes));
        if (!name) return status::kStgInsufficientMemory;
        std::memcpy(name, m_name.utf16(), bytes);
        statstg->pwcsName = name;
    }
    return status::S_OK_;
}

// Read-only: everything that would write is refused.
HRESULT CompoundStorage::CreateStream(const char16_t*, uint32_t, uint32_t, uint32_t, IStream** out) {
    // The out pointer is cleared even on refusal, so that the caller is not left with a stale one.
    if (out) *out = nullptr;
    return status::kStgAccessDenied;
}
HRESULT CompoundStorage::CreateStorage(const char16_t*, uint32_t, uint32_t, uint32_t, IStorage** out) {
    if (out) *out = nullptr;
    return status::kStgAccessDenied;
}
HRESULT CompoundStorage::CopyTo(uint32_t, const IID*, char16_t**, IStorage*) { return status::kStgAccessDenied; }
HRESULT CompoundStorage::MoveElementTo(const char16_t*, IStorage*, const char16_t*, uint32_t) {
    return status::kStgAccessDenied;
}
HRESULT CompoundStorage::DestroyElement(const char16_t*) { return status::kStgAccessDenied; }
HRESULT CompoundStorage::RenameElement(const char16_t*, const char16_t*) { return status::kStgAccessDenied; }
HRESULT CompoundStorage::SetElementTimes(const char16_t*, const FILETIME*, const FILETIME*, const FILETIME*) {
    return status::kStgAccessDenied;
}
HRESULT CompoundStorage::SetClass(const CLSID&) { return status::kStgAccessDenied; }
HRESULT CompoundStorage::SetStateBits(uint32_t, uint32_t) { return status::kStgAccessDenied; }

}  // namespace hostsim
