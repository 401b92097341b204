#pragma once
#include <QMap>
#include <QVariant>

#include "../src/host/command.h"

namespace hostsim {

class DataPump final : public IDataPump {
public:
    HRESULT GetData(const GUID* group, uint32_t paramId, uint32_t flags, QVariant* value) override;
    HRESULT SetData(const GUID* group, uint32_t paramId, const QVariant& value) override;
    QMap<uint32_t, QVariant> values;
};

}  // namespace hostsim
