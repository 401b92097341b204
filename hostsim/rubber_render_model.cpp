// The render models that paint a shape's visual at a rubber record: the
// shape's outline and fill at the record's frame, rotation and flips, in layer
// units through the painter's transform.
#include "../src/host/layer.h"
#include "../src/host/painter.h"
#include "../src/host/rubber_record.h"
#include "../src/host/visual.h"
#include "shape.h"
#include "shape_geometry.h"

namespace {

// The visual's geometry with the record applied: a new frame replaces the
// frame, the rotation is a change, the flips mirror the current state.
hostsim::Shape geometryAt(const drawing::ShapeVisual* visual, const VuxRubberStruct& rubber) {
    hostsim::Shape s;
    const drawing::AbstractShape* core = visual->shape();
    s.type = core ? core->shapeType() : hostsim::shapetype::kRect;
    s.frame = (rubber.flags & rubberflag::kFrame) ? QRectF(rubber.frame) : visual->boundingRect();
    s.rot = visual->rotation();
    if (rubber.flags & rubberflag::kRotation) s.rot += rubber.rotation;
    s.flipH = visual->isFlipH() != bool(rubber.flags & rubberflag::kFlipH);
    s.flipV = visual->isFlipV() != bool(rubber.flags & rubberflag::kFlipV);
    return s;
}

QPen outlinePen(Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(QColor(40, 40, 40), 1.5, style);
    pen.setCosmetic(true);
    return pen;
}

// The same figures as the view's render, without text (adjustment values
// change nothing the stand-in draws).
void drawFigure(zpt::PainterExt* painter, const hostsim::Shape& s) {
    const QRectF f = s.frame;
    painter->setPen(outlinePen());
    painter->setBrush(QBrush(QColor(0xBB, 0xD6, 0xF0)));
    switch (s.type) {
    case hostsim::shapetype::kEllipse:
        painter->drawEllipse(f);
        break;
    case hostsim::shapetype::kFreeform:
        if (!s.vertices.isEmpty()) {
            painter->drawPath(hostsim::vertexPath(s));
            break;
        }
        painter->drawLine(QLineF(f.topLeft(), f.bottomRight()));
        break;
    case hostsim::shapetype::kLine:
    case hostsim::shapetype::kConnector:
        painter->drawLine(QLineF(f.topLeft(), f.bottomRight()));
        break;
    case hostsim::shapetype::kTextbox:
        painter->setBrush(QBrush(Qt::white));
        painter->drawRect(f);
        break;
    case hostsim::shapetype::kGroup:
        painter->setPen(outlinePen(Qt::DashLine));
        painter->setBrush(QBrush(Qt::NoBrush));
        painter->drawRect(f);
        break;
    default:
        painter->drawRect(f);
        break;
    }
}

}  // namespace

DelegateRubberRenderModel::DelegateRubberRenderModel(drawing::ShapeVisual* visual, AbstractContext* context,
                                                     drawing::ShapeVisual* parentVisual, const VuxRubberStruct& rubber)
    : m_visual(visual), m_context(context), m_parentVisual(parentVisual), m_rubber(rubber) {}

DelegateRubberRenderModel::~DelegateRubberRenderModel() = default;

// The stand-in keeps every visual in layer units, so the context and the
// parent visual place nothing.
void DelegateRubberRenderModel::paint(zpt::PainterExt* painter, const ZDrawingEnvParam&) {
    if (!painter || !m_visual) return;
    const hostsim::Shape s = geometryAt(m_visual, m_rubber);
    painter->save();
    painter->setTransform(hostsim::shapeToLayer(s), true);
    drawFigure(painter, s);
    painter->restore();
}

DelegateWordArtRenderModel::DelegateWordArtRenderModel(drawing::ShapeVisual* visual, const VuxRubberStruct& rubber)
    : m_visual(visual), m_rubber(rubber) {}

DelegateWordArtRenderModel::~DelegateWordArtRenderModel() = default;

// A stand-in text frame's text-effect frame is the shape's frame: its outline.
void DelegateWordArtRenderModel::paint(zpt::PainterExt* painter, const ZDrawingEnvParam&) {
    if (!painter || !m_visual) return;
    const hostsim::Shape s = geometryAt(m_visual, m_rubber);
    painter->save();
    painter->setTransform(hostsim::shapeToLayer(s), true);
    painter->setPen(outlinePen(Qt::DotLine));
    painter->setBrush(QBrush(Qt::NoBrush));
    painter->drawRect(s.frame);
    painter->restore();
}
