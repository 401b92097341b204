// The selection handler's double click and context menus: which menu fits the
// selection, what a double click on each kind of shape opens, and the format
// dialog, picture preview and WordArt text they lead to.
#include "frame/dg_trans_caption.h"
#include "frame/dg_uil_trans_guard.h"
#include "frame/library_services.h"
#include "frame/shape_edit.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/diagram.h"
#include "host/dialog_host.h"
#include "host/hit_codes.h"
#include "host/layer_units.h"
#include "host/ole_control.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/shape_events.h"
#include "host/text_frame.h"
#include "host/usage_collector.h"
#include "host/visual.h"
#include "host/workspace.h"
#include "host/zrt.h"

namespace {

// Context menus by the range's type: the application's menu number (the
// second one when more than one shape is selected), or a menu of the
// library's own by name.
struct TypeMenu {
    // Shares the numbering of the kType constants used for double clicks, so a type that changes
    // its number has to change in both places.
    int32_t type;
    int hostIndex;      // -1: by name
    int hostIndexMany;  // -1: as hostIndex
    const char16_t* name;
    // Replaces the caller's menu flag with 0 for this row, whatever was passed in.
    bool noMiniToolBar;
};

// A row with hostIndex -1 must carry a name, since the name is tested first and -1 would otherwise
// go out as a menu number. Types without a row, such as 16 or 17, go on to the general menus.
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
// Also the last resort when the shapes menu cannot be shown, and the menu for a diagram shape or a
// single shape that is no node.
constexpr int kFallbackMenu = 7;
const char16_t kShapesMenu[] = u"Dml Shapes";

// Returns a pointer into the constant table, which the caller must not free, or null when the type
// has no row. The first matching row wins, so a second row for the same type would never be
// reached.
const TypeMenu* typeMenuOf(int32_t type) {
    for (const TypeMenu& m : kTypeMenus)
        if (m.type == type) return &m;
    return nullptr;
}

}  // namespace

// ---- context menus ---------------------------------------------------------------

HRESULT ZShapeEdit::OnRButtonUp(VUX_ShiftState, int x, int y, int menuFlag) {
    // adopt takes over the reference that _selection() hands out. The object is only tested for
    // presence here; the shapes themselves come from GetShapeRange.
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    if (!selection) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    const HRESULT hr = GetShapeRange(range.put());
    if (FAILED(hr)) return hr;
    if (!range) return status::kFail;
    int32_t count = 0;
    range->get_Count(count);
    // An empty range is reported as not handled rather than as a failure, unlike a missing
    // selection or range.
    if (count < 1) return status::kNotHandled;

    const bool vml = range->IsVmlShapes();
    // Starts at a value other than 0 because the call's status is not checked: if it leaves kind
    // alone, the range is not taken for the single VML case below.
    int32_t kind = 2;
    getSingleShapeKind(range.get(), kind);
    if (vml && kind == 0) return _showHostMenu(kVmlSingleMenu, x, y, menuFlag);
    int32_t connector = 0;
    // Tested before the type table, so a single connector gets its own menu whatever type its
    // range reports.
    if (SUCCEEDED(isSingleConnectorShape(range.get(), &connector)) && connector == 1)
        return _showHostMenu(kConnectorMenu, x, y, menuFlag);

    if (const TypeMenu* m = typeMenuOf(_rangeType(range.get()))) {
        const int flag = m->noMiniToolBar ? 0 : menuFlag;
        if (m->name) return ShowPopMenu(x, y, QString::fromUtf16(m->name), flag);
        // Two selected charts (type 3) get menu 7 and one gets menu 5. Two embedded OLE objects
        // (type 7) still get menu 2, because their hostIndexMany is -1.
        const int index = count > 1 && m->hostIndexMany >= 0 ? m->hostIndexMany : m->hostIndex;
        return _showHostMenu(index, x, y, flag);
    }
    if (!vml) {
        const HRESULT shown = ShowPopMenu(x, y, QString::fromUtf16(kShapesMenu), menuFlag);
        // A failure is not passed on; it falls through to the numbered fallback menu. VML ranges
        // skip this attempt and go straight there.
        if (SUCCEEDED(shown)) return shown;
    }
    return _showHostMenu(kFallbackMenu, x, y, menuFlag);
}

