#pragma once
#include <vector>

#include "../src/host/uil_control_factory.h"

namespace hostsim {

// The host's control factory: the creators in registration order; a repeated
// kind keeps its first creator (the host asks the first it was given).
class UilControlFactory final : public IZUilControlFactory {
public:
    HRESULT registerCreator(int kind, UilControlCreator creator) override;

    // The control of a layer of the kind, with the creator's reference; null
    // and 0x80004005 without a creator for it.
    HRESULT create(int kind, AbstractLayerControl* layer, LayerUilControl** out) const;
    std::vector<int> kinds() const;  // registration order

private:
    struct Row {
        int kind;
        UilControlCreator creator;
    };
    std::vector<Row> m_rows;
};

}  // namespace hostsim
