// The selection handler's keyboard: delete, nudge, Esc, page keys, format
// copy and paste, entering text editing, Tab order and the context-menu keys.
#include "frame/dg_uil_trans_guard.h"
#include "frame/library_services.h"
#include "frame/shape_edit.h"
#include "frame/shape_helpers.h"
#include "host/app_event_sink.h"
#include "host/command.h"
#include "host/diagram.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/snap.h"
#include "host/text_transaction.h"
#include "host/visual.h"
#include "host/zrt.h"

namespace {

// Function-key codes are consecutive, so Fn is vk::kF1 + (n - 1); F10 is therefore + 9.
constexpr uint32_t kKeyF2 = vk::kF1 + 1;
constexpr uint32_t kKeyF4 = vk::kF1 + 3;
constexpr uint32_t kKeyF5 = vk::kF1 + 4;
constexpr uint32_t kKeyF10 = vk::kF1 + 9;
// The shift state also carries bits that are no modifiers, such as the touch bit, so tests for "no
// modifier" mask with this instead of comparing the whole state to zero.
constexpr VUX_ShiftState kModifierBits = shift::kShift | shift::kAlt | shift::kCtrl;
constexpr VUX_ShiftState kCtrlShift = shift::kShift | shift::kCtrl;
// The object-model type of a table: an IME composition on it is the host's.
constexpr int32_t kTableShapeType = 19;
// Must equal the code that OnNotify handles in the handler's main source, since
// OnIMEStartComposition sends it round to the text editor.
constexpr int kNotifyImeStartComposition = 810;
// After a delete the cursor is reset with the touch-replay bit, not the key's modifiers.
constexpr VUX_ShiftState kAfterDeleteShift = shift::kTouchReplay;
// The application that handles F4 itself.
const char kF4Application[] = "hoz";

// Nudges joined into one undo step are at most this far apart.
constexpr double kNudgeJoinSeconds = 1.0;
// What the host redraws of a nudged shape.
constexpr uint32_t kNudgeRefreshHint = 0x4F20;

// One row ties together what a nudge needs: the key finds direction and caption in _OnArrowKey,
// the direction finds the mode in MoveShapes.
struct ArrowKey {
    uint32_t key;
    NudgeDirection direction;
    const char* captionKey;
    uint32_t mode;  // of the cached text-transaction tool
};

// OnKeyboard sends four arrow keys to _OnArrowKey, which uses the row it finds without a null
// test. Each of those keys must keep its row here.
constexpr ArrowKey kArrowKeys[] = {
    {vk::kUp, NudgeUp, "DgUil_VUX_Cmd_NudgeUp", texttrans::kNudgeUp},
    {vk::kDown, NudgeDown, "DgUil_VUX_Cmd_NudgeDown", texttrans::kNudgeDown},
    {vk::kLeft, NudgeLeft, "DgUil_VUX_Cmd_NudgeLeft", texttrans::kNudgeLeft},
    {vk::kRight, NudgeRight, "DgUil_VUX_Cmd_NudgeRight", texttrans::kNudgeRight},
};

const ArrowKey* arrowKeyOf(uint32_t key) {
    for (const ArrowKey& a : kArrowKeys)
        if (a.key == key) return &a;
    return nullptr;
}

// A direction without a row gives null, which MoveShapes turns into kInvalidArg.
const ArrowKey* arrowKeyOf(NudgeDirection direction) {
    for (const ArrowKey& a : kArrowKeys)
        if (a.direction == direction) return &a;
    return nullptr;
}

// A null range and a failed count both read as empty, so callers can loop from 1 to the result
// without further checks.
int32_t itemCount(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count))) return 0;
    return count;
}

// The index counts from 1. The status of Item is dropped, so callers test the returned pointer
// instead.
zv_comptr<oldapi::VuxShape> itemOf(oldapi::VuxShapeRange* range, int32_t index) {
    zv_comptr<oldapi::VuxShape> item;
    if (range) range->Item(index, item.put());
    return item;
}

// The shape must not be null. Callers take a null result to mean a top-level shape, and a failed
// query looks the same to them.
zv_comptr<oldapi::VuxShape> parentOf(oldapi::VuxShape* shape) {
    zv_comptr<oldapi::VuxShape> parent;
    shape->get_ParentGroup(parent.put());
    return parent;
}

zv_comptr<oldapi::VuxShapeRange> groupItemsOf(oldapi::VuxShape* group) {
    zv_comptr<oldapi::VuxShapeRange> items;
    group->get_GroupItems(items.put());
    return items;
}