// ---- diagram nodes ---------------------------------------------------------------------

namespace {

constexpr int kOrgChartMenu = 15;
constexpr int kDiagramMenu = 16;

}  // namespace

// Picks the menu from the diagram that owns the first shape. The first shape stands for the whole
// range, so the others are not checked for being nodes or for sharing its diagram.
HRESULT ZShapeEdit::OnDgmRButtonUp(int x, int y, oldapi::VuxShapeRange* range, int menuFlag) {
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count)) || count < 1) return status::kFail;
    zv_comptr<oldapi::VuxShape> first;
    // Item counts from 1, not from 0.
    if (FAILED(range->Item(1, first.put())) || !first) return status::kFail;
    // With two or more shapes this test and the text hint are both skipped, and the parent lookup
    // below decides alone.
    if (count == 1) {
        // A diagram shape itself, or a shape that is no node: the general menu.
        oldapi::VuxTriState diagram = oldapi::kVuxFalse, node = oldapi::kVuxFalse;
        // Both flags start as false and the statuses are ignored, so a read that sets nothing
        // counts as "no node" and leads to the general menu.
        first->get_HasDiagram(diagram);
        first->get_HasDiagramNode(node);
        if (diagram == oldapi::kVuxTrue || node != oldapi::kVuxTrue)
            return _showHostMenu(kFallbackMenu, x, y, menuFlag);
        // The result is dropped on purpose of the flow: a node whose hint cannot be enabled still
        // gets its menu.
        _EnableDgmNodeTextHint(first.get());
    }
    zv_comptr<oldapi::VuxShape> parent;
    zv_comptr<oldapi::VuxDiagram> diagram;
    first->get_ParentGroup(parent.put());
    // A shape outside a group, or in a group without a diagram, is left unhandled. A diagram whose
    // kind has no menu is a failure instead, at the end.
    if (!parent || FAILED(parent->get_Diagram(diagram.put())) || !diagram) return status::kNotHandled;
    int32_t kind = 0;
    diagram->get_Type(kind);
    if (kind == oldapi::diagramkind::kOrgChart) return _showHostMenu(kOrgChartMenu, x, y, menuFlag);
    // Both ends of the range are included. A new diagram kind outside it would get no menu until
    // it is added here.
    if (kind >= oldapi::diagramkind::kFirstOther && kind <= oldapi::diagramkind::kLastOther)
        return _showHostMenu(kDiagramMenu, x, y, menuFlag);
    return status::kFail;
}

// Enables the text hint through the node's extended interface. A shape that is no node counts as
// success, since there is nothing to enable.
HRESULT ZShapeEdit::_EnableDgmNodeTextHint(oldapi::VuxShape* shape) {
    if (!isDiagramNodeShape(shape)) return status::S_OK_;
    zv_comptr<oldapi::_VuxDiagramNode> node;
    const HRESULT hr = shape->get_DiagramNode(node.put());
    if (FAILED(hr)) return hr;
    zv_comptr<oldapi::IVuxDiagramNodeEx> ex;
    if (node) node->QueryInterface(iids::IVuxDiagramNodeEx, ex.putVoid());
    // Covers both a null node and a node without the extended interface, as ex stays null in
    // either case.
    if (!ex) return status::kFail;
    const HRESULT shown = ex->EnableTextHint(1);
    // Other success codes are folded into S_OK, while failures pass through unchanged.
    return FAILED(shown) ? shown : status::S_OK_;
}

