// The host's incremental backup of a document: the record state, the
// recorder that takes records of object-model calls, the serialiser helper,
// the byte-writer interface a host object serialises itself through, and the
// registry read of the backup switches.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "com.h"
#include "fwd.h"

namespace binary_rw {

// Bytes handed between the library and the host. Owned bytes were allocated
// with malloc and are freed with free by whoever holds the holder last.
struct StreamHolder {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    uint8_t owns = 0;
};

// What a host object writes its state through.
class IBinWriter {
public:
    virtual ~IBinWriter() = default;
    // The counted stream (its first two bytes are kept for the entry count).
    virtual bool writeUInt16(uint16_t value) = 0;
    virtual bool writeUInt32(uint32_t value) = 0;
    virtual bool writeBytes(const void* data, uint32_t size) = 0;
    // The main data, which follows the counted stream in the output.
    virtual bool writeMainData(const void* data, uint32_t size) = 0;
    // The index of an interned string; a string met the first time is entered
    // once, its UTF-16 length and units written to the counted stream.
    virtual uint32_t internString(const QString& text) = 0;
    // A block the writer keeps until its next reset (an owned one is freed then).
    virtual void addBlock(const StreamHolder& block) = 0;
};

}  // namespace binary_rw

// Variant values of recorded arguments.
using VARTYPE = uint16_t;
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R4 = 4;
constexpr VARTYPE VT_I8 = 20;

struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    uint16_t reserved[3] = {0, 0, 0};
    union {
        int64_t llVal = 0;
        int32_t lVal;
        float fltVal;
    };
};

// One argument of a recorded call.
struct IncApiCallArg {
    int32_t kind = 0;
    uint16_t zero = 0;
    VARIANT value;
};

// The record of one object-model call; its owner frees it with delete. Owned
// stream bytes go with it.
struct IncApiCallRecord {
    IncApiCallRecord() = default;
    IncApiCallRecord(const IncApiCallRecord&) = delete;
    IncApiCallRecord& operator=(const IncApiCallRecord&) = delete;
    ~IncApiCallRecord() {
        if (stream.owns) std::free(stream.data);
        for (binary_rw::StreamHolder& h : streams)
            if (h.owns) std::free(h.data);
    }

    binary_rw::StreamHolder stream;   // the object's serialised state
    const char* signature = nullptr;  // argument type tag ("lf"), not owned
    int64_t signatureLength = 0;
    const char* method = nullptr;     // not owned: literals
    const char* className = nullptr;
    void* reserved = nullptr;
    std::vector<IncApiCallArg> args;
    std::vector<binary_rw::StreamHolder> streams;  // serialised arguments
    QByteArray extra;
};

// The host's record state: how deep record scopes are nested, and whether the
// host itself is recording a call.
struct ZIncRecordState {
    int32_t nesting = 0;
    int32_t recording = 0;
};

namespace iids {
constexpr GUID IZIncRecoverFuncProxy = GUID::parse("{2C7E4A61-95D3-4B0E-8F1A-6D2B9C3E7F05}");
}

// A document's incremental-backup recorder.
struct IZIncRecoverFuncProxy : IUnknown {
    // Non-zero when the recorder takes records; the quiet form is asked by a
    // scope that sends no begin and finish notifications.
    virtual int32_t IsRecordEnabled() = 0;
    virtual int32_t IsRecordEnabledQuiet() = 0;
    // Non-zero when a record now would sit inside an enclosing recording;
    // recording is the record state's flag.
    virtual int32_t CheckBlocked(int32_t recording) = 0;
    virtual HRESULT NoteMarker(const char* marker, int32_t value) = 0;
    virtual HRESULT BeginRecord(int32_t value) = 0;
    // Ends the current record: the recorder takes what it was offered.
    virtual HRESULT FinishRecord(int32_t value) = 0;
    // The object whose state the recorder already holds serialised; not referenced, may be null.
    virtual IUnknown* GetCurrentObject() = 0;
    // 1: declined, the record stays the caller's. Otherwise the recorder owns it
    // from now on; the caller may still fill it until FinishRecord.
    virtual int32_t OfferRecord(IncApiCallRecord* record, oldapi::VuxShape* shape, bool recordFlag) = 0;
};

// The host's serialisation service of the incremental backup.
struct IZIncBackupSeriHelper {
    virtual ~IZIncBackupSeriHelper() = default;
    // The bytes the recorder holds for its current object (owned by out);
    // 0x80004005 when it holds none.
    virtual HRESULT GetCurrentObjectStream(IZIncRecoverFuncProxy* recorder, binary_rw::StreamHolder& out) = 0;
    // What an argument carries when it could not be serialised: no object, an
    // object that does not serialise itself, any other failure. Not owned.
    virtual binary_rw::StreamHolder EmptyHolder() { return {}; }
    virtual binary_rw::StreamHolder NotImplementedHolder() { return {}; }
    virtual binary_rw::StreamHolder FailureHolder() { return {}; }
};

// Registry roots of _vux_RegQueryValueI.
namespace regroot {
constexpr int32_t kUser = 3;
}

// Process-wide host objects; never null.
IZIncBackupSeriHelper* _vux_GetIncbackupSeriHelper();
ZIncRecordState* _vux_Get_ZIncRecordStateInstance();
// A 32-bit registry value; 0x80004005 and out unchanged when it is absent.
HRESULT _vux_RegQueryValueI(int32_t root, const char* section, const char* value, int32_t& out);
// A registry value as text (flags 0); 0x80004005 and out unchanged when it is absent.
HRESULT _vux_RegQueryValue(int32_t root, const char* section, const char* value, QString* out, int32_t flags);
