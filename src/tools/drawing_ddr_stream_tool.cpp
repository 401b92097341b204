/*
 * Holds the out-of-line destructor; reading and writing stay with DDRStreamTool.
 */
#include "tools/drawing_ddr_stream_tool.h"

ZDrawingDDRStreamTool::~ZDrawingDDRStreamTool() = default;
