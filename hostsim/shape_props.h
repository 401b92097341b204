// Reading a shape's stand-in properties, as the shape objects answer from them.
#pragma once
#include <QString>
#include <QVariant>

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

}  // namespace hostsim
