// The effects command set: owns the gallery handlers of a drawing layer and
// registers them, with the format-pane commands, on the layer's dispatcher.
#pragma once
#include "commands/dg_effect_cmd_base.h"
#include "host/fwd.h"

class ZDgEffectsCmds {
public:
    ZDgEffectsCmds() = default;
    ZDgEffectsCmds(const ZDgEffectsCmds&) = delete;
    ZDgEffectsCmds& operator=(const ZDgEffectsCmds&) = delete;
    virtual ~ZDgEffectsCmds();

    // A control without a dispatcher gets nothing registered.
    virtual void RegisterTo(LayerUilControl* control);

    // Each handler is made on first request and lives as long as the set.
    virtual ZDgEffectCmdBase* GetCmdShapeEffects();
    virtual ZDgEffectCmdBase* GetCmdShapeStyles();
    virtual ZDgEffectCmdBase* GetCmdFontEffects();
    virtual ZDgEffectCmdBase* GetCmdFontStyles();
    virtual ZDgEffectCmdBase* GetCmdShapeColor();

protected:
    void RegisterTo_Common(ICommandDispatcher* dispatcher);

private:
    template <class T>
    ZDgEffectCmdBase* _lazy(ZDgEffectCmdBase*& field);

    ZDgEffectCmdBase* m_shapeEffects = nullptr;
    ZDgEffectCmdBase* m_shapeStyles = nullptr;
    ZDgEffectCmdBase* m_fontEffects = nullptr;
    ZDgEffectCmdBase* m_fontStyles = nullptr;
    ZDgEffectCmdBase* m_shapeColor = nullptr;
};
