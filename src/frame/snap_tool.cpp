/*
 * Pulls a dragged rectangle or point onto the host's grid and onto the edges of other shapes, and
 * draws a guide line where a shape edge took hold. SetSnapGrid or SetOverridingSetting fixes which
 * kinds of snapping are on, and SetSnapShapes gathers edge positions into one sorted list per
 * axis. The adjusting calls then look up the nearest position, accept it within a tolerance scaled
 * by the view, and report per axis what moved. The lists, switches and two guide lines live in the
 * object between calls, so a new drag that should not see old edges needs Clear first.
 */
#include "frame/snap_tool.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/shape_helpers.h"
#include "frame/sorted_positions.h"
#include "host/painter.h"
#include "host/shape.h"
#include "host/status.h"
#include "host/visual.h"

namespace {

// Whole units as the host rounds a frame (corner and size each to the
// nearest); bounds too large for 32 bits, as a turned shape's may be, are
// cut at the ends of the 32-bit range instead of wrapping.
QRect _wholeRect(const QRectF& r) {
    constexpr double kLow = std::numeric_limits<int32_t>::min(), kHigh = std::numeric_limits<int32_t>::max();
    // Halves round upward: 2.5 gives 3 and -2.5 gives -2. NaN has to be caught first, since clamp
    // passes it through and casting it to an integer is undefined.
    auto whole = [&](double v) { return std::isnan(v) ? int64_t(0) : int64_t(std::floor(std::clamp(v, kLow, kHigh) + 0.5)); };
    auto cut = [&](int64_t v) { return int32_t(std::clamp<int64_t>(v, int64_t(kLow), int64_t(kHigh))); };
    const int64_t x = whole(r.x()), y = whole(r.y());
    // QRect's second corner is inclusive, hence the -1: x 0 and width 10 end at 9, and width()
    // gives 10 again.
    return QRect(QPoint(cut(x), cut(y)), QPoint(cut(x + whole(r.width()) - 1), cut(y + whole(r.height()) - 1)));
}

// Frames near the ends of the coordinate range give sums beyond 32 bits.
int32_t clampToInt(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t absDiff(int64_t a, int64_t b) { return a > b ? a - b : b - a; }

// Caps only the room reserved ahead, so that a huge count from the host cannot force a huge
// allocation; shapes beyond it are still collected.
constexpr size_t kReservedShapes = 1 << 20;

}  // namespace

ZSnapTool::ZSnapTool() {
    // A default QRect has width 0, which NeedEmphasis takes for a line to draw, so both must be
    // marked explicitly.
    SetNoNeedEmphasis(m_horzEmphaLine);
    SetNoNeedEmphasis(m_vertEmphaLine);
}

ZSnapTool::~ZSnapTool() = default;

// The switches are copied here, so a later change of the host's settings goes unseen until this or
// SetOverridingSetting runs again. A null grid leaves the switches as they were.
void ZSnapTool::SetSnapGrid(IVuxSnapGrid* grid) {
    m_snapGrid = grid;
    if (!grid) return;
    m_snapToGrid = grid->GetSnapToGrid();
    m_snapToShapes = grid->GetSnapToShapes();
}

// Rereads the switches from the host. With invert, grid snapping is the opposite of the host's
// setting and shape snapping stays off; without a grid both are off.
void ZSnapTool::SetOverridingSetting(bool invert) {
    m_snapToGrid = 0;
    m_snapToShapes = 0;
    if (!m_snapGrid) return;
    m_snapToGrid = m_snapGrid->GetSnapToGrid();
    if (invert)
        m_snapToGrid = m_snapToGrid ? 0 : 1;
    else
        m_snapToShapes = m_snapGrid->GetSnapToShapes();
}

void ZSnapTool::SetViewScale(double scale) {
    // A view that reports no zoom yet is taken at 100 %, not divided by.
    m_viewScale = scale == 0.0 ? 1.0 : scale;
}

bool ZSnapTool::IsSnapToGridEnabled() const { return m_snapToGrid != 0; }

// Empty lists make CalcAdjustment find nothing until SetSnapShapes runs again. The tolerance is
// kept.
void ZSnapTool::Clear() {
    m_xPositions.clear();
    m_yPositions.clear();
    m_shapeEdges.clear();
    m_snapGrid = nullptr;
    m_snapToGrid = 0;
    m_snapToShapes = 0;
    m_viewScale = 1.0;
    SetNoNeedEmphasis(m_horzEmphaLine);
    SetNoNeedEmphasis(m_vertEmphaLine);
}

bool ZSnapTool::_snapRect(oldapi::VuxShape* shape, AbstractContext* ctx, QRect& out) {
    drawing::ShapeVisual* visual = shape ? getShapeVisual(shape, ctx) : nullptr;
    if (!visual) return false;
    // mapRect yields the upright bounding box, so a turned shape offers the edges of its box and
    // not its slanted sides.
    out = _wholeRect(visual->transform(drawing::transformkind::kToLayer).mapRect(visual->boundingRect()));
    return true;
}

QRect ZSnapTool::CalcShapeSnapRect(oldapi::VuxShape* shape, AbstractContext* ctx) {
    QRect r;
    _snapRect(shape, ctx, r);
    return r;
}

// Adds to what is already collected; a count that is missing or fails leaves just the sentinels,
// which never snap.
void ZSnapTool::SetSnapShapes(oldapi::VuxShapeRange* range, const VuxShapeIdSet* excluded, AbstractContext* ctx) {
    m_xPositions.push_back(kLowSentinel);
    m_yPositions.push_back(kLowSentinel);

    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count))) count = 0;
    if (count > 0) {
        // Two positions a shape on each axis at most, and the closing sentinel;
        // room made ahead for no more shapes than a page holds.
        const size_t room = std::min<size_t>(size_t(count), kReservedShapes);
        m_xPositions.reserve(m_xPositions.size() + 2 * room + 1);
        m_yPositions.reserve(m_yPositions.size() + 2 * room + 1);
        m_shapeEdges.reserve(m_shapeEdges.size() + room);
    }
    const bool anyExcluded = excluded && !excluded->isEmpty();
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        if (FAILED(range->Item(i, shape.put())) || !shape) continue;
        int32_t id = 0;
        // A shape whose ID cannot be read is not excluded and stays a target.
        if (anyExcluded && SUCCEEDED(shape->get_ID(id)) && excluded->contains(id)) continue;
        // A shape not shown in this context has no edges to meet.
        QRect r;
        if (!_snapRect(shape.get(), ctx, r)) continue;

        const int32_t x = r.x(), y = r.y(), w = r.width(), h = r.height();
        // One past QRect::right(), the same convention as start + length in _pickCandidate, so
        // touching edges compare equal.
        const int32_t right = clampToInt(int64_t(x) + w);
        const int32_t bottom = clampToInt(int64_t(y) + h);
        m_xPositions.push_back(x);
        if (w != 0) m_xPositions.push_back(right);
        m_yPositions.push_back(y);
        if (h != 0) m_yPositions.push_back(bottom);
        m_shapeEdges.push_back({x, right, y, bottom});
    }

    m_xPositions.push_back(kHighSentinel);
    m_yPositions.push_back(kHighSentinel);
    // CalcAdjustment searches by bisection, which needs ascending order.
    for (std::vector<int32_t>* list : {&m_xPositions, &m_yPositions}) sortUniquePositions(*list);
}

