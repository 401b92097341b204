// The drag of diagram and organisation-chart nodes onto another node.
#pragma once
#include "frame/uil_base.h"
#include "tools/mouse_local_uil_base.h"

class ZDiagramLocalUil : public ZMouseLocalUilBase, public ZLegacyUilBase {
public:
    ZDiagramLocalUil();
    ZDiagramLocalUil(const ZDiagramLocalUil&) = delete;
    ZDiagramLocalUil& operator=(const ZDiagramLocalUil&) = delete;
    ~ZDiagramLocalUil() override;

    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
};
