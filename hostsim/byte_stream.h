// The host's in-memory stream (_XCreateFastStreamSpecial): a byte array
// with a position. Also the process's module handle and the transfer-format
// security the library asks (byte_stream.cpp).
#pragma once
#include <QByteArray>

#include "../src/host/drag_drop.h"
#include "ref_counted.h"

namespace hostsim {

class ByteStream final : public RefCounted<IZStream> {
public:
    ByteStream() : RefCounted<IZStream>(iids::IZStream) {}
    HRESULT Read(void* buffer, uint32_t size, uint32_t* read) override;
    HRESULT Write(const void* buffer, uint32_t size, uint32_t* written) override;
    HRESULT Seek(int64_t move, uint32_t origin, uint64_t* position) override;
    HRESULT SetSize(uint64_t size) override;
    HRESULT Commit(uint32_t) override { return 0; }
    HRESULT Revert() override { return 0; }
    HRESULT Stat(uint64_t* size) override;

    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    int64_t m_pos = 0;
};

// What the format-name security answers, process-wide: names in the clear
// and no copy security by default. An encrypted name is "enc:" + the name;
// encrypted bytes are the bytes reversed, "enc:" before them.
struct MimeSecurity {
    bool encryptNames = false;
    bool copySecurity = false;
    bool encryptionFails = false;
    int encryptions = 0;  // EncryptMimeData calls
    static MimeSecurity& instance();
};

}  // namespace hostsim
