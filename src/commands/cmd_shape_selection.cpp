/*
 * Runs and reports the commands that act on the selected shapes. Exec reads the selection through
 * the context's shape tree and lets tool starts, text editing, the task pane and the format
 * painter return early. A SmartArt selection goes to ExecForSmartArt; the remaining shape commands
 * run through _dispatch inside one undo step, which is committed only on success and followed by a
 * repaint of the old and new areas. Get reads the selection state once and lets the enable, check
 * and visibility rules set the item from it.
 */
#include "commands/cmd_shape_selection.h"
#include "commands/cmd_shape_selection_state.h"

#include "commands/cmd_crop_picture.h"
#include "commands/cmd_shape_selection_rows.h"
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

// Share-filter classes the painter's arming ends: format painters and creation tools.
constexpr uint32_t kPainterClass = 2;
constexpr uint32_t kCreationClass = 4;
constexpr int32_t kSmartArtKind = 8;
constexpr unsigned kClipBoundsKind = 3;
// The capability that makes a shape's format pane show its second group.
constexpr int32_t kPaneCapability = 3;

// The one group-1 command a selected SmartArt graphic takes.
constexpr uint32_t kSmartArtDashStyle = cmdid::kDashStylePalette;

// The format task pane's values of the commands that open it for DrawingML shapes.
struct PaneValues {
    // An id of 0 stands for no entry: _showTaskPane starts with it and tests for it after
    // searching the table.
    uint32_t id;
    int32_t option, property, group;
};
constexpr PaneValues kTaskPane[] = {
    {cmdid::kFillEffects, 1, 1, 1},        {cmdid::kFormatPaneFill, 1, 1, 1},    {cmdid::kMoreLines, 1, 1, 2},
    {cmdid::kMoreArrows, 1, 1, 2},         {cmdid::kFormatPaneLine, 1, 1, 2},    {cmdid::kFormatWordArt, 2, 1, 2},
    {cmdid::kFormatPaneTextLine, 2, 1, 2}, {cmdid::kFormatPanePicture, 1, 2, 0}, {cmdid::kFormatPaneTextFill, 2, 1, 1},
    {cmdid::kFormatPaneTextBox, 2, 2, 0},
};

// The picture entries' arg counts hundredths: steps of 0.03.
constexpr double kPictureStep = 0.01;

bool isGroup(const GUID* group, const GUID& which) { return group && *group == which; }

// A range without the core interface answers 0, the same value that lets _showTaskPane open the
// pane.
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

// The index counts from 1. The result is null when the range is missing or gives no shape, so
// callers test it.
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

// The sub-value is fetched under a key that packs the value kind with the command id. Without a
// pump, or with a value that is no number, it is 0.
int32_t subValueOf(const GUID* group, uint32_t id, IDataPump* pump) {
    if (!pump) return 0;
    QVariant value(0);
    pump->GetData(group, cmdkind::packed(cmdkind::kValue, id), 0, &value);
    return value.toInt();
}

// The values Format Object gives the task pane: the last picture or capable shape decides.
PaneValues paneValuesFromShapes(oldapi::VuxShapeRange* range) {
    PaneValues v{cmdid::kFormatObject, 0, 0, 0};
    // Set once a picture or capable shape has decided, so that a plain shape after it changes
    // nothing. A picture followed by a plain shape keeps 1, 2, 0; a picture followed by a capable
    // shape ends with 1, 1, 2. An empty range leaves all three values at 0.
    bool chosen = false;
    const int32_t count = countOf(range);
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape = itemOf(range, i);
        if (!shape) continue;
        int32_t type = -2;
        shape->get_Type(type);
        zv_comptr<IVuxShapeEx> ex = shapeExOf(shape.get());
        if (type == oldapi::shapetype::kPicture) {
            v = {cmdid::kFormatObject, 1, 2, 0};
            chosen = true;
        } else if (ex && ex->GetCapability(kPaneCapability) != 0) {
            v = {cmdid::kFormatObject, 1, 1, 2};
            chosen = true;
        } else if (!chosen) {
            v = {cmdid::kFormatObject, 1, 1, 0};
        }
    }
    return v;
}

}  // namespace

