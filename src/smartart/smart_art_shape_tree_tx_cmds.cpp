#include "smartart/smart_art_shape_tree_tx_cmds.h"

#include "host/layer_uil_control.h"

namespace drawing::smartart {

ZSmartArtShapeTreeTxCmds::~ZSmartArtShapeTreeTxCmds() = default;

void ZSmartArtShapeTreeTxCmds::RegisterTo(LayerUilControl* control) {
    ICommandDispatcher* dispatcher = control ? control->getCmdDispatch() : nullptr;
    if (dispatcher) RegisterTo_Common(dispatcher);
}

}  // namespace drawing::smartart
