// The creation tools' records (types 0x40000 to 0x40008) for the host's
// filter manager, which makes each on its first request and owns it.
#pragma once
#include "host/com.h"
#include "host/fwd.h"

// Every factory is offered; the status is the first refusal, else 0.
HRESULT registerCreateShareInfoFactories(GlobalFilterMgr* mgr);
