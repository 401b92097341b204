/*
 * Draws a new shape or control by dragging, with a provisional dummy that the factory turns into
 * the real one. A press opens a transaction and makes the dummy, pointer moves reshape
 * m_rubberRect through AdjustBound, and a release or the Enter key picks the create method.
 * gestureDrop notes in m_made what was tried, and gestureDropped reads it once the step is
 * settled, does the follow-up work and leaves the tool. ExitFilter cancels whatever is still open,
 * so on a successful drop it has to come after the settling.
 */
#include "create/common_create_filter.h"

#include <cmath>
#include <cstdlib>

#include "create/creation_lookups.h"
#include "frame/dg_trans_caption.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/connector_edit.h"
#include "host/cursor_codes.h"
#include "host/diagram.h"
#include "host/ole_control.h"
#include "host/layer_units.h"
#include "host/bstr.h"
#include "host/layer_uil_control.h"
#include "host/macro.h"
#include "host/notifier.h"
#include "host/painter.h"
#include "host/popup_shape.h"
#include "host/rubber_record.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/shape_factory.h"
#include "host/snap.h"
#include "host/visual.h"

namespace {

constexpr char kContext[] = "vux_dguil";
constexpr int kFormCtrlNotify = 817;
constexpr int kReleaseNotify = 771;
constexpr VUX_ShiftState kResetCursorShift = 0x8;
constexpr double kRubberOpacity = 0.5;
constexpr int32_t kFlipH = 0;
constexpr int32_t kFlipV = 1;

// Shape types the control routines create (ActiveX, form controls, the
// script controls); the shapes of this filter are every other type.
constexpr int32_t kActiveXType = 957;
constexpr int32_t kActiveXListType = 958;
constexpr int32_t kScriptControlType = 959;
constexpr int32_t kFormControlType = 201;
// The resize handles of the four corners, clockwise from the top-left.
constexpr int32_t kTopLeftHandle = 10, kTopRightHandle = 12, kBottomRightHandle = 14, kBottomLeftHandle = 16;

// The gallery commands carry their item in the data pump: group << 16 | item.
constexpr uint32_t kGalleryCommands[] = {cmdid::kDynamicShape, cmdid::kGalleryItem};

bool isGalleryCommand(uint32_t id) {
    for (uint32_t gallery : kGalleryCommands)
        if (gallery == id) return true;
    return false;
}

// The ActiveX buttons' controls, in command order from the first button.
constexpr const char* kActiveXProgIds[] = {
    "Forms.CheckBox.1", "Forms.TextBox.1",   "Forms.CommandButton.1", "Forms.OptionButton.1",
    "Forms.ListBox.1",  "Forms.ComboBox.1",  "Forms.ToggleButton.1",  "Forms.SpinButton.1",
    "Forms.ScrollBar.1", "Forms.Label.1",    "Forms.Image.1",
};
// progIdOf indexes the table by the command's distance from the first button, so a button without
// an entry would read past the end.
static_assert(sizeof(kActiveXProgIds) / sizeof(kActiveXProgIds[0]) ==
                  cmdid::kLastActiveXControl - cmdid::kFirstActiveXControl + 1,
              "one ProgID per ActiveX button");

constexpr uint32_t kFirstScriptControl = cmdid::kFirstScriptControl;
constexpr uint32_t kLastScriptControl = cmdid::kLastScriptControl;

// What a click without a drag makes of a control, by its type or kind.
struct ClickSize {
    int32_t type, width, height;
};

// Types without a row, such as 3, keep the size that _sizeClickShape has already set.
constexpr ClickSize kFormControlSizes[] = {
    {0, 1000, 400}, {1, 1440, 300}, {2, 1600, 250}, {4, 1440, 1440}, {5, 1000, 250},
    {6, 1440, 1440}, {7, 1440, 300}, {8, 300, 1440}, {9, 300, 600},
};

// Keyed by the kind that ConvertCmdId2JdeCtrlType returns. Kinds 1 and 6 have no row and keep the
// size from _sizeClickShape.
constexpr ClickSize kJdeControlSizes[] = {
    {0, 1440, 300}, {2, 1000, 400}, {3, 1440, 300}, {4, 1440, 1440}, {5, 1600, 250},
    {7, 300, 600},  {8, 300, 1440}, {9, 1000, 250}, {10, 640, 40},
};

template <size_t N>
const ClickSize* clickSizeOf(const ClickSize (&table)[N], int32_t type) {
    for (const ClickSize& row : table)
        if (row.type == type) return &row;
    return nullptr;
}

// Group, item and source must all be present. If one is missing, CreateDummyShape does not take
// the gallery path.
bool hasGalleryItem(CommonCreateShareInfo* info) {
    return info->getGrpIdx() != CommonCreateShareInfo::kNoGroup && info->getItemIdx() != -1 &&
           info->getPopupShape() != nullptr;
}

// Which buttons show the tool as theirs.
enum class CheckedWhen : uint8_t {
    GalleryItem,   // the record holds the row's gallery item
    ArmedCommand,  // the record was armed by this command
};

// first and last are both included. The group and item are read only under the GalleryItem rule,
// so the ArmedCommand rows leave them at 0.
struct StateRow {
    uint32_t first, last;
    CheckedWhen rule;
    int32_t grpIdx, itemIdx;
};

constexpr StateRow kStateRows[] = {
    {cmdid::kInsertRectangle, cmdid::kInsertRectangle, CheckedWhen::GalleryItem, 1, 0},
    {cmdid::kInsertOval, cmdid::kInsertOval, CheckedWhen::GalleryItem, 1, 8},
    {cmdid::kInsertTextboxHorizontal, cmdid::kInsertTextboxVertical, CheckedWhen::ArmedCommand, 0, 0},
    {cmdid::kFirstActiveXControl, cmdid::kLastActiveXControl, CheckedWhen::ArmedCommand, 0, 0},
    {cmdid::kFirstFormControl, cmdid::kLastFormControl, CheckedWhen::ArmedCommand, 0, 0},
};

// v moved away from the anchor to at least the minimum extent, keeping its side.
int atLeastMinExtent(int v, int anchor) {
    // A point exactly on the anchor has no side of its own and goes to the positive one, so the
    // result is then anchor + kMinExtent.
    if (std::abs(v - anchor) > ZCommonCreateFilter::kMinExtent) return v;
    return v - anchor >= 0 ? anchor + ZCommonCreateFilter::kMinExtent : anchor - ZCommonCreateFilter::kMinExtent;
}

// The snapped coordinate unless the guides offer a nearer one.
int pickAxis(int m, int snapDelta, int guideDelta, bool snapped) {
    // A guide delta of 0 means the snap delta is used, even when that is 0 too. For m = 100 with
    // the axis snapped, snap 3 against guide 5 gives 103, and snap 6 against guide 5 gives 105. A
    // snap of 0 loses to a non-zero guide.
    const bool takeSnap =
        guideDelta == 0 || (std::abs(snapDelta) < std::abs(guideDelta) && snapDelta != 0 && snapped);
    return m + (takeSnap ? snapDelta : guideDelta);
}

}  // namespace