// Turns a menu number into the application's menu name and shows it through ShowPopMenu. The empty
// name is the single failure signal: it covers a missing application as well as a number that
// yields no name.
HRESULT ZShapeEdit::_showHostMenu(int index, int x, int y, int menuFlag) {
    IZApplication* app = _application();
    QString name;
    if (app) app->getHostMenuName(index, &name);
    if (name.isEmpty()) return status::kFail;
    return ShowPopMenu(x, y, name, menuFlag);
}

// A null range, a failed read that leaves 0, and a reported type of 0 all count as an autoshape,
// so callers need no case for "unknown".
int32_t ZShapeEdit::_rangeType(oldapi::VuxShapeRange* range) {
    int32_t type = 0;
    if (range) range->get_Type(type);
    return type ? type : oldapi::shapetype::kAutoShape;
}

// ---- double click ----------------------------------------------------------------------

namespace {

constexpr int32_t kTypeComment = 4;
constexpr int32_t kTypeOleControl = 12;
constexpr int32_t kTypeJdeControl = 102;
constexpr int32_t kTypePicture = 13;
constexpr int32_t kTypeWordArt = 15;
constexpr int32_t kTypeMedia = 16;
constexpr int32_t kTypeTextBox = 17;
constexpr int32_t kTypeTable = 19;
constexpr int32_t kTypeGraphic = 28;
constexpr int32_t kTypeWebExtensionPane = 103;

constexpr int kNotifyInsertCommand = 2052;
constexpr uint32_t kEditWordArtCommand = 20482;
// The one result state that commits the WordArt edit when the dialog returns a result object.
constexpr int32_t kShellResultConfirmed = 1;
constexpr int kNotifyPicturePreview = 2054;

}  // namespace

// Declines every shape, which lets OnLButtonDblClk go on to its choice by type. An S_OK from here
// would end the double click.
HRESULT ZShapeEdit::onShapeDoubleClick(IVuxShapeEx*, const QPoint&) { return status::kNotHandled; }

// Prepares the text frame under a double click: adds one if the shape may hold text, then passes
// the point to the frame's edit filter. Every path returns kNotHandled, so callers cannot tell
// from the result whether anything was done.
HRESULT ZShapeEdit::_onTextFrameDoubleClick(IVuxShapeEx* shape, const QPoint& pt) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;
    drawing::AbstractShape* core = shape ? getCoreShape(shape) : nullptr;
    // A non-null core also proves that shape is non-null, which the later GetTextFrameState call
    // relies on.
    if (!core || !ctx || !core->getVisual(ctx)) return status::kNotHandled;
    if (!core->getTextFrame() && drawing::canAddText(core)) {
        ZDgUILTransGuard guard(ctl->getTransactionTool(),
                               ZDgTransCaption::tr("vux_dguil", "Add Text", "DgUil_VUX_Cmd_AddText"));
        // The commit mark is set only once the frame exists, so a failed addTextFrame leaves no
        // committed undo step.
        if (guard.isOpen() && SUCCEEDED(core->addTextFrame())) guard.setCommit();
    }
    bool editable = false;
    // Read again here because the block above may just have created the frame.
    drawing::TextFrame* frame = core->getTextFrame();
    drawing::TextFrameControl* control = frame ? frame->getControl(ctx) : nullptr;
    if (!control || FAILED(shape->GetTextFrameState(editable)) || !editable) return status::kNotHandled;
    // The frame in layer units, less a margin of four device pixels on every side.
    const double margin = 4.0 * drawing::HitTestDrawHelper::calcLogicLengthPerDeviceUnit(ctx);
    const QTransform toLayer = control->transform();
    // mapRect gives the upright bounding box, so for a rotated frame the tested area is larger
    // than the frame itself. With 15 layer units to a device pixel the margin is 60, and a box
    // from 0 to 1000 accepts points from 60 to 940.
    const QRectF area = toLayer.mapRect(control->rect()).adjusted(margin, margin, -margin, -margin);
    if (!area.contains(QPointF(pt))) return status::kNotHandled;
    bool invertible = false;
    // A transform that squashes the frame to zero width or height has no inverse. The point is
    // then not passed on, as it could not be mapped into the frame.
    const QTransform toFrame = toLayer.inverted(&invertible);
    IZTextEditFilter* filter = control->getTextEditFilter();
    if (filter && invertible) {
        // The click arrives in layer units while the filter expects the frame's own coordinates,
        // as whole numbers.
        const QPoint at = layerunit::round(toFrame.map(QPointF(pt)));
        filter->showTouchPoint(at.x(), at.y());
    }
    return status::kNotHandled;
}

