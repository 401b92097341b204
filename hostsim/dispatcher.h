#pragma once
#include <vector>

#include "../src/host/command.h"

namespace hostsim {

class Host;

struct Registration {
    uint32_t id = 0;
    uint32_t flags = 0;
    ICommandHandle* handler = nullptr;  // singletons owned by the library
    int32_t extra = 0;
};

class Dispatcher final : public ICommandDispatcherEx {
public:
    // Handlers learn the context layer (the host's layer when none is given).
    explicit Dispatcher(Host* host, AbstractLayerControl* context = nullptr);
    HRESULT Register(uint32_t id, uint32_t flags, ICommandHandle* handler, int32_t extra) override;
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t packed, void* reserved, IZApplication* app, ICommandItem* item) override;
    // The string list of a command: its handlers registered with kind 0x401, packed as for Get.
    HRESULT GetStrings(uint32_t packed, void* reserved, IZApplication* app, ICommandItem* item);
    const std::vector<Registration>& registrations() const { return m_regs; }
    // The commands whose Exec runs now, the first the outermost.
    const std::vector<uint32_t>& running() const { return m_running; }

private:
    Host* m_host;
    AbstractLayerControl* m_context;
    std::vector<Registration> m_regs;
    std::vector<uint32_t> m_running;
    int m_registerFault = -1;  // the fault table's slot of Register, once asked
};

}  // namespace hostsim
