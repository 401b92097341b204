#pragma once
#include <QVariantList>

#include "../src/host/picture.h"
#include "bounded_list.h"

namespace hostsim {

class Host;

// The application's repeat-command recorder: keeps what it was handed.
class RepeatRecorder final : public IZRepeatRecorder {
public:
    struct Entry {
        int32_t kind = 0;
        QVariantList args;
    };
    explicit RepeatRecorder(Host* host) : m_host(host) {}
    // Logged as "repeat KIND ARG..." (pointers as "ptr"); fault recordRepeat.
    HRESULT record(int32_t kind, const QVariantList& args) override;
    BoundedList<Entry> entries;

private:
    Host* m_host;
};

}  // namespace hostsim
