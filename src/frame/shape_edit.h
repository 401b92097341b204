// The selection handler of a drawing layer.
#pragma once
#include "frame/uil_base.h"
#include "frame/uil_bases.h"

class ZShapeEdit : public ZSelectionUil, public ZLegacyUilBase {
public:
    ZShapeEdit() = default;
    ~ZShapeEdit() override = default;
};
