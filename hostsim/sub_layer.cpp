// What every extra layer shares with the host's drawing layer.
#include "sub_layer.h"

#include "host.h"

namespace hostsim {

IZView* hostView(Host* host) { return host ? &host->view : nullptr; }

AbstractContext* hostContext(Host* host) { return host ? host->layer.getContext() : nullptr; }

GlobalFilterMgr* hostFilterMgr(Host* host) { return host ? &host->filterMgr : nullptr; }

IZTransactionTool* hostTransactionTool(Host* host) { return host ? &host->transactions : nullptr; }

}  // namespace hostsim
