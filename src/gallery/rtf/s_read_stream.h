// A read-only stream over a block of memory that it does not own: the RTF
// bytes of a drawing's text record are read through it.
#pragma once
#include <cstdint>

#include "host/com.h"
#include "host/istream.h"

namespace zfc {

class ZSReadStream : public zbase::ZNonAddRefReleaseUnknown<IStream> {
public:
    ZSReadStream(const uint8_t* begin, const uint8_t* end);

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    HRESULT Read(void* buffer, uint32_t cb, uint32_t* read) override;
    HRESULT Write(const void* buffer, uint32_t cb, uint32_t* written) override;
    HRESULT Seek(LARGE_INTEGER move, uint32_t origin, ULARGE_INTEGER* newPosition) override;
    HRESULT SetSize(ULARGE_INTEGER size) override;
    HRESULT CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override;
    HRESULT Commit(uint32_t flags) override;
    HRESULT Revert() override;
    HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER cb, uint32_t lockType) override;
    HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER cb, uint32_t lockType) override;
    HRESULT Stat(STATSTG* statstg, uint32_t flags) override;
    HRESULT Clone(IStream** out) override;

private:
    const uint8_t* m_begin;
    const uint8_t* m_end;
    const uint8_t* m_pos;
};

}  // namespace zfc
