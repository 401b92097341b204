#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <cstdint>
#include <vector>

#include "../src/host/inc_backup.h"

#include "bounded_list.h"

namespace hostsim {

class Host;

// The document's incremental-backup recorder. It takes records while
// Host::recorder is on; each finished record is kept in `records` and logged
// as "record CLASS.METHOD ARGS".
class IncRecorder final : public IZIncRecoverFuncProxy {
public:
    explicit IncRecorder(Host* host) : m_host(host) {}
    ~IncRecorder() override;
    IncRecorder(const IncRecorder&) = delete;
    IncRecorder& operator=(const IncRecorder&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    int32_t IsRecordEnabled() override;
    int32_t IsRecordEnabledQuiet() override;
    int32_t CheckBlocked(int32_t recording) override;
    HRESULT NoteMarker(const char* marker, int32_t value) override;
    HRESULT BeginRecord(int32_t value) override;
    HRESULT FinishRecord(int32_t value) override;
    IUnknown* GetCurrentObject() override;
    int32_t OfferRecord(IncApiCallRecord* record, oldapi::VuxShape* shape, bool recordFlag) override;

    // A finished record as the recorder keeps it.
    struct Record {
        QString className, method, signature;
        QVariantList args;   // float or int per argument
        QList<int32_t> kinds;  // each argument's tag
        QByteArray bytes;    // the serialised shape
        QList<QByteArray> argBytes;  // each serialised argument's bytes (kind 20), in order
        int shapeId = 0;     // 0 when offered without a shape
        bool recordFlag = false;
    };

    bool present = true;          // false: the document has no recorder
    int currentObjectId = 0;      // the shape whose bytes the recorder already holds (0 none)
    QByteArray currentObjectBytes;  // those bytes, handed out by the serialiser helper
    bool declineRecords = false;  // OfferRecord answers 1
    BoundedList<Record> records;  // finished, in order
    BoundedList<QString> markers;  // "Api Calling 1", ...
    int begins = 0, finishes = 0;
    int serializations = 0;       // ShapeRef::Serialize calls
    int32_t refCount() const { return m_ref; }
    // Offered records not yet finished.
    int pendingCount() const { return int(m_pending.size()); }

private:
    struct Pending {
        IncApiCallRecord* record;  // owned
        int shapeId;
        bool recordFlag;
    };
    Host* m_host;
    int32_t m_ref = 1;  // the host's
    std::vector<Pending> m_pending;
};

inline int64_t heldBytes(const IncRecorder::Record& r) {
    int64_t args = 0;
    for (const QByteArray& b : r.argBytes) args += int64_t(sizeof(b)) + b.size();
    return int64_t(sizeof(r)) + 2 * (r.className.size() + r.method.size() + r.signature.size()) +
           int64_t(sizeof(QVariant)) * r.args.size() + 4 * r.kinds.size() + r.bytes.size() + args;
}

}  // namespace hostsim
