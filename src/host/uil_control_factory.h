// The host's factory of layer interaction controls: a library hands it one
// creator per control kind, and the host calls the creator of a layer's kind
// when it builds the layer's control.
#pragma once
#include <functional>

#include "fwd.h"
#include "status.h"

// Builds the control of a layer and hands it out with its creation reference.
using UilControlCreator = std::function<HRESULT(AbstractLayerControl* layer, LayerUilControl** out)>;

struct IZUilControlFactory {
    virtual ~IZUilControlFactory() = default;
    virtual HRESULT registerCreator(int kind, UilControlCreator creator) = 0;
};