bool isGroup(oldapi::VuxShape* shape) {
    drawing::AbstractShape* core = shape ? getCoreShape(shape) : nullptr;
    return core && core->toGroupShape();
}

// The 1-based place of the shape in the range (shapes are the same when their
// IDs are); 0 when it is not there.
int32_t indexOf(oldapi::VuxShapeRange* range, oldapi::VuxShape* shape) {
    int32_t id = 0;
    // A null shape or an unreadable ID also gives 0. The Tab code relies on 0 being no valid
    // place: inside a group it stops with kFail, at the top level the walk starts from an end of
    // the list.
    if (!shape || FAILED(shape->get_ID(id))) return 0;
    for (int32_t i = 1, n = itemCount(range); i <= n; ++i) {
        zv_comptr<oldapi::VuxShape> item = itemOf(range, i);
        int32_t itemId = 0;
        if (item && SUCCEEDED(item->get_ID(itemId)) && itemId == id) return i;
    }
    return 0;
}

// Down through the first (last) member while the member is a group.
zv_comptr<oldapi::VuxShape> leafOf(oldapi::VuxShape* shape, bool last) {
    // For a group holding A and an inner group of B and C, last = true goes to the inner group and
    // then to C, while last = false stops at A.
    zv_comptr<oldapi::VuxShape> current(shape);
    while (isGroup(current.get())) {
        zv_comptr<oldapi::VuxShapeRange> items = groupItemsOf(current.get());
        const int32_t n = itemCount(items.get());
        // An empty group is its own leaf, so the result is still a shape.
        if (n == 0) break;
        current = itemOf(items.get(), last ? n : 1);
        if (!current) break;
    }
    return current;
}

}  // namespace

// ---- dispatch ------------------------------------------------------------------------

HRESULT ZShapeEdit::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    // Handled before the key-down test on purpose: releasing Ctrl must refresh the cursor just as
    // pressing it does.
    if (key == vk::kControl) _refreshHoverCursor(ss);
    if (ev != keyev::kKeyDown) return status::kNotHandled;

    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    if (!selection) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    // This status doubles as the answer for keys and modifier combinations the switch does not act
    // on. Past the test below it is a success, but the range may still be null, which the helpers
    // here accept.
    const HRESULT rangeStatus = GetShapeRange(range.put());
    if (FAILED(rangeStatus)) return rangeStatus;

    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    switch (key) {
    case vk::kDelete:
    case vk::kBack:
        return _OnDeleteKey(selection.get(), range.get());
    case vk::kLeft:
    case vk::kUp:
    case vk::kRight:
    case vk::kDown:
        return _OnArrowKey(key, ss, range.get());
    case vk::kEscape:
        return _OnEscapeKey(range.get());
    case vk::kTab:
        return _OnTabKey((ss & shift::kShift) != 0, range.get());
    case kKeyF5:
        // The whole state is compared, so Shift together with any other bit does not count. The
        // Esc handling clears the selection first and its answer is dropped.
        if (ss != shift::kShift) return rangeStatus;
        _OnEscapeKey(range.get());
        return status::kNotHandled;  // the host goes on with Shift+F5
    case vk::kPrior:
    case vk::kNext:
        return ctl && ctl->handlePageKey(key == vk::kNext, (ss & shift::kCtrl) != 0) ? status::kNotHandled
                                                                                     : rangeStatus;
    case 'C':
    case 'c':
        // With a preview open, the key closes it and is used up, whatever the modifiers.
        if (checkOpenPreview()) return status::S_OK_;
        // Both modifiers must be down; other bits such as Alt are masked out and do not matter. A
        // plain Ctrl+C just gets the range status.
        return (ss & kCtrlShift) == kCtrlShift ? OnCtrlShiftC(range.get()) : rangeStatus;
    case 'V':
    case 'v':
        if (checkOpenPreview()) return status::S_OK_;
        return (ss & kCtrlShift) == kCtrlShift ? _OnPasteFormat() : rangeStatus;
    case kKeyF2:
        return _OnEditTextKey(range.get(), ss);
    case vk::kReturn:
        // Return enters text editing like a typed character, with the same checks on the
        // selection. Ctrl+Return is left to the host.
        return (ss & shift::kCtrl) ? status::kNotHandled : OnWideChar(vk::kReturn);
    case vk::kApps:
        return (ss & (shift::kShift | shift::kCtrl)) ? rangeStatus : _OnContextMenuKey(selection.get());
    case kKeyF10:
        // F10 asks for exactly Shift, whereas the menu key above works as long as neither Shift
        // nor Ctrl is down.
        return ss == shift::kShift ? _OnContextMenuKey(selection.get()) : rangeStatus;
    case kKeyF4:
        if ((ss & kModifierBits) == 0 && zrt::applicationName() == QLatin1String(kF4Application))
            return status::kNotHandled;
        return rangeStatus;
    default:
        return rangeStatus;
    }
}

