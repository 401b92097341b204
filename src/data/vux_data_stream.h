// One transfer format's bytes: a stream that hands every call to an inner
// in-memory stream of the host.
#pragma once
#include <QByteArray>

#include "host/drag_drop.h"

class VuxDataStream final : public IZStream {
public:
    // An empty stream (count 1); null when the host gives no inner stream.
    static VuxDataStream* create();
    // A stream over a copy of the bytes, at position 0; null as create.
    static VuxDataStream* fromBytes(const QByteArray& bytes);

    // No interface is handed out: the stream travels only by this type.
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT Read(void* buffer, uint32_t size, uint32_t* read) override;
    HRESULT Write(const void* buffer, uint32_t size, uint32_t* written) override;
    HRESULT Seek(int64_t move, uint32_t origin, uint64_t* position) override;
    HRESULT SetSize(uint64_t size) override;
    HRESULT Commit(uint32_t flags) override;
    HRESULT Revert() override;
    HRESULT Stat(uint64_t* size) override;

    // Every byte, the position kept; empty when the size cannot be had.
    QByteArray readAll();

    VuxDataStream(const VuxDataStream&) = delete;
    VuxDataStream& operator=(const VuxDataStream&) = delete;

private:
    explicit VuxDataStream(IZStream* inner) : m_inner(inner) {}
    ~VuxDataStream();

    uint32_t m_refs = 1;  // the user-interface thread's only
    IZStream* m_inner;    // held
};
