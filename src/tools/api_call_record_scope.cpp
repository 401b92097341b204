/*
 * Decides on construction whether an object-model call gets its own backup record, and closes on
 * destruction what was opened. The constructor raises a nesting count shared through the host's
 * record state, then asks the recorder whether it takes records and whether an enclosing recording
 * blocks this one. Only when both allow it does the scope become active, which submit requires.
 */
#include "tools/api_call_record_scope.h"

#include <cstdlib>

#include "host/selection.h"

ApiCallRecordScope::ApiCallRecordScope(IZDocument* source, bool skipNotifications, bool recordFlag, bool dropValue)
    : m_skipNotifications(skipNotifications), m_recordFlag(recordFlag), m_dropValue(dropValue) {
    // Raised before the early returns below, because the destructor lowers it whichever way the
    // constructor ended.
    ZIncRecordState* state = _vux_Get_ZIncRecordStateInstance();
    ++state->nesting;
    if (!source) return;
    source->getIncRecoverFuncProxy(&m_recorder);
    if (!m_recorder) return;
    const int32_t takesRecords =
        skipNotifications ? m_recorder->IsRecordEnabledQuiet() : m_recorder->IsRecordEnabled();
    if (!takesRecords) return;
    // Inside an enclosing recording the call is part of that record, unless
    // the backup is under automated test, which records every call.
    if (m_recorder->CheckBlocked(state->recording != 0) && !isTestMode()) {
        m_recorder->NoteMarker("Api Calling", 1);
        return;
    }
    m_active = true;
    if (!skipNotifications) m_recorder->BeginRecord(0);
}

ApiCallRecordScope::~ApiCallRecordScope() {
    if (m_active && m_recorder && !m_skipNotifications) m_recorder->FinishRecord(1);
    if (m_stream.owns) std::free(m_stream.data);
    if (m_recorder) m_recorder->Release();
    --_vux_Get_ZIncRecordStateInstance()->nesting;
}

bool ApiCallRecordScope::submit(std::unique_ptr<IncApiCallRecord> record) {
    if (!m_active || !m_recorder || !record) return false;
    // An answer of 1 means declined: the unique_ptr still owns the record and frees it. Otherwise
    // release() gives it up, and m_record only points at it.
    if (m_recorder->OfferRecord(record.get(), m_dropValue ? nullptr : m_shape, m_recordFlag) == 1) return false;
    m_record = record.release();
    return true;
}

bool ApiCallRecordScope::isTestMode() {
    static const bool testMode = [] {
        int32_t value = 0;
        if (FAILED(_vux_RegQueryValueI(regroot::kUser, "Backup", "IncbackupAutoTest", value))) return false;
        return value == 1 || value == 2;
    }();
    return testMode;
}
