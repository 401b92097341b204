#pragma once
#include "../src/host/text_edit_host.h"

namespace hostsim {

class Host;

// The application's co-operative editing object: its state is the
// document's co-operative edit mode (`set coop N`).
class CoopEditing final : public IZCoopEditing {
public:
    explicit CoopEditing(Host* host) : m_host(host) {}
    int32_t state() const override;

private:
    Host* m_host;
};

}  // namespace hostsim
