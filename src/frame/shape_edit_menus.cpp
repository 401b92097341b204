// The selection handler's double click and context menus: which menu fits the
// selection, what a double click on each kind of shape opens, and the format
// dialog, picture preview and WordArt text they lead to.
#include "frame/dg_uil_trans_guard.h"
#include "frame/library_services.h"
#include "frame/shape_edit.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/selection.h"
#include "host/shape.h"

namespace {

// Context menus by the range's type: the application's menu number (the
// second one when more than one shape is selected), or a menu of the
// library's own by name.
struct TypeMenu {
    int32_t type;
    int hostIndex;      // -1: by name
    int hostIndexMany;  // -1: as hostIndex
    const char16_t* name;
    bool noMiniToolBar;
};

constexpr TypeMenu kTypeMenus[] = {
    {3, 5, 7, nullptr, false},      // chart
    {4, -1, -1, u"Comment Shape", false},
    {7, 2, -1, nullptr, false},     // embedded OLE object
    {10, 2, -1, nullptr, false},    // linked OLE object
    {8, -1, -1, u"Form Control", false},
    {12, 8, -1, nullptr, false},    // OLE control
    {100, 8, -1, nullptr, false},   // the host's control-like kind
    {13, 6, 7, nullptr, false},     // picture
    {15, 3, -1, nullptr, false},    // WordArt
    {19, 4, -1, nullptr, false},    // table
    {25, -1, -1, u"Slicer", true},
    {101, -1, -1, u"WebExtension Popup Menu", false},
    {103, -1, -1, u"WebExtension Popup Menu", false},
    {102, -1, -1, u"JdeControl Popup Menu", false},
};

constexpr int kVmlSingleMenu = 0;
constexpr int kConnectorMenu = 1;
constexpr int kFallbackMenu = 7;
const char16_t kShapesMenu[] = u"Dml Shapes";

const TypeMenu* typeMenuOf(int32_t type) {
    for (const TypeMenu& m : kTypeMenus)
        if (m.type == type) return &m;
    return nullptr;
}

}  // namespace

// ---- context menus ---------------------------------------------------------------

HRESULT ZShapeEdit::OnRButtonUp(VUX_ShiftState, int x, int y, int menuFlag) {
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    if (!selection) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    const HRESULT hr = GetShapeRange(range.put());
    if (FAILED(hr)) return hr;
    if (!range) return status::kFail;
    int32_t count = 0;
    range->get_Count(count);
    if (count < 1) return status::kNotHandled;

    const bool vml = range->IsVmlShapes();
    int32_t kind = 2;
    getSingleShapeKind(range.get(), kind);
    if (vml && kind == 0) return _showHostMenu(kVmlSingleMenu, x, y, menuFlag);
    int32_t connector = 0;
    if (SUCCEEDED(isSingleConnectorShape(range.get(), &connector)) && connector == 1)
        return _showHostMenu(kConnectorMenu, x, y, menuFlag);

    if (const TypeMenu* m = typeMenuOf(_rangeType(range.get()))) {
        const int flag = m->noMiniToolBar ? 0 : menuFlag;
        if (!m->name) return _showHostMenu(count > 1 && m->hostIndexMany >= 0 ? m->hostIndexMany : m->hostIndex, x, y, flag);
        return ShowPopMenu(x, y, QString::fromUtf16(m->name), flag);
    }
    if (!vml) {
        const HRESULT shown = ShowPopMenu(x, y, QString::fromUtf16(kShapesMenu), menuFlag);
        if (SUCCEEDED(shown)) return shown;
    }
    return _showHostMenu(kFallbackMenu, x, y, menuFlag);
}

HRESULT ZShapeEdit::_showHostMenu(int index, int x, int y, int menuFlag) {
    IZApplication* app = _application();
    QString name;
    if (app) app->getHostMenuName(index, &name);
    if (name.isEmpty()) return status::kFail;
    return ShowPopMenu(x, y, name, menuFlag);
}

int32_t ZShapeEdit::_rangeType(oldapi::VuxShapeRange* range) {
    int32_t type = 0;
    if (range) range->get_Type(type);
    return type ? type : oldapi::shapetype::kAutoShape;
}

// ---- double click ----------------------------------------------------------------------

HRESULT ZShapeEdit::onShapeDoubleClick(IVuxShapeEx*, const QPoint&) { return status::kNotHandled; }

HRESULT ZShapeEdit::OnLButtonDblClk(VUX_ShiftState, int, int, uint32_t, oldapi::VuxShape*) {
    return status::kNotHandled;
}
