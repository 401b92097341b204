/*
 * Answers what a chart element and its visual are asked about one row of the chart: place, layout,
 * text, labels, and related elements. Element and visual hold the chart pointer and a row index,
 * while the facts live in ChartObject's rows and named states, so a change made through one object
 * is seen by the others at their next question. Related elements are found by row path, such as
 * series1.labels, or by row number. Visuals convert between chart coordinates, in which frames are
 * kept, and their parent's coordinates. Setters write a state and usually a log line; a question
 * put to the wrong kind of element mostly gets null, 0, -1 or false.
 */
#include "chart_element.h"

#include <QPen>
#include <algorithm>

#include <QStringList>
#include <QtMath>
#include <algorithm>

#include "../src/host/painter.h"
#include "chart_geometry.h"
#include "chart_object.h"
#include "host.h"

namespace hostsim {

namespace ck = chart::kind;


// ---- visuals ---------------------------------------------------------------------------

QPointF ChartElementVisual::layerOrigin() const {
    // Row 0 is the chart area and the layer itself, so its content is measured from 0,0.
    return m_index == 0 ? QPointF() : m_chart->frame(m_index).topLeft();
}

// Frames are kept in chart coordinates. Below the chart area the parent's corner is subtracted: a
// frame at 120,80 in a parent at 100,50 gives 20,30. A parent of 0 or less leaves the frame as it
// is.
QRectF ChartElementVisual::geometry() const {
    const QRectF f = m_chart->frame(m_index);
    const int parent = m_chart->row(m_index).parent;
    if (parent <= 0) return f;
    return f.translated(-m_chart->frame(parent).topLeft());
}

QTransform ChartElementVisual::transform() const {
    if (m_index == 0) return QTransform();
    const QRectF g = geometry();
    return QTransform::fromTranslate(g.x(), g.y());
}

chart::ZCTVisual* ChartElementVisual::parentVisual() {
    ChartElement* parent = m_chart->element(m_chart->row(m_index).parent);
    return parent ? parent->visual(nullptr) : nullptr;
}

bool ChartElementVisual::isLayer() const { return m_index == 0; }

double ChartElementVisual::rotation() const { return m_chart->state(m_index, "rotation").toDouble(); }

bool ChartElementVisual::isVisible() const { return m_chart->isVisible(m_index); }

bool ChartElementVisual::isSelected() const { return m_chart->selection.holds(m_chart->element(m_index)); }

void ChartElementVisual::markCacheDirty() { ++m_chart->cacheResets; }

// The buttons share the row's width equally, measured from the row's own corner. With width 90 and
// two buttons, index 1 gives x 45 and width 45, and index 5 is clamped to the same place.
QRectF ChartElementVisual::fieldButtonGeometry(int64_t buttonIndex) const {
    const QRectF g = m_chart->frame(m_index);
    // At least one button is assumed, which keeps the division below from dividing by zero and the
    // clamp range valid.
    const int n = std::max(1, int(m_chart->element(m_index)->fieldButtonCount()));
    const double w = g.width() / n;
    return QRectF(double(std::clamp<int64_t>(buttonIndex, 0, n - 1)) * w, 0.0, w, g.height());
}

// Draws in chart coordinates. A negative index means the first button for a pivot button row, and
// the whole series for other rows.
void ChartElementVisual::renderSelectionState(zpt::PainterExt* painter, int64_t index) {
    if (!painter) return;
    const ChartObject::Row& r = m_chart->row(m_index);
    painter->setPen(QPen(QColor(0x20, 0x60, 0xC0), 0));
    painter->setBrush(Qt::NoBrush);
    if (r.kind == ck::kPivotButtons) {
        painter->drawRect(fieldButtonGeometry(index < 0 ? 0 : index).translated(layerOrigin()));
        return;
    }
    for (int i = 0; i < m_chart->pointCount(); ++i) {
        if (index >= 0 && i != index) continue;
        const int at = m_chart->pointRow(r.series, i);
        // Points without a row, or with a hidden one, get no mark.
        if (at >= 0 && m_chart->isVisible(at)) painter->drawRect(m_chart->frame(at));
    }
}

// ---- what the tools drag with (hostsim/README.md, charts) ---------------------------

QString ChartElementVisual::_path() const { return m_chart->row(m_index).path; }

// A negative point in the row marks the series as a whole. The methods that take a point index
// rely on this check before they cast the index to int.
bool ChartElementVisual::_validPoint(int64_t index) const {
    const ChartObject::Row& r = m_chart->row(m_index);
    return r.kind == ck::kSeries && r.point < 0 && index >= 0 && index < m_chart->pointCount();
}

void ChartElementVisual::setRubberGeomerty(const QRectF& rect) {
    m_rubber = rect;
    m_hasRubber = true;
}

// Returns early when no rubber rectangle is set, so a repeated reset is not logged twice.
void ChartElementVisual::resetRubberGeomerty() {
    if (!m_hasRubber) return;
    m_hasRubber = false;
    m_chart->host()->log.add(QStringLiteral("chart rubber-reset %1").arg(_path()));
}

// The reverse of geometry(): a rectangle at 20,30 in a parent at 100,50 is stored at 120,80. The
// state is the text "x,y,width,height", written with the six significant digits that QString::arg
// uses by default.
void ChartElementVisual::setGeometry(const QRectF& rect) {
    const int parent = m_chart->row(m_index).parent;
    const QRectF f = parent > 0 ? rect.translated(m_chart->frame(parent).topLeft()) : rect;
    m_chart->setState(m_index, "frame",
                      QStringLiteral("%1,%2,%3,%4").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height()));
}

