/*
 * Lets the user choose a style for a diagram shape in a host dialog. showDiagramStyleDialog copies
 * the diagram's type and current style into a proxy object, runs the dialog command with that
 * proxy, and writes the proxy's style back to the diagram if the result says so. The kind held by
 * the proxy decides which of the two name tables GetCount and GetName answer from, so it is set
 * before the dialog runs.
 */
#include "bridges/dgm_style_proxy.h"

#include <array>
#include <string>

#include "host/command.h"
#include "host/dialog_host.h"
#include "host/shape.h"
#include "host/zrt.h"

namespace {

constexpr uint32_t kStyleDialog = 20516;
constexpr int32_t kChartKind = 1;

struct StyleName {
    const char* key;
    const char* english;
};

// A row's position is the index GetName takes, so moving a row changes which name an index gives.
constexpr StyleName kChartStyles[] = {
    {"DRAWINGSTR_DGMSTYLE_DEFAULT", "Default"},
    {"DRAWINGSTR_DGMSTYLE_PRIMARY_COLORS", "Primary Colors"},
    {"DRAWINGSTR_DGMSTYLE_BLUE_SHADED", "Blue Gradient"},
    {"DRAWINGSTR_DGMSTYLE_FIRE", "Fire"},
    {"DRAWINGSTR_DGMSTYLE_SQUARE_SHADOWS", "Square Shadows"},
    {"DRAWINGSTR_DGMSTYLE_BLACK_GRADIENT", "Black Gradient"},
    {"DRAWINGSTR_DGMSTYLE_STRIPES", "Stripes"},
    {"DRAWINGSTR_DGMSTYLE_BRACES", "Braces"},
    {"DRAWINGSTR_DGMSTYLE_THICK_OUTLINE", "Thick Outline"},
    {"DRAWINGSTR_DGMSTYLE_OUTLINE", "Outline"},
    {"DRAWINGSTR_DGMSTYLE_3D_COLOR", "3-D Color"},
    {"DRAWINGSTR_DGMSTYLE_BOOKEND_FILLS", "Bookend Fills"},
    {"DRAWINGSTR_DGMSTYLE_CLASSICS", "Classic"},
    {"DRAWINGSTR_DGMSTYLE_DBL_OUTLINE", "Double Outline"},
};

// The same style can sit at another index than in the chart table: "Fire" is 3 there and 6 here.
// An index therefore has a meaning only together with the kind.
constexpr StyleName kDiagramStyles[] = {
    {"DRAWINGSTR_DGMSTYLE_DEFAULT", "Default"},
    {"DRAWINGSTR_DGMSTYLE_OUTLINE", "Outline"},
    {"DRAWINGSTR_DGMSTYLE_DBL_OUTLINE", "Double Outline"},
    {"DRAWINGSTR_DGMSTYLE_THICK_OUTLINE", "Thick Outline"},
    {"DRAWINGSTR_DGMSTYLE_PRIMARY_COLORS", "Primary Colors"},
    {"DRAWINGSTR_DGMSTYLE_SHADED", "Shaded"},
    {"DRAWINGSTR_DGMSTYLE_FIRE", "Fire"},
    {"DRAWINGSTR_DGMSTYLE_3D_COLOR", "3-D Color"},
    {"DRAWINGSTR_DGMSTYLE_GRADIENT", "Gradient"},
    {"DRAWINGSTR_DGMSTYLE_SQUARE_SHADOWS", "Square Shadows"},
};

constexpr size_t kChartCount = sizeof(kChartStyles) / sizeof(kChartStyles[0]);
constexpr size_t kDiagramCount = sizeof(kDiagramStyles) / sizeof(kDiagramStyles[0]);

// Translated once; kept until the module unloads.
template <size_t N>
const std::array<std::u16string, N>& _names(const StyleName (&table)[N]) {
    // There is one static array per N, not per table. The two tables must keep different lengths
    // (now 14 and 10), or both would share one instantiation and show the names of whichever was
    // asked for first.
    static const std::array<std::u16string, N> names = [&table] {
        std::array<std::u16string, N> n;
        for (size_t i = 0; i < N; ++i) n[i] = zrt::kCachedTr("vux_drawing", table[i].english, table[i].key).toStdU16String();
        return n;
    }();
    return names;
}

// The dialog numbers the radial list before the cycle one.
int32_t _kindOfType(int32_t type) {
    // Types 2 and 3 trade places and others pass through, so type 1 stays 1 and selects the chart
    // list.
    if (type == 2) return 3;
    if (type == 3) return 2;
    return type;
}

}  // namespace