// Finds the list entry nearest to value; position and distance are written only on success. A
// value midway takes the lower entry: 15 between 10 and 20 gives 10. The value is 64-bit because
// start + length may exceed 32 bits.
bool ZSnapTool::CalcAdjustment(const std::vector<int32_t>& list, int64_t value, int32_t& position,
                               int64_t& distance) {
    // Never collected (or emptied): nothing to snap to.
    if (list.empty()) return false;
    auto it = std::lower_bound(list.begin(), list.end(), value, [](int32_t e, int64_t v) { return e < v; });
    int32_t nearest;
    // Values beyond a sentinel have a neighbour on one side only.
    if (it == list.end())
        nearest = list.back();
    else if (it == list.begin())
        nearest = *it;
    else
        nearest = (value - *(it - 1) <= *it - value) ? *(it - 1) : *it;
    // The sentinels bound the search; they are no shape's edge.
    if (nearest == kLowSentinel || nearest == kHighSentinel) return false;
    position = nearest;
    distance = absDiff(nearest, value);
    return true;
}

// Tries the start, middle and end of a span (kinds 0, 1, 2) and keeps the one nearest to a
// collected position. The strict comparisons let the start win a tie over the middle, and either
// of them over the end.
ZSnapTool::SnapCandidate ZSnapTool::_pickCandidate(const std::vector<int32_t>& list, int start, int length) {
    SnapCandidate c[3];
    c[0].value = start;
    c[1].value = int64_t(start) + length / 2;
    c[2].value = int64_t(start) + length;
    for (int k = 0; k < 3; ++k) {
        c[k].kind = k;
        c[k].found = CalcAdjustment(list, c[k].value, c[k].position, c[k].distance);
    }
    SnapCandidate picked = c[1].distance < c[0].distance ? c[1] : c[0];
    if (picked.distance > c[2].distance) picked = c[2];
    return picked;
}