// Moves the rectangle into the chart without resizing it. The limits are the chart's, so the work
// is done in chart coordinates and the parent's corner is taken off again at the end.
QRectF ChartElementVisual::adjustedPositionToFitChart(const QRectF& r) const {
    const QRectF chartRect = m_chart->frame(0);
    const int parent = m_chart->row(m_index).parent;
    const QPointF o = parent > 0 ? m_chart->frame(parent).topLeft() : QPointF();
    QRectF a = r.translated(o);
    // In a chart from 0 to 400, a left of 350 with width 100 becomes 300. The outer max decides
    // when the rectangle is wider than the chart: with width 500 the min gives -100 and the max
    // brings it back to 0, so the left edge stays visible.
    a.moveLeft(std::max(chartRect.left(), std::min(a.left(), chartRect.right() - a.width())));
    a.moveTop(std::max(chartRect.top(), std::min(a.top(), chartRect.bottom() - a.height())));
    return a.translated(-o);
}

chart::ZCTVisual* ChartElementVisual::chartVisual() {
    ChartElement* area = m_chart->chartArea();
    return area ? area->visual(nullptr) : nullptr;
}

void ChartElementVisual::paintElementAt(zpt::PainterExt* painter, const QTransform& t, const QRectF&) {
    if (!painter) return;
    const QRectF g = rubberGeometry();
    // Save and restore keep the combined transform, the pen and the brush from reaching whatever
    // is painted next. The transform carries the position, hence the rectangle at 0,0.
    painter->save();
    painter->setTransform(t, true);
    painter->setPen(QPen(QColor(0x40, 0x40, 0x40), 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(0, 0, g.width(), g.height()));
    painter->restore();
}

chart::ChartHitTest ChartElementVisual::hitTestForSelectionState(const QPointF& pt) const {
    return m_chart->handleHit(m_index, pt);
}

bool ChartElementVisual::isTextFrameEditing() const { return m_chart->state(m_index, "textediting").toInt() != 0; }

void ChartElementVisual::enterTextFrame() {
    m_chart->setState(m_index, "textediting", 1);
    m_chart->host()->log.add(QStringLiteral("chart enter-text %1").arg(_path()));
}

// Changes no state: the editing flag is set by enterTextFrame and cleared by leaveTextFrame.
void ChartElementVisual::textFrameEntered() {
    m_chart->host()->log.add(QStringLiteral("chart text-frame active %1").arg(_path()));
}

void ChartElementVisual::leaveTextFrame() {
    m_chart->setState(m_index, "textediting", QVariant());
    m_chart->host()->log.add(QStringLiteral("chart leave-text %1").arg(_path()));
}

// Rounds down to steps of 10. Because floor is used and not truncation, 37 becomes 30 and -3
// becomes -10.
QPointF ChartElementVisual::adjustDisplayUnitsPosition(const QPointF& p) const {
    return QPointF(std::floor(p.x() / 10) * 10, std::floor(p.y() / 10) * 10);
}

chart::ZCTShapeVisual* ChartElementVisual::coreChartsVisual() {
    return m_chart->row(m_index).kind == ck::kPlot ? &m_chart->coreCharts : nullptr;
}

void ChartElementVisual::setAllEntryVisualShowSelf() {
    m_chart->host()->log.add(QStringLiteral("chart legend-entries-show %1").arg(_path()));
}

// Shifts this visual's place by the distance from element to rubber and takes the rubber's size.
// With the visual at 20,30, element at 100,50 and rubber at 110,45, the result lies at 30,25.
QRectF ChartElementVisual::transDataLabelTextRect(const QRectF& rubber, const QRectF& element) const {
    return QRectF(geometry().topLeft() + rubber.topLeft() - element.topLeft(), rubber.size());
}

// Gives offsets and size as fractions of the chart. In a 400 by 200 chart with the automatic place
// at 40,20, a rectangle at 80,30 sized 100 by 50 gives 0.1, 0.05, 0.25, 0.25.
QRectF ChartElementVisual::calcLayoutInfoByRect(const QRectF& rect) const {
    const QRectF chartRect = m_chart->frame(0);
    const double W = chartRect.width(), H = chartRect.height();
    // A chart less than one unit wide or high gives an empty rectangle, which avoids dividing by
    // zero or a tiny number.
    if (W < 1 || H < 1) return QRectF();
    // Measured from the label's automatic place, in its parent's coordinates.
    const int parent = m_chart->row(m_index).parent;
    const QPointF a = m_chart->defaultFrame(m_index).topLeft() - (parent > 0 ? m_chart->frame(parent).topLeft() : QPointF());
    return QRectF((rect.x() - a.x()) / W, (rect.y() - a.y()) / H, rect.width() / W, rect.height() / H);
}

QSizeF ChartElementVisual::legendKeySize() const {
    return m_chart->state(m_index, "legendkey").toInt() != 0 ? QSizeF(60, 60) : QSizeF(0, 0);
}

// Codes 25 to 32 form a ring of eight, and each quarter turn moves two places along it; other
// codes pass unchanged. At 90 degrees 25 becomes 27, and 32 wraps round to 26.
uint16_t ChartElementVisual::acutaLCodeFromCode(uint16_t code) const {
    if (code < 25 || code > 32) return code;
    // The second modulo makes negative turns positive: -90 degrees gives -1, then 3 quarters, so
    // code 25 becomes 31.
    const int quarters = (int(std::lround(rotation() / 90.0)) % 4 + 4) % 4;
    return uint16_t(25 + (code - 25 + 2 * quarters) % 8);
}

// Starts from defaultFrame and not frame, so a manual move of this element does not affect the
// answer, while the parent's current frame does.
QPointF ChartElementVisual::autoPosition() const {
    const int parent = m_chart->row(m_index).parent;
    const QPointF p = m_chart->defaultFrame(m_index).topLeft();
    return parent > 0 ? p - m_chart->frame(parent).topLeft() : p;
}

QRectF ChartElementVisual::dataPointGeometry(int64_t index) const {
    if (!_validPoint(index)) return QRectF();
    return ChartGeometry(m_chart).pointGeometry(m_chart->row(m_index).series, int(index)).translated(-layerOrigin());
}

QPolygonF ChartElementVisual::dataPoint3dPaths(int64_t index) const {
    const QVector<QPolygonF> paths = getDptPaths(index);
    return paths.isEmpty() ? QPolygonF() : paths.first();
}

// A point has one outline, so the list holds one polygon, or none for an invalid index.
QVector<QPolygonF> ChartElementVisual::getDptPaths(int64_t index) const {
    if (!_validPoint(index)) return {};
    return {ChartGeometry(m_chart).pointOutline(m_chart->row(m_index).series, int(index)).translated(-layerOrigin())};
}

// Undoes the shift made by dataPointGeometry and getDptPaths. With the layer origin at 100,50, a
// point at 130,70 is reported at 30,20, and this transform takes it back to 130,70.
QTransform ChartElementVisual::dpt2LayerTransform(int64_t index) const {
    if (!_validPoint(index)) return QTransform();
    const QPointF o = layerOrigin();
    return QTransform::fromTranslate(o.x(), o.y());
}

// Both out pointers are optional, and they are left untouched when the answer is false.
bool ChartElementVisual::elementForDoughnutHighlight(int64_t index, int32_t* first, int32_t* second) const {
    if (!_validPoint(index) || ChartGeometry(m_chart).type() != ChartGeometry::Type::Doughnut) return false;
    if (first) *first = 0;
    if (second) *second = 1;
    return true;
}

QPointF ChartElementVisual::dptAutoPositionInPieChart(int64_t index) const {
    if (!_validPoint(index)) return QPointF();
    return ChartGeometry(m_chart).autoPosition(m_chart->row(m_index).series, int(index)) - layerOrigin();
}

// An invalid index yields an empty polygon, whose bounding rectangle has its centre at 0,0.
QPointF ChartElementVisual::getMidPoint3D(int64_t index) const {
    return dataPoint3dPaths(index).boundingRect().center();
}

QPointF ChartElementVisual::getMainFaceCenterPoint3DForChart() const { return ChartGeometry(m_chart).pieCentre(); }

// ---- elements --------------------------------------------------------------------------

ChartElement::ChartElement(ChartObject* chart, int index) : m_chart(chart), m_index(index), m_visual(chart, index) {}

int32_t ChartElement::type() const { return m_chart->row(m_index).kind; }

chart::ZCTModel* ChartElement::parentModel() { return m_chart->element(m_chart->row(m_index).parent); }

bool ChartElement::isDeleted() const { return m_chart->isDeleted(m_index); }

// The visual is a member of the element: it lives just as long, and the caller must not delete it.
// The view argument is ignored.
chart::ZCTVisual* ChartElement::visual(IZView*) { return static_cast<chart::ZCTSeriesVisual*>(&m_visual); }

// ---- layout -------------------------------------------------------------------------

chart::ZCTLayout ChartElement::layout() const { return parseLayout(m_chart->state(m_index, "layout").toString()); }

// Reads back what describeLayout writes, as in "manual=1 tl=0 left=0.25 top=0.1". Keys that are
// absent keep ZCTLayout's defaults, unknown keys are skipped, and a value that is no number reads
// as 0.
chart::ZCTLayout ChartElement::parseLayout(const QString& stored) {
    chart::ZCTLayout l;
    const QStringList parts = stored.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // Without an equals sign eq is -1, and both left and mid then return the whole part. A
        // bare "manual" is thus the key manual with value 0.
        const int eq = part.indexOf(QLatin1Char('='));
        const QString key = part.left(eq);
        const double v = part.mid(eq + 1).toDouble();
        if (key == QLatin1String("manual")) l.setManual(v != 0);
        else if (key == QLatin1String("tl")) l.setTopLeftMode(int32_t(v));
        else if (key == QLatin1String("wh")) l.setWidthHeightMode(int32_t(v));
        else if (key == QLatin1String("target")) l.setLayoutTarget(int32_t(v));
        else if (key == QLatin1String("left")) l.setLeft(v);
        else if (key == QLatin1String("top")) l.setTop(v);
        else if (key == QLatin1String("width")) l.setWidth(v);
        else if (key == QLatin1String("height")) l.setHeight(v);
        else if (key == QLatin1String("biffleft")) l.setBiffToXmlLeft(v != 0);
        else if (key == QLatin1String("bifftop")) l.setBiffToXmlTop(v != 0);
    }
    return l;
}

