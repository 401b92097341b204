// The object interface of a control's dummy: the frame it takes while it is drawn.
#include "control_frame_edit.h"

#include <algorithm>
#include <iterator>

#include "../src/host/hit_codes.h"
#include "../src/host/layer_units.h"
#include "../src/host/rubber_record.h"
#include "host.h"
#include "shape.h"
#include "shape_factory.h"

namespace hostsim {

namespace {

// The corner handles a drawn rectangle can be dragged by.
constexpr int32_t kCornerHandles[] = {10, 12, 14, 16};

// Tests that the properties exist, not what they hold. The dummy mark alone is not enough; one of
// the two control marks must be there too.
bool isControlDummy(const Shape& s) {
    return s.props.contains(QLatin1String(ShapeFactory::kDummyProp)) &&
           (s.props.contains(QStringLiteral("formcontrol")) || s.props.contains(QStringLiteral("jdecontrol")));
}

}  // namespace

HRESULT ControlFrameEdit::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IVuxEmbeddedHolder) return status::kNoInterface;
    *out = static_cast<IVuxEmbeddedHolder*>(this);
    AddRef();
    return 0;
}

uint32_t ControlFrameEdit::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// A dummy embeds nothing, so a valid pointer gets null and a no-interface result.
HRESULT ControlFrameEdit::get_Object(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    return status::kNoInterface;
}

HRESULT ControlFrameEdit::EditFrame(const VuxRubberStruct& rubber, int32_t handle) {
    // Looked up by id on each call, because the shape may have been deleted while this object was
    // still held.
    Shape* s = m_host ? m_host->model.find(m_id) : nullptr;
    if (!s || !isControlDummy(*s)) return status::kFail;
    // Only 10, 12, 14 and 16 pass; 11, for instance, is refused.
    const bool corner = std::find(std::begin(kCornerHandles), std::end(kCornerHandles), handle) !=
                        std::end(kCornerHandles);
    // The record must say that it carries a frame. Zero width or height is accepted, as when a
    // drag has just begun; negative sizes are not.
    if (!corner || !(rubber.flags & rubberflag::kFrame) || rubber.frame.width() < 0 || rubber.frame.height() < 0)
        return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("EditFrame"))) return status::kFail;
    // Checked before the frame is written, so a call outside a transaction changes and logs
    // nothing.
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    s->frame = QRectF(rubber.frame);
    m_host->log.add(QStringLiteral("frame-edit %1 %2,%3,%4,%5")
                        .arg(handle)
                        .arg(rubber.frame.x())
                        .arg(rubber.frame.y())
                        .arg(rubber.frame.width())
                        .arg(rubber.frame.height()));
    return 0;
}

// The new object starts with a count of 1, which passes to the caller, so no AddRef is needed. On
// failure the out pointer is left untouched.
HRESULT queryControlFrameEdit(Host* host, int shapeId, void** out) {
    const Shape* s = host ? host->model.find(shapeId) : nullptr;
    if (!s || !isControlDummy(*s)) return status::kNoInterface;
    *out = static_cast<IVuxEmbeddedHolder*>(new ControlFrameEdit(host, shapeId));
    return 0;
}

}  // namespace hostsim
