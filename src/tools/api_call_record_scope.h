// The scope of one record of an object-model call in the host's incremental
// backup. Open while the call is recorded; the record is finished and the
// host's nesting count lowered when it ends.
#pragma once
#include <memory>

#include "host/fwd.h"
#include "host/inc_backup.h"

class ApiCallRecordScope {
public:
    // source: the document whose recorder takes the record (may be null).
    // skipNotifications: no begin and finish notifications; recordFlag goes to
    // the recorder with the record; dropValue: the record is offered without
    // its shape.
    ApiCallRecordScope(IZDocument* source, bool skipNotifications, bool recordFlag, bool dropValue);
    ApiCallRecordScope(const ApiCallRecordScope&) = delete;
    ApiCallRecordScope& operator=(const ApiCallRecordScope&) = delete;
    ~ApiCallRecordScope();

    bool isActive() const { return m_active; }
    // Not referenced beyond the scope's own reference; null without one.
    IZIncRecoverFuncProxy* recorder() const { return m_recorder; }
    // The record the recorder accepted; null before and when declined.
    IncApiCallRecord* record() const { return m_record; }
    oldapi::VuxShape* shape() const { return m_shape; }
    void setShape(oldapi::VuxShape* shape) { m_shape = shape; }
    // The serialised bytes the next record takes; owned bytes left here are
    // freed when the scope ends.
    binary_rw::StreamHolder& stream() { return m_stream; }

    // Offers a record to the recorder with the scope's shape (null with
    // dropValue) and record flag. True when accepted; a declined record is
    // freed. False, the record freed, also when the scope is inactive.
    bool submit(std::unique_ptr<IncApiCallRecord> record);

    // Registry "Backup" / "IncbackupAutoTest" is 1 or 2; read once per process.
    static bool isTestMode();

private:
    IZIncRecoverFuncProxy* m_recorder = nullptr;  // referenced
    IncApiCallRecord* m_record = nullptr;         // the recorder's once accepted
    oldapi::VuxShape* m_shape = nullptr;          // not referenced
    binary_rw::StreamHolder m_stream;
    bool m_active = false;
    bool m_skipNotifications;
    bool m_recordFlag;
    bool m_dropValue;
};
