/*
 * Keeps a growable byte array behind a stream interface, with one position that Read, Write and
 * Seek share. The free functions at the end create such a stream, supply a module handle and
 * answer the transfer-format security questions. Those answers come from one process-wide settings
 * object, so a changed setting affects every later call.
 */
#include "byte_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace hostsim {

HRESULT ByteStream::Read(void* buffer, uint32_t size, uint32_t* read) {
    if (read) *read = 0;
    if (!buffer && size) return status::kPointer;
    // The position can lie past the end after a Seek or a shrinking SetSize; the clamp makes that
    // zero bytes left instead of a negative count.
    const int64_t left = std::max<int64_t>(0, int64_t(m_bytes.size()) - m_pos);
    const int64_t n = std::min<int64_t>(left, size);
    if (n > 0) std::memcpy(buffer, m_bytes.constData() + m_pos, size_t(n));
    m_pos += n;
    if (read) *read = uint32_t(n);
    // A short read still succeeds, with S_FALSE: 10 bytes, position 8 and size 5 deliver 2.
    return n < int64_t(size) ? status::S_FALSE_ : 0;
}

HRESULT ByteStream::Write(const void* buffer, uint32_t size, uint32_t* written) {
    if (written) *written = 0;
    if (!buffer && size) return status::kPointer;
    const int64_t end = m_pos + int64_t(size);
    // The array is sized by int here, so a larger end is refused before the bytes or the position
    // change.
    if (end > std::numeric_limits<int>::max()) return status::kOutOfMemory;
    // Grows only; writing inside the existing bytes overwrites them and keeps the length.
    if (end > m_bytes.size()) m_bytes.resize(int(end));
    if (size) std::memcpy(m_bytes.data() + m_pos, buffer, size);
    m_pos = end;
    if (written) *written = size;
    return 0;
}

HRESULT ByteStream::Seek(int64_t move, uint32_t origin, uint64_t* position) {
    // The -1 marks an unknown origin, which the next test rejects.
    const int64_t base = origin == 0 ? 0 : origin == 1 ? m_pos : origin == 2 ? int64_t(m_bytes.size()) : -1;
    // The upper limit is tested by subtraction, so the sum cannot overflow. With 10 bytes, origin
    // 2 and move -3 give position 7.
    if (base < 0 || (move < 0 && -move > base) || (move > 0 && move > std::numeric_limits<int>::max() - base))
        return status::kInvalidArg;
    m_pos = base + move;
    if (position) *position = uint64_t(m_pos);
    return 0;
}

HRESULT ByteStream::SetSize(uint64_t size) {
    if (size > uint64_t(std::numeric_limits<int>::max())) return status::kOutOfMemory;
    // The position stays where it was, even when the bytes now end before it.
    m_bytes.resize(int(size));
    return 0;
}

HRESULT ByteStream::Stat(uint64_t* size) {
    if (!size) return status::kPointer;
    *size = uint64_t(m_bytes.size());
    return 0;
}

MimeSecurity& MimeSecurity::instance() {
    static MimeSecurity security;
    return security;
}

}  // namespace hostsim

using hostsim::MimeSecurity;

extern "C" HRESULT _XCreateFastStreamSpecial(IZStream** out) {
    if (!out) return status::kPointer;
    *out = new hostsim::ByteStream;
    return 0;
}

extern "C" void* _vux_GetModuleHandle() {
    // Only the address matters: it is non-null and the same on each call.
    static int module = 0;
    return &module;
}

bool IsNeedBeEncrypted(IZDocument*) { return MimeSecurity::instance().encryptNames; }

QString GetEncryptedMimeType(const QString& name) { return QStringLiteral("enc:") + name; }

QString GetDecryptedMimeType(const QString& name) {
    // The 4 is the length of the prefix; a name without it comes back unchanged.
    return name.startsWith(QLatin1String("enc:")) ? name.mid(4) : name;
}

bool IsEnableCopySecurity() { return MimeSecurity::instance().copySecurity; }

bool EncryptMimeData(const QByteArray&, const QByteArray& data, QByteArray& out) {
    MimeSecurity& security = MimeSecurity::instance();
    // Counted before the failure test, so failed attempts are included; on failure out is left as
    // it was.
    ++security.encryptions;
    if (security.encryptionFails) return false;
    out = QByteArrayLiteral("enc:");
    // Appended from the last byte to the first: "abc" becomes "enc:cba".
    for (int i = data.size() - 1; i >= 0; --i) out.append(data[i]);
    return true;
}
