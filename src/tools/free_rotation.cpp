/*
 * Turns selected shapes by their corner handles as a modal filter on the layer. Mouse events pass
 * from OnMouse into m_session, which answers through gesturePress and gestureRelease; keys,
 * characters and commands act on the same m_state, which tells whether a turn is armed, running or
 * over. Initialize opens the painting and the control's tool mode, and _endMode closes both before
 * asking the layer to remove the filter. That removal may release the object, so callers touch no
 * member afterwards. Once m_ended is set, the input handlers do nothing but ask for the removal
 * again.
 */
#include "tools/free_rotation.h"

#include <QTransform>

#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/cursor_codes.h"
#include "host/hit_codes.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/selection.h"
#include "host/visual.h"
#include "tools/rotate_geometry.h"

namespace {

// The shape-tree control's modal-tool mode of the free rotation.
constexpr int32_t kFreeRotationMode = 2;
// The host's notification that ends the layer's modal tools.
constexpr int kEndToolsNotification = 0x303;
// A host command outside the drawing group that leaves the mode on.
constexpr uint32_t kKeepModeCommand = cmdid::kHostKeepsRotateMode;
// The application's context menu of the mode.
constexpr int32_t kModeMenu = 12;
constexpr uint32_t kF10 = vk::kF1 + 9;
// Keys the mode looks at; the others pass.
constexpr uint32_t kFirstKey = vk::kBack, kLastKey = kF10;
// Characters that leave the mode on.
constexpr uint32_t kCtrlC = 3;

// The even codes 10 to 16 are corners and the odd codes 11 to 17 sides: 12 arms a turn, while 13
// is treated as a press on the body.
constexpr bool isCorner(int32_t handle) { return handle == 10 || handle == 12 || handle == 14 || handle == 16; }
constexpr bool isSide(int32_t handle) { return handle == 11 || handle == 13 || handle == 15 || handle == 17; }

}  // namespace

ZFreeRotation::ZFreeRotation() = default;

ZFreeRotation::~ZFreeRotation() = default;

HRESULT ZFreeRotation::Initialize() {
    // Paired with endPaint in _endMode, so the handles stay drawn between turns and not just
    // during a drag.
    m_session.beginPaint();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (ctl) ctl->enterToolMode(kFreeRotationMode);
    zv_comptr<IZSelection> selection;
    if (ctl) ctl->getSelection(selection.put());
    // Runs even without a control; the selection is then null.
    FreshSeletState(selection.get());
    return status::S_OK_;
}

// ---- mouse ----------------------------------------------------------------------------

HRESULT ZFreeRotation::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (m_ended) return _retryRemoval();
    // The hit test is skipped during a turn: the pointer may then be far off any shape, and the
    // drag must still get its moves and its release.
    if (m_state != kRotating) {
        const QPoint at = layerunit::clamp(QPoint(x, y));
        zv_comptr<oldapi::VuxShape> shape;
        VUX_HitTest hit;
        HitTest(at.x(), at.y(), shape.put(), &hit, false);
        // The text frame is tried only when the shape test found nothing; pressFreeRotate repeats
        // both tests in the same order, so the two agree on the shape.
        if (!shape) HitTestTextFrame(at.x(), at.y(), shape.put(), &hit);
        // A shape that may not rotate freely is the layer's as without the mode.
        if (!CanFreeRotate(shape.get())) return status::kNotHandled;
    }
    return m_session.route(ev, ss, x, y);
}

HRESULT ZFreeRotation::gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    if (ss & shift::kNoSelect) return status::kNotHandled;
    return pressFreeRotate(ev, ss, pt.x(), pt.y());
}

HRESULT ZFreeRotation::gestureRelease(VUX_MouseEvent ev, VUX_ShiftState, const QPoint& pt) {
    // Only a right release goes on to the menu; any other just commits the turn.
    if (ev != mouse::kRButtonUp) return afterRotateCommit();
    // Ending the mode may drop the layer's last reference to this filter,
    // which is still read below.
    AddRef();
    struct Keep {
        ZFreeRotation* tool;
        ~Keep() { tool->Release(); }
    } keep{this};
    const HRESULT hr = afterRotateCommit();
    // The commit may have ended the mode, and its menu would then make no sense.
    if (m_ended) return hr;
    // Set before the menu opens, so that OnKeyboard can take the next Esc as meant for the menu
    // and not for the mode.
    m_menuShown = 1;
    const HRESULT shown = _showMenu(pt.x(), pt.y(), 1);
    // Without a menu the commit's own status is the answer.
    return shown == status::kNotHandled ? hr : shown;
}

