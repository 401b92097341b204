/*
 * Serves operations on a graphic's nodes: shape ranges, lookup of a node's automation shape,
 * selection and the work area. Node lists are asked of the graphic at each use and not cached.
 * ConvertToShape and SelectShape accept only ids in that list, while GetVuxShape takes any shape
 * of the model that is the host's own drawing object.
 */
#include "smart_art_node_workspace.h"

#include "host.h"
#include "shape_range.h"
#include "shape_ref.h"
#include "smart_art_graphic.h"

namespace hostsim {

HRESULT SmartArtNodeWorkspace::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The object has two interface bases, so each result is cast to the base asked for; IUnknown
    // always comes from the same one, as COM identity requires.
    if (iid == iids::IUnknown || iid == iids::IZOpWorkSpace)
        *out = static_cast<IZOpWorkSpace*>(this);
    else if (iid == iids::IVuxShapeContainer)
        *out = static_cast<IVuxShapeContainer*>(this);
    else
        return status::kNoInterface;
    // The count is only a record: Release does not delete, since the layer owns the workspace.
    AddRef();
    return 0;
}

HRESULT SmartArtNodeWorkspace::GetShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = new ShapeRange(m_host, m_graphic->nodeIds());
    return 0;
}

HRESULT SmartArtNodeWorkspace::ConvertToShape(IVuxShapeEx* object, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const int id = object ? Host::shapeIdOf(object) : 0;
    if (!m_graphic->nodeIds().contains(id)) return status::kFail;
    ShapeRef* r = m_host->shapeRef(id);
    // The caller gets a reference of its own and must release it.
    r->AddRef();
    *out = r;
    return 0;
}

HRESULT SmartArtNodeWorkspace::GetHandleTester(IZHandleTester** out) {
    if (out) *out = nullptr;
    return status::kNotImpl;
}

HRESULT SmartArtNodeWorkspace::GetTextFrameTester(IZTextFrameTester** out) {
    if (out) *out = nullptr;
    return status::kNotImpl;
}

HRESULT SmartArtNodeWorkspace::GetWorkSpaceRect(QRect& out) {
    const Shape* s = m_graphic->hostShape();
    // A host frame at 100,50 of size 300 by 200 gives 0,0,300,200: only the size is used.
    out = s ? QRectF(QPointF(0, 0), s->frame.size()).toRect() : QRect();
    return 0;
}

IZTransactionTool* SmartArtNodeWorkspace::GetTransactionTool() { return &m_host->transactions; }

HRESULT SmartArtNodeWorkspace::SelectShape(oldapi::VuxShape* shape, oldapi::VuxTriState replace) {
    const int id = shape ? Host::shapeIdOf(shape) : 0;
    if (!m_graphic->nodeIds().contains(id)) return status::kFail;
    // The flag is the reverse of replace: kVuxTrue passes false, any other value passes true.
    m_host->shapeRef(id)->visual()->select(replace != oldapi::kVuxTrue);
    return 0;
}

HRESULT SmartArtNodeWorkspace::GetSelectedShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = new ShapeRange(m_host, m_graphic->selectedNodes());
    return 0;
}

HRESULT SmartArtNodeWorkspace::GetVuxShape(drawing::AbstractShape* shape, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!shape || m_host->faults.shouldFail(QStringLiteral("SmartArt.GetVuxShape"))) return status::kFail;
    const int id = shape->id();
    if (!m_host->model.find(id)) return status::kFail;
    ShapeRef* r = m_host->shapeRef(id);
    // An equal id is not enough, as a shape from elsewhere may carry the same number; the drawing
    // object itself must match.
    if (r->drawingShape() != shape) return status::kInvalidArg;
    r->AddRef();
    *out = r;
    return 0;
}

}  // namespace hostsim