ZCommonCreateFilter::ZCommonCreateFilter() = default;

ZCommonCreateFilter::~ZCommonCreateFilter() = default;

HRESULT ZCommonCreateFilter::_InternalQueryInterface(const GUID& iid, void** out) {
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZMsgHandler<IZSharedMsgHandler>::_InternalQueryInterface(iid, out);
}

// ---- host objects ------------------------------------------------------------------

HRESULT ZCommonCreateFilter::_shapeFactory(IZShapeFactory** out) {
    *out = nullptr;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;
    zv_comptr<IUnknown> layerShape;
    HRESULT hr = ctl->getLayerShape(layerShape.put());
    if (FAILED(hr)) return hr;
    if (!layerShape) return status::kFail;
    hr = layerShape->QueryInterface(iids::IZShapeFactory, reinterpret_cast<void**>(out));
    // A query that succeeds but hands back nothing becomes an error, so callers need to check only
    // the status.
    if (SUCCEEDED(hr) && !*out) hr = status::kNoInterface;
    return hr;
}

// Fails while there is no dummy. On success the caller owns the reference in out.
HRESULT ZCommonCreateFilter::_dummyShape(oldapi::VuxShape** out) {
    *out = nullptr;
    if (!m_dummy) return status::kFail;
    HRESULT hr = m_dummy->QueryInterface(iids::VuxShape, reinterpret_cast<void**>(out));
    if (SUCCEEDED(hr) && !*out) hr = status::kNoInterface;
    return hr;
}

// The lookup's result is held even when it is null, so a press outside a workspace also drops the
// one held before.
HRESULT ZCommonCreateFilter::_attachWorkspace(int x, int y) {
    IZOpWorkSpace* workspace = m_session.workspaceAt(QPoint(x, y));
    m_session.holdWorkspace(workspace);
    return workspace ? status::S_OK_ : status::kFail;
}

void ZCommonCreateFilter::_detachWorkspace() { m_session.holdWorkspace(nullptr); }

void ZCommonCreateFilter::_notifyInserted() {
    AbstractLayerControl* layer = boundLayer();
    IZNotifier* notifier = layer ? layer->getNotifier() : nullptr;
    if (notifier) notifier->postNotify(vuxInsertNotify(notifycode::kShapeInserted, notifier, 0, QRectF()));
}

// ---- mouse -------------------------------------------------------------------------

HRESULT ZCommonCreateFilter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (m_busy) return status::S_OK_;
    if (!_checkShareInfoValid()) return status::kNotHandled;
    // A hit test must not change the cursor or move the gesture on.
    if (ss & shift::kHitTestOnly) return status::S_OK_;
    SetCursor(cursorcode::kCross);
    return m_session.route(ev, ss, x, y);
}

HRESULT ZCommonCreateFilter::gestureHover(VUX_ShiftState ss, const QPoint& pt) {
    if (!m_session.isOpen()) return status::S_OK_;
    _followAutoScroll(pt.x(), pt.y());
    // gesturePaint draws from m_rubberRect, so the rectangle is brought up to date before the band
    // is redrawn.
    AdjustBound(ss);
    doRubber();
    return status::S_OK_;
}

HRESULT ZCommonCreateFilter::gesturePress(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt) {
    // One phase of a replayed touch gesture.
    if (ss & shift::kNoSelect) return status::S_OK_;
    // A second press of the gesture's button changes nothing.
    if (m_session.isOpen()) return status::S_OK_;
    autoTest_UilTool_Record(kPressRecordAction);
    return OnLRButtonDown(ss, pt.x(), pt.y());
}

GestureDrop ZCommonCreateFilter::gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint&, bool dragged) {
    // m_made says only which kind of thing was tried. It is set before or regardless of the
    // outcome, and gestureDropped decides from the settled status whether anything was made.
    // Clearing it here keeps an early return from looking like a creation.
    m_made = Made::Nothing;
    HRESULT hr = status::S_OK_;
    if (ev == ZGestureDriver::kKeyDrop) {
        hr = _createByKey(ss);
    } else {
        hr = OnLRButtonUp(ev, ss, dragged);
        // The factory's answer for a control made later: its step stays open.
        if (m_made == Made::KeptOpen) return GestureDrop::stepLeftOpen(hr);
    }
    return GestureDrop::ofWrite(hr);
}

HRESULT ZCommonCreateFilter::gestureDropped(VUX_MouseEvent ev, VUX_ShiftState, const QPoint&, HRESULT settled) {
    // Read and reset at once, so the kind tried in this drop cannot carry over into the next.
    const Made made = m_made;
    m_made = Made::Nothing;
    // Leaves before ExitFilter, which would cancel the step that has to stay open and could clear
    // the record.
    if (made == Made::KeptOpen) return settled;
    // Made only when its step was kept.
    const bool created = made != Made::Nothing && settled == status::S_OK_;
    // Has to run before the two resets below, since it uses both m_madeShape and m_previousRange.
    if (created && made == Made::Shape) _afterShapeMade();
    m_madeShape.reset();
    m_previousRange.reset();
    if (ev == ZGestureDriver::kKeyDrop) {
        // Unlocking first makes ExitFilter clear the record, so a drop by key ends a locked tool
        // as well.
        if (CommonCreateShareInfo* info = _shareInfo()) info->unLock();
        ExitFilter(created ? 1 : 0);
        return status::S_OK_;
    }
    // A release with no gesture open.
    if (made == Made::Nothing && !m_session.isOpen()) return status::S_OK_;
    if (created && made == Made::Shape) {
        _notifyInserted();
        recordInsertEvent();
    }
    _detachWorkspace();
    SetScrollRepeat(false);
    ExitFilter(created ? 1 : 0);
    // The host also handles the right button's release.
    return ev == mouse::kRButtonUp ? status::kNotHandled : status::S_OK_;
}