// Every failure becomes kFail, including a success status that came without a selection. After a
// success the caller may use *out without testing it.
HRESULT ZCmdShapeSelection::_GetSelection(IZSelection** out) {
    *out = nullptr;
    auto* ctl = dynamic_cast<drawing::ShapeTreeControl*>(m_context);
    if (!ctl) return status::kFail;
    const HRESULT hr = ctl->getSelection(out);
    if (SUCCEEDED(hr) && !*out) return status::kFail;
    return FAILED(hr) ? status::kFail : hr;
}

// Shapes chosen inside a group take precedence over the top-level ones. If the question about
// children fails, the top-level range is read instead.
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

// Without a view the scale is 1.0, so that a caller calculating with it leaves sizes unchanged.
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
    // An empty rectangle adds nothing when it is united with another one, so callers need no
    // separate case for a missing range.
    if (!range || !m_context) return QRect();
    return drawing::QRectF2Rect(calcClipBounds2Layer(range, m_context->getContext(), kClipBoundsKind));
}

// Reads the application's selection, whereas _GetSelection reads that of the layer. The status is
// success once a selection exists, even if no range was written, so callers must test *out as
// well.
HRESULT ZCmdShapeSelection::getShapeRange(oldapi::VuxShapeRange** out, IZApplication* app) {
    if (!out || !app) return status::kFail;
    *out = nullptr;
    zv_comptr<IZAppSelection> selection;
    app->getSelection(selection.put());
    if (!selection) return status::kFail;
    uint16_t isRange = 0;
    selection->get_IsShapeRange(isRange);
    // 0xFFFF is the 16-bit form of the automation value true, which is -1.
    if (isRange == 0xFFFF) {
        selection->get_Range(out);
        return status::S_OK_;
    }
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    // The cast makes a tri-state of -1 equal to 0xFFFF; a different tri-state value falls through
    // to the top-level range.
    if (SUCCEEDED(selection->get_HasChildShapeRange(hasChildren)) && uint16_t(hasChildren) == 0xFFFF)
        selection->get_ChildShapeRange(out);
    else
        selection->get_ShapeRange(out);
    return status::S_OK_;
}

// Only the first shape is examined, and only in a range of one or two; with three shapes the
// answer is false even if the first is a SmartArt graphic.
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

    // The commands returned from this block never reach the undo guard further down. One that
    // changes the document has to open its own step, as OnResetCrop does.
    if (isGroup(group, cmdgroup::kShape)) {
        switch (low) {
        case cmdid::kTextToSmartArt: return onTextToSmartArt(app, range.get());
        case cmdid::kFreeRotate: return OnFreeRotate(app);
        case cmdid::kEditPoints: return OnEditPoint(app);
        case cmdid::kCropPicture: return OnCropPicture(app);
        case cmdid::kPictureResetCrop: return OnResetCrop(app);
        case cmdid::kSetTransparentColor: return OnSetTransparentColor(app, opt);
        case cmdid::kEditText: {
            // hr holds the success status of the range query here, so with several shapes selected
            // the command does nothing and reports no error.
            if (countOf(range.get()) != 1) return hr;
            zv_comptr<IVuxShapeEx> ex = shapeExOf(itemOf(range.get(), 1).get());
            return ex ? ex->EnterTextEdit(nullptr, 0) : status::kFail;
        }
        case cmdid::kFormatObjectTaskPane:
            return ShowDmlObjPropertyTaskpaneEx(app, FormatOptionType(0), FormatPropertyType(0), GroupContentType(0), 0);
        default: break;
        }
        HRESULT paneResult = status::S_OK_;
        // When no pane is opened the command goes on to the common path, where its table row may
        // still handle it.
        if (_showTaskPane(low, range.get(), legacy, app, &paneResult)) return paneResult;
    }
    if (isGroup(group, cmdgroup::kMenuList) && low == cmdid::kFormatPainter)
        return OnFormatPainter(app, id, opt, range.get());

    const int32_t subValue = subValueOf(group, low, pump);
    {
        // The SmartArt test uses the application's current range, not the layer's range read
        // above, and ExecForSmartArt gets that same range.
        zv_comptr<oldapi::VuxShapeRange> current;
        getShapeRange(current.put(), app);
        if (hasSelectSmartArtShape(current.get()))
            return ExecForSmartArt(id, subValue, current.get(), group, hr, pump, app);
    }

    ZDgTransGuard guard(m_context, getShapeCmdUndoName(low, subValue));
    // Has to be measured before the action runs, because afterwards the old position of the shapes
    // can no longer be read.
    const QRect before = _bounds(range.get());
    // A command of another group changes nothing here; it leaves with the earlier status and
    // without a commit.
    if (!isGroup(group, cmdgroup::kShape)) return hr;
    // Nothing is changed that could not be undone.
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    HRESULT result = hr;
    if (!_dispatch(low, range.get(), selection.get(), hr, opt, pump, app, &result)) return status::kNotHandled;
    // An action that passes the command on leaves no (empty) step behind.
    if (FAILED(result) || result == status::kNotHandled) return result;
    guard.setCommit();
    // The range is read again because an action may change the selection: OnGroup, for one,
    // selects the group it has made.
    zv_comptr<oldapi::VuxShapeRange> after;
    selection->get_ShapeRange(after.put());
    // A refused commit took the change back: nothing to repaint.
    const HRESULT ended = guard.end();
    if (FAILED(ended)) return ended;
    // Both areas are needed: a shape moved from x 0-10 to x 20-30 dirties 0-30, which erases the
    // old image and draws the new one.
    QRect dirty = before.united(_bounds(after.get()));
    _Invalidate(app, &dirty);
    return result;
}

