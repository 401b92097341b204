/*
 * Answers workspace calls from the host's model, its fault switches and its drag and resize
 * settings. Shape arguments are mostly reduced to an integer id by Host::shapeIdOf and looked up
 * in the model again, so a reference to a shape that has left the model finds nothing. Several
 * calls ask the host's faults by name, which lets a caller of the host force a failure at that
 * point. The drag and resize calls do no geometry of their own: they record what they were given
 * or shift a point by an amount set beforehand on the host.
 */
#include "workspace.h"

#include "host.h"
#include "model.h"
#include "shape.h"
#include "shape_geometry.h"
#include "shape_props.h"
#include "shape_range.h"
#include "shape_ref.h"
#include "vertex_data.h"

namespace hostsim {

HRESULT Workspace::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Both bases derive from IUnknown, so a plain cast to it would be ambiguous; it is answered
    // through IZOpWorkSpace, which gives the same address at each query.
    if (iid == iids::IUnknown || iid == iids::IZOpWorkSpace)
        *out = static_cast<IZOpWorkSpace*>(this);
    else if (iid == iids::IVuxShapeContainer)
        *out = static_cast<IVuxShapeContainer*>(this);
    else
        return status::kNoInterface;
    // This reference is the caller's to release. Release only counts down and deletes nothing, so
    // the count does not end the object's life.
    AddRef();
    return 0;
}

HRESULT Workspace::GetShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The fault is asked after the out pointer is cleared, so a forced failure leaves null behind.
    if (m_host->faults.shouldFail(QStringLiteral("GetShapeRange"))) return status::kFail;
    *out = new ShapeRange(m_host, m_host->topLevelIds());
    return 0;
}

IZTransactionTool* Workspace::GetTransactionTool() { return &m_host->transactions; }

HRESULT Workspace::ConvertToShape(IVuxShapeEx* object, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!object) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("ConvertToShape"))) return status::kFail;
    const int id = Host::shapeIdOf(object);
    // Id 0 stands for no shape. The model is checked as well, so that shapeRef is not asked for a
    // shape that is gone.
    if (id == 0 || !m_host->model.find(id)) return status::kFail;
    ShapeRef* r = m_host->shapeRef(id);
    // shapeRef lends its pointer, as SelectShape uses it without releasing; handing it out needs a
    // reference of its own.
    r->AddRef();
    *out = r;
    return 0;
}

HRESULT Workspace::GetHandleTester(IZHandleTester** out) {
    if (!out) return status::kPointer;
    // The tester is a member of the host, so the caller must not use it after the host is gone,
    // whatever count it holds.
    m_host->handleTester.AddRef();
    *out = &m_host->handleTester;
    return 0;
}

HRESULT Workspace::GetTextFrameTester(IZTextFrameTester** out) {
    if (!out) return status::kPointer;
    m_host->textFrameTester.AddRef();
    *out = &m_host->textFrameTester;
    return 0;
}

HRESULT Workspace::GetWorkSpaceRect(QRect& out) {
    out = drawing::QRectF2Rect(m_host->workspace());
    return 0;
}

HRESULT Workspace::GetVuxShape(drawing::AbstractShape* shape, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The id only finds a candidate; the pointer comparison below decides, since another host's
    // shape may carry the same id.
    if (!shape || !m_host->model.find(shape->id())) return status::kFail;
    ShapeRef* r = m_host->shapeRef(shape->id());
    if (r->drawingShape() != shape) return status::kInvalidArg;  // not one of this host's shapes
    r->AddRef();
    *out = r;
    return 0;
}

drawing::ShapeTreeControl* Workspace::GetShapeTreeControl() { return &m_host->layer; }

HRESULT Workspace::TrackShape(oldapi::VuxShape* shape, const QPointF&, const QPointF& to) {
    const int id = Host::shapeIdOf(shape);
    // Only a zero id is refused here; the model is not searched. A refused call leaves the last
    // shape, point and count as they were.
    if (!id) return status::kInvalidArg;
    trackedShape = id;
    trackedPoint = to;
    ++tracks;
    return 0;
}

HRESULT Workspace::MoveShapeTo(oldapi::VuxShape* shape, int x, int y) {
    const int id = Host::shapeIdOf(shape);
    const Shape* s = m_host->model.find(id);
    if (!s || m_host->faults.shouldFail(QStringLiteral("MoveShapeTo"))) return status::kFail;
    // moveShape takes a distance, not a place: a frame at (10,20) sent to (15,18) moves by (5,-2).
    m_host->moveShape(id, QPointF(x, y) - s->frame.topLeft());
    return 0;
}

