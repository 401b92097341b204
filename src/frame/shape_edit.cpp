// The selection handler's state, interfaces, painting, notifications and the
// queries its event paths share. The mouse is in shape_edit_mouse.cpp.
#include "frame/shape_edit.h"

#include <cstring>

#include "frame/dg_uil_trans_guard.h"
#include "host/auto_test_recorder.h"
#include "host/command.h"
#include "host/filter_mgr.h"
#include "host/hit_codes.h"
#include "host/input_language.h"
#include "host/message_service.h"
#include "host/security_info.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/visual.h"
#include "host/zrt.h"

namespace {

// OnIMEStartComposition sends this same code back through the layer's uil control, so its twin in
// the keyboard source must keep the same value.
constexpr int kNotifyImeStartComposition = 810;
constexpr int kNotifyEraserMode = 836;
// The format painters' share-filter class: a press ends them.
constexpr uint32_t kFormatPainterClass = 2;

}  // namespace

// The time alone does not let a first nudge join anything: nudgedShapes starts empty, so
// MoveShapes finds a different set of shapes and begins a new undo step.
ZShapeEdit::ZShapeEdit() : lastNudgeTime(zrt::monotonicSeconds()) {}

// The nudged shapes are bare pointers and are just forgotten; a verb still waiting holds a
// reference, which has to be released here.
ZShapeEdit::~ZShapeEdit() {
    nudgedShapes.clear();
    _clearPendingVerb();
}

// Each interface is reached through its own base subobject, so the casts must stay. IUnknown and
// IZMsgHandler give the same pointer, and no reference is added here. On an unknown interface the
// caller gets null.
HRESULT ZShapeEdit::_InternalQueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::IZMsgHandler)
        *out = static_cast<IZMsgHandler*>(this);
    else if (iid == iids::IRubberDrawer)
        *out = static_cast<IRubberDrawer*>(this);
    else
        return status::kNoInterface;
    return status::S_OK_;
}

// ---- painting and notifications -------------------------------------------------

HRESULT ZShapeEdit::OnPaint(zpt::PainterExt*, tagVUX_PaintStruct*) {
    if (drawing::ShapeTreeControl* ctl = getShapeTreeControl()) ctl->paintSelection();
    return status::kNotHandled;
}

HRESULT ZShapeEdit::OnNotify(int code, uint64_t, int64_t l) {
    switch (code) {
    case kNotifyImeStartComposition: {
        uint32_t lang = 0;
        _TxGetCurrentInputLangID(_application(), &lang, inputlang::kAllBits, 0, 0);
        // S_FALSE is the one answer passed on as it is; success and failure of entering text
        // editing both come back as not handled. For Traditional Mongolian input the handler does
        // not try to enter text editing at all.
        if (lang != inputlang::kTraditionalMongolian && OnIMEStartComposition() == status::S_FALSE_)
            return status::S_FALSE_;
        return status::kNotHandled;
    }
    case kNotifyEraserMode:
        eraserMode = l != 0;
        return status::S_OK_;
    default:
        return status::kNotHandled;
    }
}

HRESULT ZShapeEdit::drawRubber(zpt::PainterExt*) { return status::kNotHandled; }

// ---- the handler's own operations -----------------------------------------------------

void ZShapeEdit::OnEnter() {}

void ZShapeEdit::OnLeave() {}

bool ZShapeEdit::IsShapeForbidEdit(IVuxShapeEx*) { return false; }

// The answer matters to MoveShapes: 0 makes it end the joined nudge step at once, while this 1
// leaves the step open for the next nudge.
int ZShapeEdit::refreshShapes(const std::vector<drawing::AbstractShape*>&,
                              const std::vector<QFlags<drawing::ChangeHint>>&) {
    return 1;
}

void ZShapeEdit::leaveGlobalFilter() {
    IZApplication* app = _application();
    if (GlobalFilterMgr* mgr = app ? app->getGlobalFilterMgr() : nullptr) mgr->deActive(kFormatPainterClass);
}

void ZShapeEdit::recorderShapeDeleteEvent() {}

// ---- selection and shapes -------------------------------------------------------------

IZApplication* ZShapeEdit::_application() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    return ctl ? ctl->getApplication() : nullptr;
}

// The reference that getSelection hands out passes to the caller, so callers wrap the result with
// adopt, which takes it over without adding another. Null when there is no control.
IZSelection* ZShapeEdit::_selection() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZSelection* selection = nullptr;
    if (ctl) ctl->getSelection(&selection);
    return selection;
}

HRESULT ZShapeEdit::GetShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    if (!selection) return status::kFail;
    // Preset to false, so a failed query falls back to the whole selection's range.
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    selection->get_HasChildShapeRange(hasChildren);
    return hasChildren == oldapi::kVuxTrue ? selection->get_ChildShapeRange(out) : selection->get_ShapeRange(out);
}

// Stricter than GetShapeRange: a success without a range becomes a failure, so a caller that sees
// success can use the pointer untested. Reading *out after a failure is fine because GetShapeRange
// nulls it before anything can fail.
HRESULT ZShapeEdit::GetVuxShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    const HRESULT hr = GetShapeRange(out);
    if (SUCCEEDED(hr) && *out) return hr;
    if (*out) (*out)->Release();
    *out = nullptr;
    return status::kFail;
}

