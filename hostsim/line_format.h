#pragma once
#include <cstdint>

#include "../src/host/line_format.h"

namespace hostsim {

class Host;

// A shape's line format: its arrowheads, kept as the shape's props
// beginArrow, endArrow, endArrowLength and endArrowWidth (none, medium and
// medium when absent). Each write logs `lineformat NAME KEY VALUE`.
class LineFormat final : public oldapi::VuxLineFormat {
public:
    LineFormat(Host* host, int shapeId) : m_host(host), m_id(shapeId) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT get_BeginArrowheadStyle(int32_t& style) override;
    HRESULT put_BeginArrowheadStyle(int32_t style) override;
    HRESULT get_EndArrowheadStyle(int32_t& style) override;
    HRESULT put_EndArrowheadStyle(int32_t style) override;
    HRESULT put_EndArrowheadLength(int32_t length) override;
    HRESULT put_EndArrowheadWidth(int32_t width) override;
    // effect_services.cpp: prop lineVisible (-1 when absent)
    HRESULT get_Visible(oldapi::VuxTriState& v) override;

private:
    ~LineFormat() override = default;
    HRESULT _get(const char* key, int32_t def, int32_t& out);
    HRESULT _put(const char* op, const char* key, int32_t value, int32_t last);
    Host* m_host;
    int m_id;
    int32_t m_ref = 1;
};

}  // namespace hostsim