void ZShapeEdit::_refreshHoverCursor(VUX_ShiftState ss) {
    // A key carries no point: the pointer is where the cursor source says,
    // else at the last hover point.
    QPoint pt = curPoint();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;
    QPoint device;
    if (ctx && ctl->getCursorPos(device)) {
        const QPointF layer = ctx->deviceToLayer(QPointF(device));
        // A pointer position that maps outside the layer's units is dropped, and the last hover
        // point stays in use.
        if (layerunit::contains(layer)) pt = layerunit::round(layer);
    }
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hit, translated;
    // When the hit test fails the cursor stays as it is.
    if (FAILED(ZUilBase::HitTest(pt.x(), pt.y(), shape.put(), &hit, false))) return;
    // The shift state goes into the translation as well as the cursor call, so the same hit can
    // give another cursor once Ctrl changes.
    SetMouseCursor(GetResizeHandle(_translate(hit, ss, &translated), shape.get()), ss, shape.get());
}

// ---- delete and Esc --------------------------------------------------------------------

HRESULT ZShapeEdit::_OnDeleteKey(IZSelection* selection, oldapi::VuxShapeRange* range) {
    // The checks run from cheap refusals to the real work, and nothing is changed before the
    // preview test. Security-marked shapes in a marked document give kFail; the other refusals
    // give kNotHandled, so the key goes on.
    const int32_t count = itemCount(range);
    if (count == 0) return status::kNotHandled;
    if (isSecurityXQDoc() && hasSelectXQFlagShape(range)) return status::kFail;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    // The control is told whether members of a group are selected, as that decides which deletion
    // it has to allow. A failed query counts as no members.
    selection->get_HasChildShapeRange(hasChildren);
    if (!ctl || !ctl->canDeleteSelection(hasChildren == oldapi::kVuxTrue)) return status::kNotHandled;
    // This press closes the preview and leaves the shapes alone; deleting them takes another
    // press.
    if (checkOpenPreview()) return status::kNotHandled;
    IZApplication* app = _application();
    if (app && app->isEditLocked()) return status::kNotHandled;

    // The guides forget the shapes that go.
    if (!guideLineObject()) InitGuideLine();
    if (IVuxGuideLine* guides = guideLineObject()) {
        for (int32_t i = 1; i <= count; ++i) {
            zv_comptr<oldapi::VuxShape> item;
            if (SUCCEEDED(range->Item(i, item.put()))) guides->ShapeChanged(-1, item.get());
        }
    }

    zv_comptr<oldapi::IVuxShapeRangeEx> ex;
    HRESULT hr = range->QueryInterface(iids::IVuxShapeRangeEx, ex.putVoid());
    if (FAILED(hr) || !ex) return FAILED(hr) ? hr : status::kNoInterface;
    ZDgUILTransGuard guard(ctl->getTransactionTool(), ZDgTransCaption::tr("vux_dguil", "Clear", "DgUil_Clear"));
    // Nothing is deleted that could not be undone.
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    // The handles are asked for while their shapes still stand.
    InvalidateRangeHandle(range);
    // The range is deleted in one call, so all its shapes fall into the same undo step. Commit is
    // marked only on success.
    hr = ex->Delete();
    if (SUCCEEDED(hr)) {
        guard.setCommit();
        ResetMouseCursor(kAfterDeleteShift, startPoint().x(), startPoint().y());
        recorderShapeDeleteEvent();
    }
    return hr;
}

// The range was fetched before the selection is cleared, so it still names the shapes whose
// handles must be repainted. If clearing fails the key is passed on and nothing is repainted.
HRESULT ZShapeEdit::_OnEscapeKey(oldapi::VuxShapeRange* range) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    const HRESULT hr = ctl ? ctl->clearSelection() : status::kFail;
    if (FAILED(hr)) return status::kNotHandled;
    InvalidateRangeHandle(range);
    return hr;
}

// ---- nudge -----------------------------------------------------------------------------

