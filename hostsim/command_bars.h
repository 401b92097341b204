#pragma once
#include <QList>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QVariant>
#include <cstdint>

#include "../src/host/command_bars.h"

#include "bounded_list.h"
#include "popup_listeners.h"

namespace hostsim {

class Host;

// The command bars and, behind the same object, their popup collection. Every
// name has a popup unless it is in missingPopups.
class CommandBars final : public IZCommandBars, public IZCommandBarPopups {
public:
    explicit CommandBars(Host* host) : listeners(host), m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT GetPopups(IUnknown** out) override;
    HRESULT Item(const QVariant& name, IZCommandBarPopup** out) override;
    HRESULT GetPopupListeners(IZPopupListeners** out) override;

    PopupListeners listeners;

    QSet<QString> missingPopups;
    // Every popup shown: its name and the screen point (device pixels).
    struct Shown { QString name; QPoint at; };
    BoundedList<Shown> shown;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

inline int64_t heldBytes(const CommandBars::Shown& s) { return int64_t(sizeof(s)) + 2 * s.name.size(); }

}  // namespace hostsim