// Dividing by the scale keeps the pull about equally long on screen at any zoom: a tolerance of 10
// gives 2 at scale 4. SetViewScale keeps the divisor from being 0.
double ZSnapTool::_effectiveTolerance() const { return std::trunc(m_tolerance / m_viewScale); }

// Axis 0 is a vertical line at x = position, and out receives its lowest and highest y as a pair;
// axis 1 swaps the roles. Two shapes with left edge 100, spanning y 0 to 50 and 200 to 260, give
// (0, 260). Without a match out keeps the caller's value.
void ZSnapTool::GetEmphaLineLen(int axis, int position, QPoint& out) const {
    bool any = false;
    int lo = 0, hi = 0;
    for (const ShapeEdges& e : m_shapeEdges) {
        const bool onLine = axis == 0 ? (e.left == position || e.right == position)
                                      : (e.top == position || e.bottom == position);
        if (!onLine) continue;
        const int a = axis == 0 ? e.top : e.left;
        const int b = axis == 0 ? e.bottom : e.right;
        const int eLo = std::min(a, b), eHi = std::max(a, b);
        lo = any ? std::min(lo, eLo) : eLo;
        hi = any ? std::max(hi, eHi) : eHi;
        any = true;
    }
    if (any) out = QPoint(lo, hi);
}

QRect ZSnapTool::_emphasisLine(int axis, int position, int from, int to) const {
    // With no record on the line it covers only the dragged object.
    QPoint span(from, to);
    GetEmphaLineLen(axis, position, span);
    const int lo = std::min(span.x(), from);
    const int hi = std::max(span.y(), to);
    return axis == 0 ? QRect(QPoint(position, lo), QPoint(position, hi))
                     : QRect(QPoint(lo, position), QPoint(hi, position));
}

// Shape edges are matched against the incoming rect, not the grid's result, and override the grid
// on their axis. The flags report shape snaps only.
uint32_t ZSnapTool::AdjustRect(QRect& rect, zpt::PainterExt* painter, int mode) {
    uint32_t flags = 0;
    QRect snapped = rect;
    if (m_snapGrid && m_snapToGrid) m_snapGrid->SnapRect(snapped);
    const QRect reference = snapped;

    SnapCandidate px, py;
    if (m_snapToShapes) {
        const double tol = _effectiveTolerance();
        px = _pickCandidate(m_xPositions, rect.x(), rect.width());
        py = _pickCandidate(m_yPositions, rect.y(), rect.height());
        if (px.found && double(px.distance) <= tol) {
            // Shifts the whole rect by the gap at the matched point: x 95 and width 50 with an
            // edge at 150 match at the end (145), so x becomes 100.
            snapped.moveLeft(clampToInt(int64_t(rect.x()) + (px.position - px.value)));
            flags |= snapflag::kX;
        }
        if (py.found && double(py.distance) <= tol) {
            snapped.moveTop(clampToInt(int64_t(rect.y()) + (py.position - py.value)));
            flags |= snapflag::kY;
        }
    }
    rect = snapped;

    if (painter) {
        const int64_t w = snapped.width(), h = snapped.height();
        // No line when the shape edge left the object where the grid had already put it, or when
        // mode is 1.
        if (snapped.x() == reference.x() || mode == 1) {
            SetNoNeedEmphasis(m_vertEmphaLine);
        } else {
            // kind * 0.5 turns the kind back into a fraction of the width: x 100, width 50 and
            // kind 2 give 150.
            const int x = clampToInt(int64_t(std::trunc(snapped.x() + w * (px.kind * 0.5))));
            m_vertEmphaLine = _emphasisLine(0, x, snapped.y(), clampToInt(snapped.y() + h));
        }
        if (snapped.y() == reference.y() || mode == 1) {
            SetNoNeedEmphasis(m_horzEmphaLine);
        } else {
            const int y = clampToInt(int64_t(std::trunc(snapped.y() + h * (py.kind * 0.5))));
            m_horzEmphaLine = _emphasisLine(1, y, snapped.x(), clampToInt(snapped.x() + w));
        }
        EmphasisSnapLine(painter);
    }

    // Runs last so the area limit prevails over any snap.
    ValidateRect(rect);
    return flags;
}

