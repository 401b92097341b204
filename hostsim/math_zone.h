#pragma once
#include "../src/host/text_range.h"
#include "ref_counted.h"

namespace hostsim {

class Host;
struct MathZone;

// An equation of a shape's story as a text range hands it out, found by its
// id at every call (so undo shows): inline while it is not a display
// equation; fault MathZone.put_Justification.
class MathZoneImpl final : public RefCounted<oldapi::VuxMathZone> {
public:
    MathZoneImpl(Host* host, int shapeId, int32_t zoneId)
        : RefCounted(iids::VuxMathZone), m_host(host), m_shapeId(shapeId), m_zoneId(zoneId) {}
    HRESULT get_IsInline(int32_t& v) override;
    HRESULT get_Justification(int32_t& v) override;
    HRESULT put_Justification(int32_t v) override;

private:
    ~MathZoneImpl() override = default;
    MathZone* _zone() const;
    Host* m_host;
    int m_shapeId;
    int32_t m_zoneId;
};

}  // namespace hostsim
