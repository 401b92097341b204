// Reading a shape's stand-in properties, as the shape objects answer from them.
#pragma once
#include <QString>
#include <QVariant>
#include <QVector>

#include "../src/host/shape.h"
#include "shape.h"

namespace hostsim {

// A stored key against a plain name, in the order the map keeps its keys
// (code unit by code unit, the shorter first): negative when stored sorts first.
inline int comparePropKey(const QString& stored, QLatin1String name) {
    const QChar* a = stored.constData();
    const char* b = name.data();
    const int n = stored.size(), m = name.size(), k = n < m ? n : m;
    for (int i = 0; i < k; ++i) {
        const ushort x = a[i].unicode(), y = uchar(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return n == m ? 0 : (n < m ? -1 : 1);
}

// The value stored under a name, null when there is none. Reading a
// property is what the command states do for every selected shape, so it
// builds no key string: the few keys a shape holds are stepped through in
// their order, and a long map is searched by a key.
inline const QVariant* findProp(const QVariantMap& props, QLatin1String name) {
    constexpr int kStepped = 16;
    if (props.isEmpty()) return nullptr;
    if (props.size() > kStepped) {
        const auto it = props.constFind(QString(name));
        return it == props.constEnd() ? nullptr : &it.value();
    }
    for (auto it = props.constBegin(), end = props.constEnd(); it != end; ++it) {
        const int c = comparePropKey(it.key(), name);
        if (c == 0) return &it.value();
        if (c > 0) break;  // past where the name would be
    }
    return nullptr;
}
inline const QVariant* findProp(const Shape& s, const char* name) { return findProp(s.props, QLatin1String(name)); }

// The property's value, an invalid one when the shape does not have it.
inline QVariant propValue(const Shape& s, const char* name) {
    const QVariant* v = findProp(s, name);
    return v ? *v : QVariant();
}

// The `kind` property (ink, ole, chart, ...); empty for none.
inline QString kindOf(const Shape& s) {
    const QVariant* v = findProp(s, "kind");
    return v ? v->toString() : QString();
}

// An integer property, def when the shape does not have it.
inline int intProp(const Shape& s, const char* key, int def = 0) {
    const QVariant* v = findProp(s, key);
    return v && v->isValid() ? v->toInt() : def;
}

// The properties a format pick-up carries.
inline bool isFormatProp(const QString& key) {
    return key.startsWith(QLatin1String("fill")) || key.startsWith(QLatin1String("line"));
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
        const QVariant stored = propValue(*s, key);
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
