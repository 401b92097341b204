// A bag visitor that writes down what it is told, in order.
#pragma once
#include <QStringList>

#include "host/property_bag.h"

namespace support {

class RecordingVisitor final : public vux::IZPropertyBagVisitor {
public:
    void begin(vux::AbsObject* object) override { calls << QStringLiteral("begin %1").arg(_name(object)); }
    void end(vux::AbsObject* object) override { calls << QStringLiteral("end %1").arg(_name(object)); }

    vux::AbsObject* expected = nullptr;  // called "bag"; anything else "other"
    QStringList calls;

private:
    QString _name(vux::AbsObject* object) const {
        return object == expected ? QStringLiteral("bag") : QStringLiteral("other");
    }
};

}  // namespace support
