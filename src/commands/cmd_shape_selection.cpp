#include "commands/cmd_shape_selection.h"

#include "commands/cmd_crop_picture.h"
#include "commands/cmd_free_rotate.h"
#include "commands/cmd_set_transparent_color.h"
#include "bridges/obj_property_dlg.h"
#include "create/edit_point_filter.h"
#include "frame/dg_trans_guard.h"
#include "frame/fmt_painter_share_info.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/dialog_host.h"
#include "host/filter_mgr.h"
#include "host/layer.h"
#include "host/picture.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/smartart_shape.h"
#include "host/text_to_smartart.h"
#include "host/visual.h"

namespace {

constexpr uint32_t kFormatPainterCmd = 42028;
// Share-filter classes the painter's arming ends: format painters and creation tools.
constexpr uint32_t kPainterClass = 2;
constexpr uint32_t kCreationClass = 4;
constexpr int32_t kSmartArtKind = 8;
constexpr unsigned kClipBoundsKind = 3;
// The capability that makes a shape's format pane show its second group.
constexpr int32_t kPaneCapability = 3;

// Commands that run before any transaction.
constexpr uint32_t kTextToSmartArt = 41274, kEditText = 41101, kResetCrop = 41261, kPaneAlways = 41207;
constexpr uint32_t kPaneFromShapes = 41104, kPaneChart = 41225;
// The one group-1 command a selected SmartArt graphic takes.
constexpr uint32_t kSmartArtDashStyle = 41033;

// The format task pane's values of the commands that open it for DrawingML shapes.
struct PaneValues {
    uint32_t id;
    int32_t option, property, group;
};
constexpr PaneValues kTaskPane[] = {
    {41027, 1, 1, 1}, {41219, 1, 1, 1}, {41032, 1, 1, 2}, {41035, 1, 1, 2}, {41220, 1, 1, 2},
    {41083, 2, 1, 2}, {41223, 2, 1, 2}, {41221, 1, 2, 0}, {41222, 2, 1, 1}, {41224, 2, 2, 0},
};

// The actions of the transaction path. kLater: an action still to come, not
// handled until it is built.
enum class Act : uint8_t {
    kGroup, kUngroup, kZOrder, kNudge, kRotate, kFlip, kFillEffects, kPropertyDlg, kNothing,
    kWordArtText, kWordArtType, kWordArtStyle, kWordArtSameHeight, kWordArtVertical, kWordArtAlign,
    kWordArtSpacing, kWordArtSpacingCustom,
    kContrast, kBrightness, kCompress, kMerge, kPictureColor, kResetPicture, kResetPictureAndSize, kLater,
    kEqualSize, kAlign, kDistribute, kDefaults, kPath, kConnectorType, kAddText, kChangeShape, kResetSize,
    kLineStyle, kDashStyle, kArrowStyle,
    kShadow, kThreeD,
};
// IDs from..to; a stepped action takes arg + (id - from).
struct Entry {
    uint32_t from, to;
    Act act;
    int32_t arg;
};
constexpr Entry kDispatch[] = {
    {41000, 41000, Act::kGroup, 0},       {41001, 41001, Act::kUngroup, 0},
    {41002, 41005, Act::kZOrder, 0},      {41006, 41009, Act::kNudge, NudgeUp},
    {41010, 41012, Act::kEqualSize, 0},   {41013, 41013, Act::kAlign, 0},
    {41014, 41015, Act::kDistribute, 0},  {41017, 41017, Act::kRotate, -90},
    {41018, 41018, Act::kRotate, 90},     {41019, 41020, Act::kFlip, 0},
    {41022, 41022, Act::kDefaults, 0},    {41027, 41027, Act::kFillEffects, 0},
    {41030, 41030, Act::kFillEffects, -1}, {41031, 41031, Act::kLineStyle, 0},
    {41032, 41032, Act::kPropertyDlg, 0}, {41033, 41033, Act::kDashStyle, 0},
    {41034, 41034, Act::kArrowStyle, 0},  {41035, 41035, Act::kPropertyDlg, 0},
    {41036, 41042, Act::kShadow, 0},      {41045, 41045, Act::kShadow, 0},
    {41046, 41060, Act::kThreeD, 0},      {41063, 41064, Act::kPath, 0},
    {41071, 41071, Act::kConnectorType, 0}, {41081, 41081, Act::kWordArtText, 0},
    {41082, 41082, Act::kWordArtType, 0}, {41083, 41083, Act::kPropertyDlg, 0},
    {41084, 41084, Act::kWordArtStyle, 0}, {41085, 41085, Act::kWordArtSameHeight, 0},
    {41086, 41086, Act::kWordArtVertical, 0}, {41087, 41087, Act::kWordArtAlign, 0},
    {41088, 41088, Act::kWordArtSpacing, 0}, {41089, 41089, Act::kWordArtSpacingCustom, 0},
    {41090, 41090, Act::kNothing, 0},     {41102, 41102, Act::kAddText, 0},
    {41104, 41104, Act::kPropertyDlg, 0}, {41116, 41116, Act::kPictureColor, 0},
    {41117, 41117, Act::kContrast, 3},    {41118, 41118, Act::kContrast, -3},
    {41119, 41119, Act::kBrightness, 3},  {41120, 41120, Act::kBrightness, -3},
    {41123, 41123, Act::kResetPicture, 0}, {41124, 41124, Act::kCompress, 0},
    {41147, 41147, Act::kChangeShape, 0}, {41228, 41228, Act::kResetPictureAndSize, 0},
    {41232, 41232, Act::kResetSize, 0},   {41233, 41233, Act::kPropertyDlg, 0},
    {41256, 41260, Act::kMerge, 0},       {41501, 41501, Act::kPropertyDlg, 1},
};
// The picture entries' arg counts hundredths: steps of 0.03.
constexpr double kPictureStep = 0.01;

bool isGroup(const GUID* group, const GUID& which) { return group && *group == which; }

int32_t legacyFlagOf(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxCoreRange> core;
    if (!range || FAILED(range->QueryInterface(iids::IVuxCoreRange, core.putVoid())) || !core) return 0;
    return core->legacyDrawing();
}

int32_t countOf(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    if (range) range->get_Count(count);
    return count;
}

zv_comptr<oldapi::VuxShape> itemOf(oldapi::VuxShapeRange* range, int32_t index) {
    zv_comptr<oldapi::VuxShape> shape;
    if (range) range->Item(index, shape.put());
    return shape;
}

zv_comptr<IVuxShapeEx> shapeExOf(oldapi::VuxShape* shape) {
    zv_comptr<IVuxShapeEx> ex;
    if (shape) shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
    return ex;
}

int32_t subValueOf(const GUID* group, uint32_t id, IDataPump* pump) {
    if (!pump) return 0;
    QVariant value(0);
    pump->GetData(group, cmdkind::packed(cmdkind::kValue, id), 0, &value);
    return value.toInt();
}

// The values 41104 gives the task pane: the last picture or capable shape decides.
PaneValues paneValuesFromShapes(oldapi::VuxShapeRange* range) {
    PaneValues v{kPaneFromShapes, 0, 0, 0};
    bool chosen = false;
    const int32_t count = countOf(range);
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape = itemOf(range, i);
        if (!shape) continue;
        int32_t type = -2;
        shape->get_Type(type);
        zv_comptr<IVuxShapeEx> ex = shapeExOf(shape.get());
        if (type == oldapi::shapetype::kPicture) {
            v = {kPaneFromShapes, 1, 2, 0};
            chosen = true;
        } else if (ex && ex->GetCapability(kPaneCapability) != 0) {
            v = {kPaneFromShapes, 1, 1, 2};
            chosen = true;
        } else if (!chosen) {
            v = {kPaneFromShapes, 1, 1, 0};
        }
    }
    return v;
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

HRESULT ZCmdShapeSelection::_readRange(IZSelection* selection, oldapi::VuxShapeRange** out) {
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    if (SUCCEEDED(selection->get_HasChildShapeRange(hasChildren)) && hasChildren != oldapi::kVuxFalse)
        return selection->get_ChildShapeRange(out);
    return selection->get_ShapeRange(out);
}

HRESULT ZCmdShapeSelection::_GetTransactionTool(IZApplication* app, IZTransactionTool** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    IZDocument* doc = app ? app->getActiveDocument() : nullptr;
    *out = doc ? doc->getTransactionTool() : nullptr;
    return *out ? status::S_OK_ : status::kFail;
}

double ZCmdShapeSelection::_GetViewScale(IZApplication*) {
    AbstractContext* view = m_context ? m_context->getContext() : nullptr;
    return view ? view->zoom() : 1.0;
}

HRESULT ZCmdShapeSelection::_Invalidate(IZApplication*, QRect* rect) {
    IZView* view = m_context ? m_context->getView() : nullptr;
    if (!view) return status::kFail;
    return view->invalidateRect(rect, true);
}

QRect ZCmdShapeSelection::_bounds(oldapi::VuxShapeRange* range) {
    if (!range || !m_context) return QRect();
    return drawing::QRectF2Rect(calcClipBounds2Layer(range, m_context->getContext(), kClipBoundsKind));
}

HRESULT ZCmdShapeSelection::getShapeRange(oldapi::VuxShapeRange** out, IZApplication* app) {
    if (!out || !app) return status::kFail;
    *out = nullptr;
    zv_comptr<IZAppSelection> selection;
    app->getSelection(selection.put());
    if (!selection) return status::kFail;
    uint16_t isRange = 0;
    selection->get_IsShapeRange(isRange);
    if (isRange == 0xFFFF) {
        selection->get_Range(out);
        return status::S_OK_;
    }
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    if (SUCCEEDED(selection->get_HasChildShapeRange(hasChildren)) && uint16_t(hasChildren) == 0xFFFF)
        selection->get_ChildShapeRange(out);
    else
        selection->get_ShapeRange(out);
    return status::S_OK_;
}

bool ZCmdShapeSelection::hasSelectSmartArtShape(oldapi::VuxShapeRange* range) {
    const int32_t count = countOf(range);
    if (count != 1 && count != 2) return false;
    zv_comptr<oldapi::VuxShape> first = itemOf(range, 1);
    drawing::AbstractShape* core = first ? getCoreShape(first.get()) : nullptr;
    return core && core->getShapeKind() == kSmartArtKind;
}

HRESULT ZCmdShapeSelection::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump,
                                 IZApplication* app) {
    if (!app) return status::kInvalidArg;
    zv_comptr<IZSelection> selection;
    HRESULT hr = _GetSelection(selection.put());
    if (FAILED(hr)) return hr;
    zv_comptr<oldapi::VuxShapeRange> range;
    hr = _readRange(selection.get(), range.put());
    if (FAILED(hr)) return hr;
    // Several steps read the range; without one there is nothing to act on.
    if (!range) return status::kFail;
    const int32_t legacy = legacyFlagOf(range.get());
    const uint32_t low = id & 0xFFFFu;

    if (isGroup(group, cmdgroup::kShape)) {
        switch (low) {
        case kTextToSmartArt: return onTextToSmartArt(app, range.get());
        case cmdid::kFreeRotate: return OnFreeRotate(app);
        case cmdid::kEditPoints: return OnEditPoint(app);
        case cmdid::kCropPicture: return OnCropPicture(app);
        case kResetCrop: return OnResetCrop(app);
        case cmdid::kSetTransparentColor: return OnSetTransparentColor(app, opt);
        case kEditText: {
            if (countOf(range.get()) != 1) return hr;
            zv_comptr<IVuxShapeEx> ex = shapeExOf(itemOf(range.get(), 1).get());
            return ex ? ex->EnterTextEdit(nullptr, 0) : status::kFail;
        }
        case kPaneAlways:
            return ShowDmlObjPropertyTaskpaneEx(app, FormatOptionType(0), FormatPropertyType(0), GroupContentType(0), 0);
        default: break;
        }
        HRESULT paneResult = status::S_OK_;
        if (_showTaskPane(low, range.get(), legacy, app, &paneResult)) return paneResult;
    }
    if (isGroup(group, cmdgroup::kMenuList) && low == kFormatPainterCmd) return OnFormatPainter(app, id, opt, range.get());

    const int32_t subValue = subValueOf(group, low, pump);
    {
        zv_comptr<oldapi::VuxShapeRange> current;
        getShapeRange(current.put(), app);
        if (hasSelectSmartArtShape(current.get()))
            return ExecForSmartArt(id, subValue, current.get(), group, hr, pump, app);
    }

    ZDgTransGuard guard(m_context, getShapeCmdUndoName(low, subValue));
    const QRect before = _bounds(range.get());
    if (!isGroup(group, cmdgroup::kShape)) return hr;
    // Nothing is changed that could not be undone.
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    HRESULT result = hr;
    if (!_dispatch(low, range.get(), selection.get(), hr, opt, pump, app, &result)) return status::kNotHandled;
    // An action that passes the command on leaves no (empty) step behind.
    if (FAILED(result) || result == status::kNotHandled) return result;
    guard.setCommit();
    zv_comptr<oldapi::VuxShapeRange> after;
    selection->get_ShapeRange(after.put());
    // A refused commit took the change back: nothing to repaint.
    const HRESULT ended = guard.end();
    if (FAILED(ended)) return ended;
    QRect dirty = before.united(_bounds(after.get()));
    _Invalidate(app, &dirty);
    return result;
}

