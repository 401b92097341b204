/*
 * Makes a new toolbar object for each name found and records on the host's miniToolBars what is
 * shown. The object only gathers its position and selected-text flag until Show copies them over,
 * so both setters must be called before Show to count.
 */
#include "mini_tool_bar_service.h"

#include <QPoint>

#include "../src/host/layer_units.h"
#include "com_answers.h"
#include "host.h"
#include "ref_counted.h"

namespace hostsim {

namespace {

// A mini toolbar made for one lookup.
class MiniToolBar final : public RefCounted<IZMiniToolBar> {
public:
    MiniToolBar(Host* host, const QString& name) : m_host(host), m_name(name) {}
    HRESULT Show(int32_t request, int32_t, int32_t) override {
        // Any other request returns before something is recorded.
        if (request != 1) return status::kInvalidArg;
        m_host->miniToolBars.shown.append(m_name);
        m_host->miniToolBars.lastAt = m_positioned ? m_at : QPoint(-1, -1);
        m_host->miniToolBars.lastForSelectedText = m_forSelectedText;
        m_host->log.add(QStringLiteral("minitoolbar %1").arg(m_name));
        return 0;
    }
    HRESULT SetPosition(int32_t x, int32_t y) override {
        m_at = QPoint(x, y);
        // Kept apart from m_at, whose default (0, 0) is also a valid position.
        m_positioned = true;
        return 0;
    }
    HRESULT SetForSelectedText(bool on) override {
        m_forSelectedText = on;
        return 0;
    }

private:
    ~MiniToolBar() = default;
    Host* m_host;
    QString m_name;
    QPoint m_at;
    bool m_positioned = false, m_forSelectedText = false;
};

constexpr GUID kMiniToolBarServiceIID = GUID::parse("{3C0E7A15-6B2D-4F98-A1C4-8E5D20F7B639}");

}  // namespace

HRESULT MiniToolBarService::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZMiniToolBarService>(this, kMiniToolBarServiceIID, iid, out);
}

HRESULT MiniToolBarService::FindToolBar(const QString& name, IZMiniToolBar** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // An unknown name is not reported as kFail and out stays null, so callers must test the
    // pointer too.
    if (!toolBars.contains(name)) return status::S_FALSE_;
    *out = new MiniToolBar(m_host, name);
    return 0;
}

}  // namespace hostsim