HRESULT ZCommonCreateFilter::OnLRButtonDown(VUX_ShiftState ss, int x, int y) {
    // A press outside a workspace, or in a layer that refuses creation, ends the tool but still
    // counts as handled.
    if (FAILED(_attachWorkspace(x, y)) || create_document::refusesCreation(boundLayer())) {
        _detachWorkspace();
        ExitFilter(0);
        return status::S_OK_;
    }
    InitGuideLine();
    m_session.capture(ZGestureSession::kMouseCapture, x, y);
    ResetSnapTool(x, y, VuxShapeIdSet());

    QPoint press(x, y);
    m_snapTool.AdjustPoint(press, nullptr, nullptr, 0);
    // The guide correction is measured from the point that is already snapped. A press at x = 103
    // that snaps to 100 and gets a guide delta of 2 starts the shape at 102.
    press += _guideDelta(press, ss);
    // The shape is drawn from the snapped press, and the pointer is taken to be there.
    m_session.beginAt(press, ZGestureDriver::PressPlaces::StartAndCurrent);

    // No drag has started yet and nothing is drawn.
    m_rubberRect = m_shapeRect = QRectF(press, QSizeF(0, 0));
    m_session.enterCaptureState(GetUilControl());
    m_session.beginPaint();

    // Without a dummy there is nothing to draw. ExitFilter then cancels the session that was just
    // begun.
    if (FAILED(CreateDummyShape())) ExitFilter(0);
    return status::S_OK_;
}

HRESULT ZCommonCreateFilter::OnLRButtonUp(VUX_MouseEvent ev, VUX_ShiftState ss, bool dragged) {
    if (!m_session.isOpen()) return status::S_OK_;
    CommonCreateShareInfo* info = _shareInfo();
    // Sizes a click before the type is looked at. The control branches below may replace this size
    // with one of their own, while a plain shape keeps it.
    if (!dragged) _sizeClickShape();
    if (!info) return status::S_FALSE_;

    const int32_t type = info->getShapeType();
    if (type == kActiveXType || type == kActiveXListType) {
        // A click leaves the size to the control: an empty rectangle at the press point.
        if (!dragged) m_rubberRect.setSize(QSizeF(0, 0));
        m_made = Made::Control;
        const HRESULT hr = CreateControl(ss);
        // Answered at once: the transaction stays open and the tool armed.
        if (hr == status::kMemberNotFound) m_made = Made::KeptOpen;
        return hr;
    }
    if (type == kScriptControlType) {
        // Replaces the general click size with the one for this control kind, if the table has a
        // row for it.
        if (!dragged) LoadJdeCtrlDefaultSize(ConvertCmdId2JdeCtrlType(info->getCmdId()));
        m_made = Made::Control;
        return CreateJdeControl(ss);
    }
    // Both the type and the form-control flag are needed; with the type alone the release goes on
    // to CreateShape.
    if (type == kFormControlType && info->isFC()) {
        if (!dragged) _loadFormCtrlDefaultSize(info->getFormCtrlType());
        m_made = Made::Control;
        return _CreateFormControl(ss);
    }
    m_made = Made::Shape;
    // The flag tells CreateShape whether to remember the shape for the follow-up that runs after
    // the step is settled.
    return CreateShape(ss, ev == mouse::kLButtonUp);
}

// Starts with a kClickSize square at the press point and replaces it with the gallery item's own
// size if the source can give one. The dummy's flips are undone last, so without a dummy the
// rectangle is still set.
void ZCommonCreateFilter::_sizeClickShape() {
    m_rubberRect = QRectF(m_session.start(), QSizeF(kClickSize, kClickSize));
    CommonCreateShareInfo* info = _shareInfo();
    IZPopupShape* source = info ? info->getPopupShape() : nullptr;
    zv_comptr<IZPopupShapeImpEx> ext;
    if (source && info->getGrpIdx() != CommonCreateShareInfo::kNoGroup &&
        SUCCEEDED(source->QueryInterface(iids::IZPopupShapeImpEx, ext.putVoid())) && ext) {
        // The item's own default size, when it has one.
        uint32_t w = kClickSize, h = kClickSize;
        if (SUCCEEDED(ext->GetShapeSize(info->getGrpIdx(), info->getItemIdx(), 0, &w, &h)))
            m_rubberRect.setSize(QSizeF(w, h));
    }
    zv_comptr<oldapi::VuxShape> dummy;
    if (FAILED(_dummyShape(dummy.put()))) return;
    oldapi::VuxTriState flipH = oldapi::kVuxFalse, flipV = oldapi::kVuxFalse;
    dummy->get_HorizontalFlip(flipH);
    dummy->get_VerticalFlip(flipV);
    // A click gives no direction to draw in, so each axis that reports a flip is flipped back.
    if (flipH != oldapi::kVuxFalse) dummy->Flip(kFlipH);
    if (flipV != oldapi::kVuxFalse) dummy->Flip(kFlipV);
}

// ---- geometry ----------------------------------------------------------------------

QPoint ZCommonCreateFilter::_guideDelta(const QPoint& pt, VUX_ShiftState ss) {
    // Alt turns the guides off here, and CreateShape skips its guide calls under the same key.
    if (!m_guideLine || (ss & shift::kAlt)) return QPoint();
    // The base's guide offset is zero after InitGuideLine, which every press runs.
    QPoint correction;
    uint32_t guides[2] = {IVuxGuideLine::kNoGuide, IVuxGuideLine::kNoGuide};
    // The point is passed as a rectangle of size 0. Only the correction is used, and the guides
    // that were found are dropped.
    m_guideLine->SnapRect(QRect(pt, QSize(0, 0)), nullptr, correction, guides);
    return correction;
}

