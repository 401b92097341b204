// The freeform creation filter. A hook filter armed by its share-info record; it
// draws nothing yet, so every event passes on to the selection.
#pragma once
#include "create/create_filter_base.h"
#include "create/polygon_create_share_info.h"

class ZCreatePolygonFilter : public ZCreateFilterBase<PolygonCreateShareInfo> {
public:
    HRESULT Reset() override { return status::S_OK_; }

protected:
    void _exitTool(int) override {}
};