bool ZCmdShapeSelection::_showTaskPane(uint32_t id, oldapi::VuxShapeRange* range, int32_t legacy, IZApplication* app,
                                       HRESULT* hr) {
    if (legacy != 0) return false;
    PaneValues v{0, 0, 0, 0};
    if (id == kPaneFromShapes) {
        v = paneValuesFromShapes(range);
    } else if (id == kPaneChart) {
        int32_t type = -2;
        zv_comptr<oldapi::VuxShape> only = countOf(range) == 1 ? itemOf(range, 1) : zv_comptr<oldapi::VuxShape>();
        if (only) only->get_Type(type);
        v = type == oldapi::shapetype::kChart ? PaneValues{id, 0x20, 1, 1} : PaneValues{id, 1, 4, 0x8000};
    } else {
        for (const PaneValues& row : kTaskPane)
            if (row.id == id) v = row;
        if (v.id == 0) return false;
    }
    *hr = ShowDmlObjPropertyTaskpaneEx(app, FormatOptionType(v.option), FormatPropertyType(v.property),
                                       GroupContentType(v.group), 0);
    return true;
}

bool ZCmdShapeSelection::_dispatch(uint32_t id, oldapi::VuxShapeRange* range, IZSelection* selection,
                                   HRESULT previous, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app,
                                   HRESULT* hr) {
    const Entry* entry = nullptr;
    for (const Entry& e : kDispatch)
        if (id >= e.from && id <= e.to) entry = &e;
    if (!entry || entry->act == Act::kLater) return false;
    const int32_t arg = entry->arg + int32_t(id - entry->from);
    const auto topLevel = [selection] {
        zv_comptr<oldapi::VuxShapeRange> top;
        selection->get_ShapeRange(top.put());
        return top;
    };
    switch (entry->act) {
    case Act::kGroup: *hr = OnGroup(topLevel().get()); break;
    case Act::kUngroup: *hr = OnUngroup(topLevel().get()); break;
    case Act::kZOrder: *hr = OnZOrder(range, oldapi::VuxZOrderCmd(arg)); break;
    case Act::kNudge:
        // The step stands even when the nudge fails: the host moves what it can.
        Nudge(topLevel().get(), NudgeDirection(arg), false);
        *hr = previous;
        break;
    case Act::kRotate:
        *hr = range->IncrementRotation(float(arg));
        if (SUCCEEDED(*hr)) _UpdateAllConnections(range);
        break;
    case Act::kFlip:
        *hr = range->Flip(arg);
        if (SUCCEEDED(*hr)) _UpdateAllConnections(range);
        break;
    case Act::kFillEffects: *hr = ShowFillEffectsDlg(uint16_t(arg), id, opt, pump, app, m_context); break;
    case Act::kPropertyDlg: *hr = _ObjPropertyDlg(app, m_context, id, pump, arg); break;
    case Act::kNothing: *hr = previous; break;
    case Act::kContrast: *hr = OnIncrContrast(range, arg * kPictureStep); break;
    case Act::kBrightness: *hr = OnIncrBrightness(range, arg * kPictureStep); break;
    case Act::kPictureColor: *hr = OnPictureColor(range, pump); break;
    case Act::kResetPicture: *hr = OnResetPicture(range); break;
    case Act::kCompress: *hr = showCompressPicturesDlg(app, m_context); break;
    case Act::kMerge: *hr = range->MergeShapes(arg, 0); break;
    case Act::kEqualSize:
        *hr = arg == 0 ? OnEqualHeight(range) : arg == 1 ? OnEqualWidth(range) : OnEqualSize(range);
        break;
    case Act::kAlign: *hr = OnAlign(range, pump); break;
    case Act::kDistribute: *hr = arg == 0 ? OnDistributeHori(range) : OnDistributeVert(range); break;
    case Act::kDefaults: *hr = OnSetShapesDefaultProperties(range); break;
    case Act::kPath: *hr = arg == 0 ? OnOpenPath(range) : OnClosePath(range); break;
    case Act::kConnectorType: *hr = OnConnectorType(range, pump); break;
    case Act::kAddText: *hr = OnAddText(range); break;
    case Act::kChangeShape: *hr = OnChangeShapeType(&cmdgroup::kShape, range, id, pump); break;
    case Act::kResetSize: *hr = OnResetSize(range); break;
    case Act::kResetPictureAndSize: *hr = OnResetPictureAndSize(range); break;
    case Act::kLineStyle: *hr = OnLineStyle(range, pump); break;
    case Act::kDashStyle: *hr = OnDashStyle(range, pump); break;
    case Act::kArrowStyle: *hr = OnArrowStyle(range, pump); break;
    case Act::kShadow: *hr = OnCmdShadow(range, id, pump); break;
    case Act::kThreeD: *hr = OnCmdThreeD(app, range, id, pump); break;
    case Act::kWordArtText: *hr = OnWordArtEffectText(app, range); break;
    case Act::kWordArtType: *hr = OnWordArtEffectType(app, range); break;
    case Act::kWordArtStyle: *hr = OnWordArtEffectStyle(range, pump); break;
    case Act::kWordArtSameHeight: *hr = OnWordArtSameLetterHeight(range); break;
    case Act::kWordArtVertical: *hr = OnWordArtEffectVertical(range); break;
    case Act::kWordArtAlign: *hr = OnWordArtEffectAlign(range, pump); break;
    case Act::kWordArtSpacing: *hr = OnWordArtEffectSpacing(range, pump); break;
    case Act::kWordArtSpacingCustom: *hr = OnWordArtEffectSpacingCustom(app, range, pump); break;
    case Act::kLater: return false;
    }
    return true;
}

