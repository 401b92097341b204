// A freeform's geometry as the point editor writes it.
#pragma once
#include "../src/host/visual.h"

namespace hostsim {

class ShapeRef;

// Writes the first sub-path into the shape's vertices as given; the frame is
// the caller's to set. Fault "updateVertexInfo".
class Geometry2DImpl final : public drawing::Geometry2D {
public:
    explicit Geometry2DImpl(ShapeRef* ref) : m_ref(ref) {}
    HRESULT updateVertexInfo(const QSizeF& size, const QVector<QVector<QPointF>>& points,
                             const QVector<QVector<uint8_t>>& codes, const QVector<QVector<uint8_t>>& kinds) override;

private:
    ShapeRef* m_ref;
};

}  // namespace hostsim
