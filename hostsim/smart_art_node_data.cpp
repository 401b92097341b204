/*
 * Answers the layout, custom-value and text-selection questions about one node by reading its
 * shape's props. The shape is looked up by id on each call instead of being held, so the answers
 * follow the model, also after an undo. If the shape is gone, getters fall back to defaults and
 * setters do nothing. Related nodes are reached through the graphic, which owns the node objects;
 * normalFrame and the text frame are kept in the object itself.
 */
#include "smart_art_node_data.h"

#include <algorithm>

#include "host.h"
#include "shape_props.h"
#include "smart_art_graphic.h"
#include "smart_art_node_text_frame.h"

namespace hostsim {

namespace {

// Just the low 16 bits count, written in decimal: 0x10003 gives "cust3".
QString custKey(uint32_t id) { return QStringLiteral("cust%1").arg(id & 0xFFFF); }

// "A,B" as two numbers; false when the prop is missing or not two numbers.
bool pairProp(const Shape* s, const char* key, double* a, double* b) {
    const QVariant* v = s ? findProp(*s, key) : nullptr;
    const QStringList parts = v ? v->toString().split(QLatin1Char(',')) : QStringList();
    // "10,20" passes, while "10", "10,20,30" and "10,x" fail. The outputs are written after both
    // parts have parsed, so a failure leaves the caller's values alone.
    if (parts.size() != 2) return false;
    bool okA = false, okB = false;
    const double x = parts[0].toDouble(&okA), y = parts[1].toDouble(&okB);
    if (!okA || !okB) return false;
    *a = x;
    *b = y;
    return true;
}

}  // namespace

const Shape* SmartArtNodeData::_shape() const { return m_host->model.find(m_shape); }

int32_t SmartArtNodeData::id() const {
    const Shape* s = _shape();
    return s ? intProp(*s, "point") : 0;
}

// The prop holds a number that is joined to the host shape's name: in a graphic named "SmartArt
// 1", twin=2 finds the shape "SmartArt 1.2". A missing, zero or negative number names no node.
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
    // The pair is this node and its twin, or null twice. Either output may be omitted.
    if (first) *first = twin ? this : nullptr;
    if (second) *second = twin;
    return twin != nullptr;
}

double SmartArtNodeData::getLayoutAngle() const {
    const Shape* s = _shape();
    const QVariant* v = s ? findProp(*s, "angle") : nullptr;
    return v ? v->toDouble() : 0.0;
}

// A valid size prop overrides the stored frame: size=300,200 gives width 300 here and 200 in
// normalHeight. A malformed one falls back to normalFrame for both.
double SmartArtNodeData::normalWidth() const {
    double w = 0, h = 0;
    return pairProp(_shape(), "size", &w, &h) ? w : normalFrame.width();
}

double SmartArtNodeData::normalHeight() const {
    double w = 0, h = 0;
    return pairProp(_shape(), "size", &w, &h) ? h : normalFrame.height();
}

// The offset prop overrides the frame's position in the same way, for x and y together.
double SmartArtNodeData::normalOffsetX() const {
    double x = 0, y = 0;
    return pairProp(_shape(), "offset", &x, &y) ? x : normalFrame.x();
}

double SmartArtNodeData::normalOffsetY() const {
    double x = 0, y = 0;
    return pairProp(_shape(), "offset", &x, &y) ? y : normalFrame.y();
}

drawing::smartart::Node* SmartArtNodeData::getNeigbor(int32_t axis) {
    if (axis != 0 && axis != 1) return nullptr;
    // Axis 0 reads nx and axis 1 reads ny. When the prop leads to no node, the order of the group
    // decides, whichever the axis.
    if (SmartArtNodeData* named = nodeNamedBy(axis == 0 ? "nx" : "ny")) return named;
    SmartArtGraphic* g = graphicOfShape(m_host, m_graphic);
    const QVector<int> ids = g ? g->nodeIds() : QVector<int>();
    const int at = ids.indexOf(m_shape);
    if (at < 0 || ids.size() < 2) return nullptr;
    // The next node is the neighbour, and the last node takes the one before it: of three nodes,
    // the first gives the second, the second the third, and the third the second. A lone node was
    // turned away above.
    return g->nodeData(ids[at + 1 < ids.size() ? at + 1 : at - 1]);
}

// The group is a flat list, so the parent is the nearest earlier node with a lower level. With
// levels 1, 2, 2, 3 the fourth node's parent is the third, and the third skips the second to reach
// the first. A node without a level counts as level 1.
drawing::smartart::Node* SmartArtNodeData::getParent() {
    const Shape* s = _shape();
    SmartArtGraphic* g = graphicOfShape(m_host, m_graphic);
    if (!s || !g) return nullptr;
    const int level = intProp(*s, "level", 1);
    const QVector<int> ids = g->nodeIds();
    // For a shape not in the list indexOf gives -1, so the loop starts at -2 and does not run.
    for (int i = ids.indexOf(m_shape) - 1; i >= 0; --i)
        if (const Shape* before = m_host->model.find(ids[i]); before && intProp(*before, "level", 1) < level)
            return g->nodeData(ids[i]);
    return nullptr;
}