// Returns whether the command was taken, while the outcome of opening the pane travels in *hr. A
// true result can therefore come with a failed status.
bool ZCmdShapeSelection::_showTaskPane(uint32_t id, oldapi::VuxShapeRange* range, int32_t legacy, IZApplication* app,
                                       HRESULT* hr) {
    // Drawings with a non-zero legacy flag do not use this pane, so their command is left to the
    // rest of Exec.
    if (legacy != 0) return false;
    PaneValues v{0, 0, 0, 0};
    if (id == cmdid::kFormatObject) {
        v = paneValuesFromShapes(range);
    } else if (id == cmdid::kFormatPaneChart) {
        int32_t type = -2;
        zv_comptr<oldapi::VuxShape> only = countOf(range) == 1 ? itemOf(range, 1) : zv_comptr<oldapi::VuxShape>();
        if (only) only->get_Type(type);
        // Only a single selected chart gets the first set of values. Two charts, another kind of
        // shape or an empty range leave type at -2 or at a different type and take the second set.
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

// False means that no row or no case takes the command, and Exec answers kNotHandled. True means
// only that an action was chosen; whether it worked is in *hr.
bool ZCmdShapeSelection::_dispatch(uint32_t id, oldapi::VuxShapeRange* range, IZSelection* selection,
                                   HRESULT previous, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app,
                                   HRESULT* hr) {
    const cmdtable::Row* row = kShapeSelectionRows.find(id);
    if (!row || row->action == shapeact::kNone) return false;
    const int32_t arg = row->arg;
    // Group, ungroup and nudge work on the top-level shapes even when children inside a group are
    // selected. The returned pointer lives until the end of the calling statement, so the raw
    // pointer taken from it stays valid during the call.
    const auto topLevel = [selection] {
        zv_comptr<oldapi::VuxShapeRange> top;
        selection->get_ShapeRange(top.put());
        return top;
    };
    switch (row->action) {
    case shapeact::kGroup: *hr = OnGroup(topLevel().get()); break;
    case shapeact::kUngroup: *hr = OnUngroup(topLevel().get()); break;
    case shapeact::kZOrder: *hr = OnZOrder(range, oldapi::VuxZOrderCmd(arg)); break;
    case shapeact::kNudge:
        // The step stands even when the nudge fails: the host moves what it can.
        Nudge(topLevel().get(), NudgeDirection(arg), false);
        *hr = previous;
        break;
    case shapeact::kRotate:
        *hr = range->IncrementRotation(float(arg));
        // Connections are brought up to date only after the rotation succeeded, and within the
        // same undo step; the flip below follows the same rule.
        if (SUCCEEDED(*hr)) _UpdateAllConnections(range);
        break;
    case shapeact::kFlip:
        *hr = range->Flip(arg);
        if (SUCCEEDED(*hr)) _UpdateAllConnections(range);
        break;
    case shapeact::kFillEffects: *hr = ShowFillEffectsDlg(uint16_t(arg), id, opt, pump, app, m_context); break;
    case shapeact::kPropertyDlg: *hr = _ObjPropertyDlg(app, m_context, id, pump, arg); break;
    case shapeact::kNothing: *hr = previous; break;
    case shapeact::kContrast: *hr = OnIncrContrast(range, arg * kPictureStep); break;
    case shapeact::kBrightness: *hr = OnIncrBrightness(range, arg * kPictureStep); break;
    case shapeact::kPictureColor: *hr = OnPictureColor(range, pump); break;
    case shapeact::kResetPicture: *hr = OnResetPicture(range); break;
    case shapeact::kCompress: *hr = showCompressPicturesDlg(app, m_context); break;
    case shapeact::kMerge: *hr = range->MergeShapes(arg, 0); break;
    case shapeact::kEqualSize:
        *hr = arg == 0 ? OnEqualHeight(range) : arg == 1 ? OnEqualWidth(range) : OnEqualSize(range);
        break;
    case shapeact::kAlign: *hr = OnAlign(range, pump); break;
    // Argument 0 distributes horizontally, a different value vertically.
    case shapeact::kDistribute: *hr = arg == 0 ? OnDistributeHori(range) : OnDistributeVert(range); break;
    case shapeact::kDefaults: *hr = OnSetShapesDefaultProperties(range); break;
    case shapeact::kPath: *hr = arg == 0 ? OnOpenPath(range) : OnClosePath(range); break;
    case shapeact::kConnectorType: *hr = OnConnectorType(range, pump); break;
    case shapeact::kAddText: *hr = OnAddText(range); break;
    case shapeact::kChangeShape: *hr = OnChangeShapeType(&cmdgroup::kShape, range, id, pump); break;
    case shapeact::kResetSize: *hr = OnResetSize(range); break;
    case shapeact::kResetPictureAndSize: *hr = OnResetPictureAndSize(range); break;
    case shapeact::kLineStyle: *hr = OnLineStyle(range, pump); break;
    case shapeact::kDashStyle: *hr = OnDashStyle(range, pump); break;
    case shapeact::kArrowStyle: *hr = OnArrowStyle(range, pump); break;
    case shapeact::kShadow: *hr = OnCmdShadow(range, id, pump); break;
    case shapeact::kThreeD: *hr = OnCmdThreeD(app, range, id, pump); break;
    case shapeact::kWordArtText: *hr = OnWordArtEffectText(app, range); break;
    case shapeact::kWordArtType: *hr = OnWordArtEffectType(app, range); break;
    case shapeact::kWordArtStyle: *hr = OnWordArtEffectStyle(range, pump); break;
    case shapeact::kWordArtSameHeight: *hr = OnWordArtSameLetterHeight(range); break;
    case shapeact::kWordArtVertical: *hr = OnWordArtEffectVertical(range); break;
    case shapeact::kWordArtAlign: *hr = OnWordArtEffectAlign(range, pump); break;
    case shapeact::kWordArtSpacing: *hr = OnWordArtEffectSpacing(range, pump); break;
    case shapeact::kWordArtSpacingCustom: *hr = OnWordArtEffectSpacingCustom(app, range, pump); break;
    // A row whose action has no case here is reported like an unknown command.
    default: return false;
    }
    return true;
}

// Works on the application's range and opens its own undo step, because Exec comes here before
// creating its guard. A command of another group runs no action: the earlier status is kept and
// only the repaint follows.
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
            // Without a tree layer no style is applied; result then keeps the earlier status.
            if (AbstractLayerControl* layer = getSmartArtShapeTreeLayer(range)) {
                // The lock covers the style change alone: it ends with this block, before the data
                // is synchronised and the step is closed.
                drawing::smartart::TransactionLockGuard lock(layer, true);
                result = OnDashStyle(range, pump);
            }
            // Has to come before guard.end(), so that the synchronised data belongs to the same
            // step as the style change. It runs after a failed style change too, but then nothing
            // is committed.
            syncDataBeforeCommitTrans(range);
            if (SUCCEEDED(result)) guard.setCommit();
            const HRESULT ended = guard.end();
            // The action's own error takes precedence; the status of closing the step is returned
            // only when the action had succeeded.
            if (SUCCEEDED(result) && FAILED(ended)) return ended;
        }
    }
    if (FAILED(result)) return result;
    // The selection is read anew, so the repaint covers the area the graphic occupies after the
    // change as well as the earlier one.
    zv_comptr<oldapi::VuxShapeRange> current;
    getShapeRange(current.put(), app);
    if (current) {
        QRect dirty = before.united(_bounds(current.get()));
        _Invalidate(app, &dirty);
    }
    return result;
}

