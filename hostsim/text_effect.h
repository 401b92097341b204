#pragma once
#include <QString>

#include "ref_counted.h"

namespace hostsim {

// A WordArt's text effect as a range hands it out: it answers iids::TextEffect
// and knows the shape it belongs to.
class TextEffect final : public RefCounted<IUnknown> {
public:
    explicit TextEffect(const QString& shapeName);
    QString shapeName() const { return m_shapeName; }

private:
    QString m_shapeName;
};

}  // namespace hostsim
