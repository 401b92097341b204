// The host's side of equal spacing: the tool's registration and the spacing
// markers of a selected row or column.
#include <algorithm>

#include "hostsim.h"

namespace hostsim {

namespace {

// A marker's half-size across and along its gap, device pixels.
constexpr double kMarkerHalfAcrossPx = 4.0, kMarkerHalfAlongPx = 20.0;

}  // namespace

HRESULT Host::registerEquidistantTool(IZMsgHandler* tool) {
    IZMouseLocalUil* local = dynamic_cast<IZMouseLocalUil*>(tool);
    LocalUils* registry = uil.localUils();
    if (!local || !registry) return status::kInvalidArg;
    for (uint32_t handle : {hit::kEqualSpacingRow, hit::kEqualSpacingColumn}) {
        const HRESULT hr = registry->RegisterLocalUil(hit::make(hit::kFamilyShape, handle), local);
        if (FAILED(hr)) return hr;
    }
    spacingMarkers = true;
    return 0;
}

// Two or more shapes whose bounds follow one another without overlapping
// along x form a row (along y a column); each gap has its marker at its
// centre, where the tool puts it.
VuxHitTest Host::spacingMarkerHit(QPointF p, const QVector<int>& ids, double scale) const {
    std::vector<std::pair<int, QRectF>> frames;
    for (int id : ids)
        if (const Shape* s = model.find(id)) frames.push_back({id, shapeToLayer(*s).mapRect(s->frame)});
    if (frames.size() < 2) return VuxHitTest();
    const double upp = 15.0 / (scale > 0 ? scale : 1.0);
    for (bool row : {true, false}) {
        std::sort(frames.begin(), frames.end(), [row](const auto& a, const auto& b) {
            return row ? a.second.left() < b.second.left() : a.second.top() < b.second.top();
        });
        bool lined = true;
        for (size_t k = 0; k + 1 < frames.size() && lined; ++k)
            lined = row ? frames[k].second.right() < frames[k + 1].second.left()
                        : frames[k].second.bottom() < frames[k + 1].second.top();
        if (!lined) continue;
        for (size_t k = 0; k + 1 < frames.size(); ++k) {
            const QRectF a = frames[k].second, b = frames[k + 1].second;
            const QPointF c = row ? QPointF(int((a.right() + b.left()) / 2),
                                            int((std::min(a.top(), b.top()) + std::max(a.bottom(), b.bottom())) / 2))
                                  : QPointF(int((std::min(a.left(), b.left()) + std::max(a.right(), b.right())) / 2),
                                            int((a.bottom() + b.top()) / 2));
            const double hx = (row ? kMarkerHalfAcrossPx : kMarkerHalfAlongPx) * upp;
            const double hy = (row ? kMarkerHalfAlongPx : kMarkerHalfAcrossPx) * upp;
            if (qAbs(p.x() - c.x()) > hx || qAbs(p.y() - c.y()) > hy) continue;
            VuxHitTest out;
            out.family = uint16_t(hit::kFamilyShape);
            out.handle = uint16_t(row ? hit::kEqualSpacingRow : hit::kEqualSpacingColumn);
            out.object = shapeRef(frames[k].first)->unknown();
            out.object2 = const_cast<Workspace&>(workspaceObject).container();
            return out;
        }
    }
    return VuxHitTest();
}

void DrawingShape::setEquidistantMoving(bool on) {
    Host* host = m_ref->host();
    const Shape* s = _shape();
    if (!host || !s) return;
    if (on)
        host->equidistantMoving.insert(s->id);
    else
        host->equidistantMoving.remove(s->id);
    host->log.add(QStringLiteral("equidistant-moving %1 %2").arg(s->name).arg(on ? 1 : 0));
}

}  // namespace hostsim
