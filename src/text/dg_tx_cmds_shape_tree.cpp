#include "text/dg_tx_cmds_shape_tree.h"

#include "host/layer_uil_control.h"

namespace drawing {

ZDgTxCmds_ShapeTree::~ZDgTxCmds_ShapeTree() = default;

void ZDgTxCmds_ShapeTree::RegisterTo(LayerUilControl* control) {
    ICommandDispatcher* dispatcher = control ? control->getCmdDispatch() : nullptr;
    if (dispatcher) RegisterTo_Common(dispatcher);
}

}  // namespace drawing