HRESULT ZFreeRotation::pressFreeRotate(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    m_rubberPending = 1;
    // This reference lasts until the method returns, whichever branch is taken; the session needs
    // one of its own, added below when a turn is armed.
    auto held = zv_comptr<IZOpWorkSpace>::adopt(m_session.workspaceAt(QPoint(x, y)));
    if (!held) return status::kFail;

    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hit;
    HitTest(x, y, shape.put(), &hit, false);
    if (!shape) HitTestTextFrame(x, y, shape.put(), &hit);
    VUX_HitTest translated;
    TranslateHitTestCode(rawHit(hit), ss, &translated);
    // A press off the shapes ends the mode and is passed on, so the layer can still act on it.
    // endRotate comes last because the filter may be gone after it.
    if (hit::family(translated.code) != hit::kFamilyShape) {
        m_state = kFinished;
        onRotateStateChanged(0);
        ResetMouseCursor(ss, x, y);
        endRotate();
        return status::kNotHandled;
    }
    // The low byte of the translated code is the handle, the number isCorner and isSide test.
    m_hitHandle = int32_t(translated.code & 0xFFu);
    if (m_hitHandle == int32_t(hit::kRotate)) SetCursor(cursorcode::kRotating);
    if (m_hitHandle == int32_t(hit::kBody)) SetCursor(cursorcode::kMove);
    if (isRotateHandleHit()) {
        m_session.begin(ev, ss, QPoint(x, y), held.get());
        held.get()->AddRef();  // the session adopts its own reference
        m_state = kArmed;
        onRotateStateChanged(1);
        // Held from the press on; cancelling with Esc gives it back through releaseRotatedShape.
        holdRotatedShape(shape.get());
        SetCursor(cursorcode::kRotating);
        // Taken: the drag start that follows begins the rotation.
        return status::kFail;
    }
    // A side handle moves the shape in this mode.
    if (isSide(m_hitHandle)) {
        // Both copies change: the local tool is chosen by the translated code, while this mode
        // goes by m_hitHandle.
        translated.code = hit::make(hit::kFamilyShape, hit::kBody);
        m_hitHandle = int32_t(hit::kBody);
    }
    LayerUilControl* uil = GetUilControl();
    IZMouseLocalUils* registry = nullptr;
    if (uil) uil->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    if (!registry) return status::kFail;
    m_cursorFlag = m_hitHandle;
    // The local tool takes over the press. m_session was not begun and m_state is unchanged, so no
    // turn is armed here.
    const HRESULT hr = registry->EnterLocalUil(translated, ev, ss, x, y);
    registry->Release();
    return hr;
}

// ---- keys, characters, commands -----------------------------------------------------------

