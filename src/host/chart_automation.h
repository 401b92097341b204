// The automation objects of a chart: the chart, its selection and the
// element objects that select an element.
#pragma once
#include <QString>
#include <cstdint>

#include "com.h"

namespace chart {

namespace iids {
constexpr GUID IZCTApiElement = GUID::parse("{000C1732-C0D3-46AB-C000-000000000046}");
constexpr GUID IZCTApiSelection = GUID::parse("{6F0C4D21-93B7-4E5A-A1C8-2D7E90B35F14}");
constexpr GUID IZCTApiChart = GUID::parse("{000C1709-C0D3-46AB-C000-000000000046}");
constexpr GUID IZCTApiSeries = GUID::parse("{000C170B-C0D3-46AB-C000-000000000046}");
constexpr GUID IZCTApiAxis = GUID::parse("{000C1713-C0D3-46AB-C000-000000000046}");
constexpr GUID IZCTApiSeriesMember = GUID::parse("{000C171A-C0D3-46AB-C000-000000000046}");
constexpr GUID IZCTApiDataLabels = GUID::parse("{000C1720-C0D3-46AB-C000-000000000046}");
}  // namespace iids

// The selection types the chart commands tell apart.
namespace apitype {
constexpr int32_t kLegend = int32_t(0x800000A2);
constexpr int32_t kDrawingArea = int32_t(0x800000A6);
constexpr int32_t kGridlines = int32_t(0x800000AA);
constexpr int32_t kSeriesMember = int32_t(0x800000B2);
constexpr int32_t kSeries = int32_t(0x800000B5);
constexpr int32_t kErrorBars = int32_t(0x800000B6);
constexpr int32_t kFormatting = int32_t(0x800000B7);
constexpr int32_t kChartElement = int32_t(0x800000B9);
constexpr int32_t kDataLabel = int32_t(0x800000BA);
constexpr int32_t kTrendline = int32_t(0x800000BC);
constexpr int32_t kAxis = int32_t(0x800000BE);
constexpr int32_t kDataTable = int32_t(0x800000BF);
}  // namespace apitype

// An element's automation object.
struct IZCTApiElement : IUnknown {
    // Makes the element the chart's selection (replace 0: as a click does).
    virtual HRESULT Select(int32_t replace) = 0;
};

// The chart's selection.
struct IZCTApiSelection : IUnknown {
    // The selection's type (0x800000A2 a legend, 0x800000A6 a plot area ...); -1 when none.
    virtual int32_t type() = 0;
    // Takes the selected element's formatting away, respectively the element itself.
    virtual HRESULT Clear(int32_t flags) = 0;
    virtual HRESULT Delete(int32_t flags) = 0;
    // The object the selected element belongs to (a series for a trendline,
    // an axis for gridlines), with a reference; the selection's format object.
    virtual HRESULT get_Parent(IUnknown** out) { return *out = nullptr, status::kNotImpl; }
    virtual HRESULT get_Format(struct IZCTApiFormat** out) { return *out = nullptr, status::kNotImpl; }
};

// A trendline collection of a series: add makes one of a type.
struct IZCTApiTrendlines : IUnknown {
    virtual HRESULT Add(int32_t type, IZCTApiElement** out) = 0;
};

struct IZCTApiSeries : IZCTApiElement {
    virtual HRESULT Delete(int32_t flags) = 0;
    virtual HRESULT get_Trendlines(IZCTApiTrendlines** out) = 0;
};

// A point or part of a series: its series.
struct IZCTApiSeriesMember : IUnknown {
    virtual HRESULT get_Series(IZCTApiSeries** out) = 0;
};

// An axis: the two values that identify it among the chart's axes.
struct IZCTApiAxis : IUnknown {
    virtual HRESULT get_AxisGroup(int32_t* out) = 0;
    virtual HRESULT get_Type(int32_t* out) = 0;
};

// Data labels: whether they stand for one label (16-bit boolean).
struct IZCTApiDataLabels : IUnknown {
    virtual HRESULT get_IsSingle(int16_t* out) = 0;
};

// The line of a format object.
struct IZCTApiLine : IUnknown {
    virtual HRESULT put_Visible(int32_t flag) = 0;
    virtual HRESULT put_DashStyle(int32_t style) = 0;
};

struct IZCTApiFormat : IUnknown {
    virtual HRESULT get_Line(IZCTApiLine** out) = 0;
};

struct IZCTApiChart : IUnknown {
    virtual HRESULT get_Selection(IZCTApiSelection** out) = 0;
    // Shows or hides an axis (type, group, flag -1 true).
    virtual HRESULT SetHasAxis(int32_t type, int32_t group, int32_t flag) {
        return (void)type, (void)group, (void)flag, status::kNotImpl;
    }
    // Saves the chart as a chart template at a path.
    virtual HRESULT SaveChartTemplate(const QString& path) { return (void)path, status::kNotImpl; }
};

}  // namespace chart