// Works through the cases in a fixed order: preview, special shapes, refused shapes, SmartArt
// conversion, clicks off any shape, OLE objects, the hook, and last the choice by type. Moving a
// case changes which one wins for shapes that fit several.
HRESULT ZShapeEdit::OnLButtonDblClk(VUX_ShiftState ss, int x, int y, uint32_t hitCode, oldapi::VuxShape* shape) {
    if (checkOpenPreview()) return status::S_OK_;
    if (isXqflagShape(shape)) {
        // The hit test's own answer, as a press on the shape would give it.
        zv_comptr<oldapi::VuxShape> again;
        VUX_HitTest hit;
        return HitTest(ss, x, y, again.put(), &hit, 0);
    }
    // Must come before the OLE branch, which sets the pending verb anew; a verb left from an
    // earlier double click is dropped even when this one opens nothing.
    _clearPendingVerb();

    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    zv_comptr<IZOpWorkSpace> workspace;
    if (ctl) ctl->getOpWorkSpace(QPointF(x, y), workspace.put());
    if (workspace && shape && workspace->refusesShape(shape)) return status::kAccessDenied;
    drawing::AbstractShape* core = getCoreShape(shape);
    // convertoSmartArt returns true in every case, so a shape with a diagram element goes no
    // further than this line.
    if (core && core->hasDgmElement() && convertoSmartArt(shape)) return status::S_OK_;

    // Reached for a hit code outside the shape family, and also for a shape code that came without
    // a shape. From here on shape is non-null.
    if (hit::family(hitCode) != hit::kFamilyShape || !shape) {
        _vux_EnterLocalUil(mouse::kLDoubleClick, ss, x, y);
        zv_comptr<oldapi::VuxShape> under;
        VUX_HitTest hit, translated;
        const HRESULT hr = HitTest(ss, x, y, under.put(), &hit, 0);
        // The cursor is set from the translated hit, but the caller gets the status of the hit
        // test, not of the cursor update.
        SetMouseCursor(GetResizeHandle(_translate(hit, ss, &translated), under.get()), ss, under.get());
        return hr;
    }

    zv_comptr<IVuxShapeEx> ex;
    shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
    if (ex && ex->IsOleObject()) {
        // The verb runs on the next left press, so that the double click's
        // own release does not reach the server.
        if (!core || !core->blocksActivation()) {
            pendingVerb = 1;
            // A raw pointer that outlives ex, hence the extra reference. Whoever clears the field
            // has to release it.
            pendingVerbObject = ex.get();
            pendingVerbObject->AddRef();
        }
        // An object that blocks activation also ends here, so it neither gets a verb nor opens the
        // format dialog.
        return status::S_OK_;
    }
    const HRESULT hooked = onShapeDoubleClick(ex.get(), QPoint(x, y));
    // Runs before the hook's answer is looked at, so the touch point is shown even when the hook
    // has handled the click.
    showTouchPoint(ex.get(), (ss & shift::kTouch) != 0, x, y);
    // Only S_OK stops here. A failure from the hook is treated like kNotHandled and the choice by
    // type still runs.
    if (hooked == status::S_OK_) return status::S_OK_;
    return _dblClickByType(ss, shape);
}