HRESULT ZCmdShapeSelection::ExecForSmartArt(uint32_t id, int32_t subValue, oldapi::VuxShapeRange* range,
                                            const GUID* group, HRESULT previous, IDataPump* pump,
                                            IZApplication* app) {
    const QRect before = _bounds(range);
    HRESULT result = previous;
    if (isGroup(group, cmdgroup::kShape)) {
        // Of the group-1 commands a SmartArt graphic takes only the dash style.
        if ((id & 0xFFFFu) != kSmartArtDashStyle) return status::kNotHandled;
        if (range) {
            ZDgTransGuard guard(m_context, getShapeCmdUndoName(kSmartArtDashStyle, subValue));
            if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
            if (AbstractLayerControl* layer = getSmartArtShapeTreeLayer(range)) {
                drawing::smartart::TransactionLockGuard lock(layer, true);
                result = OnDashStyle(range, pump);
            }
            syncDataBeforeCommitTrans(range);
            if (SUCCEEDED(result)) guard.setCommit();
            const HRESULT ended = guard.end();
            if (SUCCEEDED(result) && FAILED(ended)) return ended;
        }
    }
    if (FAILED(result)) return result;
    zv_comptr<oldapi::VuxShapeRange> current;
    getShapeRange(current.put(), app);
    if (current) {
        QRect dirty = before.united(_bounds(current.get()));
        _Invalidate(app, &dirty);
    }
    return result;
}

