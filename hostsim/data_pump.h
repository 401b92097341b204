#pragma once
#include <QMap>
#include <QObject>
#include <QVariant>

#include "../src/host/command.h"

namespace hostsim {

// Also a QObject, as the host's pump is: commands read its dynamic
// properties (QObject::setProperty) besides the numbered and named values.
class DataPump final : public QObject, public IDataPump {
public:
    HRESULT GetData(const GUID* group, uint32_t paramId, uint32_t flags, QVariant* value) override;
    HRESULT SetData(const GUID* group, uint32_t paramId, const QVariant& value) override;
    HRESULT GetNamedData(const QString& name, QVariant* value) override;
    // The typed values by name, and the unnamed one (kEmpty: none).
    HRESULT getParam(const char16_t* name, PumpValue* out) override;
    QMap<QString, PumpValue> params;
    PumpValue unnamed;
    QMap<uint32_t, QVariant> values;
    QMap<QString, QVariant> named;  // GetNamedData; a text is the host's string value
};

}  // namespace hostsim