// Type and count have different sources: the type is the clicked shape's, the count is the whole
// selection's. A table clicked among three selected shapes thus has type 19 and count 3, and opens
// nothing.
HRESULT ZShapeEdit::_dblClickByType(VUX_ShiftState ss, oldapi::VuxShape* shape) {
    int32_t type = 0;
    shape->get_Type(type);
    zv_comptr<oldapi::VuxShapeRange> range;
    const HRESULT read = GetShapeRange(range.put());
    // Without a selection there is nothing the double click could open.
    if (FAILED(read) || !range) return FAILED(read) ? read : status::kFail;
    int32_t count = 0;
    range->get_Count(count);

    switch (type) {
    case kTypeMedia:
    case kTypeComment:
        // Reported as handled so that neither type falls through to the format dialog.
        return status::S_OK_;
    case kTypeTable:
        return count == 1 ? OnShapePropertyDlg() : status::S_OK_;
    case kTypeOleControl:
        return _dblClickActiveX(shape, read);
    case kTypeJdeControl:
        return _dblClickJdeControl(shape);
    case kTypeWordArt:
        // The WordArt dialog needs a single shape; several go through the general path like any
        // other type.
        if (count == 1) return OnWordArtEffectText();
        return _dblClickGeneral(ss, shape, type, range.get(), count);
    default:
        return _dblClickGeneral(ss, shape, type, range.get(), count);
    }
}

namespace {

// The document's protection forbids opening or activating its controls.
bool controlsProtected(IZDocument* doc) {
    // Either restriction bit is enough. No document means no restriction.
    return doc && (doc->protectionRestrictions() & (docprotect::kForms | docprotect::kReadOnly)) != 0;
}

}  // namespace

// Opens the control's code view if nothing forbids it. Every path returns readStatus, which the
// caller has already checked for success, so a refusal looks the same as an opened view.
HRESULT ZShapeEdit::_dblClickActiveX(oldapi::VuxShape* shape, HRESULT readStatus) {
    IZApplication* app = _application();
    IZDocument* doc = app ? app->getActiveDocument() : nullptr;
    if ((doc && doc->queryControlState() != 0) || controlsProtected(doc)) return readStatus;
    drawing::AbstractShape* core = getCoreShape(shape);
    zv_comptr<IUnknown> control;
    if (!core || FAILED(core->getOleControl(control.put())) || !control || !canOpenVBAView(shape)) return readStatus;
    zv_comptr<IZOleControlCodeView> codeView;
    control->QueryInterface(iids::IZOleControlCodeView, codeView.putVoid());
    if (codeView) codeView->OpenCodeView(0);
    return readStatus;
}

// Activates the control and returns the result of that. Whatever stops it earlier, such as
// protection, a missing control or a state other than 0, ends the double click quietly with S_OK.
HRESULT ZShapeEdit::_dblClickJdeControl(oldapi::VuxShape* shape) {
    IZApplication* app = _application();
    if (controlsProtected(app ? app->getActiveDocument() : nullptr)) return status::S_OK_;
    drawing::AbstractShape* core = getCoreShape(shape);
    zv_comptr<IUnknown> object;
    if (!core || FAILED(core->getOleControl(object.put())) || !object) return status::S_OK_;
    zv_comptr<IZJdeControl> control;
    object->QueryInterface(iids::IZJdeControl, control.putVoid());
    if (!control || control->queryState() != 0) return status::S_OK_;
    return control->Activate();
}

