#include "smart_art_node_data.h"

#include <algorithm>

#include "host.h"
#include "shape_props.h"
#include "smart_art_graphic.h"

namespace hostsim {

namespace {

QString custKey(uint32_t id) { return QStringLiteral("cust%1").arg(id & 0xFFFF); }

}  // namespace

const Shape* SmartArtNodeData::_shape() const { return m_host->model.find(m_shape); }

int32_t SmartArtNodeData::id() const {
    const Shape* s = _shape();
    return s ? intProp(*s, "point") : 0;
}

SmartArtNodeData* SmartArtNodeData::nodeNamedBy(const char* prop) const {
    const Shape* s = _shape();
    const Shape* owner = m_host->model.find(m_graphic);
    const int j = s ? intProp(*s, prop) : 0;
    SmartArtGraphic* g = graphicOfShape(m_host, m_graphic);
    if (!owner || !g || j <= 0) return nullptr;
    const Shape* named = m_host->model.findByName(QStringLiteral("%1.%2").arg(owner->name).arg(j));
    return named ? g->nodeData(named->id) : nullptr;
}

bool SmartArtNodeData::getTwins(drawing::smartart::PresPoint** first, drawing::smartart::PresPoint** second) {
    SmartArtNodeData* twin = nodeNamedBy("twin");
    if (first) *first = twin ? this : nullptr;
    if (second) *second = twin;
    return twin != nullptr;
}

double SmartArtNodeData::getLayoutAngle() const {
    const Shape* s = _shape();
    const QVariant* v = s ? findProp(*s, "angle") : nullptr;
    return v ? v->toDouble() : 0.0;
}

bool SmartArtNodeData::isSet(uint32_t id) const {
    const Shape* s = _shape();
    return s && s->props.contains(custKey(id));
}

int64_t SmartArtNodeData::value(uint32_t id) const {
    const Shape* s = _shape();
    return s ? s->props.value(custKey(id)).toLongLong() : 0;
}

int32_t SmartArtNodeData::insertionPoint() const {
    const Shape* s = _shape();
    return s ? intProp(*s, "caret", -1) : -1;
}

void SmartArtNodeData::setRange(int32_t insertion, int32_t) {
    Shape* s = m_host->model.find(m_shape);
    if (!s) return;
    s->props.insert(QStringLiteral("caret"), insertion);
    m_host->log.add(QStringLiteral("smartart caret %1 %2").arg(s->name).arg(insertion));
}

HRESULT SmartArtNodeData::saveSelectionData(TextSelectionState* state) const {
    if (!state) return status::kPointer;
    const int32_t at = insertionPoint();
    state->values[0] = at;
    state->values[1] = at;
    state->values[2] = -1;
    state->values[3] = 0;
    return status::S_OK_;
}

HRESULT SmartArtNodeData::restoreSelectionData(const TextSelectionState* state) {
    if (!state) return status::kPointer;
    setRange(state->values[0], state->values[0]);
    return status::S_OK_;
}

}  // namespace hostsim
