/*
 * Answers interface queries for the recorder and, while recording is on, copies the bytes of each
 * record into a bounded list, then logs the action of those sized like a tool record.
 */
#include "auto_test_recorder.h"

#include <cstring>

#include "com_answers.h"
#include "host.h"

namespace hostsim {

namespace {

constexpr GUID kAutoTestRecorderIID = GUID::parse("{A8D41E27-3F6C-4B09-8E52-7C1B9F0D4A36}");

}  // namespace

HRESULT AutoTestRecorder::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZAutoTestRecorder>(this, kAutoTestRecorderIID, iid, out);
}

HRESULT AutoTestRecorder::Record(const void* data, uint32_t size) {
    if (!data) return status::kPointer;
    if (!recording) return status::S_FALSE_;
    records.append(QByteArray(static_cast<const char*>(data), int(size)));
    if (size == sizeof(VuxUilToolRecord)) {
        VuxUilToolRecord r;
        // A copy avoids reading the struct through a pointer that may be misaligned.
        std::memcpy(&r, data, sizeof r);
        m_host->log.add(QStringLiteral("autotest %1").arg(r.action));
    }
    return 0;
}

}  // namespace hostsim
