// The select-objects mode of a drawing layer: a hook filter switched on and
// off through its share-info record.
#pragma once
#include <cstdint>

#include "frame/msg_handler.h"
#include "frame/uil_base.h"

class ZSelectTool : public ZMsgHandler<IZSharedMsgHandler>, public ZLegacyUilBase {
public:
    ZSelectTool() = default;
    ~ZSelectTool() override = default;

    HRESULT Reset() override { return status::S_OK_; }

    // Three values, in order: pass on input, cancel by user, pass on drag moves.
    HRESULT setOptions(const int32_t* options);

    uint32_t passOnInput() const { return m_passOnInput; }
    uint32_t cancelByUser() const { return m_cancelByUser; }
    uint32_t passOnDragMoves() const { return m_passOnDragMoves; }

private:
    uint32_t m_passOnInput = 1;      // band presses and hovers also go on to the host
    uint32_t m_cancelByUser = 1;     // Esc, a typed character and a double click cancel
    uint32_t m_passOnDragMoves = 0;  // moves during a band also go on
};
