// What the host drives repeated duplicates through: paste on its duplicate
// command, checkSelectedSame when the selection may have changed, enter and
// leave around the helper's mode. Made by createEquidistancePasteHelper and
// deleted by the host.
#pragma once
#include <vector>

#include "host/fwd.h"
#include "host/status.h"

struct IZEquidistancePasteHelper {
    virtual ~IZEquidistancePasteHelper() = default;
    virtual HRESULT paste(drawing::ShapeTreeControl* control) = 0;
    virtual void enter() = 0;
    virtual void leave() = 0;
    virtual void checkSelectedSame(const std::vector<oldapi::VuxShape*>& selected) = 0;
};
