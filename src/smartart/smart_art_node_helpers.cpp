/*
 * Leads from a host shape to its node and property set in the graphic, and answers what tools may
 * do with them. The shape lookups accept a single shape type, find the graphic through the shape
 * and give null when a link is missing. Two scoped locks hold back a graphic's local undo and
 * relayout for the life of an object, and two document queries answer false whenever a step of
 * theirs fails.
 */
#include "smartart/smart_art_node_helpers.h"

#include <cmath>

#include "host/selection.h"
#include "host/shape.h"
#include "host/smartart_shape.h"
#include "host/visual.h"
#include "smartart/smart_art_property_schema.h"

namespace drawing::smartart {

namespace {

constexpr int32_t kNodeShapeType = 8;
// The algorithm type that places its nodes itself.
constexpr int32_t kFixedAlgorithm = 1;

drawing::AbstractShape* _nodeShape(IUnknown* shapeIface) {
    drawing::AbstractShape* shape = getCoreShape(shapeIface);
    return shape && shape->shapeType() == kNodeShapeType ? shape : nullptr;
}

bool _fuzzyIsNull(double a) { return std::fabs(a) <= 1e-12; }

// The tolerance is relative to the smaller value: 90 and 90.00000000005 match (50 <= 90), 90 and
// 90.000000001 do not (1000 > 90). Against 0 only an equal value passes, hence the separate null
// test.
bool _fuzzyCompare(double a, double b) { return std::fabs(a - b) * 1e12 <= std::fmin(std::fabs(a), std::fabs(b)); }

}  // namespace

SmartArtLocalUilLock::SmartArtLocalUilLock(SmartArt* smartArt) : m_smartArt(smartArt) {
    if (m_smartArt) m_smartArt->lockLocalUil();
}

SmartArtLocalUilLock::~SmartArtLocalUilLock() {
    if (m_smartArt) m_smartArt->unlockLocalUil();
}

// Remembers whether relayout was already locked, so that locks can nest: the outer object finds it
// unlocked and locks it, the inner one finds it locked and leaves the unlocking to the outer.
SmartArtRelayoutLock::SmartArtRelayoutLock(SmartArt* smartArt) : m_smartArt(smartArt) {
    if (!m_smartArt) return;
    m_wasLocked = m_smartArt->isLockRelayout();
    if (!m_smartArt->isRelayoutLockExempt()) m_smartArt->lockRelayout();
}

SmartArtRelayoutLock::~SmartArtRelayoutLock() {
    if (m_smartArt && !m_smartArt->isRelayoutLockExempt() && !m_wasLocked) m_smartArt->unlockRelayout();
}

Node* getNodePresNode(IUnknown* shapeIface) { return presNodeOfShape(_nodeShape(shapeIface)); }

// Tests the type itself because it can be called with a core shape directly, without going through
// _nodeShape.
Node* presNodeOfShape(drawing::AbstractShape* shape) {
    if (!shape || shape->shapeType() != kNodeShapeType) return nullptr;
    SmartArt* smartArt = SmartArtShape::getSmartArt(shape);
    return smartArt ? smartArt->findPresNode(SmartArtShape::getRefPointId(shape)) : nullptr;
}

PropertySet* getNodePropertySet(IUnknown* shapeIface) {
    drawing::AbstractShape* shape = _nodeShape(shapeIface);
    PresPoint* pres = shape ? SmartArtShapeImpl::getRefPresPoint(shape) : nullptr;
    SmartArt* smartArt = shape ? SmartArtShape::getSmartArt(shape) : nullptr;
    if (!pres || !smartArt) return nullptr;
    Point* point = pres->getPoint();
    PresPoint* first = nullptr;
    PresPoint* second = nullptr;
    // Twins come first: the second one's point is used, or the shape's own point if there is no
    // second. Only a shape without twins looks for the node it moves with.
    if (pres->getTwins(&first, &second)) {
        if (second) point = second->getPoint();
    } else if (Node* with = smartArt->moveWithNode(getNodePresNode(shapeIface))) {
        point = with->getData();
    }
    return point ? point->getPrSet() : nullptr;
}

// Turns the rectangle about its centre for a quarter-turned node. With an angle of -90, made 270
// below, a rectangle at (0, 0) sized 100 by 40 has its centre at (50, 20) and becomes (30, -30)
// sized 40 by 100. Other angles, 180 included, return it unchanged.
QRectF swapRectForNodeAngle(IUnknown* shapeIface, const QRectF& r) {
    Node* node = getNodePresNode(shapeIface);
    if (!node) return r;
    double a = std::fmod(node->getLayoutAngle(), 360.0);
    if (a < 0) a += 360.0;
    if (_fuzzyIsNull(a) || !(_fuzzyCompare(a, 90.0) || _fuzzyCompare(a, 270.0))) return r;
    const QPointF c = r.center();
    return QRectF(c.x() - r.height() / 2, c.y() - r.width() / 2, r.height(), r.width());
}

// The caller chooses the answer for a null node through otherwise. A node without an algorithm
// takes edits, and type is looked at only when getAlg returned one.
bool nodeTakesManualEdit(Node* node, bool otherwise) {
    if (!node) return otherwise;
    int32_t type = 0;
    return !(node->getAlg(&type) && type == kFixedAlgorithm);
}

GestureDrop nodeToolDrop(SmartArt* smartArt, bool passed) {
    if (!passed || !smartArt) return GestureDrop::unchanged();
    const HRESULT laid = smartArt->refresh();
    GestureDrop drop = GestureDrop::unchanged(FAILED(laid) ? laid : status::S_OK_);
    // Set even when the refresh failed; the failure travels in the drop's status instead.
    drop.stands = true;
    return drop;
}

// A document that does not offer the service counts as not blocked. The queried interface is
// released here after its one use.
bool isNodeEditBlocked(IZDocument* doc) {
    if (!doc) return false;
    IZSmartArtNodeEditBlock* block = nullptr;
    if (FAILED(doc->queryDocService(iids::IZSmartArtNodeEditBlock, reinterpret_cast<void**>(&block))) || !block)
        return false;
    const bool blocked = block->isNodeEditBlocked() != 0;
    block->Release();
    return blocked;
}

bool isSmartArtDocFlagSet(IZDocument* doc) {
    IUnknown* core = doc ? doc->getCoreObject() : nullptr;
    if (!core) return false;
    IZSmartArtPropertyStoreSource* source = nullptr;
    if (FAILED(core->QueryInterface(iids::IZSmartArtPropertyStoreSource, reinterpret_cast<void**>(&source))) ||
        !source)
        return false;
    IZSmartArtPropertyStore* store = source->getPropertyStore(1);
    int64_t value = 0;
    // The store answers an unset property with its default only once it knows the group.
    const bool set = store && SUCCEEDED(store->registerSchema(&smartArtGroupSchema())) &&
                     SUCCEEDED(store->getValue(kDocInteractionOffId, 0, &value)) && value != 0;
    // The store came through source and is not released separately, so it is used only before this
    // call.
    source->Release();
    return set;
}

}  // namespace drawing::smartart