// Runs in three stages: the range must qualify, the host command lets a layout be settled, and
// only then is the text converted. A range that does not qualify fails without a message.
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
    // The message appears for each failure of this stage, including a missing document or
    // application object, as both set hr to kFail above.
    if (FAILED(hr)) {
        constexpr uint32_t kExclamation = 0x30;
        const ZDgTransCaption msg = ZDgTransCaption::tr(
            "vux_smartart", "_vux_SmartArtResourceMiss",
            "Smartart Resource Miss, please try to reinstall HOZ to solve this problem.");
        shell->showMessageBox(msg.key(), msg.text(), kExclamation);
        return hr;
    }
    // The host command can succeed without a conversion: unless the result's state is 1 the shapes
    // stay as they are and hr is returned.
    if (result && result->getState() == 1) texttosmartarthelper::textToSmartArt(range, state);
    return hr;
}

HRESULT ZCmdShapeSelection::OnFormatPainter(IZApplication* app, uint32_t id, OLECMDEXECOPT opt,
                                            oldapi::VuxShapeRange* range) {
    if (!app || !range) return status::kInvalidArg;
    // The format is picked up first, so a failure here leaves the tools that are armed at the
    // moment untouched.
    HRESULT hr = range->PickUp();
    if (FAILED(hr)) return hr;
    GlobalFilterMgr* mgr = app->getGlobalFilterMgr();
    if (!mgr) return status::kFail;
    IFilterShareInfo* info = mgr->getShareInfo(FmtPainterShareInfo::kType);
    // Must be read before the deactivation below, which would otherwise hide that the painter was
    // on.
    const bool wasActive = info && info->isActive();
    mgr->deActive(kPainterClass);
    mgr->deActive(kCreationClass);
    const bool locked = (opt & cmdopt::kKeepArmed) != 0;
    // Running the command again without the keep-armed option while the painter is on turns it
    // off. With that option the painter is armed afresh instead.
    if (wasActive && !locked) return status::S_OK_;
    if (!info) return status::kFail;
    void* found = nullptr;
    hr = info->QueryInterface(FmtPainterShareInfo::kIid, &found);
    if (FAILED(hr)) return hr;
    if (!found) return status::kFail;
    auto* record = static_cast<FmtPainterShareInfo*>(found);
    // The lock mode and command id are set before the record becomes active, so whoever reads it
    // as active finds this run's values.
    record->initialize(locked, id);
    record->setActive(true);
    return hr;
}