HRESULT ZShapeEdit::_dblClickGeneral(VUX_ShiftState ss, oldapi::VuxShape* shape, int32_t type,
                                     oldapi::VuxShapeRange* range, int32_t count) {
    IZApplication* app = _application();
    // Comes before the core shape is fetched, so a single barcode is handled even where no core
    // shape is found.
    if (range->HasDocumentBarcode() && count == 1) {
        const QString command = zrt::zcmc::support(QStringLiteral("HOZUseOfficialInsertBarcode"))
                                    ? QStringLiteral("OfficialInsertDocBarcode")
                                    : QStringLiteral("InsertDocBarcode");
        if (IZMainWindow* window = app ? app->getMainWindow() : nullptr)
            window->notify(vuxNotfiyArg1Text(kNotifyInsertCommand, window, command));
        // Handled even when there is no main window to notify; the format dialog must not open for
        // a barcode.
        return status::S_OK_;
    }

    drawing::AbstractShape* core = getCoreShape(shape);
    if (!core) return OnShapePropertyDlg();
    const HRESULT extension = core->queryExtension();
    // Success means the shape belongs to an extension, and the registered handlers then decide
    // alone: neither the picture preview nor the format dialog is tried after them.
    if (SUCCEEDED(extension)) {
        const int32_t handlers = app ? app->getShapeEventHandlerCount() : 0;
        if (handlers == 0) return extension;
        for (int32_t i = 0; i < handlers; ++i) {
            IZShapeEventHandler* handler = app->getShapeEventHandler(i);
            const HRESULT hr = handler ? handler->OnDoubleClick(core) : status::kNotHandled;
            // The first answer other than kNotHandled wins, failures included. If handler 0
            // declines and handler 1 fails, handler 2 is not asked and the failure is returned. A
            // null handler counts as declining.
            if (hr != status::kNotHandled) return hr;
        }
        return status::kNotHandled;
    }

    const bool mobile = zrt::isMobileMode();
    if (type == kTypePicture || (mobile && type == kTypeGraphic)) {
        zv_comptr<IZUsageCollector> usage;
        if (app) app->getUsageCollector(usage.put());
        const QString vmlType = range->IsVmlShapes() ? QStringLiteral("1") : QStringLiteral("0");
        if (usage)
            usage->Send(QStringLiteral("vux_dbclick_pic"), {{QStringLiteral("app_type"), zrt::applicationName()},
                                                           {QStringLiteral("vml_type"), vmlType}});
        // Called before the preview setting is read, and its own answer is ignored.
        showImageDbClickSettingDlg();
        // Mobile mode previews whatever the setting says. Otherwise a picture without the preview
        // setting goes on to the touch test and the format dialog.
        if (isImageDbClickPreview() || mobile) return OnPicturePreview();
    }

    // A touch on something that takes text is left to text editing.
    if ((ss & shift::kTouch) && (type == kTypeTextBox || core->canHoldText())) return status::kNotHandled;
    return OnShapePropertyDlg();
}

// ---- format dialog, preview and the application centre ----------------------------------

HRESULT ZShapeEdit::OnShapePropertyDlg() {
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    if (!selection) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    HRESULT hr = GetShapeRange(range.put());
    if (FAILED(hr)) return hr;
    int32_t count = 0;
    if (range) range->get_Count(count);
    if (count < 1) return status::kFail;

    const int32_t type = _rangeType(range.get());
    zv_comptr<oldapi::IVuxShapeRangeEx> rangeEx;
    range->QueryInterface(iids::IVuxShapeRangeEx, rangeEx.putVoid());
    IZApplication* app = _application();
    // Tables and web extension panes use the task pane without being asked for their dialog kind,
    // so they also work when the range lacks the extended interface.
    bool pane = type == kTypeTable || type == kTypeWebExtensionPane;
    if (!pane) {
        int32_t classic = 0;
        hr = rangeEx ? rangeEx->useClassicDialog(classic) : status::kNoInterface;
        if (FAILED(hr)) return hr;
        // classic starts at 0, so a successful call that leaves it untouched selects the pane.
        pane = classic == 0;
    }
    if (pane) {
        ShowDmlObjPropertyTaskpaneEx(app, FormatOptionType(0), FormatPropertyType(0), GroupContentType(0), 1);
    } else {
        drawing::ShapeTreeControl* ctl = getShapeTreeControl();
        ZDgUILTransGuard guard(ctl ? ctl->getTransactionTool() : nullptr,
                               ZDgTransCaption::tr("vux_dguil", "Format Object", "DgUil_VUX_Cmd_FormatObject"));
        // Without its undo step the dialog's edit could not be taken back.
        if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
        // A dialog that fails leaves the step uncommitted, but its status goes no further: the
        // method returns what Invalidate returns.
        if (SUCCEEDED(_ObjPropertyDlg(app, ctl, 0, nullptr, 0))) guard.setCommit();
    }
    return Invalidate(nullptr);
}