HRESULT ZFreeRotation::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (m_ended) return _retryRemoval();
    if (m_menuShown) {
        // The mark is spent by the first key of any kind, so an Esc pressed after another key acts
        // on the mode again.
        m_menuShown = 0;
        if (key == vk::kEscape) return status::S_OK_;
    }
    if (key < kFirstKey || key > kLastKey) return status::kNotHandled;
    const bool busy = m_state == kArmed || m_state == kRotating;
    switch (key) {
    case vk::kBack:
    case vk::kDelete:
        // Swallowed while a turn is armed or running, so the shapes cannot be deleted in the
        // middle of it. Otherwise the key press ends the mode and goes on to the layer, which sees
        // it without the filter.
        if (busy || ev != keyev::kKeyDown) return status::S_OK_;
        endRotate();
        return status::kNotHandled;
    case vk::kReturn:
    case vk::kSpace:
        // The drop waits for the key to come up; the key press is swallowed. OnWideChar swallows
        // the character that arrives in between, which would otherwise end the mode before the
        // drop.
        if (ev == keyev::kKeyUp) {
            m_session.dropBy(ZGestureDriver::kKeyDrop, ss, QPoint(0, 0));
            afterRotateCommit();
        }
        return status::S_OK_;
    case vk::kControl:
        m_session.trackKeyModifiers(ev == keyev::kKeyUp ? ~ss : ss);
        // Ctrl chooses between the centre and the opposite corner as pivot (see getShapeCentre),
        // so a change of the key during a drag has to be followed at once.
        recentre(ss);
        return status::S_OK_;
    case vk::kEscape:
        if (busy || m_state == kFinished) {
            // Cancelling waits for the key to come up. If the key press already put the state back
            // to hovering, the release of the same key would fall through to the code below and
            // end the whole mode.
            if (ev != keyev::kKeyUp) return status::S_OK_;
            Invalidate(nullptr);
            m_rubberPending = 0;
            releaseRotatedShape();
            SetScrollRepeat(false);
            // The drag is cancelled: nothing changes.
            m_session.cancel();
            m_records.clear();
            // The flag goes down with the list, or it would report an emptied list as filled.
            m_recordsFilled = false;
            // A cancelled corner drag leaves the mode on for the next try; a finished state or the
            // kRotate handle ends it.
            if (m_state != kFinished && m_hitHandle != int32_t(hit::kRotate)) {
                m_state = kHovering;
                onRotateStateChanged(0);
                SetCursor(isRotateHandleHit() ? cursorcode::kRotate : cursorcode::kShapeBody);
            } else {
                endRotate();
            }
            return status::S_OK_;
        }
        // With no drag to cancel, the first Esc event ends the mode.
        m_state = kFinished;
        onRotateStateChanged(0);
        Invalidate(nullptr);
        endRotate();
        return status::S_OK_;
    default:
        break;
    }
    // Exactly Shift among the three modifiers: Ctrl+Shift+F10 is passed on, and state bits outside
    // the mask do not matter.
    const bool shiftOnly = (ss & (shift::kShift | shift::kCtrl | shift::kAlt)) == shift::kShift;
    if ((key == vk::kApps && !(ss & (shift::kShift | shift::kCtrl))) || (key == kF10 && shiftOnly))
        return _keyboardMenu();
    return status::kNotHandled;
}

HRESULT ZFreeRotation::OnWideChar(uint32_t ch) {
    if (m_ended) return _retryRemoval();
    // The Esc character follows its key press, before the release that cancels a drag; taken as
    // typing, it would end the mode too early.
    if (ch == kCtrlC || ch == vk::kEscape) return status::S_OK_;
    if ((ch == vk::kReturn || ch == vk::kSpace) && (m_state == kArmed || m_state == kRotating)) return status::S_OK_;
    // Any other character counts as typing: the mode ends and the character goes on to the layer.
    endRotate();
    return status::kNotHandled;
}

HRESULT ZFreeRotation::OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT, IDataPump*) {
    if (m_ended) return _retryRemoval();
    // Commands are swallowed during a turn, so none can change the shapes being turned.
    if (m_state == kRotating) return status::S_OK_;
    if (group == cmdgroup::kShape) {
        Invalidate(nullptr);
        // The command is in the low half of the id; Get reads the kind of query from the high
        // half.
        const uint32_t command = id & 0xFFFFu;
        // The free-rotate command switches the mode off and is spent.
        if (command == cmdid::kFreeRotate || command == cmdid::kExitRotate) return _endMode();
        endRotate();
        return status::kNotHandled;
    }
    // Outside the shape group the whole id is compared, and only the one command leaves the mode
    // on.
    if (id != kKeepModeCommand) endRotate();
    return status::kNotHandled;
}

HRESULT ZFreeRotation::OnNotify(int code, uint64_t, int64_t) {
    if (m_ended) return _retryRemoval();
    if (code == kEndToolsNotification) endRotate();
    return status::kNotHandled;
}

HRESULT ZFreeRotation::Get(const GUID&, uint32_t id, void*, void* item) {
    // An ended mode no longer answers, so the command does not stay checked when the host refused
    // the removal.
    if (m_ended) return status::kNotHandled;
    if ((id & 0xFFFFu) != cmdid::kFreeRotate || (id >> 16) != cmdkind::kToggle) return status::kNotHandled;
    if (item) *static_cast<int32_t*>(item) = 1;
    return status::S_OK_;
}

