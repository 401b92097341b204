#pragma once
#include <QVariant>
#include <QVector>
#include <cstdint>

#include "../src/host/line_format.h"

namespace hostsim {

class Host;

// The line format of a shape or of a range's shapes, kept in each shape's
// props (hostsim/README.md): getters give the members' common value or -2,
// setters write every member. Each write logs `lineformat NAME KEY VALUE`.
class LineFormat final : public oldapi::VuxLineFormat, public oldapi::VuxLineFormatEx {
public:
    LineFormat(Host* host, const QVector<int>& ids) : m_host(host), m_ids(ids) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    // It keeps nothing of its own but the shapes' ids: a format nobody else
    // holds any more can be handed out again.
    int32_t refCount() const { return m_ref; }
    HRESULT get_BeginArrowheadStyle(int32_t& style) override;
    HRESULT put_BeginArrowheadStyle(int32_t style) override;
    HRESULT get_EndArrowheadStyle(int32_t& style) override;
    HRESULT put_EndArrowheadStyle(int32_t style) override;
    HRESULT put_EndArrowheadLength(int32_t length) override;
    HRESULT put_EndArrowheadWidth(int32_t width) override;
    HRESULT get_BeginArrowheadWidth(int32_t& v) override;
    HRESULT put_BeginArrowheadWidth(int32_t v) override;
    HRESULT get_BeginArrowheadLength(int32_t& v) override;
    HRESULT put_BeginArrowheadLength(int32_t v) override;
    HRESULT get_EndArrowheadWidth(int32_t& v) override;
    HRESULT get_EndArrowheadLength(int32_t& v) override;
    HRESULT get_DashStyle(int32_t& v) override;
    HRESULT put_DashStyle(int32_t v) override;
    HRESULT get_Style(int32_t& v) override;
    HRESULT put_Style(int32_t v) override;
    HRESULT get_Weight(float& v) override;
    HRESULT put_Weight(float v) override;
    HRESULT get_Visible(oldapi::VuxTriState& v) override;
    HRESULT put_Visible(oldapi::VuxTriState v) override;
    HRESULT get_ForeColor(oldapi::VuxColorFormat** out) override;
    // The extension
    HRESULT get_FillKind(int32_t& kind) override;
    HRESULT put_FillKind(int32_t kind) override;
    HRESULT SetCompoundStyleAndWeight(int32_t style, float weight) override;

private:
    ~LineFormat() override = default;
    HRESULT _get(const char* key, int32_t def, int32_t& out) const;
    HRESULT _put(const char* op, const char* key, int32_t value, int32_t first, int32_t last);
    HRESULT _write(const char* key, const QVariant& value);
    Host* m_host;
    QVector<int> m_ids;
    int32_t m_ref = 1;
};

}  // namespace hostsim
