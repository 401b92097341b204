#pragma once
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "../src/host/mini_toolbar.h"

#include "bounded_list.h"

namespace hostsim {

class Host;

// Mini toolbars by menu name; showing one logs "minitoolbar NAME" and keeps
// the position it was given (-1, -1 for none) and whether it came for
// selected text. The text menus "_Selection Text Edit Popup Menu" and "Text
// Edit Popup Menu" have one. Each may-show query answers its own switch.
class MiniToolBarService final : public IZMiniToolBarService {
public:
    explicit MiniToolBarService(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    bool IsEnabled() override { return enabled; }
    HRESULT FindToolBar(const QString& name, IZMiniToolBar** out) override;
    bool MayShowForSelectedText() override { return enabled && forSelectedText; }
    bool MayShowForContextMenu() override { return enabled && forContextMenu; }

    bool enabled = true, forSelectedText = true, forContextMenu = true;
    // The menu names that have a mini toolbar.
    QSet<QString> toolBars{QStringLiteral("_Selection Text Edit Popup Menu"), QStringLiteral("Text Edit Popup Menu")};
    BoundedList<QString> shown;
    QPoint lastAt{-1, -1};
    bool lastForSelectedText = false;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

}  // namespace hostsim