// A new layout field needs a key both here and in parseLayout, or it is lost when the layout is
// stored.
QString ChartElement::describeLayout(const chart::ZCTLayout& l, int digits) {
    QString s = QStringLiteral("manual=%1").arg(l.manual() ? 1 : 0);
    // A negative mode leaves out the mode and its two numbers, so parseLayout falls back to the
    // defaults for all three.
    if (l.topLeftMode() >= 0)
        s += QStringLiteral(" tl=%1 left=%2 top=%3")
                 .arg(l.topLeftMode())
                 .arg(l.left(), 0, 'g', digits)
                 .arg(l.top(), 0, 'g', digits);
    if (l.widthHeightMode() >= 0)
        s += QStringLiteral(" wh=%1 width=%2 height=%3")
                 .arg(l.widthHeightMode())
                 .arg(l.width(), 0, 'g', digits)
                 .arg(l.height(), 0, 'g', digits);
    if (l.layoutTarget() >= 0) s += QStringLiteral(" target=%1").arg(l.layoutTarget());
    if (l.biffToXmlLeft()) s += QStringLiteral(" biffleft=1");
    if (l.biffToXmlTop()) s += QStringLiteral(" bifftop=1");
    return s;
}

HRESULT ChartElement::setLayoutInfo(const chart::ZCTLayout& layout) {
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.setLayoutInfo"))) return status::kFail;
    // Seventeen significant digits bring a double back unchanged when parseLayout reads the state;
    // the log line below uses six to stay readable.
    m_chart->setState(m_index, "layout", describeLayout(layout, 17));
    // A layout that places the element replaces its manual frame: the element lies where the layout says.
    if (ChartObject::placesElement(layout)) m_chart->setState(m_index, "frame", QVariant());
    m_chart->host()->log.add(
        QStringLiteral("chart layout %1 %2").arg(m_chart->row(m_index).path, describeLayout(layout, 6)));
    return status::S_OK_;
}