// Reads the layer's selection for itself and uses it only to count: with no shapes it answers
// S_FALSE_ and starts no tool, otherwise the crop tool gets the layer.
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
    // The filter gets its layer and shape tree before Initialize, and is pushed only after
    // Initialize succeeded, so one that could not start never reaches the stack.
    filter->Init(layer);
    filter->InitShapeTreeCtrl(dynamic_cast<drawing::ShapeTreeControl*>(layer));
    HRESULT hr = filter->Initialize();
    if (FAILED(hr)) {
        filter->Release();
        return hr;
    }
    hr = uil->PushFilterUil(filter);
    // Released whatever the push returned, since this method keeps no hold on the filter.
    filter->Release();
    return hr;
}

HRESULT ZCmdShapeSelection::OnFreeRotate(IZApplication*) { return _DgCmdFreeRotate(m_context); }

HRESULT ZCmdShapeSelection::OnSetTransparentColor(IZApplication*, OLECMDEXECOPT opt) {
    // The whole option value is compared, so the keep-armed bit combined with another bit does not
    // lock the tool. OnFormatPainter tests the single bit instead.
    return _DgCmdSetTransparentColor(m_context, opt == cmdopt::kKeepArmed);
}

HRESULT ZCmdShapeSelection::OnResetCrop(IZApplication* app) {
    if (!m_context) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (FAILED(getShapeRange(range.put(), app)) || !range) return status::kFail;
    const int32_t count = countOf(range.get());
    if (count == 0) return status::S_OK_;
    if (count < 0) return status::S_FALSE_;
    // Opened only once there are shapes to work on, so an empty selection leaves no undo step.
    ZDgTransGuard guard(m_context, ZDgTransCaption::tr("vux_dguil", "Reset Crop", "DgUil_VUX_Cmd_PictureResetCrop"));
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape = itemOf(range.get(), i);
        drawing::ShapeVisual* visual = shape ? getShapeVisual(shape.get(), m_context->getContext()) : nullptr;
        // A shape without a visual in this context is passed over, while the others are still
        // reset and committed together.
        if (drawing::AbstractShape* core = visual ? visual->shape() : nullptr) ResetShapeCrop(core);
    }
    guard.setCommit();
    return guard.end();
}