HRESULT ZShapeEdit::_OnArrowKey(uint32_t key, VUX_ShiftState ss, oldapi::VuxShapeRange* range) {
    // A preview or an edit lock uses up the arrow with S_OK, so the host does not act on it
    // either. An empty selection instead lets the key go on.
    if (checkOpenPreview()) return status::S_OK_;
    IZApplication* app = _application();
    if (app && app->isEditLocked()) return status::S_OK_;
    if (itemCount(range) == 0) return status::kNotHandled;
    // Cannot be null here, because OnKeyboard calls this for the four keys of the table only.
    const ArrowKey* arrow = arrowKeyOf(key);
    // Ctrl asks for the fine step. Shift and Alt are not looked at.
    return MoveShapes(ZDgTransCaption::tr("vux_dguil", "Nudge Object", arrow->captionKey), range, arrow->direction,
                      (ss & shift::kCtrl) != 0);
}

IZTextTransactionTool* ZShapeEdit::getCacheTrans() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    return ctl ? queryTextTransactionTool(ctl->getTransactionTool()) : nullptr;
}

// Two ways to one result. Without the cached tool each call is an undo step of its own, kept by
// the guard. With it, steps of the same shapes are left open, so a later call can join them. The
// caption names the step in both cases.
HRESULT ZShapeEdit::MoveShapes(const ZDgTransCaption& caption, oldapi::VuxShapeRange* range,
                               NudgeDirection direction, bool fine) {
    const ArrowKey* arrow = arrowKeyOf(direction);
    if (!range || !arrow) return status::kInvalidArg;
    IZTextTransactionTool* cache = getCacheTrans();
    if (!cache) {
        drawing::ShapeTreeControl* ctl = getShapeTreeControl();
        ZDgUILTransGuard guard(ctl ? ctl->getTransactionTool() : nullptr, caption);
        if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
        const HRESULT hr = Nudge(range, direction, fine);
        if (SUCCEEDED(hr)) guard.setCommit();
        return hr;
    }

    zv_comptr<oldapi::IVuxShapeRangeEx> ex;
    HRESULT hr = range->QueryInterface(iids::IVuxShapeRangeEx, ex.putVoid());
    if (FAILED(hr) || !ex) return FAILED(hr) ? hr : status::kNoInterface;
    // itemAt counts from 0, unlike Item. The order is kept, since the comparison below goes
    // element by element: shapes A, B nudged after B, A start a new step.
    std::vector<drawing::AbstractShape*> shapes;
    for (int32_t i = 0, n = ex->itemCount(); i < n; ++i)
        if (drawing::AbstractShape* s = ex->itemAt(i)) shapes.push_back(s);
    if (shapes.empty()) return status::kFail;

    const double now = zrt::monotonicSeconds();
    // The gap is measured from the previous nudge, not from the first one. Nudges at 10.0, 10.8
    // and 11.7 seconds form one step, although it spans 1.7 seconds; one at 12.9 comes 1.2 seconds
    // later and starts another.
    if (shapes != nudgedShapes || now - lastNudgeTime > kNudgeJoinSeconds) {
        // Ends and commits the step of the earlier nudges before a new one begins, so that one
        // undo does not take back both.
        cache->SetMode(texttrans::kEnd, QString(), QString());
        cache->Commit();
    }
    // The pointers are kept for comparison and are not followed later, so it does no harm when a
    // shape is deleted in between.
    nudgedShapes = shapes;
    lastNudgeTime = now;

    // A nudge outside the step could not be undone.
    hr = cache->SetMode(arrow->mode, caption.key(), caption.text());
    if (FAILED(hr)) return hr;
    hr = Nudge(range, direction, fine);
    if (FAILED(hr)) {
        // What the failed nudge had already moved is taken back through the tool, and the caller
        // gets the nudge's own status.
        cache->Rollback();
        return hr;
    }
    // One hint for each shape, matched by position, so both lists must have the same length.
    const std::vector<QFlags<drawing::ChangeHint>> hints(
        shapes.size(), QFlags<drawing::ChangeHint>(drawing::ChangeHint(kNudgeRefreshHint)));
    // The commit below runs after each nudge, but the end mode is set only when the refresh
    // answers 0. Without it the step stays open to the next nudge.
    if (refreshShapes(shapes, hints) == 0) cache->SetMode(texttrans::kEnd, QString(), QString());
    cache->Commit();
    return hr;
}

// ---- Tab order ---------------------------------------------------------------------------

bool ZShapeEdit::_isSelectable(oldapi::VuxShape* shape) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    drawing::ShapeVisual* visual = getShapeVisual(shape, ctl ? ctl->getContext() : nullptr);
    // A shape without a visual in the current context counts as not selectable.
    return visual && visual->isSelectable();
}

// Stricter than _isSelectable: elements of a diagram are no Tab stops. Null is allowed and answers
// false.
bool ZShapeEdit::_isTabTarget(oldapi::VuxShape* shape) {
    drawing::AbstractShape* core = shape ? getCoreShape(shape) : nullptr;
    return core && !core->isDiagramElement() && _isSelectable(shape);
}