// The point counterpart of AdjustRect: the grid first, then shape edges measured from the original
// point, then the grid area as the final limit.
uint32_t ZSnapTool::AdjustPoint(QPoint& pt, QPoint* unused, zpt::PainterExt* painter, int mode) {
    (void)unused;
    uint32_t flags = 0;
    QRect area;
    QPoint snapped = pt;
    if (m_snapGrid) {
        area = m_snapGrid->GetGridArea();
        if (m_snapToGrid) m_snapGrid->SnapPoint(snapped);
    }
    const QPoint reference = snapped;

    if (m_snapToShapes) {
        const double tol = _effectiveTolerance();
        int32_t position = 0;
        int64_t distance = 0;
        if (CalcAdjustment(m_xPositions, pt.x(), position, distance) && double(distance) <= tol) {
            snapped.setX(position);
            flags |= snapflag::kX;
        }
        if (CalcAdjustment(m_yPositions, pt.y(), position, distance) && double(distance) <= tol) {
            snapped.setY(position);
            flags |= snapflag::kY;
        }
    }

    if (painter) {
        if (snapped.x() == reference.x() || mode == 1)
            SetNoNeedEmphasis(m_vertEmphaLine);
        else
            m_vertEmphaLine = _emphasisLine(0, snapped.x(), snapped.y(), snapped.y());
        if (snapped.y() == reference.y() || mode == 1)
            SetNoNeedEmphasis(m_horzEmphaLine);
        else
            m_horzEmphaLine = _emphasisLine(1, snapped.y(), snapped.x(), snapped.x());
        EmphasisSnapLine(painter);
    }

    pt = snapped;
    if (!area.isEmpty()) {
        pt.setX(ForceInRange(pt.x(), area.x(), clampToInt(int64_t(area.x()) + area.width())));
        pt.setY(ForceInRange(pt.y(), area.y(), clampToInt(int64_t(area.y()) + area.height())));
    }
    return flags;
}

// Grid only, and only the corner moves; the size stays. Unlike the other two, its flags report
// grid moves.
uint32_t ZSnapTool::AdjustRect2(QRect& rect) {
    uint32_t flags = 0;
    QRect snapped = rect;
    if (m_snapGrid && m_snapToGrid) m_snapGrid->SnapRect(snapped);
    const double tol = _effectiveTolerance();
    // Only a short pull: a move of a full tolerance or more is not taken.
    const int64_t dx = absDiff(snapped.x(), rect.x());
    const int64_t dy = absDiff(snapped.y(), rect.y());
    // With a tolerance of 5, a shift of 4 is taken and 5 is not. A zero shift sets no flag.
    if (dx != 0 && double(dx) < tol) {
        rect.moveLeft(snapped.x());
        flags |= snapflag::kX;
    }
    if (dy != 0 && double(dy) < tol) {
        rect.moveTop(snapped.y());
        flags |= snapflag::kY;
    }
    return flags;
}

void ZSnapTool::ValidateRect(QRect& rect) { KeepInArea(rect, GridArea()); }

QRect ZSnapTool::GridArea() const { return m_snapGrid ? m_snapGrid->GetGridArea() : QRect(); }

// Moves the rect without resizing it; an empty area means no limit.
void ZSnapTool::KeepInArea(QRect& rect, const QRect& area) {
    if (area.isEmpty()) return;
    rect.moveLeft(ForceInRange(rect.x(), rect.width(), area.x(), clampToInt(int64_t(area.x()) + area.width())));
    rect.moveTop(ForceInRange(rect.y(), rect.height(), area.y(), clampToInt(int64_t(area.y()) + area.height())));
}

bool ZSnapTool::NeedEmphasis(const QRect& line) { return line.width() >= 0; }

// Width -1 is the mark for "no line". A vertical line built from two points has width 1, so it is
// never mistaken for it.
void ZSnapTool::SetNoNeedEmphasis(QRect& line) { line.setWidth(-1); }

int ZSnapTool::ForceInRange(int v, int lo, int hi) { return v < lo ? lo : std::min(v, hi); }

// Keeps a span inside lo to hi: position 80 and length 30 with hi 100 give 70.
int ZSnapTool::ForceInRange(int pos, int length, int lo, int hi) {
    if (pos < lo) return lo;
    if (int64_t(pos) + length > hi) return clampToInt(int64_t(hi) - length);
    return pos;
}

// The painter must not be null; callers check it.
void ZSnapTool::EmphasisSnapLine(zpt::PainterExt* painter) {
    QPainterPath path;
    for (const QRect* line : {&m_horzEmphaLine, &m_vertEmphaLine}) {
        if (!NeedEmphasis(*line)) continue;
        path.moveTo(line->topLeft());
        path.lineTo(line->bottomRight());
    }
    QPen pen(QColor(0, 255, 255, 255));
    // A cosmetic pen keeps its width whatever the painter's scale.
    pen.setCosmetic(true);
    // Qt's default square cap would lengthen every dash and fill the one-unit gaps.
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern(QVector<qreal>{1, 1, 1, 1, 1, 3});
    painter->save();
    painter->setPen(pen);
    painter->invertDrawPath(path);
    painter->restore();
}
