#include "text/text_edit_filter.h"

namespace drawing {

HRESULT ZTextEditFilter::Init(LayerUilControl* control) {
    ZMsgHandler::Init(control ? control->getLayerControl() : nullptr);
    return status::S_OK_;
}

}  // namespace drawing
