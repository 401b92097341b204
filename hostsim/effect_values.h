// The shadow and 3-D values of a range as its shapes keep them in their props:
// the common value read, the value written to every shape.
#pragma once
#include <QStringList>
#include <QVector>

#include "../src/host/status.h"
#include "host.h"
#include "shape_props.h"
#include "shape_ref.h"

namespace hostsim {

constexpr double kMixedValue = -2.0;

// The shapes' common value of key (def for a shape without it), -2 when they differ.
inline double commonValue(Host* host, const QVector<int>& ids, const char* key, double def) {
    const auto ask = [&] {
        bool any = false;
        double v = def;
        for (int id : ids) {
            double mine = def;
            if (!readRealProp(host, id, key, def, mine)) continue;
            if (any && mine != v) return RangeAnswers::Answer{0, true, kMixedValue};
            v = mine;
            any = true;
        }
        return RangeAnswers::Answer{0, true, v};
    };
    return host->rangeAnswers.get(host->model.shapes.version(), ids, "commonValue", key, def, ask).value;
}

// Writes value (step: adds it) to every shape; fails by the name WHAT.OP and
// logs `what OP VALUE NAMES` (what in lower case).
inline HRESULT writeEvery(Host* host, const QVector<int>& ids, const char* what, const char* op, const char* key,
                          double value, bool step = false, double def = 0.0) {
    if (host->faults.shouldFail(QStringLiteral("%1.%2").arg(QLatin1String(what), QLatin1String(op))))
        return status::kFail;
    QStringList names;
    for (int id : ids) {
        Shape* s = host->model.find(id);
        if (!s) continue;
        const QVariant own = s->props.value(QLatin1String(key));
        s->props.insert(QLatin1String(key), step ? (own.isValid() ? own.toDouble() : def) + value : value);
        names << s->name;
    }
    host->log.add(QStringLiteral("%1 %2 %3 %4").arg(QString::fromLatin1(what).toLower(), QLatin1String(op)).arg(value).arg(names.join(QLatin1Char(' '))));
    return 0;
}

}  // namespace hostsim
