// The streams of a compound file, those of its nested storages too, and the
// bytes of one stream: how readers of outside files reach their records.
#pragma once
#include <QByteArray>

#include "host/storage.h"

namespace support {

// Calls take(stream) for each stream of the storage and of the storages in
// it, in the order listed; take owns the reference it is given.
template <class Take>
void forEachStream(IStorage* storage, Take&& take) {
    IEnumSTATSTG* list = nullptr;
    if (storage->EnumElements(0, nullptr, 0, &list) != 0) return;
    STATSTG element;
    while (list->Next(1, &element, nullptr) == 0) {
        if (element.type == STGTY_STREAM) {
            IStream* stream = nullptr;
            if (storage->OpenStream(element.pwcsName, nullptr, stgm::kShareExclusive, 0, &stream) == 0) take(stream);
        } else if (element.type == STGTY_STORAGE) {
            IStorage* child = nullptr;
            if (storage->OpenStorage(element.pwcsName, nullptr, stgm::kShareExclusive, nullptr, 0, &child) == 0) {
                forEachStream(child, take);
                child->Release();
            }
        }
        CoTaskMemFree(element.pwcsName);
    }
    list->Release();
}

// The stream's bytes from its position on (none past 1 GiB).
inline QByteArray readAll(IStream* stream) {
    STATSTG s;
    if (stream->Stat(&s, STATFLAG_NONAME) != 0 || s.cbSize.QuadPart > (1u << 30)) return {};
    QByteArray bytes(int(s.cbSize.QuadPart), '\0');
    uint32_t n = 0;
    stream->Read(bytes.data(), uint32_t(bytes.size()), &n);
    bytes.truncate(int(n));
    return bytes;
}

}  // namespace support
