// The handlers of the effects command set: state-only gallery commands whose
// actions the host carries out.
#pragma once
#include "frame/cmd_handle_base.h"

class ZDgEffectsCmds;

class ZDgEffectCmdBase : public ZCmdHandleBase {
public:
    ZDgEffectCmdBase() = default;
    ZDgEffectCmdBase(const ZDgEffectCmdBase&) = default;
    ZDgEffectCmdBase& operator=(const ZDgEffectCmdBase&) = default;
    ~ZDgEffectCmdBase() override = default;

    // The gallery actions are the host's: nothing to do here.
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;

    void SetCmds(ZDgEffectsCmds* cmds) { m_cmds = cmds; }
    ZDgEffectsCmds* cmds() const { return m_cmds; }

protected:
    ZDgEffectsCmds* m_cmds = nullptr;  // the owning set, not owned
};

// The galleries' state comes from the set's questions about the bound layer,
// then from the host's checks of the active view's selection; a null item
// answers 0x80004005.
class ZCmdShapeEffects : public ZDgEffectCmdBase {
public:
    // Not for diagrams, locked canvases or the document's barcode.
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZCmdShapeStyles : public ZDgEffectCmdBase {
public:
    // Not for a canvas selected whole or shapes whose styles are locked.
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZCmdFontEffects : public ZDgEffectCmdBase {
public:
    // Text without tables.
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZCmdFontStyles : public ZDgEffectCmdBase {
public:
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZCmdShapeColor : public ZDgEffectCmdBase {
public:
    // Not handled, so that the host applies the colour.
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};
