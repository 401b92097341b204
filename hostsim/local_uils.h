#pragma once
#include <vector>

#include "../src/host/hit_codes.h"
#include "../src/host/layer_uil_control.h"

namespace hostsim {

class Host;

// The layer's registry of local tools and cursors by hit code.
class LocalUils final : public IZMouseLocalUils {
public:
    // Tools are entered on the owner (the host's layer control when none is given).
    explicit LocalUils(Host* host, LayerUilControl* owner = nullptr);
    ~LocalUils();
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT TranslateHitTest(const VuxHitTest& raw, VUX_ShiftState ss, VUX_HitTest* out) override;
    HRESULT RegisterLocalUil(uint32_t hitCode, IZMouseLocalUil* tool) override;
    HRESULT UnregisterLocalUil(uint32_t hitCode) override;
    HRESULT RegisterCursor(uint32_t hitCode, int cursorCode) override;
    HRESULT EnterLocalUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;

    struct ToolRow { uint32_t hitCode; IZMouseLocalUil* tool; };  // referenced
    struct CursorRow { uint32_t hitCode; int cursor; };
    const std::vector<ToolRow>& tools() const { return m_tools; }
    const std::vector<CursorRow>& cursors() const { return m_cursors; }
    IZMouseLocalUil* toolFor(uint32_t hitCode) const;
    bool cursorFor(uint32_t hitCode, int* cursor) const;
    // Releases every tool and forgets the cursor table.
    void releaseAll();
    // The host is going away: the registry then fails every enter.
    void detachHost();
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    LayerUilControl* m_owner;
    int32_t m_ref = 1;                 // the UilControl's reference
    std::vector<ToolRow> m_tools;      // registration order; a repeated code replaces its row's tool
    std::vector<CursorRow> m_cursors;  // registration order; a repeated code replaces its row's cursor
};

}  // namespace hostsim
