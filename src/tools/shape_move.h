// The move tool: the drag of selected shapes by their body or move border. One
// instance per drawing layer serves every move hit code and is also the
// layer's drop target.
#pragma once
#include "frame/uil_base.h"
#include "frame/uil_bases.h"

class ZShapeMove : public ZMouseLocalUil, public ZLegacyUilBase {
public:
    ZShapeMove();
    ZShapeMove(const ZShapeMove&) = delete;
    ZShapeMove& operator=(const ZShapeMove&) = delete;
    ~ZShapeMove() override;

    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;

    // Registers the tool's drop target with the layer's drop-target manager;
    // 0x80004005 without a control or a manager.
    HRESULT InitUilCtrl(LayerUilControl* control);
};