HRESULT ZCmdShapeSelection::onTextToSmartArt(IZApplication* app, oldapi::VuxShapeRange* range) {
    if (!texttosmartarthelper::isTextToSmartArtEnable(range)) return status::kFail;
    IZShellService* shell = app->getShellService();
    if (!shell) return status::kFail;
    IZDocument* doc = app->getActiveDocument();
    zv_comptr<IUnknown> context;
    app->getAppObject(iids::IZAppObject, context.put());
    int32_t state = 1;
    zv_comptr<IZShellResult> result;
    const HRESULT hr = (doc && context) ? shell->runDocumentCommand(hostcmd::kTextToSmartArtLayout, doc, context.get(),
                                                                    0, state, result.put())
                                        : status::kFail;
    if (FAILED(hr)) {
        constexpr uint32_t kExclamation = 0x30;
        const ZDgTransCaption msg = ZDgTransCaption::tr(
            "vux_smartart", "_vux_SmartArtResourceMiss",
            "Smartart Resource Miss, please try to reinstall HOZ to solve this problem.");
        shell->showMessageBox(msg.key(), msg.text(), kExclamation);
        return hr;
    }
    if (result && result->getState() == 1) texttosmartarthelper::textToSmartArt(range, state);
    return hr;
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
    zv_comptr<oldapi::VuxShapeRange> range;
    _readRange(selection.get(), range.put());
    return countOf(range.get()) > 0 ? _DgCmdCropPicture(m_context) : status::S_FALSE_;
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

HRESULT ZCmdShapeSelection::OnFreeRotate(IZApplication*) { return _DgCmdFreeRotate(m_context); }

HRESULT ZCmdShapeSelection::OnSetTransparentColor(IZApplication*, OLECMDEXECOPT opt) {
    return _DgCmdSetTransparentColor(m_context, opt == cmdopt::kKeepArmed);
}

HRESULT ZCmdShapeSelection::OnResetCrop(IZApplication* app) {
    if (!m_context) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (FAILED(getShapeRange(range.put(), app)) || !range) return status::kFail;
    const int32_t count = countOf(range.get());
    if (count == 0) return status::S_OK_;
    if (count < 0) return status::S_FALSE_;
    ZDgTransGuard guard(m_context, ZDgTransCaption::tr("vux_dguil", "Reset Crop", "DgUil_VUX_Cmd_PictureResetCrop"));
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape = itemOf(range.get(), i);
        drawing::ShapeVisual* visual = shape ? getShapeVisual(shape.get(), m_context->getContext()) : nullptr;
        if (drawing::AbstractShape* core = visual ? visual->shape() : nullptr) ResetShapeCrop(core);
    }
    guard.setCommit();
    return guard.end();
}