HRESULT ZShapeEdit::OnWordArtEffectText() {
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    if (!selection) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    HRESULT hr = GetShapeRange(range.put());
    if (FAILED(hr)) return hr;
    if (!range) return status::kFail;
    // Also catches callers whose selection is not WordArt, which get the format dialog instead of
    // an error.
    if (_rangeType(range.get()) != kTypeWordArt) return OnShapePropertyDlg();

    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // Opened before the effect is read, so every early return below leaves the guard without its
    // commit mark.
    ZDgUILTransGuard guard(ctl ? ctl->getTransactionTool() : nullptr,
                           ZDgTransCaption::tr("vux_dguil", "Edit WordArt", "DgUil_EditWordArt"));
    zv_comptr<IUnknown> effect;
    hr = range->get_TextEffect(effect.put());
    if (FAILED(hr)) return hr;
    zv_comptr<IUnknown> param;
    hr = createEditWordArtDlgObjParam(effect.get(), param.put());
    if (FAILED(hr)) return hr;

    IZApplication* app = _application();
    IZShellService* services = app ? app->getShellService() : nullptr;
    if (!services) return status::kFail;
    zv_comptr<IZShellResult> result;
    hr = services->executeCommand(kEditWordArtCommand, param.get(), range.get(), 0, 0, result.put());
    // No result object: the dialog closed without telling; its edit stays.
    if (!result || result->getState() == kShellResultConfirmed) {
        guard.setCommit();
        Invalidate(nullptr);
    }
    // The status of the command, not of the user's choice: a dialog closed without confirming can
    // still return success.
    return hr;
}

// Only notifies the main window and reports success even if there is none, so the result does not
// tell whether a preview opened.
HRESULT ZShapeEdit::OnPicturePreview() {
    IZApplication* app = _application();
    if (IZMainWindow* window = app ? app->getMainWindow() : nullptr)
        window->notify(vuxMainWindowNotify(kNotifyPicturePreview, window));
    return status::S_OK_;
}

// Gives a boolean once the extension service has been asked, or an invalid QVariant when a link on
// the way to it is missing. Both callers apply toBool, which turns the invalid value into false.
QVariant ZShapeEdit::invokeAppCenterMethod(const QString& method, const QMap<QString, QVariant>& args) {
    if (!getShapeTreeControl()) return QVariant();
    IZApplication* app = _application();
    IZShellService* services = app ? app->getShellService() : nullptr;
    IZExtensionService* centre = services ? services->getExtensionService() : nullptr;
    if (!centre) return QVariant();
    return QVariant(centre->query(method, args).toBool());
}

// The shape plays no part: the answer depends on the CoopVbaEnable check alone.
bool ZShapeEdit::canOpenVBAView(oldapi::VuxShape*) {
    return zrt::auth::prehook(QStringLiteral("CoopVbaEnable"), false, nullptr);
}

bool ZShapeEdit::convertoSmartArt(oldapi::VuxShape* shape) {
    // A failed conversion still ends the double click: the host has told the user.
    _DgCmdConvertToSmartArt(_application(), getShapeTreeControl(), shape);
    return true;
}

// False also when the extension service cannot be reached, in which case a desktop double click on
// a picture skips the preview.
bool ZShapeEdit::isImageDbClickPreview() {
    return invokeAppCenterMethod(QStringLiteral("isImageDbClickPreview"), {}).toBool();
}

bool ZShapeEdit::showImageDbClickSettingDlg() {
    return invokeAppCenterMethod(QStringLiteral("showImageDbClickSettingDlg"), {}).toBool();
}
