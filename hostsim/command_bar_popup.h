/*
 * Declares a popup menu object that lives by its reference count and reports to a host it does not
 * own.
 */
#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>

#include "../src/host/command_bars.h"

namespace hostsim {

class Host;

// One popup menu; showing it logs "menu NAME".
class CommandBarPopup final : public IZCommandBarPopup {
public:
    CommandBarPopup(Host* host, const QString& name) : m_host(host), m_name(name) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT ShowPopup(const QVariant& x, const QVariant& y) override;

private:
    // Private, so that the object ends through Release and not by a caller's delete.
    ~CommandBarPopup() = default;
    Host* m_host;
    QString m_name;
    // Starts at 1, the reference of whoever created the object.
    int32_t m_ref = 1;
};

}  // namespace hostsim