// The walk itself is left to _tabForward and _tabBackward, which only propose a shape; the
// decision to select it is made here.
HRESULT ZShapeEdit::_OnTabKey(bool backward, oldapi::VuxShapeRange* range) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    zv_comptr<oldapi::VuxShapeRange> top;
    if (ctl) ctl->getTopLevelShapes(top.put());

    zv_comptr<oldapi::VuxShape> current;
    const int32_t selected = itemCount(range);
    if (selected == 0) {
        const int32_t n = itemCount(top.get());
        if (n == 0) return status::kNotHandled;
        zv_comptr<oldapi::VuxShape> first = itemOf(top.get(), backward ? n : 1);
        if (_isTabTarget(first.get())) return first->Select(oldapi::kVuxTrue);
    } else {
        // With several shapes selected, the walk goes on from the last one in the range.
        current = itemOf(range, selected);
    }

    zv_comptr<oldapi::VuxShape> next;
    const HRESULT hr = backward ? _tabBackward(top.get(), current.get(), next.put())
                                : _tabForward(top.get(), current.get(), next.put());
    // A proposed shape that is no Tab target leaves the selection as it was. The returned status
    // is that of the walk, not of Select.
    if (next && _isTabTarget(next.get())) next->Select(oldapi::kVuxTrue);
    return hr;
}

// A selected group leads to its first leaf, a member to the next member, and the last member to
// what follows the group. At the top level a group is selected as a whole. With a group G of A and
// B followed by C, all selectable, the order is G, A, B, C and then G again. Null in out with a
// success means there is nowhere to go.
HRESULT ZShapeEdit::_tabForward(oldapi::VuxShapeRange* top, oldapi::VuxShape* current, oldapi::VuxShape** out) {
    *out = nullptr;
    const int32_t n = itemCount(top);
    if (!current) {
        *out = itemOf(top, 1).detach();
        return status::S_OK_;
    }
    zv_comptr<oldapi::VuxShape> shape(current);
    if (isGroup(shape.get())) {
        // Only a top-level group can be the start; one that sits inside another group is refused.
        if (parentOf(shape.get())) return status::kFail;
        *out = leafOf(shape.get(), false).detach();
        return status::S_OK_;
    }
    // Past the last member of a group: on after the group.
    for (zv_comptr<oldapi::VuxShape> parent = parentOf(shape.get()); parent; parent = parentOf(shape.get())) {
        zv_comptr<oldapi::VuxShapeRange> items = groupItemsOf(parent.get());
        const int32_t i = indexOf(items.get(), shape.get()), count = itemCount(items.get());
        // The parent does not list the shape among its items, so there is no next member to work
        // out.
        if (i == 0) return status::kFail;
        if (i < count) {
            *out = leafOf(itemOf(items.get(), i + 1).get(), false).detach();
            return status::S_OK_;
        }
        // The group just left takes the shape's place, and the loop looks for its next sibling one
        // level up. After the outermost group the shape is a top-level one.
        shape = parent;
    }
    // With a single top-level shape the one move left is from a group's last member back to the
    // group. A lone plain shape leaves out null, and the selection stays.
    if (n == 1) {
        if (isGroup(shape.get()) && _isSelectable(shape.get())) *out = shape.detach();
        return status::S_OK_;
    }
    zv_comptr<oldapi::VuxShape> tried;
    // Wraps round the 1-based list: with n = 3, place 2 goes to 3, 3 goes to 1, and 0 for a shape
    // not found starts at 1. At most n steps are made, so the search ends even when nothing is
    // selectable; the last shape tried is then returned and _OnTabKey turns it down.
    for (int32_t step = 0, i = indexOf(top, shape.get()); step < n; ++step) {
        i = i % n + 1;
        tried = itemOf(top, i);
        if (_isSelectable(tried.get())) break;
    }
    *out = tried.detach();
    return status::S_OK_;
}