// Works out the band from the press and the pointer in a fixed order: snapping and guides for each
// axis, then Shift, then Ctrl, then the minimum extent. The order matters, because Ctrl mirrors
// the point that Shift has already squared, and the minimum must hold for the final point.
HRESULT ZCommonCreateFilter::AdjustBound(VUX_ShiftState ss) {
    const QPoint press = m_session.start();
    const QPoint cur = m_session.cur();
    if (IZOpWorkSpace* workspace = m_session.workspace()) {
        zv_comptr<oldapi::VuxShape> dummy;
        if (SUCCEEDED(_dummyShape(dummy.put()))) workspace->TrackShape(dummy.get(), cur, cur);
    }
    m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);

    QPoint snappedPress = press;
    // The press is snapped again only as the reference for snapping the pointer. The rectangle is
    // still measured from the press as stored.
    m_snapTool.AdjustPoint(snappedPress, nullptr, nullptr, 0);
    const QPoint guide = _guideDelta(cur, ss);
    QPoint snapped = cur;
    const uint32_t flags = m_snapTool.AdjustPoint(snapped, &snappedPress, nullptr, 0);
    // Kept as a distance from the pointer so that pickAxis can weigh it against the guide's
    // distance.
    const QPoint snap = snapped - cur;

    int x = pickAxis(cur.x(), snap.x(), guide.x(), (flags & snapflag::kX) != 0);
    int y = pickAxis(cur.y(), snap.y(), guide.y(), (flags & snapflag::kY) != 0);

    // Shift keeps the shape square, measured from the press point as pressed.
    if (ss & shift::kShift) {
        // The longer side sets the length and the other coordinate keeps its direction. With the
        // press at (0, 0) and the pointer at (30, -10), y becomes -30. With equal sides x is the
        // one recomputed.
        const int ax = std::abs(x - press.x());
        const int ay = std::abs(y - press.y());
        if (ax > ay)
            y = int(double(press.y()) + (y - press.y() >= 0 ? double(ax) : -double(ax)));
        else
            x = int(float(press.x()) + (x - press.x() >= 0 ? float(ay) : -float(ay)));
    }
    // Ctrl draws from the centre: the press point is the middle of the shape.
    const QPoint anchor = (ss & shift::kCtrl) ? press * 2 - QPoint(x, y) : press;
    // With Ctrl the anchor is the pointer mirrored through the press. Press (100, 100) and pointer
    // (130, 120) give anchor (70, 80), so before the minimum is applied the rectangle is 60 by 40
    // around the press.
    x = atLeastMinExtent(x, anchor.x());
    y = atLeastMinExtent(y, anchor.y());

    // Built from the smaller coordinates, so width and height are not negative whichever way the
    // drag runs.
    m_rubberRect = QRectF(std::min(x, anchor.x()), std::min(y, anchor.y()), std::abs(x - anchor.x()),
                          std::abs(y - anchor.y()));
    m_shapeRect = m_rubberRect;
    return status::S_OK_;
}

