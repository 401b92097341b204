// The drag descriptor of a drag of drawing shapes: the descriptor records as
// DDRStreamTool reads and writes them, nothing more.
#pragma once
#include "tools/ddr_stream_tool.h"

class ZDrawingDDRStreamTool final : public DDRStreamTool {
public:
    using DDRStreamTool::DDRStreamTool;
    ~ZDrawingDDRStreamTool() override;
};
