#pragma once
#include <QPointF>
#include <QVector>
#include <cstdint>

#include "../src/host/freeform.h"

namespace hostsim {

class Host;

// A freeform being built (the layer's shape object starts it): its start and
// nodes in points as they came, until one conversion makes the shape.
class FreeformBuilder final : public IVuxFreeformBuilder, public IZFreeformConvert {
public:
    FreeformBuilder(Host* host, const QPointF& start, int32_t editingType);
    FreeformBuilder(const FreeformBuilder&) = delete;
    FreeformBuilder& operator=(const FreeformBuilder&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT AddNodes(int32_t segmentType, int32_t editingType, float x1, float y1, float x2, float y2, float x3,
                     float y3) override;
    HRESULT ConvertToShape(int32_t group, int32_t item, IZPopupShape* source, int32_t endMode,
                           oldapi::VuxShape** out) override;

private:
    struct Node {
        int32_t segmentType, editingType;
        QPointF end, control1, control2;
    };
    ~FreeformBuilder();

    Host* m_host;
    QPointF m_start;
    QVector<Node> m_nodes;
    bool m_converted = false;
    int32_t m_ref = 1;
};

}  // namespace hostsim