HRESULT Workspace::OnDragging(const QPoint& from, const QPoint& to, oldapi::VuxShape* shape) {
    m_host->resize.drags.append({from, to, Host::shapeIdOf(shape)});
    return 0;
}

HRESULT Workspace::AdjustDropPoint(QPoint& pt, oldapi::VuxShape*) {
    pt += m_host->resize.dropOffset;
    return 0;
}

bool Workspace::CanChangeShape(oldapi::VuxShape* shape) {
    const Shape* s = m_host->model.find(Host::shapeIdOf(shape));
    return s && intProp(*s, "wsrefuse") == 0;
}

bool Workspace::CanMoveShapeTo(oldapi::VuxShape* shape, int, int) {
    const Shape* s = m_host->model.find(Host::shapeIdOf(shape));
    return s && intProp(*s, "wspin") == 0;
}

HRESULT Workspace::GetBounds(QRectF& out) {
    out = m_host->resize.bounds;
    // The rectangle is written in both cases. QRectF is null only when width and height are both
    // zero, so a flat 0 by 5 rectangle still returns 0.
    return out.isNull() ? status::S_FALSE_ : 0;
}

HRESULT Workspace::GetSelectedShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("GetSelectedShapeRange"))) return status::kFail;
    // A sub-selection, when there is one, hides the outer selection from the caller.
    const Model& m = m_host->model;
    *out = new ShapeRange(m_host, m.subSelection.isEmpty() ? m.selection : m.subSelection);
    return 0;
}

HRESULT Workspace::SelectShape(oldapi::VuxShape* shape, oldapi::VuxTriState replace) {
    if (!shape) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("SelectShape"))) return status::kFail;
    const int id = Host::shapeIdOf(shape);
    if (id == 0 || !m_host->model.find(id)) return status::kFail;
    return m_host->shapeRef(id)->Select(replace);
}

void Workspace::OnSelectionUpdated() { ++m_host->drag.selectionUpdates; }

HRESULT Workspace::TrackMove(bool, const QRect&, const QPoint&, QPoint& pt, const std::vector<oldapi::VuxShape*>&) {
    ++m_host->drag.trackedMoves;
    // Shifts the caller's point in place: (10,10) with a trackShift of (3,0) becomes (13,10).
    // AdjustMovePoint adds its own, separate shift.
    pt += m_host->drag.trackShift;
    return 0;
}

HRESULT Workspace::AdjustMovePoint(const std::vector<oldapi::VuxShape*>&, QPoint& pt) {
    pt += m_host->drag.adjustShift;
    return 0;
}

HRESULT Workspace::CheckShape(oldapi::VuxShape* shape) {
    if (!shape) return status::kInvalidArg;
    return m_host->faults.shouldFail(QStringLiteral("CheckShape")) ? status::kFail : 0;
}

HRESULT Workspace::GetTextboxExtent(bool horizontal, int32_t& extent) {
    extent = 0;
    if (m_host->faults.shouldFail(QStringLiteral("GetTextboxExtent"))) return status::kFail;
    const QRectF area = m_host->workspace();
    // A positive textboxExtent wins in both directions. Otherwise the cast drops the fraction, so
    // a width of 812.7 gives 812.
    extent = textboxExtent > 0 ? textboxExtent : int32_t(horizontal ? area.width() : area.height());
    return 0;
}

// Not the plain opposite of CanChangeShape: for a shape the model does not hold, both return
// false.
bool Workspace::refusesShape(oldapi::VuxShape* shape) {
    const Shape* s = m_host->model.find(Host::shapeIdOf(shape));
    return s && intProp(*s, "wsrefuse") != 0;
}

// What point editing hands the workspace at each paint: the stand-in's
// workspace shows nothing of its own.
HRESULT Workspace::Paint(zpt::PainterExt* painter) {
    if (!painter) return status::kPointer;
    if (m_host->faults.shouldFail(QStringLiteral("workspacePaint"))) return status::kFail;
    // Counted and logged only once the painter and the fault have been checked, so failed paints
    // leave no trace here.
    ++paints;
    m_host->log.add(QStringLiteral("workspace paint"));
    return 0;
}

}  // namespace hostsim
