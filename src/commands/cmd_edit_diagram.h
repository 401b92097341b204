// The classic diagram objects other than organisation charts: cycle, radial,
// pyramid, Venn and target diagrams.
#pragma once
#include <vector>

#include "frame/cmd_handle_base.h"
#include "host/com.h"
#include "host/diagram.h"

namespace oldapi { struct VuxShape; }

class ZCmdEditDiagram : public ZCmdHandleBase {
public:
    ZCmdEditDiagram() = default;
    ZCmdEditDiagram(const ZCmdEditDiagram&) = default;
    ZCmdEditDiagram& operator=(const ZCmdEditDiagram&) = default;
    ~ZCmdEditDiagram() override = default;

    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // Kept for the host, which may look at it; these commands never do.
    static int32_t s_bChecked;

protected:
    std::vector<zv_comptr<oldapi::_VuxDiagramNode>> m_nodes;

private:
    HRESULT _exec(uint32_t id, IZApplication* app, oldapi::VuxShape* diagram, bool& found);
    HRESULT _state(uint32_t id, oldapi::VuxShape* diagram, int32_t type, ICommandItem* item);
};

ZCmdEditDiagram& getCmdEditDiagram();