void ZFreeRotation::EnterCoopFilterUil() { m_coopAllowed = 1; }

void ZFreeRotation::LeaveCoopFilterUil() {
    // Must come before the flag is cleared: onRotateStateChanged returns at once when
    // m_coopAllowed is 0, and a block reported earlier would never be lifted.
    onRotateStateChanged(0);
    m_coopAllowed = 0;
}

void ZFreeRotation::OnCoopSwitch() { endRotate(); }

// ---- the mode -------------------------------------------------------------------------------

void ZFreeRotation::endRotate() { _endMode(); }

HRESULT ZFreeRotation::_endMode() {
    // A tool removed from the layer ends nothing more.
    if (m_ended) return status::S_OK_;
    // Set ahead of the teardown, so a call that comes back here while it runs returns at once.
    m_ended = true;
    m_session.endPaint();
    int cursor = 0;
    // Only the mode's own cursors are replaced; one set by somebody else stays.
    if (SUCCEEDED(GetCursor(&cursor)) && (cursor == cursorcode::kFreeRotateHover || cursor == cursorcode::kRotate))
        SetCursor(cursorcode::kPopup);
    resetRotateState();
    if (drawing::ShapeTreeControl* ctl = getShapeTreeControl()) ctl->leaveToolMode();
    LayerUilControl* uil = GetUilControl();
    // Last, as the removal may release this object; the status is read from the call and not from
    // a member.
    return uil ? uil->RemoveFilterUil(this) : status::kFail;
}

HRESULT ZFreeRotation::_retryRemoval() {
    // Nothing of the tool is touched after the removal: it may be gone.
    if (LayerUilControl* uil = GetUilControl()) uil->RemoveFilterUil(this);
    return status::kNotHandled;
}

bool ZFreeRotation::isRotateHandleHit() { return isCorner(m_hitHandle); }

// Back to hovering and not ended: the handles stay for another turn.
void ZFreeRotation::finishRotate() {
    m_state = kHovering;
    onRotateStateChanged(0);
}

void ZFreeRotation::onRotateStateChanged(int32_t value) {
    // Only changes are reported. Arming sends 1, a repeated 1 sends nothing, and the next 0 lifts
    // the block; as m_lastBlock starts at 0, a first 0 is not sent either.
    if (!m_coopAllowed || value == m_lastBlock) return;
    m_lastBlock = value;
    if (LayerUilControl* uil = GetUilControl()) uil->FilterUilBlockCoop(this, value);
}

HRESULT ZFreeRotation::getShapeCentre(VUX_ShiftState ss, oldapi::VuxShape* shape, QPointF* out) {
    if (!shape || !out) return status::kInvalidArg;
    zv_comptr<IVuxShapeEx> ex;
    if (FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) return status::kFail;
    QRect r;
    const HRESULT got = ex->GetShapeRect(r);
    if (FAILED(got)) return got;
    // Widened to 64 bits so that the sums below cannot overflow for frames far out on the page.
    const int64_t x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (!(ss & shift::kCtrl)) {
        *out = QPointF(double(x + (w + x)) * 0.5, double(y + (h + y)) * 0.5);
        return status::S_OK_;
    }
    QPointF corner;
    // Off a corner the pivot stays where it was.
    if (!rotategeometry::oppositeCorner(m_hitHandle, r, &corner)) return status::kFail;
    *out = cornerTransform(shape, corner, r);
    return status::S_OK_;
}

