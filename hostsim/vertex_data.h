// A freeform's vertex data as the point editor reads it.
#pragma once
#include "../src/host/freeform.h"
#include "ref_counted.h"

namespace hostsim {

class Host;

// Points in the visual's own coordinates (the frame's, layer units), read
// from the shape at each call; faults "vertexCount" and "vertexFill".
class VertexData final : public RefCounted<IZVertexData> {
public:
    VertexData(Host* host, int shapeId) : RefCounted(iids::IZVertexData), m_host(host), m_id(shapeId) {}
    HRESULT GetPointCount(int32_t& count) override;
    HRESULT GetVertices(QPoint* points, uint8_t* codes, uint8_t* kinds, int32_t count) override;

private:
    Host* m_host;
    int m_id;
};

}  // namespace hostsim
