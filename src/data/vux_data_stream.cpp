/*
 * Wraps a host in-memory stream in a counted object and forwards reads, writes, seeks and size
 * calls to it. The factories give an object with count 1, and the last Release deletes it, which
 * releases the inner stream in turn. The holders share one position, so fromBytes rewinds after
 * its write and readAll puts back the position it found.
 */
#include "data/vux_data_stream.h"

#include <algorithm>
#include <limits>

VuxDataStream* VuxDataStream::create() {
    IZStream* inner = nullptr;
    if (FAILED(_XCreateFastStreamSpecial(&inner)) || !inner) return nullptr;
    return new VuxDataStream(inner);
}

VuxDataStream* VuxDataStream::fromBytes(const QByteArray& bytes) {
    VuxDataStream* stream = create();
    if (!stream) return nullptr;
    uint32_t written = 0;
    // A short write counts as failure, so the caller gets the whole content or null. Release then
    // drops the only reference.
    if (FAILED(stream->Write(bytes.constData(), uint32_t(bytes.size()), &written)) ||
        written != uint32_t(bytes.size()) || FAILED(stream->Seek(0, 0, nullptr))) {
        stream->Release();
        return nullptr;
    }
    return stream;
}

VuxDataStream::~VuxDataStream() {
    if (m_inner) m_inner->Release();
}

HRESULT VuxDataStream::QueryInterface(const GUID&, void** out) {
    if (out) *out = nullptr;
    return status::kFail;
}

uint32_t VuxDataStream::AddRef() { return ++m_refs; }

uint32_t VuxDataStream::Release() {
    // Kept in a local because m_refs is gone once the object is deleted.
    const uint32_t left = --m_refs;
    if (left == 0) delete this;
    return left;
}

HRESULT VuxDataStream::Read(void* buffer, uint32_t size, uint32_t* read) { return m_inner->Read(buffer, size, read); }
HRESULT VuxDataStream::Write(const void* buffer, uint32_t size, uint32_t* written) {
    return m_inner->Write(buffer, size, written);
}
HRESULT VuxDataStream::Seek(int64_t move, uint32_t origin, uint64_t* position) {
    return m_inner->Seek(move, origin, position);
}
HRESULT VuxDataStream::SetSize(uint64_t size) { return m_inner->SetSize(size); }
// Succeeds without reaching the inner stream.
HRESULT VuxDataStream::Commit(uint32_t) { return status::S_OK_; }
HRESULT VuxDataStream::Revert() { return m_inner->Revert(); }
HRESULT VuxDataStream::Stat(uint64_t* size) { return m_inner->Stat(size); }

QByteArray VuxDataStream::readAll() {
    uint64_t position = 0, size = 0;
    // Origin 1 with a move of 0 asks for the current position and changes nothing.
    if (FAILED(Seek(0, 1, &position))) return QByteArray();
    QByteArray bytes;
    // The low 32 bits of the size, as the host reports it; a QByteArray holds less.
    const uint64_t low = SUCCEEDED(Stat(&size)) ? (size & 0xFFFFFFFFu) : 0;
    if (low > 0 && low <= uint64_t(std::numeric_limits<int>::max()) && SUCCEEDED(Seek(0, 0, nullptr))) {
        bytes.resize(int(low));
        uint32_t read = 0;
        if (FAILED(Read(bytes.data(), uint32_t(low), &read))) read = 0;
        // Cuts the buffer to what arrived: 60 bytes read of 100 leave 60, and a failed read leaves
        // none, because resize does not initialise the bytes it adds.
        bytes.resize(int(std::min<uint64_t>(read, low)));
    }
    Seek(int64_t(position), 0, nullptr);
    return bytes;
}