bool ChartElement::is3DChart() const { return ChartGeometry(m_chart).is3D(); }

int32_t ChartElement::chartMainType() const {
    // The chart area's state maintype stands in for the chart types the stand-in does not draw.
    const QVariant set = m_chart->state(0, "maintype");
    return set.isValid() ? set.toInt() : ChartGeometry(m_chart).mainType();
}

bool ChartElement::isSquareChart() const { return ChartGeometry(m_chart).isSquare(); }

bool ChartElement::isPieOrOfPieChart() const { return ChartGeometry(m_chart).type() == ChartGeometry::Type::Pie; }

void ChartElement::setLabelPositionType(int32_t type) {
    m_chart->setState(m_index, "position", type);
    m_chart->host()->log.add(QStringLiteral("chart label-position %1 %2").arg(m_chart->row(m_index).path).arg(type));
}

// Series numbers start at 0 in the row and at 1 in the path, so series 0 looks up
// series1.leaderlines. An unset state counts as shown; a missing row does not.
bool ChartElement::showsLeaderLines() const {
    const ChartObject::Row& r = m_chart->row(m_index);
    const int lines = m_chart->indexOf(QStringLiteral("series%1.leaderlines").arg(r.series + 1));
    return lines >= 0 && m_chart->state(lines, "shown").toString() != QLatin1String("0");
}

void ChartElement::refreshLeaderLines() {
    m_chart->host()->log.add(
        QStringLiteral("chart leaderlines-refresh series%1.leaderlines").arg(m_chart->row(m_index).series + 1));
}

int32_t ChartElement::order() const { return _is(ck::kSeries) ? m_chart->seriesOrder(m_chart->row(m_index).series) : -1; }

