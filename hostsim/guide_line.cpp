/*
 * Snaps a moving rectangle to fixed vertical and horizontal guides and remembers which shapes are
 * attached to which guides. SnapRect treats the two axes separately, reports the shift to apply
 * and the guides hit, and draws those guides if it is given a painter. It changes no attachment
 * itself; AttachShape and DetachShape do that by shape id.
 */
#include "guide_line.h"

#include "../src/host/layer_units.h"
#include "host.h"

namespace hostsim {

namespace {

// The guide nearest to one of the candidates, within the tolerance; ties go to
// the earlier candidate, then to the earlier guide.
bool nearestGuide(const QVector<int>& guides, const int (&candidates)[3], int tolerance, int* delta, uint32_t* guide) {
    bool found = false;
    int best = 0;
    for (int c : candidates) {
        for (int i = 0; i < guides.size(); ++i) {
            const int d = guides[i] - c;
            // Distances equal to the tolerance still count, and an equal distance does not replace
            // an earlier find. With candidates 100, 125, 150, guides 97 and 128 and tolerance 5,
            // both are 3 away; the left edge comes first, so delta is -3.
            if (qAbs(d) > tolerance || (found && qAbs(d) >= qAbs(best))) continue;
            found = true;
            best = d;
            *guide = uint32_t(i);
        }
    }
    *delta = best;
    return found;
}

}  // namespace

HRESULT GuideLine::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IVuxGuideLine) return status::kNoInterface;
    *out = static_cast<IVuxGuideLine*>(this);
    AddRef();
    return 0;
}

HRESULT GuideLine::SetTolerance(int32_t t) {
    if (t < 0) return status::kInvalidArg;
    tolerance = t;
    return 0;
}

HRESULT GuideLine::Init(IZDocument* doc, const QRect&) {
    document = doc;
    return 0;
}

uint32_t GuideLine::SnapRect(const QRect& rect, zpt::PainterExt* painter, QPoint& correction, uint32_t guideIds[2]) {
    correction = QPoint();
    guideIds[0] = guideIds[1] = kNoGuide;
    if (!on) return 0;
    uint32_t flags = 0;
    int dx = 0, dy = 0;
    // Uses left plus width because QRect::right() is one less than that.
    const int xs[3] = {rect.left(), rect.left() + rect.width() / 2, rect.left() + rect.width()};
    const int ys[3] = {rect.top(), rect.top() + rect.height() / 2, rect.top() + rect.height()};
    if (nearestGuide(xGuides, xs, tolerance, &dx, &guideIds[0])) flags |= snapflag::kX;
    if (nearestGuide(yGuides, ys, tolerance, &dy, &guideIds[1])) flags |= snapflag::kY;
    // The shift is guide minus edge, so adding it to the rectangle puts the matched edge or centre
    // on the guide. An axis without a match stays 0.
    correction = QPoint(dx, dy);
    if (painter && flags) {
        const QRectF area = m_host->gridArea();
        painter->save();
        QPen pen(QColor(0, 0x80, 0xFF), 1);
        // A cosmetic pen keeps the line one pixel wide whatever the painter's scale.
        pen.setCosmetic(true);
        painter->setPen(pen);
        if (flags & snapflag::kX) {
            const double x = xGuides[int(guideIds[0])];
            painter->drawLine(QLineF(x, area.top(), x, area.bottom()));
        }
        if (flags & snapflag::kY) {
            const double y = yGuides[int(guideIds[1])];
            painter->drawLine(QLineF(area.left(), y, area.right(), y));
        }
        painter->restore();
    }
    return flags;
}

// Only -1 has an effect, dropping the shape's attachment; other values succeed and do nothing.
HRESULT GuideLine::ShapeChanged(int32_t how, oldapi::VuxShape* shape) {
    return how == -1 ? DetachShape(shape) : 0;
}

HRESULT GuideLine::DetachShape(oldapi::VuxShape* shape) {
    const int id = Host::shapeIdOf(shape);
    if (id == 0) return status::kInvalidArg;
    attached.remove(id);
    return 0;
}

HRESULT GuideLine::AttachShape(oldapi::VuxShape* shape, uint32_t xGuide, uint32_t yGuide) {
    const int id = Host::shapeIdOf(shape);
    // Each axis takes either kNoGuide or an index into the current guide list. Attaching a shape
    // again replaces its earlier pair.
    auto valid = [](uint32_t g, const QVector<int>& guides) { return g == kNoGuide || g < uint32_t(guides.size()); };
    if (id == 0 || !valid(xGuide, xGuides) || !valid(yGuide, yGuides)) return status::kInvalidArg;
    attached[id] = qMakePair(xGuide, yGuide);
    return 0;
}

HRESULT GuideLine::EndMove() {
    ++moveEnds;
    return 0;
}

}  // namespace hostsim