// Takes the corners in either order: (5, 1) and (2, 7) give a rectangle at (2, 1), 3 wide and 6
// high.
void ZCommonCreateFilter::GetShapeRect(const QPointF& a, const QPointF& b, QRectF& out) {
    out = QRectF(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
}

// ---- the shape -----------------------------------------------------------------------

HRESULT ZCommonCreateFilter::CreateDummyShape() {
    CommonCreateShareInfo* info = _shareInfo();
    if (!info) return status::kFail;
    zv_comptr<IZShapeFactory> factory;
    HRESULT hr = _shapeFactory(factory.put());
    if (FAILED(hr)) return hr;
    // Dropped before anything can fail, so a failure below cannot leave the dummy of an earlier
    // gesture in use.
    m_dummy.reset();
    // Without its transaction the provisional shape could not be taken back.
    hr = m_session.openStep(ZDgTransCaption::tr(kContext, "Insert Shape", "DgUil_InsertShape"),
                            VuxCommitTrans_Normal);
    if (FAILED(hr)) return hr;

    // The order of the tests counts. The form-control flag is looked at before the shape type, and
    // a record without a complete gallery item falls through to the last branch. Form controls and
    // gallery shapes keep the step's first name, while the other two branches rename it.
    if (info->isFC()) {
        hr = factory->CreateFormControlDummy(info->getFormCtrlType(), m_dummy.put());
    } else if (info->getShapeType() == kScriptControlType) {
        m_session.renameStep(ZDgTransCaption::tr(kContext, "Insert JdeControl", "DGUil_InsertJdeControl"));
        hr = factory->CreateJdeControlDummy(ConvertCmdId2JdeCtrlType(info->getCmdId()), m_dummy.put());
    } else if (hasGalleryItem(info)) {
        hr = _createGalleryDummy(factory.get(), info);
    } else {
        m_session.renameStep(ZDgTransCaption::tr(kContext, "Create Content Control", "DgUil_CreateContentControl"));
        hr = factory->CreateDummyShape(info->getCmdId(), m_dummy.put());
    }
    if (FAILED(hr)) return hr;
    // A factory that succeeds without giving a dummy is treated as a failure, which makes the
    // press end the tool.
    if (!m_dummy) return status::kFail;
    return factory->FinishDummyShape(m_dummy.get());
}

HRESULT ZCommonCreateFilter::_createGalleryDummy(IZShapeFactory* factory, CommonCreateShareInfo* info) {
    IZPopupShape* source = info->getPopupShape();
    const int32_t group = info->getGrpIdx();
    const int32_t item = info->getItemIdx();
    zv_comptr<IZPopupShapeImpEx> ext;
    HRESULT hr = source->QueryInterface(iids::IZPopupShapeImpEx, ext.putVoid());
    if (FAILED(hr)) return hr;
    if (!ext) return status::kNoInterface;
    ext->GetShapeCount(group, item);  // readies the item's shapes
    hr = factory->CreateGalleryDummyShape(group, item, 0, source, 1, m_dummy.put());
    // A success without a dummy is passed on as it is, and CreateDummyShape turns it into a
    // failure.
    if (FAILED(hr) || !m_dummy) return hr;
    // Shapes from the own gallery keep the name they have; a shape from another source takes the
    // name of its gallery item.
    if (!_isOwnGallery(source)) _nameGalleryDummy(source, group, item);
    return hr;
}

bool ZCommonCreateFilter::_isOwnGallery(IZPopupShape* source) {
    ICreationLookups* lookups = creationLookups();
    // Without the lookups the source counts as foreign, so its dummy gets named.
    return lookups && lookups->isOwnGallery(source, create_document::isCompatibilityMode(boundLayer()));
}

void ZCommonCreateFilter::_nameGalleryDummy(IZPopupShape* source, int32_t group, int32_t item) {
    zv_comptr<oldapi::VuxShape> dummy;
    if (FAILED(_dummyShape(dummy.put()))) return;
    IZDocument* doc = create_document::document(boundLayer());
    // The block object lives until the method returns, so it spans the naming at the end.
    vuxMacroBlockObj macroBlock(doc ? doc->getMacroController() : nullptr);
    PopupShapeItemInfo itemInfo;
    source->GetItemInfo(group, item, &itemInfo);
    QString name = itemInfo.name;
    // An item without a name uses the shape's id after a space: id 12 gives " 12".
    if (name.isEmpty()) {
        int32_t id = 0;
        dummy->get_ID(id);
        name = QString::asprintf(" %d", id);
    }
    BSTR text = bstrFromQString(name);
    dummy->put_Name(text);
    // The string stays ours after put_Name and has to be freed here.
    SysFreeString(text);
}

HRESULT ZCommonCreateFilter::CreateShape(VUX_ShiftState ss, int leftButton) {
    // An empty rectangle answers S_FALSE, which gestureDropped does not count as created even if
    // it is passed through unchanged.
    if (!_checkShareInfoValid() || m_rubberRect.width() <= 0 || m_rubberRect.height() <= 0) return status::S_FALSE_;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;

    // Its handles are repainted once the shape is made.
    m_previousRange.reset();
    {
        // Has to be read before the new shape is selected further down, or the old selection would
        // no longer be there to read.
        zv_comptr<IZSelection> selection;
        if (SUCCEEDED(ctl->getSelection(selection.put())) && selection)
            selection->get_ShapeRange(m_previousRange.put());
    }
    zv_comptr<IZShapeFactory> factory;
    HRESULT hr = _shapeFactory(factory.put());
    if (FAILED(hr)) return hr;
    zv_comptr<oldapi::VuxShape> shape;
    // This is the dummy seen as a shape. The same pointer stands for the finished shape after
    // CreateShapeFromDummy, which is why it can be queried and selected below.
    hr = _dummyShape(shape.put());
    if (FAILED(hr)) return hr;

    // m_guideValue carries two values: 0x00020005 passes 2 from its upper half and 5 from its low
    // byte. With Alt held none of the three calls is made.
    if (m_guideLine && !(ss & shift::kAlt)) {
        m_guideLine->ShapeChanged(-1, shape.get());
        m_guideLine->ShapeChanged(m_guideValue >> 16, shape.get());
        m_guideLine->ShapeChanged(m_guideValue & 0xFF, shape.get());
    }

    QRect frame = drawing::QRectF2Rect(m_rubberRect);
    hr = factory->CreateShapeFromDummy(m_dummy.get(), frame);
    if (FAILED(hr)) return hr;
    // Taken back from the whole-number frame, so the band matches the rectangle used with the
    // factory.
    m_rubberRect = QRectF(frame);

    zv_comptr<IVuxShapeEx> ex;
    hr = shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
    if (FAILED(hr)) return hr;
    if (!ex) return status::kNoInterface;
    // A failing CheckInsert is not an error of this method. It marks the case in which the shape
    // is prepared and selected here.
    if (FAILED(ex->CheckInsert())) {
        ex->PrepareInsert();
        IZOpWorkSpace* workspace = m_session.workspace();
        // A held workspace does the selecting; without one the shape selects itself.
        hr = workspace ? workspace->SelectShape(shape.get(), oldapi::kVuxTrue) : shape->Select(oldapi::kVuxTrue);
        if (FAILED(hr)) return hr;
    }
    // A right-button shape is left to the host's own follow-up.
    if (leftButton) m_madeShape = ex;
    return status::S_OK_;
}

void ZCommonCreateFilter::_afterShapeMade() {
    m_session.endPaint();
    doRubber();
    // m_madeShape is empty for a shape drawn with the right button, so its follow-up is left out.
    if (m_madeShape) m_madeShape->FollowUpInsert();
    InvalidateRangeHandle(m_previousRange.get());
}

// ---- controls ------------------------------------------------------------------------------

VuxJdeControlType ZCommonCreateFilter::ConvertCmdId2JdeCtrlType(uint32_t cmdId) {
    // An id outside the script controls gives -1, which matches no row of kJdeControlSizes.
    if (cmdId < kFirstScriptControl || cmdId > kLastScriptControl) return -1;
    return VuxJdeControlType(cmdId - kFirstScriptControl);
}

QString ZCommonCreateFilter::progIdOf(uint32_t cmdId) {
    // Checked before the table is indexed. The null string returned for other ids is replaced in
    // CreateControl when the control comes from the list.
    if (cmdId < cmdid::kFirstActiveXControl || cmdId > cmdid::kLastActiveXControl) return QString();
    return QString::fromLatin1(kActiveXProgIds[cmdId - cmdid::kFirstActiveXControl]);
}

void ZCommonCreateFilter::LoadJdeCtrlDefaultSize(VuxJdeControlType kind) {
    if (const ClickSize* size = clickSizeOf(kJdeControlSizes, kind))
        m_rubberRect.setSize(QSizeF(size->width, size->height));
}

void ZCommonCreateFilter::_loadFormCtrlDefaultSize(VuxFormControlType type) {
    if (const ClickSize* size = clickSizeOf(kFormControlSizes, type))
        m_rubberRect.setSize(QSizeF(size->width, size->height));
}

HRESULT ZCommonCreateFilter::_listedProgId(int32_t index, QString* out) {
    ICreationLookups* lookups = creationLookups();
    if (!lookups) return status::kInvalidArg;
    const QStringList& ids = lookups->controlListIds();
    // The index comes with the command: it must name an entry of the list.
    if (index < 0 || index >= ids.size()) return status::kInvalidArg;
    CLSID clsid;
    // The list holds class ids as text, so each entry is parsed first and then turned into its
    // ProgID.
    HRESULT hr = ole::CLSIDFromString(ids[index], &clsid);
    if (FAILED(hr)) return hr;
    // The registry may pump messages: what reaches the filter meanwhile is ignored.
    m_busy = true;
    hr = ole::ProgIDFromCLSID(clsid, out);
    // Cleared before the result is looked at, so a failed lookup does not leave the filter
    // ignoring input.
    m_busy = false;
    return hr;
}

HRESULT ZCommonCreateFilter::_selectDummy() {
    zv_comptr<oldapi::VuxShape> shape;
    const HRESULT hr = _dummyShape(shape.put());
    if (FAILED(hr)) return hr;
    IZOpWorkSpace* workspace = m_session.workspace();
    return workspace ? workspace->SelectShape(shape.get(), oldapi::kVuxTrue) : shape->Select(oldapi::kVuxTrue);
}

// Walks the shapes of the layer until one has the wanted id. Items that cannot be read are
// skipped, and S_FALSE means that no shape matched.
HRESULT ZCommonCreateFilter::_selectShapeById(int32_t id) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    zv_comptr<IUnknown> layerShape;
    if (!ctl || FAILED(ctl->getLayerShape(layerShape.put())) || !layerShape) return status::kFail;
    zv_comptr<IVuxLayerShapes> shapes;
    zv_comptr<oldapi::VuxShapeRange> range;
    HRESULT hr = layerShape->QueryInterface(iids::IVuxLayerShapes, shapes.putVoid());
    if (FAILED(hr) || !shapes) return FAILED(hr) ? hr : status::kNoInterface;
    hr = shapes->Range(QVariant(), range.put());
    if (FAILED(hr) || !range) return FAILED(hr) ? hr : status::kFail;
    int32_t count = 0;
    range->get_Count(count);
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        int32_t shapeId = 0;
        if (FAILED(range->Item(i, shape.put())) || !shape || FAILED(shape->get_ID(shapeId))) continue;
        if (shapeId == id) return shape->Select(oldapi::kVuxTrue);
    }
    return status::S_FALSE_;
}

