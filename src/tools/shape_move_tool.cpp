/*
 * Carries one shape through a move. rubberFor works out where the shape would be drawn at an
 * offset and only fills the rubber record, while apply records the move for the backup and writes
 * it to the workspace and the visual. Both add the offset to the visual's frame as it is at the
 * call and pass the result to the control's adjustFrame, which may change it.
 */
#include "tools/shape_move_tool.h"

#include <cmath>
#include <optional>

#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/layer_units.h"
#include "host/layer.h"
#include "host/shape.h"
#include "host/visual.h"
#include "host/workspace.h"
#include "tools/shape_change_recorder.h"

namespace {

constexpr int32_t kMoveAdjustKind = 1;
constexpr double kNoRotation = 1e-12;
constexpr char kShapeClass[] = "VuxShape";

}  // namespace

ShapeMoveTool::ShapeMoveTool(bool moves, oldapi::VuxShape* shape, drawing::ShapeTreeControl* shapeTreeControl,
                             int offsetX, int offsetY)
    : m_moves(moves ? 1 : 0),
      m_shape(shape),
      m_offsetX(offsetX),
      m_offsetY(offsetY),
      m_visual(getShapeVisual(shape, shapeTreeControl ? shapeTreeControl->getContext() : nullptr)),
      m_shapeTreeControl(shapeTreeControl) {
    // Paired with the Release in the destructor; copying is deleted, so the two stay one to one.
    if (m_shape) m_shape->AddRef();
}

ShapeMoveTool::~ShapeMoveTool() {
    if (m_shape) m_shape->Release();
}

IZDocument* ShapeMoveTool::_document() const {
    return getLayerDocument(m_shapeTreeControl);
}

const VuxRubberStruct* ShapeMoveTool::rubberFor(int dx, int dy, VUX_ShiftState) {
    // Without a visual the record is handed back as it stands.
    if (!m_visual) return &m_rubber;
    drawing::FrameAdjustRequest request;
    request.kind = kMoveAdjustKind;
    request.rect = calcObjlayerRect2CurShapeRect(m_visual, m_visual->boundingRect()).translated(dx, dy);
    request.angle = m_visual->rotation();
    // A rotated shape's rubber shows the plain offset; only its applied frame is adjusted.
    if (std::abs(request.angle) <= kNoRotation && m_shapeTreeControl) m_shapeTreeControl->adjustFrame(request);
    m_rubber.flags = rubberflag::kFrame;
    m_rubber.frame = layerunit::rect(calcCurShapeRect2LayerRect(m_visual, request.rect));
    return &m_rubber;
}

HRESULT ShapeMoveTool::apply(IZOpWorkSpace* workspace, int dx, int dy, VUX_ShiftState) {
    if (!workspace || !m_visual) return status::kFail;
    // The backup records the calls against the shape's state before the move.
    IZDocument* document = _document();
    // An axis that does not move records no call: an offset of (0, 120) leaves only IncrementTop.
    if (dx != 0) {
        std::optional<ApiCallRecordScope> scope;
        const float points = offsetToPoints(dx);
        recordShapeApiCall(scope, m_shape, document, kShapeClass, "IncrementLeft", &points);
    }
    if (dy != 0) {
        std::optional<ApiCallRecordScope> scope;
        const float points = offsetToPoints(dy);
        recordShapeApiCall(scope, m_shape, document, kShapeClass, "IncrementTop", &points);
    }
    drawing::FrameAdjustRequest request;
    request.kind = kMoveAdjustKind;
    request.rect = m_visual->boundingRect().translated(dx, dy);
    request.angle = m_visual->rotation();
    if (m_shapeTreeControl) m_shapeTreeControl->adjustFrame(request);
    // The frame goes no farther than the layer's range.
    const HRESULT hr =
        workspace->MoveShapeTo(m_shape, layerunit::clamp(request.rect.left()), layerunit::clamp(request.rect.top()));
    // After a refused move the visual keeps its old position.
    if (FAILED(hr)) return hr;
    constexpr double kMax = layerunit::kMax;
    // Same bounds as the workspace call above, but in doubles, so the visual keeps the fraction of
    // a unit.
    m_visual->setPosition(QPointF(qBound(-kMax, request.rect.left(), kMax), qBound(-kMax, request.rect.top(), kMax)));
    return 0;
}