// The counterpart of _tabForward, taking last leaves instead of first ones. With G holding A and
// B, then C, all selectable, it goes from C to G, then B, A, and from A past the group round to C.
// So a group is reached before its members here too.
HRESULT ZShapeEdit::_tabBackward(oldapi::VuxShapeRange* top, oldapi::VuxShape* current, oldapi::VuxShape** out) {
    *out = nullptr;
    const int32_t n = itemCount(top);
    if (!current) {
        *out = itemOf(top, n).detach();
        return status::S_OK_;
    }
    zv_comptr<oldapi::VuxShape> shape(current);
    if (isGroup(shape.get())) {
        if (parentOf(shape.get())) return status::kFail;
        *out = (n == 1 ? shape : leafOf(shape.get(), true)).detach();
        return status::S_OK_;
    }
    // Before the first member of a group: back before the group.
    for (zv_comptr<oldapi::VuxShape> parent = parentOf(shape.get()); parent; parent = parentOf(shape.get())) {
        zv_comptr<oldapi::VuxShapeRange> items = groupItemsOf(parent.get());
        const int32_t i = indexOf(items.get(), shape.get());
        if (i == 0) return status::kFail;
        // Places count from 1, so only a later member has one before it; the first one climbs to
        // the group.
        if (i > 1) {
            *out = leafOf(itemOf(items.get(), i - 1).get(), true).detach();
            return status::S_OK_;
        }
        shape = parent;
    }
    if (n == 1) {
        // Selectability is not tested here; _OnTabKey does that before it selects.
        if (isGroup(shape.get())) *out = shape.detach();
        return status::S_OK_;
    }
    zv_comptr<oldapi::VuxShape> tried;
    // With n = 3, place 3 goes to 2, and both 1 and 0 (not found) go to 3. The step limit works as
    // in the forward walk.
    for (int32_t step = 0, i = indexOf(top, shape.get()); step < n; ++step) {
        i = i <= 1 ? n : i - 1;
        tried = itemOf(top, i);
        if (_isSelectable(tried.get())) break;
    }
    *out = tried.detach();
    return status::S_OK_;
}

// ---- text editing ----------------------------------------------------------------------

HRESULT ZShapeEdit::OnWideChar(uint32_t ch) {
    // These keys also arrive as characters after OnKeyboard has had them as keys. Using them up
    // here keeps Backspace, Tab and Esc from opening text editing.
    if (ch == vk::kBack || ch == vk::kTab || ch == vk::kEscape) return status::S_OK_;
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    if (!selection) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    HRESULT hr = GetShapeRange(range.put());
    if (FAILED(hr)) return hr;
    // Typing with two or more shapes selected is used up without effect, as there is no single
    // shape to take the text.
    if (itemCount(range.get()) >= 2) return status::S_OK_;
    zv_comptr<oldapi::VuxShape> shape;
    const HRESULT itemStatus = range ? range->Item(1, shape.put()) : status::kFail;
    if (FAILED(itemStatus) || !shape) return status::kNotHandled;
    zv_comptr<IVuxShapeEx> ex;
    shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
    // A shape without this interface cannot be edited; the status returned is the success of Item,
    // so the character counts as used.
    if (!ex) return itemStatus;
    // The base answers false for each shape; a derived handler can keep a shape from being edited
    // by typing.
    if (IsShapeForbidEdit(ex.get())) return status::S_OK_;

    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    ZDgUILTransGuard guard(ctl ? ctl->getTransactionTool() : nullptr,
                           ZDgTransCaption::tr("vux_dguil", "Add Text", "DgUil_VUX_Cmd_AddText"));
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    // The character goes along so that the first key typed is not lost when the editor takes over.
    hr = ex->EnterTextEdit(nullptr, ch);
    if (SUCCEEDED(hr)) guard.setCommit();
    return hr;
}

// Unlike OnWideChar this does not refuse a multiple selection: F2 edits the first shape of the
// range.
HRESULT ZShapeEdit::_OnEditTextKey(oldapi::VuxShapeRange* range, VUX_ShiftState ss) {
    zv_comptr<oldapi::VuxShape> shape;
    if (!range || FAILED(range->Item(1, shape.put())) || !shape) return status::kNotHandled;
    zv_comptr<IVuxShapeEx> ex;
    HRESULT hr = shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
    if (FAILED(hr) || !ex) return FAILED(hr) ? hr : status::kNoInterface;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    ZDgUILTransGuard guard(ctl ? ctl->getTransactionTool() : nullptr,
                           ZDgTransCaption::tr("vux_dguil", "Add Text", "DgUil_VUX_Cmd_AddText"));
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    // Passes Return as the character, the same call that the Return key makes through OnWideChar.
    hr = ex->EnterTextEdit(nullptr, vk::kReturn);
    if (FAILED(hr)) return hr;
    guard.setCommit();
    // Text editing started by touch shows its touch point.
    showTouchPoint(ex.get(), (ss & shift::kTouch) != 0);
    return hr;
}

