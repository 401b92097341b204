#include "commands/cmd_shape_selection.h"

#include "commands/cmd_crop_picture.h"
#include "commands/cmd_free_rotate.h"
#include "commands/cmd_set_transparent_color.h"
#include "create/edit_point_filter.h"
#include "frame/fmt_painter_share_info.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/filter_mgr.h"
#include "host/layer.h"
#include "host/selection.h"
#include "host/shape.h"

namespace {

constexpr uint32_t kFormatPainterCmd = 42028;
// Share-filter classes the painter's arming ends: format painters and creation tools.
constexpr uint32_t kPainterClass = 2;
constexpr uint32_t kCreationClass = 4;

// The commands built so far: the rest still pass on before anything is read.
bool isBuilt(const GUID* group, uint32_t id) {
    return group && *group == cmdgroup::kMenuList && (id & 0xFFFF) == kFormatPainterCmd;
}

}  // namespace

HRESULT ZCmdShapeSelection::_GetSelection(IZSelection** out) {
    *out = nullptr;
    auto* ctl = dynamic_cast<drawing::ShapeTreeControl*>(m_context);
    if (!ctl) return status::kFail;
    const HRESULT hr = ctl->getSelection(out);
    if (SUCCEEDED(hr) && !*out) return status::kFail;
    return FAILED(hr) ? status::kFail : hr;
}

HRESULT ZCmdShapeSelection::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump*, IZApplication* app) {
    // The free-rotation mode starts on the layer, without reading the selection here.
    if (group && *group == cmdgroup::kShape && (id & 0xFFFFu) == cmdid::kFreeRotate) return _DgCmdFreeRotate(m_context);
    if (group && *group == cmdgroup::kShape && (id & 0xFFFFu) == cmdid::kCropPicture) {
        if (!app) return status::kInvalidArg;
        return OnCropPicture(app);
    }
    if (group && *group == cmdgroup::kShape && (id & 0xFFFFu) == cmdid::kSetTransparentColor)
        return _DgCmdSetTransparentColor(m_context, opt == cmdopt::kKeepArmed);
    if (group && *group == cmdgroup::kShape && (id & 0xFFFFu) == cmdid::kEditPoints) return OnEditPoint(app);
    if (!isBuilt(group, id)) return status::kNotHandled;
    if (!app) return status::kInvalidArg;
    zv_comptr<IZSelection> selection;
    HRESULT hr = _GetSelection(selection.put());
    if (FAILED(hr)) return hr;
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (SUCCEEDED(selection->get_HasChildShapeRange(hasChildren)) && hasChildren != oldapi::kVuxFalse)
        hr = selection->get_ChildShapeRange(range.put());
    else
        hr = selection->get_ShapeRange(range.put());
    if (FAILED(hr)) return hr;
    if (!range) return status::kFail;
    return OnFormatPainter(app, id, opt, range.get());
}

HRESULT ZCmdShapeSelection::OnFormatPainter(IZApplication* app, uint32_t id, OLECMDEXECOPT opt,
                                            oldapi::VuxShapeRange* range) {
    if (!app || !range) return status::kInvalidArg;
    HRESULT hr = range->PickUp();
    if (FAILED(hr)) return hr;
    GlobalFilterMgr* mgr = app->getGlobalFilterMgr();
    if (!mgr) return status::kFail;
    IFilterShareInfo* info = mgr->getShareInfo(FmtPainterShareInfo::kType);
    const bool wasActive = info && info->isActive();
    mgr->deActive(kPainterClass);
    mgr->deActive(kCreationClass);
    const bool locked = (opt & cmdopt::kKeepArmed) != 0;
    if (wasActive && !locked) return status::S_OK_;
    if (!info) return status::kFail;
    void* found = nullptr;
    hr = info->QueryInterface(FmtPainterShareInfo::kIid, &found);
    if (FAILED(hr)) return hr;
    if (!found) return status::kFail;
    auto* record = static_cast<FmtPainterShareInfo*>(found);
    record->initialize(locked, id);
    record->setActive(true);
    return hr;
}

HRESULT ZCmdShapeSelection::OnCropPicture(IZApplication*) {
    zv_comptr<IZSelection> selection;
    HRESULT hr = _GetSelection(selection.put());
    if (FAILED(hr)) return hr;
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (SUCCEEDED(selection->get_HasChildShapeRange(hasChildren)) && hasChildren != oldapi::kVuxFalse)
        selection->get_ChildShapeRange(range.put());
    else
        selection->get_ShapeRange(range.put());
    int32_t count = 0;
    if (range) range->get_Count(count);
    return count > 0 ? _DgCmdCropPicture(m_context) : status::S_FALSE_;
}

HRESULT ZCmdShapeSelection::OnEditPoint(IZApplication*) {
    LayerUilControl* uil = m_context ? m_context->getUilControl() : nullptr;
    if (!uil) return status::kFail;
    using Filter = zbase::ZComObject<ZEditPointFilter, zbase::ZMultiThreadModel>;
    Filter* filter = nullptr;
    if (FAILED(Filter::CreateInstance(&filter)) || !filter) return status::kFail;
    AbstractLayerControl* layer = uil->getLayerControl();
    filter->Init(layer);
    filter->InitShapeTreeCtrl(dynamic_cast<drawing::ShapeTreeControl*>(layer));
    HRESULT hr = filter->Initialize();
    if (FAILED(hr)) {
        filter->Release();
        return hr;
    }
    hr = uil->PushFilterUil(filter);
    filter->Release();
    return hr;
}

HRESULT ZCmdShapeSelection::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ZCmdShapeSelection& getCmdShapeSelection() {
    static ZCmdShapeSelection s_handler;
    return s_handler;
}
