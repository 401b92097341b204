// The view, the layer (shape-tree control), the creation filters' host layer
// and the raw hit test.
#include <QtMath>

#include "hostsim.h"

namespace hostsim {

// ---- View --------------------------------------------------------------------

View::View(Host* host) : m_host(host) {}

HRESULT View::invalidateRect(const QRect* rect, bool) {
    // The fault is tested first, so the list and the log hold only calls that succeeded.
    if (m_host->faults.shouldFail(QStringLiteral("invalidateRect"))) return status::kFail;
    if (!rect) {
        invalidated.append(QRect());
        m_host->log.add(QStringLiteral("invalidate all"));
    } else {
        invalidated.append(*rect);
        m_host->log.add(QStringLiteral("invalidate %1,%2,%3,%4")
                            .arg(rect->x()).arg(rect->y()).arg(rect->width()).arg(rect->height()));
    }
    return 0;
}

HRESULT View::setCursor(int cursorCode) {
    if (m_host->faults.shouldFail(QStringLiteral("setCursor"))) return status::kFail;
    cursor = cursorCode;
    m_host->log.add(QStringLiteral("cursor %1").arg(cursorCode));  // every time, also when repeated
    return 0;
}

double View::zoom() const { return (zoomPercent == 0 ? 100 : zoomPercent) / 100.0; }

// The fallback to 100 for a zero zoom must match the one in zoom(), or the two would describe
// different scales.
double View::unitsPerPixel() const { return 15.0 * 100.0 / (zoomPercent == 0 ? 100 : zoomPercent); }

QPointF View::layerToDevice(const QPointF& p) const { return p / unitsPerPixel() - scrollPx; }

// The exact inverse of layerToDevice: the scroll is added while the point is still in pixels, then
// the sum is scaled. At 200 % with a scroll of 20, device x 40 is (40 + 20) * 7.5 = 450.
QPointF View::deviceToLayer(const QPointF& p) const { return (p + scrollPx) * unitsPerPixel(); }

QTransform View::layerToDeviceTransform() const {
    const double s = 1.0 / unitsPerPixel();
    return QTransform(s, 0, 0, s, -scrollPx.x(), -scrollPx.y());
}

QRectF View::visibleLayerRect() const {
    // With the default 1000 by 800 pixels, 100 % and no scroll, this is 15000 by 12000 layer
    // units.
    return QRectF(deviceToLayer(QPointF(0, 0)), deviceToLayer(QPointF(widthPx, heightPx)));
}

// ---- Layer -------------------------------------------------------------------

Layer::Layer(Host* host) : m_host(host) {}

LayerUilControl* Layer::getUilControl() { return &m_host->uil; }
IZView* Layer::getView() { return &m_host->view; }
AbstractContext* Layer::getContext() { return &m_host->view; }
GlobalFilterMgr* Layer::getGlobalFilterMgr() { return &m_host->filterMgr; }
IZTransactionTool* Layer::getTransactionTool() { return &m_host->transactions; }

HRESULT Layer::hitTest(double x, double y, int depth, VuxHitTest* out) {
    if (!out) return status::kPointer;
    if (m_host->faults.shouldFail(QStringLiteral("hitTest"))) return status::kFail;
    *out = m_host->hitTestAt(x, y);
    // For a child in a group, bodyHitAt reports the child as object and the group as object2. Here
    // the group moves up into object and object2 is cleared, so the caller sees a plain hit on one
    // shape.
    if (depth == 0 && out->object2) {  // depth 0: top level only, the group itself
        out->object = out->object2;
        out->object2 = nullptr;
    }
    return 0;
}

// ---- HostLayer ---------------------------------------------------------------

HostLayer::HostLayer(Host* host) : m_host(host) {}

drawing::IShapeTreeProvider* HostLayer::getProvider(int requestCode) {
    // Any other request code gets null, so a caller has to test the result.
    return requestCode == kShapeTreeProviderRequest ? this : nullptr;
}

drawing::ShapeTreeControl* HostLayer::getShapeTreeControl(AbstractContext*) { return &m_host->layer; }

// ---- hit testing -------------------------------------------------------------

VuxHitTest Host::hitTestAt(double x, double y) const {
    VuxHitTest out;
    // Handles are asked first, so a handle wins over any shape body lying under it.
    if (handleHitTest && handleHitTest(x, y, &out)) return out;
    return bodyHitAt(x, y);
}

namespace {

// shapeContains for a shape without rotation, inline: the hit test asks it of
// every shape on the page.
inline bool unturnedContains(const QRectF& frame, double x, double y) {
    double left = frame.x(), top = frame.y(), w = frame.width(), h = frame.height();
    // A negative size means the frame extends left or up from its origin. A frame at x 100 with
    // width -40 becomes left 60 and width 40, covering 60 to 100.
    if (w < 0) {
        left += w;
        w = -w;
    }
    if (h < 0) {
        top += h;
        h = -h;
    }
    // All four edges count as inside, so a frame of zero width can still be hit along its line.
    return x >= left && x <= left + w && y >= top && y <= top + h;
}

}  // namespace

// Walks the shapes from the last to the first, as later ones lie on top, and returns at the first
// top-level shape that contains the point.
VuxHitTest Host::bodyHitAt(double x, double y) const {
    VuxHitTest out;
    const QPointF p(x, y);
    const Shape* shapes = model.shapes.constData();
    for (int i = model.shapes.size() - 1; i >= 0; --i) {
        const Shape& s = shapes[i];
        // Children are reached only through their group below, so a child reaching outside its
        // group's area is not hit there.
        if (s.parent != 0) continue;
        // Unrotated shapes take the cheap inline test; only rotated ones pay for shapeContains.
        if (s.rot == 0.0 ? !unturnedContains(s.frame, x, y) : !shapeContains(s, p)) continue;
        out.family = uint16_t(hit::kFamilyShape);
        out.handle = uint16_t(hit::kBody);
        out.object = shapeRef(s.id)->unknown();
        // A group: the topmost child under the point is the object, the group the second one.
        if (!s.children.isEmpty()) {
            // If the point is inside the group but on none of its children, the loop changes
            // nothing: the group stays the object and object2 stays null. Only direct children are
            // examined, so a nested group is reported as a whole.
            for (int j = model.shapes.size() - 1; j >= 0; --j) {
                const Shape& c = model.shapes[j];
                if (c.parent == s.id && shapeContains(c, p)) {
                    out.object = shapeRef(c.id)->unknown();
                    out.object2 = shapeRef(s.id)->unknown();
                    break;
                }
            }
        }
        return out;
    }
    return out;  // empty page: family 0, handle 0, no object
}

// Creates one ShapeRef per id on first use and returns the same one afterwards, so repeated hits
// on a shape yield the same object. The id is not checked against the model here.
ShapeRef* Host::shapeRef(int shapeId) const {
    auto it = m_shapeRefs.find(shapeId);
    if (it != m_shapeRefs.end()) return it->second;
    auto* r = new ShapeRef(const_cast<Host*>(this), shapeId);
    m_shapeRefs.emplace(shapeId, r);
    return r;
}

int Host::shapeIdOf(IUnknown* object) {
    if (!object) return 0;
    void* p = nullptr;
    // Asking for kShapeRefIID tells the host's own shape objects from foreign ones, which makes
    // the static_cast below valid. Foreign and null objects give 0.
    if (FAILED(object->QueryInterface(kShapeRefIID, &p)) || !p) return 0;
    auto* ref = static_cast<ShapeRef*>(p);
    const int id = ref->shapeId();
    // Balances the reference that QueryInterface added; the id is read before it because the
    // object may not be used afterwards.
    ref->Release();
    return id;
}

}  // namespace hostsim