// OnNotify tells only S_FALSE apart from the rest, so a table's S_OK and a failure both end as not
// handled there. S_FALSE is given for two or more shapes and for a busy control.
HRESULT ZShapeEdit::OnIMEStartComposition() {
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    if (!selection) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    HRESULT hr = GetShapeRange(range.put());
    if (FAILED(hr)) return hr;
    if (itemCount(range.get()) >= 2) return status::S_FALSE_;
    zv_comptr<oldapi::VuxShape> shape;
    hr = range ? range->Item(1, shape.put()) : status::kFail;
    if (FAILED(hr) || !shape) return FAILED(hr) ? hr : status::kFail;
    int32_t type = 0;
    hr = shape->get_Type(type);
    if (type == kTableShapeType) return status::S_OK_;
    zv_comptr<IVuxShapeEx> ex;
    shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
    if (!ex) return hr;

    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (ctl && ctl->getBusyState() != 0) return status::S_FALSE_;
    // Character 0, because nothing has been typed yet; the text will come from the composition.
    hr = ex->EnterTextEdit(nullptr, 0);
    // The notification sent below may come back to this handler. The flag makes such an inner call
    // return here instead of sending it again, which would recurse without end.
    if (hr != status::S_OK_ || imeResend) return hr;
    // The text editor that has just taken over gets the composition start.
    LayerUilControl* uil = ctl ? ctl->getUilControl() : nullptr;
    if (!uil) return hr;
    imeResend = true;
    hr = uil->OnNotify(kNotifyImeStartComposition, 0, 0);
    imeResend = false;
    return hr;
}

// ---- formats ---------------------------------------------------------------------------

HRESULT ZShapeEdit::OnCtrlShiftC(oldapi::VuxShapeRange* range) {
    return range ? range->PickUp() : status::kFail;
}

HRESULT ZShapeEdit::_OnPasteFormat() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // The step is opened before the range is fetched, so each early return below leaves without
    // setCommit.
    ZDgUILTransGuard guard(ctl ? ctl->getTransactionTool() : nullptr,
                           ZDgTransCaption::tr("vux_dguil", "Paste Format", "DgUil_FormatPainter"));
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    HRESULT hr = GetShapeRange(range.put());
    if (FAILED(hr)) return hr;
    if (!range) return status::kFail;
    hr = range->Apply();
    if (FAILED(hr)) return hr;  // no undo step for a format that was not applied
    guard.setCommit();
    InvalidateRangeHandle(range.get());
    IZApplication* app = _application();
    zv_comptr<IZAppEventSink> sink;
    if (app) app->getEventSink(sink.put());
    // Sent last, after the format is applied and the handles are invalidated, so listeners find
    // the shapes already changed. The application travels as a plain void pointer, and a receiver
    // has to read it back as that type.
    if (sink) sink->OnEvent(appevent::kFormatPasted, QVariantList{QVariant::fromValue(static_cast<void*>(app))});
    return hr;
}

// ---- context menu ----------------------------------------------------------------------

HRESULT ZShapeEdit::_OnContextMenuKey(IZSelection* selection) {
    // A key has no mouse position, so one is worked out from the selection: the corner of all
    // selected shapes, or of the outermost group when a member is selected.
    if (!selection) return status::kFail;
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    selection->get_HasChildShapeRange(hasChildren);
    zv_comptr<oldapi::VuxShapeRange> range;
    QRectF rect;
    if (hasChildren != oldapi::kVuxTrue) {
        selection->get_ShapeRange(range.put());
        for (int32_t i = 1, n = itemCount(range.get()); i <= n; ++i) {
            zv_comptr<IVuxShapeEx> ex;
            zv_comptr<oldapi::VuxShape> item = itemOf(range.get(), i);
            if (item) item->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
            QRectF bounds;
            // The first bounds replace the null start rectangle, so the layer's origin is not
            // drawn in. Bounds at 10, 10 of 20 x 20 and at 50, 5 of 10 x 10 join to 10, 5 of 50 x
            // 25, and the menu opens at 10, 5.
            if (ex && SUCCEEDED(ex->GetBoundingRect(bounds))) rect = rect.isNull() ? bounds : rect.united(bounds);
        }
    } else {
        selection->get_ChildShapeRange(range.put());
        zv_comptr<oldapi::VuxShape> shape = itemOf(range.get(), 1);
        // The menu stands at the top-level shape the chosen member belongs to.
        for (zv_comptr<oldapi::VuxShape> parent = shape ? parentOf(shape.get()) : nullptr; parent;
             parent = parentOf(shape.get()))
            shape = parent;
        zv_comptr<IVuxShapeEx> ex;
        if (shape) shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
        if (ex) ex->GetBoundingRect(rect);
    }
    // The fractions are cut off, and the shift value marks the release as coming from the
    // keyboard. If no bounds could be read, the point is 0, 0.
    return OnRButtonUp(shift::kKeyboardContextMenu, int(rect.x()), int(rect.y()), 0);
}