bool ChartElement::isValidDptIndex(int64_t pointIndex) const {
    if (type() != ck::kSeries || pointIndex < 0 || pointIndex >= m_chart->pointCount()) return false;
    // The const_cast is for rowOf's parameter; this method changes nothing in the element.
    return !m_chart->isDeleted(m_chart->rowOf(const_cast<ChartElement*>(this), pointIndex));
}

bool ChartElement::isUpBar() const { return m_chart->row(m_index).path == QLatin1String("upbars"); }

// A series element gets null and not itself, so callers that may hold either kind must test for a
// series first, as setDataLabelsPositionDefault does.
chart::ZCTModel* ChartElement::seriesOf() {
    const ChartObject::Row& r = m_chart->row(m_index);
    if (r.series < 0 || type() == ck::kSeries) return nullptr;
    return m_chart->elementAt(QStringLiteral("series%1").arg(r.series + 1));
}

chart::ZCTModel* ChartElement::labelsText() {
    if (type() != ck::kSeries) return nullptr;
    return m_chart->elementAt(m_chart->row(m_index).path + QStringLiteral(".labels"));
}

chart::ZCTModel* ChartElement::labelText(int64_t pointIndex) {
    if (type() != ck::kSeries || pointIndex < 0 || pointIndex >= m_chart->pointCount()) return nullptr;
    return m_chart->element(m_chart->labelTextRow(m_chart->row(m_index).series, int(pointIndex)));
}

// Of the axes, axis1 alone has parts. The states are compared with "0" as text, so an unset one
// counts as shown.
bool ChartElement::showsParts() const {
    if (type() == ck::kAxis) return m_chart->state(m_index, "ticklabels").toString() != QLatin1String("0") &&
                                    m_chart->row(m_index).path == QLatin1String("axis1");
    if (type() == ck::kLeaderLines) return m_chart->state(m_index, "shown").toString() != QLatin1String("0");
    return false;
}

int32_t ChartElement::partCount() const {
    if (type() == ck::kLabelsText || (type() == ck::kAxis && showsParts())) return m_chart->pointCount();
    return 0;
}

chart::ZCTModel* ChartElement::partAt(int32_t index) {
    if (type() == ck::kLabelsText) return m_chart->element(m_chart->labelTextRow(m_chart->row(m_index).series, index));
    if (type() == ck::kAxis && m_chart->row(m_index).path == QLatin1String("axis1"))
        return m_chart->element(m_chart->tickRow(index));
    return nullptr;
}

// Relies on these rows having their axis as parent row.
chart::ZCTModel* ChartElement::axisOf() {
    if (!_is(ck::kGridlines) && !_is(ck::kDisplayUnits) && !_is(ck::kAxisTitle)) return nullptr;
    return parentModel();
}

chart::ZCTModel* ChartElement::gridlines(bool major) {
    return _is(ck::kAxis) ? _child(major ? ".gridlines" : ".minorgridlines") : nullptr;
}

chart::ZCTModel* ChartElement::primaryHorizontalAxis() {
    return type() == ck::kChartArea ? m_chart->elementAt(QStringLiteral("axis1")) : nullptr;
}

chart::ZCTModel* ChartElement::_child(const char* suffix) const {
    return m_chart->elementAt(m_chart->row(m_index).path + QLatin1String(suffix));
}

// ---- what the arrow-key walk asks -----------------------------------------------------------

chart::ZCTModel* ChartElement::chartTitle() { return _is(ck::kChartArea) ? m_chart->elementAt(QStringLiteral("title")) : nullptr; }

// Reads the state of the title's row and not of this one. An unset hidden state converts to 0, so
// the title shows by default.
bool ChartElement::shouldShowChartTitle() const {
    return _is(ck::kChartArea) && m_chart->state(m_chart->indexOf(QStringLiteral("title")), "hidden").toInt() == 0;
}

chart::ZCTModel* ChartElement::legend() { return _is(ck::kChartArea) ? m_chart->elementAt(QStringLiteral("legend")) : nullptr; }

bool ChartElement::shouldShowLegend() const {
    return _is(ck::kChartArea) && m_chart->state(m_chart->indexOf(QStringLiteral("legend")), "hidden").toInt() == 0;
}

int32_t ChartElement::axisCount() const { return _is(ck::kChartArea) ? 2 : 0; }

chart::ZCTModel* ChartElement::axisAt(int32_t index) {
    if (!_is(ck::kChartArea) || index < 0 || index > 1) return nullptr;
    return m_chart->elementAt(index == 0 ? QStringLiteral("axis1") : QStringLiteral("axis2"));
}

chart::ZCTModel* ChartElement::dataTable() {
    return _is(ck::kChartArea) ? m_chart->elementAt(QStringLiteral("datatable")) : nullptr;
}

chart::ZCTModel* ChartElement::plotCoreCharts() {
    return _is(ck::kChartArea) ? m_chart->elementAt(QStringLiteral("plotarea")) : nullptr;
}