// Both outputs stay null unless both queries succeed. On success each holds a reference that the
// caller must release.
HRESULT ZCommonCreateFilter::_frameEdit(IUnknown** frameEdit, IVuxEmbeddedHolder** object) {
    *frameEdit = nullptr;
    *object = nullptr;
    if (!m_dummy) return status::kFail;
    zv_comptr<IUnknown> drawingObject;
    HRESULT hr = m_dummy->QueryInterface(iids::IVuxDrawingObject, drawingObject.putVoid());
    if (FAILED(hr) || !drawingObject) return FAILED(hr) ? hr : status::kNoInterface;
    zv_comptr<IVuxEmbeddedHolder> holder;
    hr = drawingObject->QueryInterface(iids::IVuxEmbeddedHolder, holder.putVoid());
    if (FAILED(hr) || !holder) return FAILED(hr) ? hr : status::kNoInterface;
    *frameEdit = drawingObject.detach();
    *object = holder.detach();
    return status::S_OK_;
}

// A coordinate equal to the press counts as right or bottom. Press (100, 100) and pointer (80,
// 120) give the bottom-left handle, and a pointer that has not moved gives the bottom-right one.
int32_t ZCommonCreateFilter::_draggedCorner() const {
    const QPoint p = m_session.start(), m = m_session.cur();
    if (m.x() < p.x()) return m.y() < p.y() ? kTopLeftHandle : kBottomLeftHandle;
    return m.y() < p.y() ? kTopRightHandle : kBottomRightHandle;
}

HRESULT ZCommonCreateFilter::CreateControl(VUX_ShiftState) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    CommonCreateShareInfo* info = _shareInfo();
    zv_comptr<IZShapeFactory> factory;
    HRESULT hr = _shapeFactory(factory.put());
    if (FAILED(hr)) return hr;
    if (!m_dummy) return status::kFail;
    // The command's own ProgID comes from the button table. For a listed control it is replaced by
    // the entry that the record's item index names.
    QString progId = progIdOf(info->getCmdId());
    if (info->getShapeType() == kActiveXListType) {
        hr = _listedProgId(info->getItemIdx(), &progId);
        if (FAILED(hr)) return hr;
    }
    QRect frame = drawing::QRectF2Rect(m_rubberRect);
    // If this answers kMemberNotFound, OnLRButtonUp takes it to mean that the control is made
    // later and keeps the step open.
    hr = factory->CreateActiveXControl(m_dummy.get(), progId, frame);
    if (FAILED(hr)) return hr;
    m_rubberRect = QRectF(frame);
    // The selection's status is the answer here, so a failed selection fails the creation. The two
    // methods below ignore theirs.
    return _selectDummy();
}

HRESULT ZCommonCreateFilter::_CreateFormControl(VUX_ShiftState) {
    zv_comptr<IZShapeFactory> factory;
    HRESULT hr = _shapeFactory(factory.put());
    if (FAILED(hr)) return hr;
    zv_comptr<IUnknown> frameEdit;
    zv_comptr<IVuxEmbeddedHolder> object;
    hr = _frameEdit(frameEdit.put(), object.put());
    if (FAILED(hr)) return hr;
    // The dummy takes its final frame itself, from the corner the user dragged.
    VuxRubberStruct rubber;
    rubber.flags = rubberflag::kFrame;
    rubber.frame = drawing::QRectF2Rect(m_rubberRect);
    hr = object->EditFrame(rubber, _draggedCorner());
    if (FAILED(hr)) return hr;
    int32_t id = 0;
    hr = factory->CreateFormControl(frameEdit.get(), rubber.frame, &id);
    if (FAILED(hr)) return hr;
    // Made: the control stands even when it cannot be selected.
    _selectShapeById(id);
    return status::S_OK_;
}