// ---- diagram nodes -------------------------------------------------------------------------

namespace {

// Any shape of the range holds a diagram or is a node of one.
bool holdsDiagram(oldapi::VuxShapeRange* range) {
    for (int32_t i = 1, n = itemCount(range); i <= n; ++i) {
        zv_comptr<oldapi::VuxShape> item = itemOf(range, i);
        oldapi::VuxTriState diagram = oldapi::kVuxFalse;
        if (item && ((SUCCEEDED(item->get_HasDiagram(diagram)) && diagram == oldapi::kVuxTrue) ||
                     isDiagramNodeShape(item.get())))
            return true;
    }
    return false;
}

// A null node gives a null shape, so the caller needs one test for both a missing relative and a
// node without a shape.
zv_comptr<oldapi::VuxShape> shapeOfNode(oldapi::_VuxDiagramNode* node) {
    zv_comptr<oldapi::VuxShape> shape;
    if (node) node->get_Shape(shape.put());
    return shape;
}

}  // namespace

// Works on two ranges: the top-level one proves that a diagram is selected and has its handles
// repainted, the child one holds the selected nodes. Each key starts from the last of those nodes.
HRESULT ZShapeEdit::OnDgmKeyboard(uint32_t key, IZSelection* selection) {
    if (!selection) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    HRESULT hr = selection->get_ShapeRange(range.put());
    if (FAILED(hr)) return hr;
    // The order matters for an empty range: holdsDiagram answers false and the test stops before
    // parentOf, which cannot take a null shape.
    if (!holdsDiagram(range.get()) || parentOf(itemOf(range.get(), 1).get())) return status::kNotHandled;
    zv_comptr<oldapi::VuxShapeRange> sub;
    if (FAILED(selection->get_ChildShapeRange(sub.put())) || !sub) return status::kNotHandled;
    const int32_t count = itemCount(sub.get());
    zv_comptr<oldapi::VuxShape> last = itemOf(sub.get(), count);
    if (!last) return status::kNotHandled;
    zv_comptr<oldapi::_VuxDiagramNode> node;
    hr = last->get_DiagramNode(node.put());
    if (FAILED(hr) || !node) return FAILED(hr) ? hr : status::kNotHandled;
    zv_comptr<oldapi::IVuxDiagramNodeEx> relatives;
    // Siblings are asked of the node itself, parent and first child of this second interface, so
    // both must be there before any key is handled.
    node->QueryInterface(iids::IVuxDiagramNodeEx, relatives.putVoid());
    if (!relatives) return status::kNoInterface;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();

    zv_comptr<oldapi::_VuxDiagramNode> next;
    switch (key) {
    case vk::kDelete:
    case vk::kBack: {
        // As for any selection: nothing security-marked goes by key.
        if (isSecurityXQDoc() && hasSelectXQFlagShape(sub.get())) return status::kFail;
        if (!ctl) return status::kFail;
        ZDgUILTransGuard guard(ctl->getTransactionTool(), ZDgTransCaption::tr("vux_dguil", "Clear", "DgUil_Clear"));
        if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
        // Only the single-node deletion fills this in; it stays 0 for several nodes, which is why
        // the repaint test below also looks at the count.
        int32_t changed = 0;
        hr = count == 1 ? deleteDiagramNodeAndSelectNeighbour(last.get(), &changed)
                        : deleteDiagramNodesInRange(sub.get());
        if (SUCCEEDED(hr)) {
            if (count != 1 || changed) InvalidateRangeHandle(range.get());
            guard.setCommit();
        }
        return hr;
    }
    case vk::kEscape:
        // As in _OnEscapeKey, the range fetched earlier still names the shapes whose handles must
        // go.
        if (ctl) ctl->clearSelection();
        InvalidateRangeHandle(range.get());
        return status::S_OK_;
    case vk::kLeft:
        node->get_PrevSibling(next.put());
        break;
    case vk::kRight:
        node->get_NextSibling(next.put());
        break;
    case vk::kUp:
        relatives->get_Parent(next.put());
        break;
    case vk::kDown:
        relatives->get_FirstChild(next.put());
        break;
    default:
        return status::kNotHandled;
    }
    // With no relative in that direction the selection stays and the key is still used up, so the
    // arrow does not fall through to a nudge.
    if (zv_comptr<oldapi::VuxShape> shape = shapeOfNode(next.get())) {
        hr = shape->Select(oldapi::kVuxTrue);
        InvalidateRangeHandle(range.get());
        return hr;
    }
    return status::S_OK_;
}