int32_t ChartElement::coreChartCount() const { return _is(ck::kChartArea) ? 1 : 0; }

chart::ZCTCoreChart* ChartElement::coreChartAt(int32_t index) {
    return _is(ck::kChartArea) && index == 0 ? &m_chart->coreChart : nullptr;
}

int32_t ChartElement::seriesCount() const { return _is(ck::kChartArea) ? m_chart->seriesCount() : 0; }

// Order and index are different numbers: seriesByOrder turns a place in the order into a series
// index, and seriesRow turns that index into a row.
chart::ZCTModel* ChartElement::seriesByOrder(int32_t order) {
    return _is(ck::kChartArea) ? m_chart->element(m_chart->seriesRow(m_chart->seriesByOrder(order))) : nullptr;
}

chart::ZCTModel* ChartElement::seriesAtIndex(int32_t index) {
    return _is(ck::kChartArea) ? m_chart->element(m_chart->seriesRow(index)) : nullptr;
}

// The paths are tried in this sequence and the first existing row with the wanted field wins.
chart::ZCTModel* ChartElement::pivotFieldBtns(int32_t fieldType) {
    if (!_is(ck::kChartArea)) return nullptr;
    for (const char* path : {"pivotbuttons", "databuttons", "seriesbuttons", "filterbuttons"}) {
        const int at = m_chart->indexOf(QLatin1String(path));
        if (at >= 0 && m_chart->row(at).field == fieldType) return m_chart->element(at);
    }
    return nullptr;
}

int32_t ChartElement::seriesIndex() const { return _is(ck::kSeries) ? m_chart->row(m_index).series : -1; }

int64_t ChartElement::pointCount() const { return _is(ck::kSeries) ? m_chart->pointCount() : 0; }

bool ChartElement::isAreaTypeChart() const { return _is(ck::kSeries) && m_chart->state(m_index, "area").toInt() != 0; }

// A missing labels row counts as deleted. For a series this is the opposite of hasDataLabels; for
// other kinds both are false.
bool ChartElement::isDataLabelsDeleted() const {
    if (!_is(ck::kSeries)) return false;
    const chart::ZCTModel* labels = _child(".labels");
    return !labels || labels->isDeleted();
}

// Looks at each point's label text and not at the labels row that isDataLabelsDeleted checks. A
// series without points gives true.
bool ChartElement::isAllDatalabelDeleted() const {
    if (!_is(ck::kSeries)) return false;
    const int k = m_chart->row(m_index).series;
    for (int i = 0; i < m_chart->pointCount(); ++i)
        if (!m_chart->isDeleted(m_chart->labelTextRow(k, i))) return false;
    return true;
}

chart::ZCTModel* ChartElement::errorBars() { return _is(ck::kSeries) ? _child(".errorbars") : nullptr; }

int32_t ChartElement::trendlineCount() const { return _is(ck::kSeries) ? 1 : 0; }

// The deleted state is not tested here: ChartApiTrendlines::Add fetches the row this way in order
// to take its deleted mark off.
chart::ZCTModel* ChartElement::trendlineAt(int32_t index) {
    return _is(ck::kSeries) && index == 0 ? _child(".trendline") : nullptr;
}

int64_t ChartElement::labelPointIndex() const {
    return _is(ck::kDataLabel) || _is(ck::kLabelText) ? m_chart->row(m_index).point : -1;
}

int32_t ChartElement::trendlineIndex() const { return _is(ck::kTrendline) ? 0 : -1; }

chart::ZCTModel* ChartElement::trendlineLabel() { return _is(ck::kTrendline) ? _child(".label") : nullptr; }

// A stored position wins, even if it is 0. Otherwise axis1 gives 1 and any other axis gives 2.
int32_t ChartElement::axisPositionType() const {
    if (!_is(ck::kAxis)) return 0;
    const QVariant set = m_chart->state(m_index, "position");
    if (set.isValid()) return set.toInt();
    return m_chart->row(m_index).path == QLatin1String("axis1") ? 1 : 2;
}

chart::ZCTModel* ChartElement::axisTitle() { return _is(ck::kAxis) ? _child(".title") : nullptr; }

// The leading dot matters: axis1.minorgridlines also ends in "gridlines", but not in ".gridlines".
bool ChartElement::isMajorGridlines() const {
    return _is(ck::kGridlines) && m_chart->row(m_index).path.endsWith(QLatin1String(".gridlines"));
}

int32_t ChartElement::legendEntryCount() const { return _is(ck::kLegend) ? m_chart->seriesCount() : 0; }

// Index 0 is the row legend.entry1.
chart::ZCTModel* ChartElement::legendEntryAt(int32_t index) {
    return _is(ck::kLegend) ? m_chart->elementAt(QStringLiteral("legend.entry%1").arg(index + 1)) : nullptr;
}

int32_t ChartElement::legendEntryIndex() const { return _is(ck::kLegendEntry) ? m_chart->row(m_index).series : -1; }

