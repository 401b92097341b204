// The sandbox's SmartArt lines: making a shape a graphic, activating its
// layers, and the dumps of its nodes and of its layers' handlers.
#include <QRegularExpression>
#include <cmath>

#include "dumps.h"
#include "executor.h"
#include "hostsim/hostsim.h"
#include "script.h"
#include "script_args.h"

namespace dgsandbox {

// words[0] is the command itself, so two or three words mean a shape and an optional nodes=N;
// without it the graphic gets 3 nodes.
void Executor::_smartart(const ScriptLine& line) {
    if (line.words.size() < 2 || line.words.size() > 3) failLine(QStringLiteral("usage: %1").arg(QLatin1String(m_current->usage)));
    int nodes = 3;
    if (line.words.size() == 3) {
        const QString& w = line.words[2].text;
        if (!w.startsWith(QLatin1String("nodes="))) failLine(QStringLiteral("expected nodes=N, not \"%1\"").arg(w));
        // mid(6) drops "nodes=". countArg also reads hexadecimal: nodes=0x10 gives 16, nodes=65
        // fails.
        nodes = countArg(w.mid(6), "node count", 1, 64);
    }
    if (!m_host.smartArts.make(_shapeId(line.words[1].text), nodes))
        failLine(QStringLiteral("\"%1\" is a SmartArt graphic already").arg(line.words[1].text));
}

// Checks a property meant for a graphic's node and stores nothing. True means the key is one of
// the node layout keys and its value is good; false leaves the key to the caller, as for a shape
// outside a graphic. A bad value under a known key throws.
bool Executor::_nodeLayoutProp(int shapeId, const QString& key, const QString& value) {
    const hostsim::Shape* s = m_host.model.find(shapeId);
    if (!s || s->type != 8 || !hostsim::graphicOfShape(&m_host, shapeId)) return false;
    if (key == QLatin1String("size") || key == QLatin1String("offset") || key == QLatin1String("anchor")) {
        const QStringList parts = value.split(QLatin1Char(','));
        bool okA = false, okB = false;
        // Both flags stay false unless there are exactly two parts, so `5` and `1,2,3` fail below.
        if (parts.size() == 2) {
            const double a = parts[0].toDouble(&okA), b = parts[1].toDouble(&okB);
            okA = okA && std::isfinite(a) && (key != QLatin1String("size") || a >= 0);
            okB = okB && std::isfinite(b) && (key != QLatin1String("size") || b >= 0);
        }
        if (!okA || !okB) failLine(QStringLiteral("bad %1 \"%2\" (%1=A,B)").arg(key, value));
        return true;
    }
    if (key == QLatin1String("nx") || key == QLatin1String("ny")) {
        // Called for its check alone; the number is dropped.
        countArg(value, "neighbour", 1, 64);
        return true;
    }
    return false;
}

// A shape that belongs to no graphic is passed over silently, so callers need not test first.
void Executor::_relayoutGraphicOf(int shapeId) {
    if (hostsim::SmartArtGraphic* g = hostsim::graphicOfShape(&m_host, shapeId)) g->layout();
}

// Brings up the layers of a chart or a SmartArt graphic, or takes both sorts down for `none`. The
// chart question comes first because the two number their layer kinds differently.
void Executor::_activate(const ScriptLine& line) {
    if (line.words.size() < 2 || line.words.size() > 3) failLine(QStringLiteral("usage: %1").arg(QLatin1String(m_current->usage)));
    if (line.words[1].text == QLatin1String("none")) {
        m_host.smartArts.deactivate();
        m_host.charts.deactivate();
        return;
    }
    const int id = _shapeId(line.words[1].text);
    if (m_host.charts.chartOf(id)) {
        // For a chart the kind word may be left out or be 14. 9 fails inside countArg, 12 passes
        // its range and fails the comparison.
        if (line.words.size() == 3 && countArg(line.words[2].text, "layer kind", 10, 14) != 14)
            failLine(QStringLiteral("a chart's layers go down to kind 14"));
        if (FAILED(m_host.charts.activate(id)))
            failLine(QStringLiteral("the layers of \"%1\" cannot be brought up").arg(line.words[1].text));
        return;
    }
    // Charts come down before the checks below, so a line that then fails has already deactivated
    // them.
    m_host.charts.deactivate();
    const int kind = line.words.size() == 3 ? countArg(line.words[2].text, "layer kind", 4, 5) : 5;
    // Asked separately so that a shape that is no graphic gets its own message and not the one
    // about layers.
    if (!m_host.smartArts.graphicOf(id)) failLine(QStringLiteral("\"%1\" is no SmartArt graphic").arg(line.words[1].text));
    if (FAILED(m_host.smartArts.activate(id, kind)))
        failLine(QStringLiteral("the layers of \"%1\" cannot be brought up").arg(line.words[1].text));
}

// Reads words[2] and words[3] without counting, so the caller must have made sure of at least four
// words.
QStringList Executor::_dumpSmartArtLayer(const ScriptLine& line) {
    const int id = _shapeId(line.words[2].text);
    if (m_host.charts.chartOf(id)) {
        // The range is wider than the one _activate takes for a chart (10 to 14); a kind the chart
        // does not have is caught by the null test.
        const int kind = countArg(line.words[3].text, "layer kind", 10, 19);
        LayerUilControl* control = m_host.charts.control(id, kind);
        if (!control) failLine(QStringLiteral("chart \"%1\" has no layer of kind %2").arg(line.words[2].text).arg(kind));
        return dumpLayerControl(control);
    }
    const int kind = countArg(line.words[3].text, "layer kind", 4, 5);
    if (!m_host.smartArts.graphicOf(id)) failLine(QStringLiteral("\"%1\" is no SmartArt graphic").arg(line.words[2].text));
    return dumpLayerControl(m_host.smartArts.control(id, kind));
}

// Gives an empty list for a shape that is no graphic, else one row per node in the order of
// nodeIds() and a closing row for the graphic. It relies on each of those ids being in the model.
QStringList dumpSmartArt(hostsim::Host& host, int shapeId) {
    QStringList out;
    hostsim::SmartArtGraphic* g = host.smartArts.graphicOf(shapeId);
    if (!g) return out;
    for (int id : g->nodeIds()) {
        const hostsim::Shape* s = host.model.find(id);
        // Missing props fall back to defaults: no level prints level=1, no point prints point=0.
        QString row = QStringLiteral("node %1 point=%2 level=%3 frame=%4,%5,%6,%7 rot=%8")
                          .arg(s->name)
                          .arg(s->props.value(QStringLiteral("point")).toInt())
                          .arg(s->props.value(QStringLiteral("level"), 1).toInt())
                          .arg(formatNumber(s->frame.x()), formatNumber(s->frame.y()), formatNumber(s->frame.width()),
                               formatNumber(s->frame.height()), formatNumber(s->rot));
        if (s->props.value(QStringLiteral("nodesel")).toInt() != 0) row += QStringLiteral(" sel");
        if (s->props.value(QStringLiteral("placeholder")).toInt() != 0) row += QStringLiteral(" placeholder");
        // Here the key's presence decides, so an empty value is still printed; sel and placeholder
        // above need a non-zero one.
        for (const char* key : {"role", "orglayout"})
            if (s->props.contains(QLatin1String(key)))
                row += QStringLiteral(" %1=%2").arg(QLatin1String(key), s->props.value(QLatin1String(key)).toString());
        if (s->props.contains(QStringLiteral("picturefill")))
            row += QStringLiteral(" fill=picture:%1%2")
                       .arg(s->props.value(QStringLiteral("picturefill")).toInt())
                       .arg(s->props.value(QStringLiteral("stretched")).toInt() != 0 ? QStringLiteral(",stretched")
                                                                                      : QString());
        // Keys that begin with cust print under their full name, so a new one shows up without a
        // change here.
        for (auto it = s->props.constBegin(); it != s->props.constEnd(); ++it)
            if (it.key().startsWith(QLatin1String("cust")))
                row += QStringLiteral(" %1=%2").arg(it.key(), it.value().toString());
        out << row;
    }
    QString graphic = QStringLiteral("layout %1").arg(g->layouts);
    // Without an owner shape the closing row holds only the layout number.
    if (const hostsim::Shape* owner = g->hostShape()) {
        if (owner->props.contains(QStringLiteral("layout")))
            graphic += QStringLiteral(" type=") + owner->props.value(QStringLiteral("layout")).toString();
        if (owner->props.value(QStringLiteral("rtl")).toInt() != 0) graphic += QStringLiteral(" rtl");
        if (owner->props.value(QStringLiteral("relayout")).toInt() != 0) graphic += QStringLiteral(" relayout");
    }
    out << graphic;
    return out;
}

}  // namespace dgsandbox