HRESULT ZShapeEdit::OnEraserInkShape(uint32_t hitCode, oldapi::VuxShape* shape) {
    if (!shape) return status::kFail;
    zv_comptr<IVuxShapeEx> ink;
    shape->QueryInterface(iids::IVuxShapeEx, ink.putVoid());
    if (!ink) return status::kFail;
    QRectF bounds;
    // The bounds are read while the shape still exists; after Delete they are needed to repaint
    // the place it stood.
    ink->GetBoundingRect(bounds);
    if (!ink->IsInk() || hitCode != hit::make(hit::kFamilyShape, hit::kBody)) return status::kFail;

    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    ZDgUILTransGuard guard(ctl ? ctl->getTransactionTool() : nullptr,
                           ZDgTransCaption::tr("vux_dguil", "Clear", "DgUil_Clear"));
    // Nothing is deleted that could not be undone.
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    const HRESULT hr = ink->Delete();
    if (SUCCEEDED(hr)) {
        guard.setCommit();
        // Rounding goes outwards so that no partly covered edge is left unpainted: a rectangle at
        // 1.2, 1.2 of size 2 x 2 ends at 3.2 and becomes 1, 1 with size 3 x 3.
        const QRect dirty = bounds.toAlignedRect();
        Invalidate(&dirty);
    }
    return hr;
}

// Key handlers call this first and treat true as the key being used up by closing the preview, so
// one press does not both close it and act on the shapes.
bool ZShapeEdit::checkOpenPreview() {
    IZApplication* app = _application();
    if (!app || !app->isPreviewOpen()) return false;
    app->closePreview();
    return true;
}

bool ZShapeEdit::isXqflagShape(oldapi::VuxShape* shape) {
    if (!shape) return false;
    drawing::AbstractShape* core = getCoreShape(shape);
    return core && core->isXQFlagShape();
}

// Range items count from 1. An unreadable count answers false, and an item that cannot be fetched
// is passed over without ending the search.
bool ZShapeEdit::hasSelectXQFlagShape(oldapi::VuxShapeRange* range) {
    if (!range) return false;
    int32_t count = 0;
    if (FAILED(range->get_Count(count))) return false;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> item;
        if (SUCCEEDED(range->Item(i, item.put())) && isXqflagShape(item.get())) return true;
    }
    return false;
}

// A missing application, document or security record all answer false.
bool ZShapeEdit::isSecurityXQDoc() {
    IZApplication* app = _application();
    IZDocument* doc = app ? app->getActiveDocument() : nullptr;
    if (!doc) return false;
    zv_comptr<IZSecurityInfo> info;
    doc->getSecurityInfo(info.put());
    return info && info->IsXQMarked() != 0;
}

void ZShapeEdit::autoTest_UilTool_RecordHitTest(const VUX_HitTest* hit) {
    if (!hit || hit::family(hit->code) != hit::kFamilyShape) return;
    IZApplication* app = _application();
    zv_comptr<IZAutoTestRecorder> recorder;
    if (app) app->getAutoTestRecorder(recorder.put());
    if (!recorder || !recorder->IsRecording()) return;
    // The hit code (handle, then family 5 as the record's kind) and the two
    // objects in the record's first 20 bytes; no tool action.
    VuxUilToolRecord record;
    record.kind = int32_t(hit->code);
    static_assert(sizeof(record.reserved) == 2 * sizeof(IUnknown*), "the two objects fill the record's middle");
    // Only the pointer bytes are copied and no reference is taken, so a recorded entry identifies
    // an object but does not keep it alive. With 8-byte pointers the pair takes 16 bytes, which
    // together with the 4 of kind gives the 20 mentioned above.
    std::memcpy(record.reserved, &hit->object, sizeof(IUnknown*));
    std::memcpy(record.reserved + sizeof(IUnknown*), &hit->object2, sizeof(IUnknown*));
    record.before = -1;
    record.action = 0;
    record.after = -1;
    recorder->Record(&record, sizeof(record));
}

// ---- cursor and verb state ------------------------------------------------------------

void ZShapeEdit::_SaveCursor(uint32_t hitCode) {
    // A hit on anything else leaves an earlier mark standing; _RestoreCursor is what takes it
    // away.
    if (hitCode == hit::make(hit::kFamilyShape, hit::kBody)) cursorSaved = 1;
}

void ZShapeEdit::_RestoreCursor() {
    if (cursorSaved == 1) SetCursor(cursorcode::kShapeBody);
    // Reset even when nothing was restored, so a second call in a row leaves the cursor alone.
    cursorSaved = 0;
}

// The fields are emptied before Release, so whatever runs inside Release already finds no verb
// waiting and cannot release the object twice.
void ZShapeEdit::_clearPendingVerb() {
    IVuxShapeEx* object = pendingVerbObject;
    pendingVerbObject = nullptr;
    pendingVerb = 0;
    if (object) object->Release();
}

// The caller must have set pendingVerbObject, as it is used without a test. Its reference moves
// into the local first, so events handled while DoVerb runs see nothing pending. There is no early
// return, which is why the single Release at the end covers success and failure alike.
HRESULT ZShapeEdit::_runPendingVerb() {
    IVuxShapeEx* object = pendingVerbObject;
    pendingVerbObject = nullptr;
    pendingVerb = 0;
    int32_t verb = 0;
    HRESULT hr = object->GetDefaultVerb(verb);
    if (SUCCEEDED(hr)) hr = object->DoVerb(verb);
    // Either call above can give this status. The user is told, but the failure is still returned
    // to the caller.
    if (hr == status::kClassNotRegistered) {
        const ZDgTransCaption message = ZDgTransCaption::tr(
            "vux_dguil",
            "The server application, source file, or item cannot be found, or returned an unknown error. You "
            "may need to reinstall the server application",
            "DgUil_Prompt_DoVerbREGDB_E_CLASSNOTREG");
        IZApplication* app = _application();
        zv_comptr<IZMessageService> messages;
        if (app) app->getMessageService(messages.put());
        if (messages) messages->ShowMessage(message.key(), message.text(), msgbox::kOk);
    }
    object->Release();
    return hr;
}