chart::ZCTCoreChart* ChartElement::coreChart() { return _is(ck::kUpDownBars) ? &m_chart->coreChart : nullptr; }

int32_t ChartElement::fieldType() const { return _is(ck::kPivotButtons) ? m_chart->row(m_index).field : -1; }

// A stored count replaces the default for the field, with negative values raised to 0. The result
// may be 0, which fieldButtonGeometry allows for.
int32_t ChartElement::fieldButtonCount() const {
    if (!_is(ck::kPivotButtons)) return 0;
    const QVariant set = m_chart->state(m_index, "buttons");
    if (set.isValid()) return std::max(0, set.toInt());
    switch (m_chart->row(m_index).field) {
    case 1: return 2;  // category
    case 2: return 1;  // data
    case 3: return 2;  // series
    default: return 0;  // filter
    }
}

// Hands out a borrowed pointer: unlike the queries of the automation objects, no reference is
// added.
HRESULT ChartElement::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != ::iids::IUnknown && iid != chart::iids::IZCTModelObject) return status::kNoInterface;
    *out = static_cast<chart::IZCTModelObject*>(this);
    return status::S_OK_;
}

}  // namespace hostsim

namespace hostsim {

// ---- what the chart commands ask and change -------------------------------------------------

QString ChartElement::_path() const { return m_chart->row(m_index).path; }

void ChartElement::_log(const QString& line) const { m_chart->host()->log.add(line); }

chart::ZCTModel* ChartElement::chartOf() { return m_chart->chartArea(); }

bool ChartElement::isPivotChart() const { return m_chart->state(0, "pivot").toInt() != 0; }

// A stored value decides both ways: 0 makes a title uneditable, and 1 makes any other element
// editable.
bool ChartElement::hasEditableText() const {
    const QVariant set = m_chart->state(m_index, "editabletext");
    if (set.isValid()) return set.toInt() != 0;
    switch (type()) {
    case ck::kChartTitle:
    case ck::kAxisTitle:
    case ck::kLabelText:
    case ck::kTrendlineLabel:
    case ck::kDisplayUnits: return true;
    default: return false;
    }
}

bool ChartElement::hasDataLabels() const {
    const chart::ZCTModel* labels = _is(ck::kSeries) ? _child(".labels") : nullptr;
    return labels && !labels->isDeleted();
}

// Other kinds and indices out of range count as deleted, so a false answer also confirms that the
// index is valid.
bool ChartElement::isDataLabelDeleted(int64_t pointIndex) const {
    if (!_is(ck::kSeries) || pointIndex < 0 || pointIndex >= m_chart->pointCount()) return true;
    return m_chart->isDeleted(m_chart->labelTextRow(m_chart->row(m_index).series, int(pointIndex)));
}

bool ChartElement::needMarker() const { return _is(ck::kSeries) && m_chart->state(m_index, "markers").toInt() != 0; }

bool ChartElement::isLineTypeChart() const { return _is(ck::kSeries) && m_chart->state(m_index, "line").toInt() != 0; }

// Read from row 0, so elements of one chart give the same answer.
int32_t ChartElement::coreChartSubtype() const { return m_chart->state(0, "subtype").toInt(); }

// Changes no state: the point's own row is looked up, logged and returned.
chart::ZCTModel* ChartElement::splitDataPoint(int64_t pointIndex) {
    if (!_is(ck::kSeries) || pointIndex < 0 || pointIndex >= m_chart->pointCount()) return nullptr;
    ChartElement* point = m_chart->element(m_chart->pointRow(m_chart->row(m_index).series, int(pointIndex)));
    if (point) _log(QStringLiteral("chart split %1").arg(point->_path()));
    return point;
}

// The stand-in's marker is part of its point: the point's model stands for it.
chart::ZCTModel* ChartElement::splitDataPointMarkerShape(int64_t pointIndex) {
    if (!_is(ck::kSeries) || pointIndex < 0 || pointIndex >= m_chart->pointCount()) return nullptr;
    ChartElement* point = m_chart->element(m_chart->pointRow(m_chart->row(m_index).series, int(pointIndex)));
    if (point) {
        // The mark goes on the point's row, not on the series that was asked.
        m_chart->setState(point->index(), "markersplit", 1);
        _log(QStringLiteral("chart split-marker %1").arg(point->_path()));
    }
    return point;
}

void ChartElement::setIsForceSplit(bool split) {
    m_chart->setState(m_index, "forcesplit", split ? QVariant(1) : QVariant());
    _log(QStringLiteral("chart force-split %1 %2").arg(_path(), split ? QStringLiteral("true") : QStringLiteral("false")));
}

// Counts the resets as well as clearing the cleared mark: an unset reset state reads as 0, so the
// first call stores 1 and the next 2.
void ChartElement::resetFormatting() {
    m_chart->setState(m_index, "cleared", QVariant());
    m_chart->setState(m_index, "reset", m_chart->state(m_index, "reset").toInt() + 1);
    _log(QStringLiteral("chart reset %1").arg(_path()));
}

// A point gives its own label text, a series the row for its labels as a whole.
chart::ZCTModel* ChartElement::dataLabelText() {
    const ChartObject::Row& r = m_chart->row(m_index);
    if (_is(ck::kDataPoint)) return m_chart->element(m_chart->labelTextRow(r.series, r.point));
    if (_is(ck::kSeries)) return _child(".labels");
    return nullptr;
}

bool ChartElement::hasCustomText() const { return m_chart->state(m_index, "custom").toInt() != 0; }

void ChartElement::removeFormulaContext() {
    m_chart->setState(m_index, "formula", QVariant());
    _log(QStringLiteral("chart %1 formula removed").arg(_path()));
}

// The story state holds the id of a shape in the host's model. If no such shape is found, the log
// line is still written and no text changes.
void ChartElement::restoreAutoText() {
    _log(QStringLiteral("chart %1 auto-text restored").arg(_path()));
    if (Shape* story = m_chart->host()->model.find(m_chart->state(m_index, "story").toInt()))
        story->text.setPlainText(autoText());
}

// A stored text wins even when it is empty; then come the titles' default words, and last the
// row's path.
QString ChartElement::autoText() const {
    const QVariant own = m_chart->state(m_index, "text");
    if (own.isValid()) return own.toString();
    if (_is(ck::kChartTitle)) return QStringLiteral("Chart Title");
    if (_is(ck::kAxisTitle)) return QStringLiteral("Axis Title");
    return _path();
}

bool ChartElement::hasText() const { return m_chart->state(m_index, "frametext").toInt() != 0; }

// Off is stored as 0 and not as an empty value, because readers such as showsParts take an unset
// state for on.
void ChartElement::_setSwitch(const char* name, bool on) {
    m_chart->setState(m_index, name, on ? QVariant(1) : QVariant(0));
    _log(QStringLiteral("chart %1 %2=%3").arg(_path(), QLatin1String(name), on ? QStringLiteral("true") : QStringLiteral("false")));
}

// Called on the chart area. Takes the first selected shape, or the series it belongs to, and takes
// the deleted marks off that series' labels. Nothing is changed or logged without a selection or a
// series.
void ChartElement::setDataLabelsPositionDefault(chart::ZCTShapeTreeSelection* selection) {
    chart::ZCTModel* selected = selection && selection->count() > 0 ? selection->shapeAt(0) : nullptr;
    auto* series = dynamic_cast<ChartElement*>(selected && selected->type() == ck::kSeries ? selected
                                                : selected ? selected->seriesOf() : nullptr);
    if (!_is(ck::kChartArea) || !series) return;
    const int k = m_chart->row(series->index()).series;
    // The labels row comes back along with the single texts, since hasDataLabels looks at that
    // row.
    m_chart->setState(m_chart->indexOf(series->_path() + QStringLiteral(".labels")), "deleted", QVariant());
    const int64_t point = selection->pointIndex();
    // A negative point brings back the labels of the whole series; point 2 brings back just the
    // third one.
    for (int i = 0; i < m_chart->pointCount(); ++i)
        if (point < 0 || point == i) m_chart->setState(m_chart->labelTextRow(k, i), "deleted", QVariant());
    _log(QStringLiteral("chart data-labels %1%2 default")
             .arg(series->_path(), point >= 0 ? QStringLiteral(" point=%1").arg(point) : QString()));
}

// The flags are logged in hexadecimal: 26 appears as 0x1a.
void ChartElement::update(uint32_t flags) {
    _log(QStringLiteral("chart update %1 0x%2").arg(_path(), QString::number(flags, 16)));
}

// For an element that is no axis, gridlines gives null, the cast passes it on, and null is
// returned with no state changed.
chart::ZCTModel* ChartElement::ensureGridlines(bool major) {
    chart::ZCTModel* lines = gridlines(major);
    auto* own = dynamic_cast<ChartElement*>(lines);
    if (!own) return nullptr;
    m_chart->setState(own->index(), "deleted", QVariant());
    _log(QStringLiteral("chart gridlines %1").arg(own->_path()));
    return lines;
}

bool ChartElement::isHiddenForDataTable() const { return m_chart->state(m_index, "hiddenfordatatable").toInt() != 0; }

int32_t ChartElement::legendEntryType() const {
    return _is(ck::kLegendEntry) ? m_chart->state(m_index, "entrytype").toInt() : 0;
}

// The entry's trendline state is just a flag; the trendline itself is reached through the entry's
// series.
chart::ZCTModel* ChartElement::legendEntryTrendline() {
    if (!_is(ck::kLegendEntry) || m_chart->state(m_index, "trendline").toInt() == 0) return nullptr;
    chart::ZCTModel* series = seriesOf();
    return series ? series->trendlineAt(0) : nullptr;
}

}  // namespace hostsim
