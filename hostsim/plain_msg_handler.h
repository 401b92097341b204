// A plain message handler (no ZComObject, no layer): the shared defaults of
// every event slot, no interface beyond them, and a constant reference count
// of 1. The host's own handlers and the tests' doubles override the slots
// they record or answer.
#pragma once
#include "../src/host/inert_msg_handler.h"
#include "../src/host/msg_handler.h"
#include "../src/host/status.h"

namespace hostsim {

template <class I = IZMsgHandler>
class PlainMsgHandler : public InertMsgHandler<I> {
public:
    HRESULT QueryInterface(const GUID&, void** out) override {
        *out = nullptr;
        return status::kNoInterface;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
};

}  // namespace hostsim