HRESULT ZCmdShapeSelection::OnGroup(oldapi::VuxShapeRange* range) {
    if (!range) return status::kInvalidArg;
    zv_comptr<oldapi::VuxShape> made;
    const HRESULT hr = range->Group(made.put());
    // Selecting the new group makes it the range that Exec reads for the repaint. The status of
    // the selection then stands for the whole action, so a failure there also prevents the commit.
    if (SUCCEEDED(hr) && made) return made->Select(oldapi::kVuxTrue);
    return hr;
}

HRESULT ZCmdShapeSelection::OnUngroup(oldapi::VuxShapeRange* range) {
    if (!range) return status::kInvalidArg;
    // Only receives the freed shapes for the call; they are released on return and not selected
    // here.
    zv_comptr<oldapi::VuxShapeRange> freed;
    return range->Ungroup(freed.put());
}

HRESULT ZCmdShapeSelection::OnZOrder(oldapi::VuxShapeRange* range, oldapi::VuxZOrderCmd cmd) {
    return range ? range->ZOrder(cmd) : status::kInvalidArg;
}

// Shapes without the extended interface are passed over and the result is always success, so a
// rotation or flip keeps its own status.
HRESULT ZCmdShapeSelection::_UpdateAllConnections(oldapi::VuxShapeRange* range) {
    const int32_t count = countOf(range);
    for (int32_t i = 1; i <= count; ++i)
        if (zv_comptr<IVuxShapeEx> ex = shapeExOf(itemOf(range, i).get())) ex->UpdateConnections();
    return status::S_OK_;
}

HRESULT ZCmdShapeSelection::Get(uint32_t id, void* param, IZApplication* app, ICommandItem* item) {
    // The same condition that _GetSelection puts on Exec: a context that is no shape tree cannot
    // answer for these commands.
    if (!dynamic_cast<drawing::ShapeTreeControl*>(m_context)) return status::kFail;
    // Read once for the three rules: a large selection's ranges are not built four times.
    const ZCmdShapeSelectionState state = ZCmdShapeSelectionState::read(m_context);
    if (!state.selection) return status::kFail;
    // Later setters may overwrite what earlier ones set on the same item.
    if (countOf(state.active()) != 0) {
        if (item) {
            _setEnableState(state, app, id, param, item);
            _setCheckState(state, id, item);
            _setVisibleState(state, id, item);
        }
        return status::S_OK_;
    }
    const uint32_t low = id & 0xFFFFu;
    if (item) {
        // With nothing selected the three rules are not asked. The item is simply disabled, and
        // items with the pane rule are hidden too; the visibility of the others is left as it was.
        item->setEnabled(false);
        const cmdtable::Row* row = kShapeSelectionRows.find(low);
        if (row && row->rules.visible == shapeshown::kPaneItem) item->setVisible(false);
    }
    return status::S_OK_;
}

ZCmdShapeSelection& getCmdShapeSelection() {
    static ZCmdShapeSelection s_handler;
    return s_handler;
}