// False leaves x and y untouched, so a caller can tell a missing anchor from one at 0,0.
bool SmartArtNodeData::normalAnchorOffset(double* x, double* y) const {
    double ax = 0, ay = 0;
    if (!pairProp(_shape(), "anchor", &ax, &ay)) return false;
    if (x) *x = ax;
    if (y) *y = ay;
    return true;
}

bool SmartArtNodeData::getAlg(int32_t* type) const {
    const Shape* s = _shape();
    const QVariant* v = s ? findProp(*s, "alg") : nullptr;
    // A missing prop is reported by the return value, since 0 can be a stored type.
    if (!v) return false;
    if (type) *type = v->toInt();
    return true;
}

QString SmartArtNodeData::getPresName() const {
    const Shape* s = _shape();
    const QVariant* v = s ? findProp(*s, "pres") : nullptr;
    return v ? v->toString() : QString();
}

QString SmartArtNodeData::custName(drawing::smartart::NodeCust which) {
    using drawing::smartart::NodeCust;
    // There is no default case; a value outside the listed ones ends in the empty name below.
    switch (which) {
    case NodeCust::LinFactX: return QStringLiteral("custLinFactX");
    case NodeCust::LinFactNeighborX: return QStringLiteral("custLinFactNeighborX");
    case NodeCust::LinFactY: return QStringLiteral("custLinFactY");
    case NodeCust::LinFactNeighborY: return QStringLiteral("custLinFactNeighborY");
    case NodeCust::ScaleX: return QStringLiteral("custScaleX");
    case NodeCust::ScaleY: return QStringLiteral("custScaleY");
    case NodeCust::FlipHor: return QStringLiteral("custFlipHor");
    case NodeCust::FlipVert: return QStringLiteral("custFlipVert");
    case NodeCust::Ang: return QStringLiteral("custAng");
    }
    return QString();
}

bool SmartArtNodeData::hasCust(drawing::smartart::NodeCust which) const {
    const Shape* s = _shape();
    return s && s->props.contains(custName(which));
}

// Zero means either unset or stored as 0; hasCust tells the two apart.
int64_t SmartArtNodeData::cust(drawing::smartart::NodeCust which) const {
    const Shape* s = _shape();
    return s ? s->props.value(custName(which)).toLongLong() : 0;
}

void SmartArtNodeData::setCust(drawing::smartart::NodeCust which, int64_t value) {
    const QVariant v = QVariant(qlonglong(value));
    _writeCust(which, &v);
}

void SmartArtNodeData::resetCust(drawing::smartart::NodeCust which) { _writeCust(which, nullptr); }

// The one place where named custom values change. A null value removes the prop, which makes
// hasCust false, and is logged as "-".
void SmartArtNodeData::_writeCust(drawing::smartart::NodeCust which, const QVariant* value) {
    Shape* s = m_host->model.find(m_shape);
    if (!s) return;
    const QString key = custName(which);
    if (value)
        s->props.insert(key, *value);
    else
        s->props.remove(key);
    // The three texts go into one arg call, so a percent sign in the shape's name is not taken for
    // a placeholder.
    m_host->log.add(
        QStringLiteral("smartart cust %1 %2=%3").arg(s->name, key, value ? value->toString() : QStringLiteral("-")));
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

// The second argument is ignored: a node stores a caret and no extended range.
void SmartArtNodeData::setRange(int32_t insertion, int32_t) {
    Shape* s = m_host->model.find(m_shape);
    if (!s) return;
    s->props.insert(QStringLiteral("caret"), insertion);
    m_host->log.add(QStringLiteral("smartart caret %1 %2").arg(s->name).arg(insertion));
}

HRESULT SmartArtNodeData::saveSelectionData(TextSelectionState* state) const {
    if (!state) return status::kPointer;
    const int32_t at = insertionPoint();
    // Start and end are the same caret position, or -1 when the node has none.
    state->values[0] = at;
    state->values[1] = at;
    state->values[2] = -1;
    state->values[3] = 0;
    return status::S_OK_;
}

HRESULT SmartArtNodeData::restoreSelectionData(const TextSelectionState* state) {
    if (!state) return status::kPointer;
    // Just the first value is read back. A saved -1 is written as the caret and reads again as no
    // caret.
    setRange(state->values[0], state->values[0]);
    return status::S_OK_;
}

// ---- the node's text frame ------------------------------------------------------------------

SmartArtNodeTextFrame* SmartArtNodeData::textFrame() {
    // Made on first use and then reused. This object holds one reference until its destructor.
    if (!m_textFrame) m_textFrame = new SmartArtNodeTextFrame(m_host, m_shape);
    return m_textFrame;
}

SmartArtNodeData::~SmartArtNodeData() {
    // Released, not deleted, because the frame is reference counted and another holder may still
    // use it.
    if (m_textFrame) m_textFrame->Release();
}

}  // namespace hostsim
