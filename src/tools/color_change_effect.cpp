/*
 * Writes a colour-change effect out as a map of plain values and compares two effects by value.
 */
#include "tools/color_change_effect.h"

namespace drawing {

namespace {

QVariantList transformsOf(const Color& c) {
    QVariantList out;
    // Each transform is wrapped in its own QVariant, so the outer list nests the pair; appending
    // the bare list would splice its two elements in.
    for (const auto& [op, value] : c.transforms()) out << QVariant(QVariantList{op, value});
    return out;
}

}  // namespace

QVariantMap ColorChangeEffect::serialContent() const {
    return {{QStringLiteral("from"), uint(m_from.rgb())},
            {QStringLiteral("fromTransforms"), transformsOf(m_from)},
            {QStringLiteral("to"), uint(m_to.rgb())},
            {QStringLiteral("toTransforms"), transformsOf(m_to)},
            {QStringLiteral("flag"), m_flag}};
}

bool ColorChangeEffect::equals(const AbstractEffect& other) const {
    const auto* o = dynamic_cast<const ColorChangeEffect*>(&other);
    return o && o->m_from == m_from && o->m_to == m_to && o->m_flag == m_flag;
}

}  // namespace drawing
