#pragma once
#include <QByteArray>
#include <QList>
#include <cstdint>

#include "../src/host/auto_test_recorder.h"

#include "bounded_list.h"

namespace hostsim {

class Host;

// Keeps the records it is given while recording (off by default) and logs
// "autotest ACTION" for a tool record.
class AutoTestRecorder final : public IZAutoTestRecorder {
public:
    explicit AutoTestRecorder(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    bool IsRecording() override { return recording; }
    HRESULT Record(const void* data, uint32_t size) override;

    bool recording = false;
    BoundedList<QByteArray> records;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

}  // namespace hostsim
