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

    // The selection questions the handlers ask of the layer they are bound
    // to; a layer that derives its own set answers them its own way. Each is
    // false when the range cannot be had.
    // The selection's child range when it reports one, else its range.
    virtual HRESULT getShapeRange(AbstractLayerControl* layer, oldapi::VuxShapeRange** out);
    // The range's text frame holds text.
    virtual bool hasTextFrame2(AbstractLayerControl* layer);
    virtual bool hasShape(AbstractLayerControl* layer);
    // A shape of the range is a table.
    virtual bool hasTable(AbstractLayerControl* layer);
    // At least two shapes, all tables.
    virtual bool isAllTableInSelectedShapes(AbstractLayerControl* layer);
    virtual bool isInkShape(AbstractLayerControl* layer);
    // What the range's drawing extension allows.
    virtual bool canSetShapeEffect(AbstractLayerControl* layer);
    virtual bool canSetShapeStyles(AbstractLayerControl* layer);
    // Any range takes the font galleries.
    virtual bool canSetFontEffects(AbstractLayerControl* layer);
    virtual bool canSetFontStyles(AbstractLayerControl* layer);

    // Each handler is made on first request and lives as long as the set.
    virtual ZDgEffectCmdBase* GetCmdShapeEffects();
    virtual ZDgEffectCmdBase* GetCmdShapeStyles();
    virtual ZDgEffectCmdBase* GetCmdFontEffects();
    virtual ZDgEffectCmdBase* GetCmdFontStyles();
    virtual ZDgEffectCmdBase* GetCmdShapeColor();

protected:
    void RegisterTo_Common(ICommandDispatcher* dispatcher);
    // The colour handler's slot, for a set that makes its own colour handler.
    ZDgEffectCmdBase*& shapeColorSlot() { return m_shapeColor; }

private:
    template <class T>
    ZDgEffectCmdBase* _lazy(ZDgEffectCmdBase*& field);

    ZDgEffectCmdBase* m_shapeEffects = nullptr;
    ZDgEffectCmdBase* m_shapeStyles = nullptr;
    ZDgEffectCmdBase* m_fontEffects = nullptr;
    ZDgEffectCmdBase* m_fontStyles = nullptr;
    ZDgEffectCmdBase* m_shapeColor = nullptr;
};
