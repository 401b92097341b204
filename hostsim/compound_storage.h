// A storage of a compound file opened read-only through libgsf's reader:
// the root (StgOpenStorage) or a storage inside it (OpenStorage).
#pragma once
#include <QString>

#include "../src/host/storage.h"

#include "ref_counted.h"

typedef struct _GsfInfile GsfInfile;

namespace hostsim {

class CompoundStorage final : public RefCounted<IStorage> {
public:
    // Takes over one reference on infile.
    CompoundStorage(GsfInfile* infile, const QString& name);

    HRESULT CreateStream(const char16_t*, uint32_t, uint32_t, uint32_t, IStream** out) override;
    HRESULT OpenStream(const char16_t* name, void* reserved1, uint32_t mode, uint32_t reserved2,
                       IStream** out) override;
    HRESULT CreateStorage(const char16_t*, uint32_t, uint32_t, uint32_t, IStorage** out) override;
    HRESULT OpenStorage(const char16_t* name, IStorage* priority, uint32_t mode, char16_t** exclude,
                        uint32_t reserved, IStorage** out) override;
    HRESULT CopyTo(uint32_t, const IID*, char16_t**, IStorage*) override;
    HRESULT MoveElementTo(const char16_t*, IStorage*, const char16_t*, uint32_t) override;
    HRESULT Commit(uint32_t) override { return status::S_OK_; }
    HRESULT Revert() override { return status::S_OK_; }
    HRESULT EnumElements(uint32_t, void*, uint32_t, IEnumSTATSTG** out) override;
    HRESULT DestroyElement(const char16_t*) override;
    HRESULT RenameElement(const char16_t*, const char16_t*) override;
    HRESULT SetElementTimes(const char16_t*, const FILETIME*, const FILETIME*, const FILETIME*) override;
    HRESULT SetClass(const CLSID&) override;
    HRESULT SetStateBits(uint32_t, uint32_t) override;
    HRESULT Stat(STATSTG* statstg, uint32_t flags) override;

private:
    ~CompoundStorage() override;
    // The child element of that name with a new reference, or null.
    void* _child(const char16_t* name, HRESULT* failure) const;

    GsfInfile* m_infile;
    QString m_name;
};

}  // namespace hostsim
