#include "frame/select_tool.h"

HRESULT ZSelectTool::setOptions(const int32_t* options) {
    if (!options) return status::S_OK_;
    m_passOnInput = uint32_t(options[0]);
    m_cancelByUser = uint32_t(options[1]);
    m_passOnDragMoves = uint32_t(options[2]);
    return status::S_OK_;
}
