#pragma once
#include <QMap>
#include <QVector>

#include "../src/host/painter.h"
#include "../src/host/selection.h"
#include "../src/host/shape.h"
#include "../src/host/snap.h"
#include "../src/host/workspace.h"

namespace hostsim {

class Host;

// Guides at fixed positions; off and empty by default.
class GuideLine final : public IVuxGuideLine {
public:
    explicit GuideLine(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    bool IsGuidesOn() override { return on; }
    HRESULT SetTolerance(int32_t t) override;
    HRESULT Init(IZDocument* doc, const QRect& rect) override;
    uint32_t SnapRect(const QRect& rect, zpt::PainterExt* painter, QPoint& correction, uint32_t guideIds[2]) override;
    HRESULT ShapeChanged(int32_t how, oldapi::VuxShape* shape) override;
    HRESULT DetachShape(oldapi::VuxShape* shape) override;
    HRESULT AttachShape(oldapi::VuxShape* shape, uint32_t xGuide, uint32_t yGuide) override;
    HRESULT EndMove() override;

    bool on = false;
    QVector<int> xGuides, yGuides;      // layer units; a guide's id is its index
    int32_t tolerance = 0;              // layer units
    IZDocument* document = nullptr;     // given by Init
    QMap<int, QPair<uint32_t, uint32_t>> attached;  // shape id -> (x guide, y guide)
    int moveEnds = 0;

private:
    Host* m_host;
    int32_t m_ref = 1;
};

}  // namespace hostsim
