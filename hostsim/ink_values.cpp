// The host's ink value classes and functions, and its library loader.
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

#include "../src/host/com.h"
#include "../src/host/hit_codes.h"
#include "../src/host/ink.h"
#include "../src/host/layer.h"
#include "../src/host/layer_uil_control.h"
#include "../src/host/picture.h"
#include "runtime.h"

namespace drawing {
namespace ink {

namespace {
constexpr double kLayerUnitsPerCm = 1440.0 / 2.54;

// A length in unit `from` in unit `to`; 0 for a unit the host does not know.
double _convert(double value, int32_t from, int32_t to) {
    auto perLayer = [](int32_t u) { return u == unit::kLayer ? 1.0 : u == unit::kCentimetre ? kLayerUnitsPerCm : 0.0; };
    const double a = perLayer(from), b = perLayer(to);
    return a == 0.0 || b == 0.0 ? 0.0 : value * a / b;
}
}  // namespace

Brush::Brush(double width, double height, int32_t widthUnit, int32_t heightUnit, const Color& color, int32_t tip,
             int32_t rasterOp, bool a, bool b, bool c)
    : m_width(width), m_height(height), m_widthUnit(widthUnit), m_heightUnit(heightUnit), m_rgb(color.rgb()),
      m_tip(tip), m_rasterOp(rasterOp), m_flags{a, b, c} {}

double Brush::getWidthBy(int32_t unit) const { return _convert(m_width, m_widthUnit, unit); }

double Brush::getHeightBy(int32_t unit) const { return _convert(m_height, m_heightUnit, unit); }

bool Brush::operator==(const Brush& o) const {
    return m_width == o.m_width && m_height == o.m_height && m_widthUnit == o.m_widthUnit &&
           m_heightUnit == o.m_heightUnit && m_rgb == o.m_rgb && m_tip == o.m_tip && m_rasterOp == o.m_rasterOp &&
           m_flags[0] == o.m_flags[0] && m_flags[1] == o.m_flags[1] && m_flags[2] == o.m_flags[2];
}

void Ink::addBrush(const QString& name, const Brush& brush) {
    const auto at = m_brushAt.constFind(name);
    if (at != m_brushAt.constEnd()) {
        m_brushes[*at].second = brush;
        return;
    }
    m_brushAt.insert(name, m_brushes.size());
    m_brushes.append({name, brush});
}

QMap<QString, Brush> Ink::getBrushMap() const {
    QMap<QString, Brush> map;
    for (const QPair<QString, Brush>& entry : m_brushes) map.insert(entry.first, entry.second);
    return map;
}

// The stand-in keeps an ink's points in the shape's own coordinates, so the
// size plays no part: a point within the radius of pt (inclusive) is a hit.
bool Ink::testIntersects(const QPointF& pt, const QSizeF&, double radius, const Trace& trace,
                         QVector<int32_t>* hits) const {
    if (hits) hits->clear();
    bool any = false;
    const QVector<QPointF>& points = trace.points();
    for (int32_t i = 0; i < points.size(); ++i) {
        const double dx = points[i].x() - pt.x(), dy = points[i].y() - pt.y();
        if (dx * dx + dy * dy > radius * radius) continue;
        any = true;
        if (hits) hits->append(i);
    }
    return any;
}

// The stand-in lays the ink out as brush "br0" and one trace of the points with their forces.
void OnCreateInkDataWithForce(const Brush& brush, const QVector<QPointF>& points, const QVector<int32_t>& forces,
                              Ink* ink) {
    if (!ink) return;
    ink->setContext(Context(TraceFormat(), QDateTime::currentDateTime()));
    ink->addBrush(QStringLiteral("br0"), brush);
    ink->addTrace(Trace(QStringLiteral("br0"), points, forces));
}

// The stand-in's speed correction: a pen's own pressure stands; input without
// pressure (below 0) keeps the previous point's.
double FixPressureValueBySpeed(const PressureInput& input) {
    return input.currentPressure < 0.0 ? input.previousPressure : input.currentPressure;
}

}  // namespace ink
}  // namespace drawing

bool hasLocalOrCaptureUilState(IZView* view) {
    LayerUilControl* uil = view ? view->getLayerUilControl() : nullptr;
    return uil && (uil->IsInLocalUil() || uil->IsInCaptureState());
}

extern "C" void* _Xloadlibrary(const char16_t* path, uint32_t) {
    hostsim::Runtime& rt = hostsim::Runtime::instance();
    const QString name = path ? QString::fromUtf16(path) : QString();
    rt.libraryPaths << name;
    rt.libraryLog.add(QStringLiteral("library %1 %2")
                          .arg(QFileInfo(name).fileName(), QDir::isAbsolutePath(name) ? QStringLiteral("absolute")
                                                                                       : QStringLiteral("relative")));
    if (!rt.libraryLoads || name.isEmpty()) return nullptr;
    return dlopen(QFile::encodeName(name).constData(), RTLD_NOW | RTLD_LOCAL);
}

extern "C" void* _Xgetprocaddr(void* handle, const char* name) {
    return handle && name ? dlsym(handle, name) : nullptr;
}

extern "C" int32_t _Xfreelibrary(void* handle) { return handle && dlclose(handle) == 0 ? 1 : 0; }
