// The signature placement filter. A hook filter armed by its share-info record; it
// draws nothing yet, so every event passes on to the selection.
#pragma once
#include "create/create_filter_base.h"
#include "create/signature_add_share_info.h"

class ZAddSignatureFilter : public ZCreateFilterBase<SignatureAddShareInfo> {
public:
    HRESULT Reset() override { return status::S_OK_; }

protected:
    void _exitTool(int) override {}
};
