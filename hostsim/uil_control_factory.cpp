// The host's factory of layer interaction controls.
#include "uil_control_factory.h"

#include "../src/host/layer.h"
#include "../src/host/layer_uil_control.h"

namespace hostsim {

HRESULT UilControlFactory::registerCreator(int kind, UilControlCreator creator) {
    if (!creator) return status::kInvalidArg;
    m_rows.push_back(Row{kind, std::move(creator)});
    return status::S_OK_;
}

HRESULT UilControlFactory::create(int kind, AbstractLayerControl* layer, LayerUilControl** out) const {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The first row of the kind decides the outcome: its creator's status is returned as it is,
    // and a later row of the same kind is not tried even when that creator fails.
    for (const Row& r : m_rows)
        if (r.kind == kind) return r.creator(layer, out);
    return status::kFail;
}

// A kind registered twice is listed twice, since registration appends a row without looking for an
// earlier one.
std::vector<int> UilControlFactory::kinds() const {
    std::vector<int> out;
    for (const Row& r : m_rows) out.push_back(r.kind);
    return out;
}

}  // namespace hostsim