// For a frame at (0, 0), 200 by 100, turned by 90 degrees, the corner (0, 0) lands at (150, -50);
// with a horizontal flip as well it is first mirrored to (200, 0) and lands at (150, 150). A null
// shape leaves the corner where it is.
QPointF ZFreeRotation::cornerTransform(oldapi::VuxShape* shape, const QPointF& corner, const QRect& r) {
    const QPointF c((double(r.width()) + 2.0 * r.x()) * 0.5, (double(r.height()) + 2.0 * r.y()) * 0.5);
    float rotation = 0.0f;
    oldapi::VuxTriState flipH = oldapi::kVuxFalse, flipV = oldapi::kVuxFalse;
    if (shape) {
        shape->get_Rotation(rotation);
        shape->get_HorizontalFlip(flipH);
        shape->get_VerticalFlip(flipV);
    }
    const QTransform toCentre = QTransform::fromTranslate(-c.x(), -c.y());
    const QTransform back = QTransform::fromTranslate(c.x(), c.y());
    // QTransform products apply from left to right: the centre goes to the origin, the scaling
    // mirrors there, and the centre goes back. In another order the mirror axis would run through
    // the page origin.
    const QTransform flip = toCentre *
                            QTransform::fromScale(flipH == oldapi::kVuxTrue ? -1 : 1, flipV == oldapi::kVuxTrue ? -1 : 1) *
                            back;
    QTransform turn;
    if (rotation != 0.0f) turn = toCentre * QTransform().rotate(double(rotation)) * back;
    // As the host shows a shape: mirrored first, then turned.
    return (flip * turn).map(corner);
}

// ---- drawing and menus ----------------------------------------------------------------------

HRESULT ZFreeRotation::gesturePaint(zpt::PainterExt* painter) {
    if (!painter) return status::kNotHandled;
    if (IZView* view = layer() ? layer()->getView() : nullptr) view->preparePainter(painter);
    // During a turn only the turned shapes are drawn, without handles.
    if (m_state == kRotating) {
        drawRotateRubber(painter, m_currentAngle);
        return status::S_OK_;
    }
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    zv_comptr<IZSelection> selection;
    if (!ctl || FAILED(ctl->getSelection(selection.put())) || !selection) return status::S_OK_;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (SUCCEEDED(selection->get_ShapeRange(range.put())) && range) {
        const float scale = float(GetViewScale());
        int32_t count = 0;
        range->get_Count(count);
        // The range counts from 1. A shape that cannot be fetched is skipped, and the others still
        // get their handles.
        for (int32_t i = 1; i <= count; ++i) {
            zv_comptr<oldapi::VuxShape> shape;
            if (FAILED(range->Item(i, shape.put())) || !shape) continue;
            zv_comptr<IVuxShapeEx> ex;
            if (FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) continue;
            if (CanFreeRotate(shape.get())) {
                QRect r;
                ex->GetShapeRect(r);
                DrawFreeRotateHandle(painter, ex.get(), r.width(), r.height(), scale);
            } else {
                // Shapes that may not turn keep the host's handles. The flags say whether the
                // shape is the only one and whether it is the last of several: of three, only the
                // third gets true for the latter.
                ex->DrawHandles(painter, count == 1, count > 1 && i == count);
            }
        }
    }
    DrawChildShapeHandle(painter, selection.get());
    return status::S_OK_;
}

HRESULT ZFreeRotation::_showMenu(int x, int y, int flag) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZApplication* app = ctl ? ctl->getApplication() : nullptr;
    QString name;
    if (app) app->getHostMenuName(kModeMenu, &name);
    // gestureRelease reads this status as no menu shown.
    if (name.isEmpty()) return status::kNotHandled;
    return ShowPopMenu(x, y, name, flag);
}

HRESULT ZFreeRotation::_keyboardMenu() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    zv_comptr<IZSelection> selection;
    if (!ctl || FAILED(ctl->getSelection(selection.put())) || !selection) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    selection->get_ShapeRange(range.put());
    // The menu opens at the top-left of what the selection covers.
    QRectF bounds;
    int32_t count = 0;
    if (range) range->get_Count(count);
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        zv_comptr<IVuxShapeEx> ex;
        if (FAILED(range->Item(i, shape.put())) || !shape) continue;
        if (FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) continue;
        QRectF r;
        // The first rectangle starts the union. Shapes with top-left corners (100, 200) and (50,
        // 300) open the menu at (50, 200), a point that may lie on neither.
        if (SUCCEEDED(ex->GetBoundingRect(r))) bounds = bounds.isNull() ? r : bounds.united(r);
    }
    m_menuShown = 1;
    const QPoint at = layerunit::round(bounds.topLeft());
    _showMenu(at.x(), at.y(), 0);
    // The key counts as handled whatever became of the menu.
    return status::S_OK_;
}
