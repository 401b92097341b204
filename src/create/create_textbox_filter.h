// The text-box creation filter. A hook filter armed by its share-info record; it
// draws nothing yet, so every event passes on to the selection.
#pragma once
#include "create/create_filter_base.h"
#include "create/text_box_create_share_info.h"

class ZCreateTextboxFilter : public ZCreateFilterBase<TextBoxCreateShareInfo> {
public:
    HRESULT Reset() override { return status::S_OK_; }

protected:
    void _exitTool(int) override {}
};
