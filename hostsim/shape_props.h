// Reading a shape's stand-in properties, as the shape objects answer from them.
#pragma once
#include <QString>
#include <QVariant>
#include <QVector>

#include "../src/host/shape.h"
#include "shape.h"

namespace hostsim {

// The `kind` property (ink, ole, chart, ...); empty for none.
inline QString kindOf(const Shape& s) { return s.props.value(QStringLiteral("kind")).toString(); }

// An integer property, def when the shape does not have it.
inline int intProp(const Shape& s, const char* key, int def = 0) {
    if (s.props.isEmpty()) return def;  // most shapes: no key to make
    const QVariant v = s.props.value(QLatin1String(key));
    return v.isValid() ? v.toInt() : def;
}

// A flag as the object model's tri-state.
inline oldapi::VuxTriState tri(bool b) { return b ? oldapi::kVuxTrue : oldapi::kVuxFalse; }

// A real-valued property the shapes share, as a range answers it: -2 when
// they differ, def for a shape without it; fails when no shape is left.
template <class Find>
HRESULT commonRealProp(const QVector<int>& ids, Find find, const char* key, double def, float& v) {
    bool any = false;
    for (int id : ids) {
        const Shape* s = find(id);
        if (!s) continue;
        const QVariant stored = s->props.value(QLatin1String(key));
        const float x = float(stored.isValid() ? stored.toDouble() : def);
        if (any && x != v) {
            v = -2.0f;
            return 0;
        }
        v = x;
        any = true;
    }
    return any ? 0 : status::kFail;
}

}  // namespace hostsim