HRESULT ZCommonCreateFilter::CreateJdeControl(VUX_ShiftState) {
    zv_comptr<IZShapeFactory> factory;
    HRESULT hr = _shapeFactory(factory.put());
    if (FAILED(hr)) return hr;
    zv_comptr<IUnknown> frameEdit;
    zv_comptr<IVuxEmbeddedHolder> object;
    hr = _frameEdit(frameEdit.put(), object.put());
    if (FAILED(hr)) return hr;
    hr = factory->CreateJdeControl(frameEdit.get(), m_rubberRect.toRect());
    if (FAILED(hr)) return hr;
    // A document in its design state does not take the new control as its selection.
    IZDocument* doc = create_document::document(boundLayer());
    // Having no document counts the same as a control state of 0, and the new control is selected.
    if (!doc || doc->queryControlState() == 0) _selectDummy();
    return status::S_OK_;
}

void ZCommonCreateFilter::ExitFilter(int created) {
    m_session.endPaint();
    // A made shape's step was settled as it was made: what is still open
    // here made nothing, and is abandoned with the dummy.
    m_session.cancel();
    // Has to come before the record is cleared, because it reads the record's form-control type.
    _DoSomethingAfterCreated(created);
    CommonCreateShareInfo* info = _shareInfo();
    if (!info) return;
    // A locked tool stays armed, except where isCoopNoCreate holds for the layer.
    if (!info->bLocked() || create_document::isCoopNoCreate(boundLayer())) info->clear();
}

void ZCommonCreateFilter::_DoSomethingAfterCreated(int created) {
    CommonCreateShareInfo* info = _shareInfo();
    // Posts only after something was made, and only when the record's form-control type is 0.
    if (!info || info->getFormCtrlType() != 0 || created != 1) return;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZNotifier* notifier = ctl ? ctl->getNotifier() : nullptr;
    if (notifier) notifier->postNotify(vuxNotify(kFormCtrlNotify, notifier, 0));
}

HRESULT ZCommonCreateFilter::gesturePaint(zpt::PainterExt* painter) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!painter || !ctl) return status::S_FALSE_;
    // The shape is drawn only where its workspace is.
    zv_comptr<IZOpWorkSpace> workspace;
    QRect area;
    const bool clipped = SUCCEEDED(ctl->getOpWorkSpace(QPointF(m_session.start()), workspace.put())) && workspace &&
                         SUCCEEDED(workspace->GetWorkSpaceRect(area));
    // The painter is shared, so the clip it came with is kept to be put back at the end.
    const QPainterPath savedClip = clipped ? painter->clipPath() : QPainterPath();
    if (clipped) painter->setClipRect(QRectF(area), Qt::IntersectClip);

    VuxRubberStruct rubber;
    rubber.flags = rubberflag::kFrame;
    rubber.frame = drawing::QRectF2Rect(m_rubberRect);
    // A form-control dummy follows the band itself, from the corner being dragged.
    CommonCreateShareInfo* info = _shareInfo();
    // This changes the dummy's frame itself, so it has to happen before its visual is fetched and
    // painted.
    if (info && info->getShapeType() == kFormControlType) {
        zv_comptr<IUnknown> frameEdit;
        zv_comptr<IVuxEmbeddedHolder> object;
        if (SUCCEEDED(_frameEdit(frameEdit.put(), object.put()))) object->EditFrame(rubber, _draggedCorner());
    }
    AbstractContext* context = ctl->getContext();
    drawing::ShapeVisual* visual = m_dummy ? getShapeVisual(m_dummy.get(), context) : nullptr;
    HRESULT hr = status::S_FALSE_;
    if (visual) {
        // The painter serves every drawer of the band: the opacity stays ours.
        painter->save();
        painter->setOpacity(kRubberOpacity);
        DelegateRubberRenderModel model(visual, context, nullptr, rubber);
        model.paint(painter, ZDrawingEnvParam());
        painter->restore();
        // Answered after drawing; S_FALSE means that nothing was drawn.
        hr = status::kNotHandled;
    }
    // The painter's state was saved after the clip had been narrowed, so restore does not bring
    // the old clip back. It has to be set again here, whether or not a visual was drawn.
    if (clipped) painter->setClipPath(savedClip, Qt::ReplaceClip);
    return hr;
}

// ---- keyboard, characters, notifications, touch ------------------------------------------

HRESULT ZCommonCreateFilter::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (m_busy) return status::S_OK_;
    if (!_checkShareInfoValid()) return status::kNotHandled;
    switch (key) {
    case vk::kBack:
    case vk::kDelete:
        return _onDeleteKey();
    case vk::kReturn:
    case vk::kSpace:
        return _onEnterKey(ev, ss);
    case vk::kShift:
    case vk::kControl:
    case vk::kMenu:
        return _onModifierKey(ss);
    case vk::kEscape:
        return _onEscapeKey(ev);
    default:
        // An armed tool keeps the other keys from the selection.
        return status::S_OK_;
    }
}

HRESULT ZCommonCreateFilter::_onDeleteKey() {
    // During a gesture the key is swallowed. Otherwise the tool is cancelled and the key is
    // reported as not handled.
    if (m_session.isOpen()) return status::S_OK_;
    _cancelTool();
    return status::kNotHandled;
}

HRESULT ZCommonCreateFilter::_onEnterKey(VUX_KeyEvent ev, VUX_ShiftState ss) {
    if (ev != keyev::kKeyUp) return status::S_OK_;
    if (!m_session.isOpen()) return status::kNotHandled;
    // Refused only when both sides are under the minimum. AdjustBound makes each side at least
    // that long, so this stops an Enter pressed before the pointer has moved, while the band is
    // still 0 by 0.
    if (m_rubberRect.width() < kMinExtent && m_rubberRect.height() < kMinExtent) return status::kNotHandled;
    // Goes through the same drop as a release. gestureDrop recognises kKeyDrop and calls
    // _createByKey.
    return m_session.dropBy(ZGestureDriver::kKeyDrop, ss, m_session.cur());
}