HRESULT ZCmdShapeSelection::OnGroup(oldapi::VuxShapeRange* range) {
    if (!range) return status::kInvalidArg;
    zv_comptr<oldapi::VuxShape> made;
    const HRESULT hr = range->Group(made.put());
    if (SUCCEEDED(hr) && made) return made->Select(oldapi::kVuxTrue);
    return hr;
}

HRESULT ZCmdShapeSelection::OnUngroup(oldapi::VuxShapeRange* range) {
    if (!range) return status::kInvalidArg;
    zv_comptr<oldapi::VuxShapeRange> freed;
    return range->Ungroup(freed.put());
}

HRESULT ZCmdShapeSelection::OnZOrder(oldapi::VuxShapeRange* range, oldapi::VuxZOrderCmd cmd) {
    return range ? range->ZOrder(cmd) : status::kInvalidArg;
}

HRESULT ZCmdShapeSelection::_UpdateAllConnections(oldapi::VuxShapeRange* range) {
    const int32_t count = countOf(range);
    for (int32_t i = 1; i <= count; ++i)
        if (zv_comptr<IVuxShapeEx> ex = shapeExOf(itemOf(range, i).get())) ex->UpdateConnections();
    return status::S_OK_;
}

HRESULT ZCmdShapeSelection::Get(uint32_t id, void* param, IZApplication* app, ICommandItem* item) {
    zv_comptr<IZSelection> selection;
    if (FAILED(_GetSelection(selection.put()))) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    _readRange(selection.get(), range.put());
    // Later setters may overwrite what earlier ones set on the same item.
    if (countOf(range.get()) != 0) {
        SetEnableState(app, id, param, item);
        SetCheckState(app, id, item);
        SetVisibleState(app, id, item);
        return status::S_OK_;
    }
    const uint32_t low = id & 0xFFFFu;
    if (item) {
        item->setEnabled(false);
        if (low >= 41219 && low <= 41224) item->setVisible(false);
    }
    return status::S_OK_;
}

ZCmdShapeSelection& getCmdShapeSelection() {
    static ZCmdShapeSelection s_handler;
    return s_handler;
}
