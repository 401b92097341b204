// A read-only byte stream over bytes someone else keeps: a compound file's
// stream, read whole when opened, or a global memory block. Clones are
// independent cursors over the same bytes.
#pragma once
#include <QString>
#include <memory>

#include "../src/host/istream.h"

#include "ref_counted.h"

namespace hostsim {

class MemoryStream final : public RefCounted<IStream> {
public:
    // keep holds the bytes alive (and may free them with the last clone).
    MemoryStream(std::shared_ptr<const void> keep, const uint8_t* data, uint64_t size, const QString& name);

    HRESULT Read(void* buffer, uint32_t cb, uint32_t* read) override;
    HRESULT Write(const void*, uint32_t, uint32_t* written) override;
    HRESULT Seek(LARGE_INTEGER move, uint32_t origin, ULARGE_INTEGER* newPosition) override;
    HRESULT SetSize(ULARGE_INTEGER) override;
    HRESULT CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override;
    HRESULT Commit(uint32_t) override { return 0; }
    HRESULT Revert() override { return 0; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t) override;
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t) override;
    HRESULT Stat(STATSTG* statstg, uint32_t flags) override;
    HRESULT Clone(IStream** out) override;

private:
    ~MemoryStream() override;

    std::shared_ptr<const void> m_keep;
    const uint8_t* m_data;
    uint64_t m_size;
    uint64_t m_pos = 0;
    QString m_name;
};

}  // namespace hostsim