HRESULT ZCommonCreateFilter::_createByKey(VUX_ShiftState ss) {
    CommonCreateShareInfo* info = _shareInfo();
    if (!info) return status::S_FALSE_;
    if (info->isFC()) {
        m_made = Made::Control;
        return _CreateFormControl(ss);
    }
    m_made = Made::Shape;
    return CreateShape(ss, m_session.family() == 0);
}

HRESULT ZCommonCreateFilter::_onModifierKey(VUX_ShiftState ss) {
    if (!m_session.isOpen()) return status::kNotHandled;
    // Recomputed from the last pointer position, so the band follows Shift, Ctrl and Alt without a
    // mouse move.
    AdjustBound(ss);
    doRubber();
    return status::S_OK_;
}

HRESULT ZCommonCreateFilter::_onEscapeKey(VUX_KeyEvent ev) {
    if (ev != keyev::kKeyUp) return status::S_OK_;
    if (m_session.isOpen()) doRubber();
    _cancelTool();
    return status::S_OK_;
}

HRESULT ZCommonCreateFilter::OnWideChar(uint32_t) {
    if (m_busy) return status::S_OK_;
    if (!_checkShareInfoValid()) return status::kNotHandled;
    // A character typed between gestures ends the tool unless it is locked.
    if (!m_session.isOpen()) ExitFilter(0);
    return status::S_OK_;
}

HRESULT ZCommonCreateFilter::OnNotify(int code, uint64_t, int64_t) {
    if (m_busy) return status::S_OK_;
    if (!_checkShareInfoValid() || code != kReleaseNotify || !m_session.isOpen()) return status::kNotHandled;
    // The notification is treated as the end of the drag: a left-button release is played at the
    // last known pointer position, with no modifier keys.
    return OnMouse(mouse::kLButtonUp, 0, m_session.cur().x(), m_session.cur().y());
}

HRESULT ZCommonCreateFilter::OnTouchGesture(const tagVUX_TouchGesture& gesture) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    return m_session.routeTouch(this, TouchReplay::Creation, gesture);
}

bool ZCommonCreateFilter::HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF& pt) {
    return _checkShareInfoValid() && IsInWorkSpaceRect(pt);
}

// ---- commands ----------------------------------------------------------------------------

bool ZCommonCreateFilter::_isArmedCommand(const GUID& group, uint32_t id, IDataPump* pump) {
    CommonCreateShareInfo* info = _shareInfo();
    if (isGalleryCommand(id)) {
        QVariant value(0);
        if (pump) pump->GetData(&group, pumpkey::value(id), 0, &value);
        // 0x00010008 means group 1, item 8. Without a pump the value stays 0 and is compared as
        // group 0, item 0.
        const uint32_t item = value.toUInt();
        return int32_t(item >> 16) == info->getGrpIdx() && int32_t(item & 0xFFFF) == info->getItemIdx();
    }
    if (isGalleryCommand(info->getCmdId())) {
        // The tool was armed from a gallery and this id is not a gallery command, so comparing ids
        // could not match. Get is asked whether the button's state row fits the armed item.
        int32_t checked = 0;
        return SUCCEEDED(Get(group, id, nullptr, &checked)) && checked != 0;
    }
    return id == info->getCmdId();
}

HRESULT ZCommonCreateFilter::OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) {
    // A command that arrives during a gesture is swallowed, so it cannot disarm the tool in the
    // middle of a drag.
    if (m_busy || m_session.isOpen()) return status::S_OK_;
    if (!_checkShareInfoValid()) return status::kNotHandled;
    if (id == cmdid::kFormatObject) return status::kNotHandled;  // passes through an armed tool
    CommonCreateShareInfo* info = _shareInfo();
    if (!_isArmedCommand(group, id, pump)) {
        // Another command: the tool gives way to it.
        info->clear();
        return status::kNotHandled;
    }
    // The armed command again: locked with the keep-armed option, else disarmed.
    if (opt == cmdopt::kKeepArmed)
        info->lock();
    else
        info->clear();
    return status::S_OK_;
}

// Every path answers kNotHandled, also when out has been written, so the status does not tell
// whether there is a value.
HRESULT ZCommonCreateFilter::Get(const GUID&, uint32_t id, void*, void* out) {
    if (!out || !_checkShareInfoValid()) return status::kNotHandled;
    CommonCreateShareInfo* info = _shareInfo();
    const uint32_t cmd = id & 0xFFFF;
    if (isGalleryCommand(cmd)) {
        // The armed item, marked with whether it comes from the document's own gallery.
        const uint32_t local = _isOwnGallery(info->getPopupShape()) ? 1 : 0;
        // The own gallery with group 2 and item 5 gives 0x0102 here and 0x01020005 in out.
        const uint32_t high = ((local & 0xFF) << 8) | (uint32_t(info->getGrpIdx()) & 0xFF);
        *static_cast<int32_t*>(out) = int32_t((high << 16) | (uint32_t(info->getItemIdx()) & 0xFFFF));
        return status::kNotHandled;
    }
    // The first row whose range holds the command decides. A command without a row leaves out
    // untouched.
    for (const StateRow& row : kStateRows) {
        if (cmd < row.first || cmd > row.last) continue;
        const bool checked = row.rule == CheckedWhen::GalleryItem
                                 ? info->getItemIdx() == row.itemIdx && info->getGrpIdx() == row.grpIdx
                                 : cmd == info->getCmdId();
        *static_cast<int32_t*>(out) = checked ? 1 : 0;
        break;
    }
    return status::kNotHandled;
}

// ---- reset ---------------------------------------------------------------------------------

HRESULT ZCommonCreateFilter::Reset() {
    // A tool disarmed while it draws leaves no transaction, capture or band behind.
    if (m_session.isOpen()) {
        m_session.endPaint();
        m_session.cancel();
    }
    // Runs whether or not a gesture was open, so nothing from the last drawing reaches the next
    // one.
    m_dummy.reset();
    m_made = Made::Nothing;
    m_madeShape.reset();
    m_previousRange.reset();
    m_shapeRect = QRectF();
    m_rubberRect = QRectF();
    // The cursor is reset only when _unregisterFilter answers true, at the pointer position the
    // session last held.
    if (_unregisterFilter()) ResetMouseCursor(kResetCursorShift, m_session.cur().x(), m_session.cur().y());
    return status::S_OK_;
}
