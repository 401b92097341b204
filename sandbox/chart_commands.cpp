// The sandbox's chart lines: making a shape a chart, the props of its
// elements by path, and the dump of its elements, selection and highlight.
#include "dumps.h"
#include "executor.h"
#include "hostsim/hostsim.h"
#include "script.h"
#include "script_args.h"

namespace dgsandbox {

namespace {

// An element's keys; for the flags 0 (and auto for frame) takes the key away,
// for the others 0 is a value.
const struct {
    const char* key;
    bool zeroIsUnset;
} kElementKeys[] = {{"deleted", true}, {"hidden", true},   {"cleared", true},   {"frame", true},
                    {"area", true},    {"ticklabels", false}, {"shown", false}, {"order", false},
                    {"position", false}, {"buttons", false}, {"rotation", true}, {"legendkey", true},
                    {"textediting", true}, {"pivot", true},  {"maintype", false}, {"subtype", false},
                    {"markers", true},    {"line", true},       {"entrytype", false}, {"trendline", true},
                    {"hiddenfordatatable", true}, {"editabletext", false}, {"group", false},
                    {"orientation", false}, {"text.0xE0000008", false}, {"formula", true}};

}  // namespace

void Executor::_chartmodel(const ScriptLine& line) {
    if (line.words.size() < 2 || line.words.size() > 7) failLine(QStringLiteral("usage: %1").arg(QLatin1String(m_current->usage)));
    int series = 2, points = 3;
    QString type;
    bool square = false, threeD = false;
    for (int i = 2; i < line.words.size(); ++i) {
        const QString& w = line.words[i].text;
        if (w.startsWith(QLatin1String("series=")))
            series = countArg(w.mid(7), "series count", 1, 64);
        else if (w.startsWith(QLatin1String("points=")))
            points = countArg(w.mid(7), "point count", 1, 10000);
        else if (w == QLatin1String("type=bar") || w == QLatin1String("type=pie") || w == QLatin1String("type=doughnut"))
            type = w.mid(5);
        else if (w == QLatin1String("square=1"))
            square = true;
        else if (w == QLatin1String("3d=1"))
            threeD = true;
        else
            failLine(QStringLiteral("expected series=S, points=P, type=bar|pie|doughnut, square=1 or 3d=1, not \"%1\"")
                         .arg(w));
    }
    const int id = _shapeId(line.words[1].text);
    if (!m_host.charts.make(id, series, points))
        failLine(QStringLiteral("\"%1\" is a chart already").arg(line.words[1].text));
    if (hostsim::Shape* shape = m_host.model.find(id)) {
        if (!type.isEmpty()) shape->props.insert(QStringLiteral("chart.type"), type);
        if (square) shape->props.insert(QStringLiteral("chart.square"), QStringLiteral("1"));
        if (threeD) shape->props.insert(QStringLiteral("chart.3d"), QStringLiteral("1"));
    }
}

// NAME.PATH KEY=VALUE...: deleted=, hidden=, cleared= 0|1, frame=X,Y,W,H (a
// manual layout; frame=auto gives the default back), ticklabels=0|1 and
// position=1..4 (an axis), shown=0|1 (leader lines), order=N and area=0|1 (a
// series), buttons=N (pivot field buttons); for the chart commands pivot=0|1,
// maintype=N and subtype=N (the chart area), markers=0|1 and line=0|1 (a
// series), entrytype=N and trendline=0|1 (a legend entry),
// hiddenfordatatable=0|1, group=N and orientation=N (an axis), editabletext=0|1,
// formula=N (a cell link of the element's text; 0 none);
// for the text commands text.0xE0000008=N (the text's own size in twentieths).
bool Executor::_chartProp(const ScriptLine& line) {
    const QString& target = line.words[1].text;
    const int dot = target.indexOf(QLatin1Char('.'));
    if (dot < 1) return false;
    for (const hostsim::Shape& s : m_host.model.shapes)
        if (s.name == target) return false;
    hostsim::ChartObject* chart = m_host.charts.chartOf(_shapeId(target.left(dot)));
    if (!chart) return false;
    const int index = chart->indexOf(target.mid(dot + 1));
    if (index < 0) failLine(QStringLiteral("no chart element \"%1\"").arg(target));
    for (int i = 2; i < line.words.size(); ++i) {
        const QString& w = line.words[i].text;
        const int eq = w.indexOf(QLatin1Char('='));
        const QString key = w.left(eq), value = w.mid(eq + 1);
        const char* known = nullptr;
        bool zeroIsUnset = false;
        for (const auto& k : kElementKeys)
            if (key == QLatin1String(k.key)) {
                known = k.key;
                zeroIsUnset = k.zeroIsUnset;
            }
        if (eq < 1 || !known) failLine(QStringLiteral("expected an element's KEY=VALUE, not \"%1\"").arg(w));
        if (key == QLatin1String("frame") && value != QLatin1String("auto") && value.split(QLatin1Char(',')).size() != 4)
            failLine(QStringLiteral("expected frame=X,Y,W,H or frame=auto, not \"%1\"").arg(value));
        if (!zeroIsUnset) countArg(value, known, 0, 10000);
        const bool cleared = value == QLatin1String("auto") || value == QLatin1String("0");
        chart->setState(index, known, cleared && zeroIsUnset ? QVariant() : QVariant(value));
    }
    return true;
}

QStringList dumpChart(hostsim::Host& host, int shapeId) {
    QStringList out;
    hostsim::ChartObject* chart = host.charts.chartOf(shapeId);
    if (!chart) return out;
    const QString name = chart->hostShape()->name;
    for (int i = 0; i < int(chart->rows().size()); ++i) {
        const hostsim::ChartObject::Row& r = chart->row(i);
        if (r.kind == 0) continue;  // tick labels
        const QRectF f = chart->frame(i);
        QString row = QStringLiteral("%1.%2 kind=%3").arg(name, r.path).arg(r.kind);
        if (chart->isDeleted(i)) row += QStringLiteral(" deleted");
        row += QStringLiteral(" frame=%1,%2,%3,%4 layout=%5")
                   .arg(formatNumber(f.x()), formatNumber(f.y()), formatNumber(f.width()), formatNumber(f.height()),
                        chart->isManual(i) ? QStringLiteral("manual") : QStringLiteral("auto"));
        if (chart->state(i, "cleared").toInt() != 0) row += QStringLiteral(" cleared");
        if (chart->state(i, "hidden").toInt() != 0) row += QStringLiteral(" hidden");
        if (chart->state(i, "layout").isValid())
            row += QStringLiteral(" [%1]").arg(
                hostsim::ChartElement::describeLayout(chart->elementAt(r.path)->layout(), 6));
        if (chart->state(i, "explosion").isValid())
            row += QStringLiteral(" explosion=%1").arg(chart->state(i, "explosion").toInt());
        out << row;
    }
    hostsim::ChartSelection& sel = chart->selection;
    const int selected = chart->rowOf(sel.shapeAt(0), -1);
    out << QStringLiteral("selection %1 point=%2 type=0x%3")
               .arg(selected >= 0 ? name + QLatin1Char('.') + chart->row(selected).path : QStringLiteral("-"))
               .arg(sel.pointIndex())
               .arg(uint32_t(selected >= 0 ? hostsim::ChartObject::apiType(sel.getSelectionModelType(), sel.pointIndex())
                                           : -1),
                    0, 16);
    out << QStringLiteral("highlight %1 %2")
               .arg(chart->sourceData.shown ? QStringLiteral("shown") : QStringLiteral("hidden"), chart->sourceData.what);
    return out;
}

}  // namespace dgsandbox