HRESULT ZDgmStyleProxy::_InternalQueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IDgmStyleProxy) return status::kNoInterface;
    *out = static_cast<IDgmStyleProxy*>(this);
    return status::S_OK_;
}

// No value is refused: whatever is not kChartKind selects the diagram list.
HRESULT ZDgmStyleProxy::SetKind(int32_t kind) {
    m_kind = kind;
    return status::S_OK_;
}

HRESULT ZDgmStyleProxy::GetKind(int32_t* kind) {
    if (!kind) return status::kPointer;
    *kind = m_kind;
    return status::S_OK_;
}

HRESULT ZDgmStyleProxy::SetStyle(int32_t style) {
    m_style = style;
    return status::S_OK_;
}

HRESULT ZDgmStyleProxy::GetStyle(int32_t* style) {
    if (!style) return status::kPointer;
    *style = m_style;
    return status::S_OK_;
}

HRESULT ZDgmStyleProxy::GetCount(int32_t* count) {
    if (!count) return status::kPointer;
    *count = int32_t(m_kind == kChartKind ? kChartCount : kDiagramCount);
    return status::S_OK_;
}

// An index outside the list returns success and leaves *out as it was, so the caller sets it to
// null beforehand. For kind 1 the last valid index is 13, for other kinds 9.
HRESULT ZDgmStyleProxy::GetName(int32_t index, BSTR* out) {
    if (!out) return status::kPointer;
    int32_t count = 0;
    GetCount(&count);
    // The dialog's index is signed: below the list is as outside it as beyond it.
    if (index < 0 || index >= count) return status::S_OK_;
    // Both branches refer to strings in the static arrays, so the reference stays valid and
    // nothing is copied until the BSTR is made.
    const std::u16string& name =
        m_kind == kChartKind ? _names(kChartStyles)[size_t(index)] : _names(kDiagramStyles)[size_t(index)];
    *out = SysAllocStringLen(name.c_str(), uint32_t(name.size()));
    return *out ? status::S_OK_ : status::kOutOfMemory;
}

HRESULT showDiagramStyleDialog(oldapi::VuxShape* shape, IZApplication* app) {
    IZShellService* shell = app ? app->getShellService() : nullptr;
    if (!shell || !shape) return status::kFail;
    zbase::ZComObject<ZDgmStyleProxy, zbase::ZMultiThreadModel>* made = nullptr;
    HRESULT hr = zbase::ZComObject<ZDgmStyleProxy, zbase::ZMultiThreadModel>::CreateInstance(&made);
    if (FAILED(hr) || !made) return FAILED(hr) ? hr : status::kOutOfMemory;
    zv_comptr<ZDgmStyleProxy> proxy = zv_comptr<ZDgmStyleProxy>::adopt(made);

    zv_comptr<oldapi::VuxDiagram> diagram;
    if (FAILED(shape->get_Diagram(diagram.put())) || !diagram) return status::kFail;
    int32_t type = 1;
    // A failed call may have written to type, so the fallback is set again.
    if (FAILED(diagram->get_Type(type))) type = 1;
    proxy->SetKind(_kindOfType(type));

    zv_comptr<oldapi::IVuxDiagramStyle> style;
    // Asked for before the dialog runs, so that a diagram without the style interface fails here
    // and the user is not offered a choice that cannot be applied.
    if (FAILED(diagram->QueryInterface(iids::IVuxDiagramStyle, style.putVoid())) || !style) return status::kFail;
    int32_t current = -1;
    if (FAILED(style->get_Style(current))) current = -1;
    proxy->SetStyle(current);

    zv_comptr<IUnknown> appObject;
    if (FAILED(app->getAppObject(iids::IZAppObject, appObject.put())) || !appObject) return status::kFail;

    zv_comptr<IZShellResult> result;
    hr = shell->executeCommand(kStyleDialog, static_cast<IDgmStyleProxy*>(proxy.get()), appObject.get(), 0, 0,
                               result.put());
    // In any other state the diagram is left alone and the command's own status is returned. After
    // a confirmed choice, the status of put_Style replaces it.
    if (result && result->getState() == 1) {
        int32_t chosen = -1;
        proxy->GetStyle(&chosen);
        hr = style->put_Style(chosen);
    }
    return hr;
}
