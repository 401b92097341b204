#pragma once
#include <QMap>
#include <QVector>

#include "../src/host/command_params.h"

namespace hostsim {

// The application's command-parameter store: values under numbered keys, a
// supplying state a test switches, and every hand-over logged
// (`param-store KEY N values`).
class CommandParamStore final : public IZCommandParamStore {
public:
    explicit CommandParamStore(class Host* host) : m_host(host) {}
    bool isSupplying() override { return supplying; }
    bool hasKey(int32_t key) override { return stored.contains(key); }
    QVector<CommandParamValue> values(int32_t key) override { return stored.value(key); }
    // Fault setValues.
    HRESULT setValues(int32_t key, const QVector<CommandParamValue>& values) override;

    bool supplying = false;
    QMap<int32_t, QVector<CommandParamValue>> stored;

private:
    Host* m_host;
};

}  // namespace hostsim
