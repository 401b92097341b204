// Compound-file storage: the read side of structured storage that the
// library opens resource libraries and drawing streams through, in slot order.
#pragma once
#include <cstdint>

#include "istream.h"

namespace iids {
constexpr GUID IStorage = GUID::parse("{0000000B-0000-0000-C000-000000000046}");
constexpr GUID IEnumSTATSTG = GUID::parse("{0000000D-0000-0000-C000-000000000046}");
}  // namespace iids

// Element kinds in STATSTG::type.
enum STGTY : uint32_t { STGTY_STORAGE = 1, STGTY_STREAM = 2, STGTY_LOCKBYTES = 3, STGTY_PROPERTY = 4 };

// Open modes: access in the low bits, sharing in 0x70, transaction in 0x10000.
namespace stgm {
constexpr uint32_t kRead = 0x0;
constexpr uint32_t kWrite = 0x1;
constexpr uint32_t kReadWrite = 0x2;
constexpr uint32_t kAccessMask = 0x3;
constexpr uint32_t kShareExclusive = 0x10;
constexpr uint32_t kShareDenyWrite = 0x20;
constexpr uint32_t kShareDenyNone = 0x40;
constexpr uint32_t kTransacted = 0x10000;
}  // namespace stgm

// Stat flags: a name is written (and must be freed with CoTaskMemFree) unless NONAME.
enum STATFLAG : uint32_t { STATFLAG_DEFAULT = 0, STATFLAG_NONAME = 1 };

// The storage failures this side reports.
namespace status {
constexpr HRESULT kStgInvalidFunction = static_cast<HRESULT>(0x80030001);
constexpr HRESULT kStgFileNotFound = static_cast<HRESULT>(0x80030002);
constexpr HRESULT kStgAccessDenied = static_cast<HRESULT>(0x80030005);
constexpr HRESULT kStgInsufficientMemory = static_cast<HRESULT>(0x80030008);
constexpr HRESULT kStgInvalidPointer = static_cast<HRESULT>(0x80030009);
constexpr HRESULT kStgSeekError = static_cast<HRESULT>(0x80030019);
constexpr HRESULT kStgReadFault = static_cast<HRESULT>(0x8003001E);
constexpr HRESULT kStgInvalidName = static_cast<HRESULT>(0x800300FC);
constexpr HRESULT kStgInvalidHeader = static_cast<HRESULT>(0x800300FB);
constexpr HRESULT kStgInvalidFlag = static_cast<HRESULT>(0x800300FF);
}  // namespace status

struct IEnumSTATSTG : IUnknown {
    // Writes up to count elements; S_OK when all were written, S_FALSE when
    // the list ended first. Each written name is freed with CoTaskMemFree.
    virtual HRESULT Next(uint32_t count, STATSTG* elements, uint32_t* fetched) = 0;
    virtual HRESULT Skip(uint32_t count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumSTATSTG** out) = 0;
};

struct IStorage : IUnknown {
    virtual HRESULT CreateStream(const char16_t* name, uint32_t mode, uint32_t reserved1, uint32_t reserved2,
                                 IStream** out) = 0;
    virtual HRESULT OpenStream(const char16_t* name, void* reserved1, uint32_t mode, uint32_t reserved2,
                               IStream** out) = 0;
    virtual HRESULT CreateStorage(const char16_t* name, uint32_t mode, uint32_t reserved1, uint32_t reserved2,
                                  IStorage** out) = 0;
    virtual HRESULT OpenStorage(const char16_t* name, IStorage* priority, uint32_t mode, char16_t** exclude,
                                uint32_t reserved, IStorage** out) = 0;
    virtual HRESULT CopyTo(uint32_t excludeCount, const IID* exclude, char16_t** excludeNames, IStorage* target) = 0;
    virtual HRESULT MoveElementTo(const char16_t* name, IStorage* target, const char16_t* newName, uint32_t flags) = 0;
    virtual HRESULT Commit(uint32_t flags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT EnumElements(uint32_t reserved1, void* reserved2, uint32_t reserved3, IEnumSTATSTG** out) = 0;
    virtual HRESULT DestroyElement(const char16_t* name) = 0;
    virtual HRESULT RenameElement(const char16_t* oldName, const char16_t* newName) = 0;
    virtual HRESULT SetElementTimes(const char16_t* name, const FILETIME* created, const FILETIME* accessed,
                                    const FILETIME* modified) = 0;
    virtual HRESULT SetClass(const CLSID& clsid) = 0;
    virtual HRESULT SetStateBits(uint32_t bits, uint32_t mask) = 0;
    virtual HRESULT Stat(STATSTG* statstg, uint32_t flags) = 0;
};

// Opens the compound file at path (zero-terminated UTF-16) and writes its
// root storage with one reference to *out; a failure leaves *out null.
HRESULT StgOpenStorage(const char16_t* path, IStorage* priority, uint32_t mode, char16_t** exclude,
                       uint32_t reserved, IStorage** out);

// Frees a block the storage calls handed out (STATSTG names); null is fine.
void CoTaskMemFree(void* block);
