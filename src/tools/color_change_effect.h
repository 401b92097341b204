// A blip effect that changes one colour into another: the transparent-colour
// tool makes a picked colour fully transparent with it.
#pragma once
#include "host/picture.h"

namespace drawing {

class ColorChangeEffect final : public AbstractEffect {
public:
    static constexpr int32_t kType = 11;
    // The flag of effects the transparent-colour tool makes.
    static constexpr int32_t kPickedFlag = 1;

    ColorChangeEffect(const Color& from, const Color& to, int32_t flag) : m_from(from), m_to(to), m_flag(flag) {}

    int32_t type() const override { return kType; }
    AbstractEffect* clone() const override { return new ColorChangeEffect(m_from, m_to, m_flag); }
    // The colours' values and alpha transforms, and the flag.
    QVariantMap serialContent() const override;
    std::pair<QString, QVariant> parameter() const override { return {QString(), QVariant()}; }
    bool equals(const AbstractEffect& other) const override;

    const Color& from() const { return m_from; }
    const Color& to() const { return m_to; }
    int32_t flag() const { return m_flag; }

private:
    Color m_from, m_to;
    int32_t m_flag = 0;
};

}  // namespace drawing
