// The outer form every command handler shares: the host's command interface
// and the layer control the host binds the handler to.
#pragma once
#include "host/command.h"
#include "host/fwd.h"

class ZCmdHandleBase : public ICommandHandle {
public:
    ZCmdHandleBase() = default;
    ZCmdHandleBase(const ZCmdHandleBase&) = default;
    ZCmdHandleBase& operator=(const ZCmdHandleBase&) = default;
    ~ZCmdHandleBase() override = default;

    // A handler without a menu string list answers 0.
    HRESULT GetStrings(uint32_t, void*, IZApplication*, ICommandItem*) override { return status::S_OK_; }
    void SetContext(AbstractLayerControl* ctx) override { m_context = ctx; }
    AbstractLayerControl* GetContext() const override { return m_context; }

protected:
    AbstractLayerControl* m_context = nullptr;  // not owned
};
