#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "../src/host/mini_toolbar.h"

#include "bounded_list.h"

namespace hostsim {

class Host;

// Mini toolbars by menu name; showing one logs "minitoolbar NAME".
class MiniToolBarService final : public IZMiniToolBarService {
public:
    explicit MiniToolBarService(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    bool IsEnabled() override { return enabled; }
    HRESULT FindToolBar(const QString& name, IZMiniToolBar** out) override;

    bool enabled = true;
    QSet<QString> toolBars;  // the menu names that have a mini toolbar (none by default)
    BoundedList<QString> shown;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

}  // namespace hostsim
