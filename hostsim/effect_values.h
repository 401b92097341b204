// The shadow and 3-D values of a range as its shapes keep them in their props:
// the common value read, the value written to every shape.
#pragma once
#include <QStringList>
#include <QVector>

#include "../src/host/status.h"
#include "host.h"
#include "shape_props.h"

namespace hostsim {

constexpr double kMixedValue = -2.0;

// The shapes' common value of key (def for a shape without it), -2 when they differ.
inline double commonValue(Host* host, const QVector<int>& ids, const char* key, double def) {
    bool any = false;
    double v = def;
    for (int id : ids) {
        const Shape* s = static_cast<const Model&>(host->model).find(id);
        if (!s) continue;
        const QVariant own = propValue(*s, key);
        const double mine = own.isValid() ? own.toDouble() : def;
        if (any && mine != v) return kMixedValue;
        v = mine;
        any = true;
    }
    return v;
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
