/*
 * Holds a chart as a flat table of element rows and answers what an element is, whether it shows,
 * where it lies and which one a point hits. The constructor lays down the rows, and an element's
 * index is its row's place in the table. What can change lives in the host shape's properties,
 * read by state() and written by setState(). Flags and frames derived from them are kept per row,
 * stamped with the shapes' version and worked out again once that version differs. Hit testing
 * goes through those frames from the last row to the first.
 */
#include "chart_object.h"

#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "../src/host/layer.h"
#include "../src/host/text_frame.h"
#include "chart_geometry.h"
#include "chart_pivot_tools.h"
#include "host.h"

namespace hostsim {

namespace ck = chart::kind;

ChartObject::ChartObject(Host* host, int shapeId, int series, int points)
    : m_host(host), m_shapeId(shapeId), m_series(series), m_points(points) {
    // Negative counts reserve nothing, just as the loops below then add no rows; 3 series of 4
    // points reserve 12 entries in each table.
    const size_t perSeries = size_t(std::max(series, 0)) * size_t(std::max(points, 0));
    m_pointRows.reserve(perSeries);
    m_dataLabelRows.reserve(perSeries);
    m_labelTextRows.reserve(perSeries);
    // The chart area has to be row 0: the font table's state and the tree's root geometry are read
    // by that number. The order of the other rows counts twice. A parent comes before its
    // children, because _add looks it up by path, and a later row wins over an earlier one under
    // the same point, because hitTest runs backwards. The number after the parent's path is the
    // hit part; with 0 a row cannot be hit.
    _add(QStringLiteral("chartarea"), ck::kChartArea, QString(), 1);
    _add(QStringLiteral("plot"), ck::kPlot, QStringLiteral("chartarea"), 13);
    _add(QStringLiteral("plotarea"), ck::kPlotArea, QStringLiteral("plot"), 13);
    _add(QStringLiteral("axis1"), ck::kAxis, QStringLiteral("plot"), 5);
    // Tick rows have kind 0 and part 0: they have a frame of their own but are passed over by
    // hitTest.
    for (int i = 0; i < points; ++i)
        m_tickRows.push_back(_add(QStringLiteral("axis1.tick%1").arg(i), 0, QStringLiteral("axis1"), 0, -1, i));
    _add(QStringLiteral("axis1.minorgridlines"), ck::kGridlines, QStringLiteral("axis1"), 5);
    _add(QStringLiteral("axis2"), ck::kAxis, QStringLiteral("plot"), 5);
    _add(QStringLiteral("axis2.gridlines"), ck::kGridlines, QStringLiteral("axis2"), 5);
    _add(QStringLiteral("axis2.minorgridlines"), ck::kGridlines, QStringLiteral("axis2"), 5);
    _add(QStringLiteral("axis1.title"), ck::kAxisTitle, QStringLiteral("axis1"), 22);
    _add(QStringLiteral("axis2.title"), ck::kAxisTitle, QStringLiteral("axis2"), 22);
    _add(QStringLiteral("axis2.units"), ck::kDisplayUnits, QStringLiteral("axis2"), 22);
    _add(QStringLiteral("datatable"), ck::kDataTable, QStringLiteral("plot"), 5);
    _add(QStringLiteral("title"), ck::kChartTitle, QStringLiteral("chartarea"), 2);
    _add(QStringLiteral("legend"), ck::kLegend, QStringLiteral("chartarea"), 10);
    for (int k = 0; k < series; ++k)
        _add(QStringLiteral("legend.entry%1").arg(k + 1), ck::kLegendEntry, QStringLiteral("legend"), 17, k);
    for (int k = 0; k < series; ++k) {
        const QString s = QStringLiteral("series%1").arg(k + 1);
        // A series is hit through its points, all labels through one label's text.
        m_seriesRows.push_back(_add(s, ck::kSeries, QStringLiteral("plot"), 0, k));
        // Filled series by series, so point i of series k is entry k * points + i: with 4 points,
        // point 2 of series 1 is entry 6. The two label tables below keep the same order.
        for (int i = 0; i < points; ++i)
            m_pointRows.push_back(_add(s + QStringLiteral(".point%1").arg(i), ck::kDataPoint, s, 3, k, i));
        _add(s + QStringLiteral(".labels"), ck::kLabelsText, s, 0, k);
        for (int i = 0; i < points; ++i) {
            const QString label = s + QStringLiteral(".datalabel%1").arg(i);
            m_dataLabelRows.push_back(_add(label, ck::kDataLabel, s + QStringLiteral(".labels"), 0, k, i));
            m_labelTextRows.push_back(_add(s + QStringLiteral(".label%1").arg(i), ck::kLabelText, label, 9, k, i));
        }
        // The closing true puts a row in the strip, whose width _defaultFrame shares out in row
        // order. Adding or moving such a row shifts the default frames of the others.
        _add(s + QStringLiteral(".leaderlines"), ck::kLeaderLines, s + QStringLiteral(".labels"), 5, k, -1, true);
        _add(s + QStringLiteral(".errorbars"), ck::kErrorBars, s, 5, k, -1, true);
        _add(s + QStringLiteral(".part"), ck::kSeriesPart, s, 3, k, -1, true);
        _add(s + QStringLiteral(".trendline"), ck::kTrendline, s, 5, k, -1, true);
        _add(s + QStringLiteral(".trendline.label"), ck::kTrendlineLabel, s + QStringLiteral(".trendline"), 22, k, -1,
             true);
    }
    _add(QStringLiteral("serieslines"), ck::kSeriesLines, QStringLiteral("plot"), 5, -1, -1, true);
    _add(QStringLiteral("droplines"), ck::kDropLines, QStringLiteral("plot"), 5, -1, -1, true);
    _add(QStringLiteral("hilolines"), ck::kHighLowLines, QStringLiteral("plot"), 5, -1, -1, true);
    _add(QStringLiteral("upbars"), ck::kUpDownBars, QStringLiteral("plot"), 5, -1, -1, true);
    _add(QStringLiteral("downbars"), ck::kUpDownBars, QStringLiteral("plot"), 5, -1, -1, true);
    // The pivot field buttons by field type: the category buttons in the
    // strip, the data, series and filter buttons at the chart's edges.
    const struct {
        const char* path;
        int field;
        bool strip;
    } pivot[] = {{"pivotbuttons", 1, true}, {"databuttons", 2, false}, {"seriesbuttons", 3, false},
                 {"filterbuttons", 0, false}};
    // _add has no argument for the field, so it is set on the new row through the returned index.
    // _add has finished before the subscript is taken, so the growth of m_rows cannot leave a
    // stale reference. _defaultFrame later picks the place of the buttons outside the strip by
    // this field.
    for (const auto& p : pivot)
        m_rows[size_t(_add(QLatin1String(p.path), ck::kPivotButtons, QStringLiteral("chartarea"), 33, -1, -1, p.strip))]
            .field = p.field;
    // Elements know their row by index, and the kept flags and frames have one entry per row, so
    // this has to follow the last _add.
    for (size_t i = 0; i < m_rows.size(); ++i) m_elements.push_back(std::make_unique<ChartElement>(this, int(i)));
    m_kept.resize(m_rows.size());
    m_frames.resize(m_rows.size());
}

int ChartObject::_add(const QString& path, int32_t kind, const QString& parent, uint16_t part, int series,
                      int point, bool strip) {
    Row r;
    r.path = path;
    r.kind = kind;
    // An unknown path gives -1, the same as having no parent. A misspelt parent, or one added too
    // late, would go unnoticed here, and the row would no longer be deleted along with it.
    r.parent = parent.isEmpty() ? -1 : indexOf(parent);
    r.series = series;
    r.point = point;
    r.part = part;
    r.strip = strip;
    const int index = int(m_rows.size());
    // Inserting replaces an earlier entry of the same path, so paths have to be unique for indexOf
    // to reach each row.
    m_rowByPath.insert(path, index);
    m_rows.push_back(r);
    return index;
}

const Shape* ChartObject::hostShape() const { return m_host->model.read(m_shapeId); }

int ChartObject::indexOf(const QString& path) const { return m_rowByPath.value(path, -1); }

ChartElement* ChartObject::element(int index) {
    return index >= 0 && size_t(index) < m_elements.size() ? m_elements[size_t(index)].get() : nullptr;
}

ChartElement* ChartObject::elementAt(const QString& path) { return element(indexOf(path)); }

int ChartObject::rowOf(chart::ZCTModel* model, int64_t pointIndex) const {
    auto* e = dynamic_cast<ChartElement*>(model);
    if (!e) return -1;
    const Row& r = row(e->index());
    // A series together with a valid point index means that point's row: series 1 with index 2
    // gives series2.point2. With an index out of range the series itself is meant, and other kinds
    // ignore the index.
    if (r.kind == ck::kSeries && pointIndex >= 0 && pointIndex < m_points) return pointRow(r.series, int(pointIndex));
    return e->index();
}

// Gives a series its rank and not its stored number, so ranks run from 0 without gaps even if
// stored orders repeat or leave holes. An unset order counts as the series' own index, and equal
// orders keep index order. Stored orders 5, unset and 1 give the keys 5, 1 and 1, and so the ranks
// 2, 0 and 1.
int ChartObject::seriesOrder(int series) const {
    if (series < 0 || series >= m_series) return -1;
    auto key = [this](int k) {
        const QVariant v = state(seriesRow(k), "order");
        return v.isValid() ? v.toInt() : k;
    };
    const int own = key(series);
    int order = 0;
    for (int k = 0; k < m_series; ++k) {
        const int other = key(k);
        if (other < own || (other == own && k < series)) ++order;
    }
    return order;
}

// Ranks do not repeat, so at most one series matches; an order outside the range gives -1.
int ChartObject::seriesByOrder(int order) const {
    for (int k = 0; k < m_series; ++k)
        if (seriesOrder(k) == order) return k;
    return -1;
}

QVariant ChartObject::state(int index, const char* key) const {
    const Shape* s = hostShape();
    // A negative index reads as unset, so a path that indexOf does not find can be passed straight
    // in.
    if (!s || index < 0) return QVariant();
    // The key for the hidden flag of a point is, for instance, chart.series1.point2.hidden.
    // Passing both arguments at once keeps a percent sign in the path from being taken for a
    // placeholder.
    return s->props.value(QStringLiteral("chart.%1.%2").arg(row(index).path, QLatin1String(key)));
}

void ChartObject::setState(int index, const char* key, const QVariant& value) {
    Shape* s = m_host->model.find(m_shapeId);
    if (!s || index < 0) return;
    const QString k = QStringLiteral("chart.%1.%2").arg(row(index).path, QLatin1String(key));
    // An invalid value removes the property, so state() reports it as unset again and readers
    // return to their defaults.
    if (value.isValid())
        s->props.insert(k, value);
    else
        s->props.remove(k);
}

ChartObject::Kept ChartObject::_read(int index) const {
    Kept k;
    k.hidden = _flag(index, "hidden");
    k.deleted = false;
    // Climbs the parents over the raw properties and not through _kept, so that the debug
    // comparison does not lean on the very values it checks.
    for (int i = index; i >= 0 && !k.deleted; i = row(i).parent) k.deleted = _flag(i, "deleted");
    return k;
}

const ChartObject::Kept& ChartObject::_kept(int index) const {
    Kept& k = m_kept[size_t(index)];
    const uint64_t version = m_host->model.shapes.version();
    // On a new version the parent is refreshed through _kept as well, so siblings share its
    // result. Deletion passes down to children but hiding does not: the child of a hidden element
    // still shows unless it is hidden itself. The reference k survives the recursion because
    // m_kept keeps its size after construction.
    if (k.version != version) {
        const int parent = row(index).parent;
        k.hidden = _flag(index, "hidden");
        k.deleted = _flag(index, "deleted") || (parent >= 0 && _kept(parent).deleted);
        k.version = version;
        return k;
    }
#ifndef NDEBUG
    // Debug builds read the properties again: a write the shapes' version did not see shows up here.
    const Kept now = _read(index);
    if (now.hidden != k.hidden || now.deleted != k.deleted)
        qFatal("chart element %s: its kept state is not the shape's: a write the shapes did not see",
               qPrintable(row(index).path));
#endif
    return k;
}

bool ChartObject::isDeleted(int index) const { return index >= 0 && size_t(index) < m_rows.size() && _kept(index).deleted; }

bool ChartObject::isVisible(int index) const {
    // An index out of range is not visible, though isDeleted does not call it deleted either.
    if (index < 0 || size_t(index) >= m_rows.size()) return false;
    const Kept& k = _kept(index);
    return !k.hidden && !k.deleted;
}

bool ChartObject::isManual(int index) const {
    return state(index, "frame").isValid() || (state(index, "layout").isValid() && _storedLayout(index).manual());
}

chart::ZCTLayout ChartObject::_storedLayout(int index) const {
    return ChartElement::parseLayout(state(index, "layout").toString());
}

bool ChartObject::placesElement(const chart::ZCTLayout& l) {
    // A manual layout counts only if it gives a position (mode 0), an offset (mode 1) or a size;
    // otherwise _frame goes on to the default geometry.
    return l.manual() && (l.topLeftMode() == 0 || l.topLeftMode() == 1 || l.widthHeightMode() == 1);
}

QRectF ChartObject::frame(int index) const {
    if (index < 0 || size_t(index) >= m_rows.size()) return QRectF();
    KeptFrame& k = m_frames[size_t(index)];
    const uint64_t version = m_host->model.shapes.version();
    // _frame may come back to frame() for a parent or the plot. The reference k stays good because
    // m_frames does not grow after construction, and the recursion ends because no row's frame is
    // taken from the kept frame of its own children.
    if (k.version != version) {
        k.rect = _frame(index);
        k.version = version;
        return k.rect;
    }
#ifndef NDEBUG
    // As with the kept flags: a write the shapes' version did not see shows up here.
    if (_frame(index) != k.rect)
        qFatal("chart element %s: its kept frame is not the shape's: a write the shapes did not see",
               qPrintable(row(index).path));
#endif
    return k.rect;
}

QRectF ChartObject::_frame(int index) const {
    // Three sources in falling rank: a stored frame as x, y, width and height, a layout that
    // places the element, then the default geometry. An unset frame splits into a single empty
    // part, so it fails the test for four and falls through.
    const QStringList parts = state(index, "frame").toString().split(QLatin1Char(','));
    if (parts.size() == 4)
        return QRectF(parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble());
    if (state(index, "layout").isValid()) {
        const chart::ZCTLayout l = _storedLayout(index);
        if (placesElement(l)) return _layoutFrame(index, l);
    }
    return _defaultFrame(index);
}

// Where a stored manual layout puts an element: see hostsim/README.md (charts).
QRectF ChartObject::_layoutFrame(int index, const chart::ZCTLayout& l) const {
    const Shape* s = hostShape();
    const double W = s ? s->frame.width() : 0.0, H = s ? s->frame.height() : 0.0;
    const Row& r = row(index);
    const QRectF automatic = _defaultFrame(index);
    // Children of the chart area, which is row 0, and rows without a parent are measured from the
    // chart's own corner.
    const QPointF origin = r.parent > 0 ? frame(r.parent).topLeft() : QPointF();
    const bool sized = l.widthHeightMode() == 1;
    auto place = [&](const QRectF& own, const QSizeF& size, double angle) {
        QRectF f(QPointF(), size);
        switch (l.topLeftMode()) {
        case 0: {
            // A turned element's position is the top-left of its turned box.
            const QPointF p = origin + QPointF(l.left() * W, l.top() * H);
            QTransform t;
            t.rotate(angle);
            // The frame returned is the unturned one, so only its centre comes from the turned
            // box. An element of 100 by 20 turned by 90 degrees fills 20 by 100; placed at (40,
            // 60), its centre is (50, 110) and its frame starts at (0, 100).
            const QSizeF box = std::fabs(angle) > 1e-12 ? t.mapRect(f).size() : size;
            f.moveCenter(p + QPointF(box.width() / 2, box.height() / 2));
            return f;
        }
        case 1:  // an offset of the centre, so that a new size keeps it
            f.moveCenter(own.center() + QPointF(l.left() * W, l.top() * H));
            return f;
        default:
            f.moveCenter(own.center());
            return f;
        }
    };
    if (r.kind == ck::kPlot && l.layoutTarget() == 0) {
        // The layout places the inner plot area; the plot is grown around it.
        const QRectF ownInner(automatic.x() + 0.1 * automatic.width(), automatic.y() + 0.05 * automatic.height(),
                              0.85 * automatic.width(), 0.85 * automatic.height());
        const QRectF inner = place(ownInner, sized ? QSizeF(l.width() * W, l.height() * H) : ownInner.size(), 0);
        // The inverse of ChartGeometry::innerPlot: an inner area of 170 by 85 at (20, 5) grows to
        // a plot of 200 by 100 at (0, 0).
        const double w = inner.width() / 0.85, h = inner.height() / 0.85;
        return QRectF(inner.x() - 0.1 * w, inner.y() - 0.05 * h, w, h);
    }
    return place(automatic, sized ? QSizeF(l.width() * W, l.height() * H) : automatic.size(),
                 state(index, "rotation").toDouble());
}

// The default geometry: see hostsim/README.md (charts).
QRectF ChartObject::_defaultFrame(int index) const {
    const Shape* s = hostShape();
    const double W = s ? s->frame.width() : 0.0, H = s ? s->frame.height() : 0.0;
    const Row& r = row(index);
    // Cases built on these two rectangles give the automatic place, whatever layout the plot or
    // legend has. Cases that follow a moved element ask for frame(r.parent) instead. Without a
    // host shape, width and height are 0.
    const QRectF plot(0.12 * W, 0.14 * H, 0.62 * W, 0.66 * H);
    const QRectF legend(0.78 * W, 0.3 * H, 0.2 * W, 0.4 * H);
    // A category is cw wide, with a tenth left free at each side and the rest shared by the
    // series. With W = 1000, 4 points and 2 series, cw is 155 and bw 62, so the bar of series 1 at
    // point 0 starts at 120 + 15.5 + 62 = 197.5.
    const double cw = m_points > 0 ? plot.width() / m_points : 0.0;
    const double bw = m_series > 0 ? 0.8 * cw / m_series : 0.0;
    auto pointFrame = [&](int k, int i) {
        // Heights do not come from data: they go round 0.3, 0.5 and 0.7 of the plot's height, so
        // neighbouring bars differ.
        const double h = plot.height() * (0.3 + 0.2 * ((k + i) % 3));
        return QRectF(plot.x() + i * cw + 0.1 * cw + k * bw, plot.bottom() - h, bw, h);
    };
    auto labelFrame = [&](int k, int i) {
        const QRectF p = pointFrame(k, i);
        // The label ends 0.01 H above its bar, so the two frames do not touch.
        return QRectF(p.x(), p.y() - 0.05 * H, bw, 0.04 * H);
    };
    if (r.strip) {
        // Counts the strip rows in n and notes this row's place among them in at. The row is
        // itself in the strip, so n is at least 1 and the division holds. One series makes 11
        // slots, 5 for the series, 5 for the plot and 1 for the category buttons; with W = 1100 a
        // slot is 96 wide and its frame 94.
        int n = 0, at = 0;
        for (size_t i = 0; i < m_rows.size(); ++i) {
            if (!m_rows[i].strip) continue;
            if (int(i) == index) at = n;
            ++n;
        }
        const double w = 0.96 * W / n;
        return QRectF(0.02 * W + at * w, 0.105 * H, w - 2, 0.03 * H);
    }
    switch (r.kind) {
    case ck::kChartArea:
        return QRectF(0, 0, W, H);
    case ck::kPlot:
        return plot;
    case ck::kPlotArea:  // the plot's own area, wherever the plot lies
        return frame(r.parent);
    case ck::kAxis:
        return r.path == QLatin1String("axis1") ? QRectF(plot.x(), plot.bottom(), plot.width(), 0.06 * H)
                                                : QRectF(0.04 * W, plot.y(), 0.08 * W, plot.height());
    case ck::kGridlines:
        // The value axis's lines across the plot area (the minor ones between
        // the major ones), the category axis's minor lines at its first
        // category's end.
        if (r.path.startsWith(QLatin1String("axis1"))) return QRectF(plot.x() + cw - 1, plot.y(), 2, plot.height());
        // Taking 1 off centres the band, 2 units high, on its line.
        return QRectF(plot.x(), plot.y() + (r.path.endsWith(QLatin1String(".minorgridlines")) ? 0.375 : 0.25) * plot.height() - 1,
                      plot.width(), 2);
    case ck::kAxisTitle:
        return r.path.startsWith(QLatin1String("axis1")) ? QRectF(0.35 * W, 0.87 * H, 0.3 * W, 0.05 * H)
                                                          : QRectF(0, 0.35 * H, 0.04 * W, 0.3 * H);
    case ck::kDisplayUnits:
        return QRectF(0.04 * W, 0.81 * H, 0.08 * W, 0.05 * H);
    case ck::kDataTable:
        return QRectF(plot.x(), 0.93 * H, plot.width(), 0.05 * H);
    case ck::kPivotButtons:  // the data, series and filter buttons
        return r.field == 2   ? QRectF(0.02 * W, 0.93 * H, 0.08 * W, 0.05 * H)
               : r.field == 3 ? QRectF(0.78 * W, 0.72 * H, 0.2 * W, 0.05 * H)
                              : QRectF(0.78 * W, 0.23 * H, 0.2 * W, 0.05 * H);
    case ck::kChartTitle:
        return QRectF(0.3 * W, 0.02 * H, 0.4 * W, 0.08 * H);
    case ck::kLegend:
        return legend;
    case ck::kLegendEntry: {  // stacked in the legend wherever it lies
        const QRectF in = frame(r.parent);
        // With a legend 120 high and 2 series, h is 56: the entries are 54 high and start 4 and 60
        // below its top.
        const double h = m_series > 0 ? (in.height() - 8) / m_series : 0.0;
        return QRectF(in.x() + 4, in.y() + 4 + r.series * h, in.width() - 8, h - 2);
    }
    case ck::kDataPoint:
        return ChartGeometry(this).type() == ChartGeometry::Type::Bar ? pointFrame(r.series, r.point)
                                                                      : ChartGeometry(this).wedgeBounds(r.point);
    case ck::kSeries: {
        QRectF u;
        // Joins the points' default frames, not their stored ones. The union starts from a null
        // rectangle, which adds nothing, so a series without points stays null.
        for (int i = 0; i < m_points; ++i) u |= _defaultFrame(indexOf(r.path + QStringLiteral(".point%1").arg(i)));
        return u;
    }
    case ck::kLabelsText: {
        QRectF u;
        for (int i = 0; i < m_points; ++i) u |= labelFrame(r.series, i);
        return u;
    }
    case ck::kDataLabel:
        return labelFrame(r.series, r.point);
    case ck::kLabelText:  // the text of its data label, wherever the label lies
        return frame(r.parent);
    case 0:  // an axis's tick label
        return QRectF(plot.x() + r.point * cw, plot.bottom(), cw, 0.06 * H);
    default:
        return QRectF();
    }
}

chart::ChartHitTest ChartObject::handleHit(int sel, const QPointF& pt) const {
    chart::ChartHitTest hit;
    auto* self = const_cast<ChartObject*>(this);
    // An index out of range becomes kind 0, which the next test turns away, so rowOf's -1 can be
    // passed in as it is.
    const int32_t k = sel >= 0 && size_t(sel) < m_rows.size() ? row(sel).kind : 0;
    if (k != ck::kLegend && k != ck::kPlotArea && k != ck::kLabelText && k != ck::kLabelsText) return hit;
    // Takes chart units to device pixels for the handle test: at 2 units per pixel the scale is
    // 0.5, and 10 units become 5 pixels.
    QTransform toDevice =
        QTransform::fromScale(1.0 / m_host->view.unitsPerPixel(), 1.0 / m_host->view.unitsPerPixel());
    const int32_t handle =
        drawing::HitTestDrawHelper::hitTestResizeHandle(frame(sel), pt, toDevice, 0, drawing::HitTestExtraArgs());
    // Handles 10 to 17 become the parts 25 to 32. For other results the hit goes back untouched,
    // and hitTest goes on to the elements.
    if (handle < 10 || handle > 17) return hit;
    hit.part = uint16_t(handle + 15);
    hit.group = 7;
    hit.object = static_cast<chart::IZCTModelObject*>(self->element(sel));
    hit.pointIndex = k == ck::kLabelText ? row(sel).point : -1;
    return hit;
}

int32_t ChartObject::apiType(int32_t kind, int64_t pointIndex) {
    // The values have the top bit set and so are negative as int32_t; compare them for equality,
    // not by size. Kinds without a case, such as the chart area and the display units, share the
    // default.
    switch (kind) {
    case ck::kLegend: return int32_t(0x800000A2);
    case ck::kPlot:
    case ck::kPlotArea: return int32_t(0x800000A6);
    case ck::kSeriesLines: return int32_t(0x800000A8);
    case ck::kGridlines: return int32_t(0x800000AA);
    case ck::kHighLowLines: return int32_t(0x800000AB);
    case ck::kUpDownBars: return int32_t(0x800000AC);
    case ck::kSeriesPart:
    case ck::kDataPoint: return int32_t(0x800000B2);
    // A series asked about with a point index answers as a data point does.
    case ck::kSeries: return pointIndex >= 0 ? int32_t(0x800000B2) : int32_t(0x800000B5);
    case ck::kErrorBars: return int32_t(0x800000B6);
    case ck::kLegendEntry: return int32_t(0x800000B7);
    case ck::kTrendline: return int32_t(0x800000BC);
    case ck::kDataLabel:
    case ck::kLabelText:
    case ck::kLabelsText: return int32_t(0x800000BA);
    case ck::kAxis: return int32_t(0x800000BE);
    case ck::kDataTable: return int32_t(0x800000BF);
    case ck::kChartTitle: return int32_t(0x800000C0);
    case ck::kAxisTitle: return int32_t(0x800000C1);
    case ck::kDropLines: return int32_t(0x800000C5);
    case ck::kLeaderLines: return int32_t(0x800000C6);
    default: return int32_t(0x800000B9);
    }
}

namespace {

// The field buttons lie side by side in their frame; the right end of each,
// as wide as the frame is high but at most a third of the button, is its
// drop-down arrow.
void _hitFieldButton(ChartObject& object, int index, const QPointF& pt, chart::ChartHitTest* hit) {
    const QRectF f = object.frame(index);
    // At least one button, so that the division below holds when the element reports none.
    const int n = std::max(1, int(object.element(index)->fieldButtonCount()));
    const double w = f.width() / n;
    // A point on the right edge still lies in the frame but would give button n, so it is clamped
    // to the last. In a frame 300 wide with 3 buttons, 150 from the left is button 1.
    const int button = std::clamp(int((pt.x() - f.x()) / w), 0, n - 1);
    hit->pointIndex = button;
    // With buttons 100 wide in a frame 20 high, the arrow of button 1 begins 180 from the left;
    // elsewhere the part set by hitTest stands.
    if (pt.x() >= f.x() + (button + 1) * w - std::min(w / 3, f.height())) hit->part = ChartPivotTools::kArrowPart;
}

}  // namespace

chart::ChartHitTest ChartObject::hitTest(const QPointF& pt) const {
    chart::ChartHitTest hit;
    // The hit hands out a non-const element, so const is cast off here.
    auto* self = const_cast<ChartObject*>(this);
    // The handles of a selected legend, plot area or label.
    if (self->selection.count() == 1) {
        // Handles go first, as an element added later would otherwise win where it overlaps them.
        // rowOf turns a selected series and its point index into the point's row.
        hit = handleHit(rowOf(self->selection.shapeAt(0), self->selection.pointIndex()), pt);
        if (hit.part != 0) return hit;
    }
    // Running backwards treats later rows as lying on top. The chart area, row 0, spans the whole
    // chart by default and so is left for points that nothing else takes.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        const Row& r = m_rows[size_t(i)];
        if (r.part == 0 || !isVisible(i) || !frame(i).contains(pt)) continue;
        const bool point = r.kind == ck::kDataPoint;
        // A data point is reported as its series with a point index, the pair that rowOf turns
        // back into the point's row. A label's text is reported as itself, with its point index
        // added.
        ChartElement* e = self->element(point ? r.parent : i);
        hit.part = r.part;
        hit.object = static_cast<chart::IZCTModelObject*>(e);
        hit.pointIndex = point || r.kind == ck::kLabelText ? r.point : -1;
        if (r.kind == ck::kPivotButtons) _hitFieldButton(*self, i, pt, &hit);
        // A selected series with no point chosen, its index below 0, makes a hit on one of its
        // points count as selected.
        const bool selected = self->selection.holds(e) &&
                              (!point || self->selection.pointIndex() == r.point || self->selection.pointIndex() < 0);
        hit.group = selected ? 7 : 6;
        return hit;
    }
    return hit;
}

}  // namespace hostsim
