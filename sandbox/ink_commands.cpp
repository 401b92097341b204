/*
 * Changes and prints the host's pen state, and adds ink to shapes or lists it. applyInkSetting
 * writes values that live in the host's ink settings, in its ink host or in the process-wide
 * runtime, and dumpInkSettings prints those of the first group. addInkTrace and dumpInkShape work
 * instead on the ink stored in one shape, found by name. Bad input leaves through a thrown
 * ScriptError, so callers need no error result.
 */
#include "ink_commands.h"

#include <QColor>
#include <cmath>

#include "dumps.h"
#include "hostsim/hostsim.h"
#include "script.h"

namespace dgsandbox {

namespace {

[[noreturn]] void _fail(const QString& message) { throw ScriptError{message}; }

// Base 0 lets the word choose its notation: 0x10 is 16, and a leading zero means octal, so 010 is
// 8. A value too large for int is refused as a bad number.
int _int(const QString& name, const QString& word) {
    bool ok = false;
    const int v = word.toInt(&ok, 0);
    if (!ok) _fail(QStringLiteral("set %1: bad number \"%2\"").arg(name, word));
    return v;
}

// The result is used as an index into the colour and width arrays, so it has to be checked against
// kKinds before use.
int _kind(const QString& name, const QString& word) {
    const int k = _int(name, word);
    if (k < 0 || k >= hostsim::InkSettings::kKinds)
        _fail(QStringLiteral("set %1: pen kind %2 is outside 0..5").arg(name, word));
    return k;
}

// The finite test is needed because Qt's conversion accepts words such as inf and nan. Zero and
// negative factors are allowed.
float _factor(const QString& name, const QString& word) {
    bool ok = false;
    const float v = word.toFloat(&ok);
    if (!ok || !qIsFinite(v) || std::abs(v) > 1e6f) _fail(QStringLiteral("set %1: bad factor \"%2\"").arg(name, word));
    return v;
}

QString _point(const QPointF& p) { return formatNumber(p.x()) + QLatin1Char(',') + formatNumber(p.y()); }

// Must run before a branch reads its arguments, since the indexing after it relies on the count
// being right.
void _expect(const QString& name, const QStringList& args, int n, const char* usage) {
    if (args.size() != n) _fail(QStringLiteral("set %1: expected %2").arg(name, QLatin1String(usage)));
}

}  // namespace

// Finds the branch for the name, checks the argument count, then parses and stores. An unknown
// name changes nothing and returns false, which leaves the caller free to look for the setting
// elsewhere.
bool applyInkSetting(hostsim::Host& host, const QString& name, const QStringList& args) {
    hostsim::InkSettings& s = host.inkSettings;
    if (name == QLatin1String("ink-pen")) {
        _expect(name, args, 1, "a pen kind");
        s.pen = _int(name, args[0]);
    } else if (name == QLatin1String("ink-color")) {
        _expect(name, args, 2, "KIND #RRGGBB or #AARRGGBB");
        // QColor reads the eight-digit form with alpha first, so #80ff0000 is a half-transparent
        // red; six digits give full opacity. It also accepts colour names such as red.
        const QColor c(args[1]);
        if (!c.isValid()) _fail(QStringLiteral("set ink-color: bad colour \"%1\"").arg(args[1]));
        s.colors[_kind(name, args[0])] = c.rgba();
    } else if (name == QLatin1String("ink-width")) {
        _expect(name, args, 2, "KIND WIDTH (EMU)");
        s.widths[_kind(name, args[0])] = _int(name, args[1]);
    } else if (name == QLatin1String("ink-touch")) {
        _expect(name, args, 1, "a number");
        s.touch = _int(name, args[0]);
    } else if (name == QLatin1String("ink-eraser")) {
        _expect(name, args, 1, "a number");
        s.eraser = _int(name, args[0]);
    } else if (name == QLatin1String("ink-passthrough")) {
        _expect(name, args, 1, "a number");
        s.pass = _int(name, args[0]);
    } else if (name == QLatin1String("ink-origin")) {
        if (args.size() == 1 && args[0] == QLatin1String("none")) {
            // Leaves the ink host with no origin at all, which is different from an origin of 0 0.
            host.inkHost.origin.reset();
        } else {
            _expect(name, args, 2, "X Y (layer units) or none");
            host.inkHost.origin = QPoint(_int(name, args[0]), _int(name, args[1]));
        }
    } else if (name == QLatin1String("ink-scale")) {
        _expect(name, args, 2, "SX SY");
        host.inkHost.scaleX = _factor(name, args[0]);
        host.inkHost.scaleY = _factor(name, args[1]);
    } else if (name == QLatin1String("dpr")) {
        _expect(name, args, 1, "a device pixel ratio");
        bool ok = false;
        const double r = args[0].toDouble(&ok);
        // Written as a negated range so that nan is refused too, since its comparisons are all
        // false.
        if (!ok || !(r > 0.0 && r <= 8.0)) _fail(QStringLiteral("set dpr: expected a ratio in (0, 8], not \"%1\"").arg(args[0]));
        // The runtime is a single shared instance, so this ratio and the ink-model switch below
        // hold for the whole process and not just for this host.
        hostsim::Runtime::instance().devicePixelRatio = r;
    } else if (name == QLatin1String("ink-model")) {
        _expect(name, args, 1, "on or off");
        if (args[0] != QLatin1String("on") && args[0] != QLatin1String("off"))
            _fail(QStringLiteral("set ink-model: expected on or off"));
        hostsim::Runtime::instance().libraryLoads = args[0] == QLatin1String("on");
    } else {
        return false;
    }
    return true;
}

namespace {

// Reads one X,Y word: "12.5,-3" gives the point (12.5, -3). With one part or three, neither number
// is parsed, both flags stay false and the word is refused.
QPointF _tracePoint(const QString& word) {
    const QStringList xy = word.split(QLatin1Char(','));
    bool okX = false, okY = false;
    const double x = xy.size() == 2 ? xy[0].toDouble(&okX) : 0.0, y = xy.size() == 2 ? xy[1].toDouble(&okY) : 0.0;
    if (!okX || !okY || !qIsFinite(x) || !qIsFinite(y))
        _fail(QStringLiteral("inktrace: bad point \"%1\" (expected X,Y)").arg(word));
    return QPointF(x, y);
}

}  // namespace

// Checks the shape, brush name, tip, points and forces before it touches the shape's ink, so a
// refused line leaves the shape as it was.
void addInkTrace(hostsim::Host& host, const QString& name, const QString& brush, const QString& tip,
                 const QString& points, const QString& forces) {
    hostsim::Shape* shape = host.model.findByName(name);
    if (!shape) _fail(QStringLiteral("no shape named \"%1\"").arg(name));
    if (brush.isEmpty()) _fail(QStringLiteral("inktrace: empty brush name"));
    bool ok = false;
    const int32_t tipValue = tip.toInt(&ok, 0);
    if (!ok) _fail(QStringLiteral("inktrace: bad tip \"%1\"").arg(tip));
    QVector<QPointF> pts;
    // Repeated spaces between points are ignored, and an empty string gives a trace with no
    // points.
    for (const QString& word : points.split(QLatin1Char(' '), Qt::SkipEmptyParts)) pts << _tracePoint(word);
    QVector<int32_t> fs;
    if (!forces.isEmpty()) {
        // Empty parts are kept here on purpose of the check below: "10,,20" contains an empty word
        // that fails to parse and is refused.
        for (const QString& word : forces.split(QLatin1Char(','))) {
            const int f = word.toInt(&ok);
            if (!ok || f < 0 || f > 1023) _fail(QStringLiteral("inktrace: bad force \"%1\" (0..1023)").arg(word));
            fs << f;
        }
        // Forces pair with points by position, so the counts must agree when forces are given;
        // without them the trace has an empty force list.
        if (fs.size() != pts.size()) _fail(QStringLiteral("inktrace: %1 forces for %2 points").arg(fs.size()).arg(pts.size()));
    }
    // A 10 x 10 black brush in layer units, of the tip given.
    const drawing::ink::Brush b(10, 10, drawing::ink::unit::kLayer, drawing::ink::unit::kLayer,
                                drawing::Color::fromRgb(0), tipValue, 0, true, false, false);
    // The trace refers to its brush by name, so both calls must use the same name.
    shape->ink.addBrush(brush, b);
    shape->ink.addTrace(drawing::ink::Trace(brush, pts, fs));
}

QStringList dumpInkSettings(hostsim::Host& host) {
    const hostsim::InkSettings& s = host.inkSettings;
    QStringList lines{QStringLiteral("ink pen=%1 mode=%2 touch=%3 eraser=%4 passthrough=%5 penmode=%6")
                          .arg(s.pen)
                          .arg(s.mode)
                          .arg(s.touch)
                          .arg(s.eraser)
                          .arg(s.pass)
                          .arg(host.inkPenMode.flag ? 1 : 0)};
    // Prints one line per pen kind. The colour is written as #aarrggbb, a form that the ink-color
    // setting reads back unchanged.
    for (int k = 0; k < hostsim::InkSettings::kKinds; ++k)
        lines << QStringLiteral("ink-pen %1 color=%2 width=%3")
                     .arg(k)
                     .arg(QColor::fromRgba(s.colors[k]).name(QColor::HexArgb))
                     .arg(s.widths[k]);
    return lines;
}

QStringList dumpInkShape(const hostsim::Host& host, const QString& name) {
    const hostsim::Shape* shape = nullptr;
    // The loop does not stop at a match, so the last shape in the list wins if several share the
    // name.
    for (const hostsim::Shape& s : host.model.shapes)
        if (s.name == name) shape = &s;
    if (!shape) _fail(QStringLiteral("no shape named \"%1\"").arg(name));
    QStringList lines;
    for (const auto& named : shape->ink.brushes()) {
        const drawing::ink::Brush& b = named.second;
        lines << QStringLiteral("brush %1 %2x%3 unit=%4 color=%5 tip=%6 rop=%7")
                     .arg(named.first, QString::number(b.width(), 'g', 6), QString::number(b.height(), 'g', 6))
                     .arg(b.widthUnit())
                     .arg(QColor(b.rgb()).name())
                     .arg(b.tip())
                     .arg(b.rasterOp());
    }
    for (const drawing::ink::Trace& t : shape->ink.traces()) {
        QStringList points;
        for (const QPointF& p : t.points()) points << _point(p);
        lines << QStringLiteral("trace %1 points=%2 %3").arg(t.brush()).arg(t.points().size()).arg(points.join(' '));
        // A trace without forces gets no forces line, so a forces line belongs to the trace line
        // just above it.
        if (!t.forces().isEmpty()) {
            QStringList forces;
            for (int32_t f : t.forces()) forces << QString::number(f);
            lines << QStringLiteral("forces %1").arg(forces.join(' '));
        }
    }
    // Tells a shape that exists but holds no ink from a missing one, which throws above.
    if (lines.isEmpty()) lines << QStringLiteral("no ink");
    return lines;
}

}  // namespace dgsandbox
