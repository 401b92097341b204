// The drawing layer's effects command set as a chart answers it: its
// questions are asked of the selected chart element, its colour command
// knows which elements take a line colour, and the more-settings commands
// open the format pane.
#pragma once
#include "chart/chart_command_handle.h"
#include "commands/dg_effect_cmd_base.h"
#include "commands/dg_effects_cmds.h"

namespace chart {

class ZCTEffectCmds : public ZDgEffectsCmds {
public:
    ZCTEffectCmds() = default;

    void RegisterTo(LayerUilControl* control) override;
    void RegisterTo_Chart(ICommandDispatcher* dispatcher);

    HRESULT getShapeRange(AbstractLayerControl* layer, oldapi::VuxShapeRange** out) override;
    bool hasTextFrame2(AbstractLayerControl* layer) override;
    bool hasShape(AbstractLayerControl* layer) override;
    bool hasTable(AbstractLayerControl*) override { return false; }
    bool isAllTableInSelectedShapes(AbstractLayerControl*) override { return false; }
    bool isInkShape(AbstractLayerControl*) override { return false; }
    bool canSetShapeEffect(AbstractLayerControl*) override { return true; }
    bool canSetShapeStyles(AbstractLayerControl*) override { return true; }
    bool canSetFontEffects(AbstractLayerControl* layer) override { return hasShape(layer); }
    bool canSetFontStyles(AbstractLayerControl* layer) override { return hasShape(layer); }
    ZDgEffectCmdBase* GetCmdShapeColor() override;

    // The element the set's questions are about: the chart when nothing is
    // selected, else the selected element; null for a null layer and for
    // pivot field buttons.
    static ZCTModel* getCurrentModel(AbstractLayerControl* layer);
};

class ZCTCmdShapeColor final : public ZCmdShapeColor {
public:
    ZCTCmdShapeColor() = default;
    ZCTCmdShapeColor(const ZCTCmdShapeColor&) = default;

    HRESULT Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) override {
        return status::kNotHandled;
    }
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // The chart when nothing is selected, else the selected element.
    static ZCTModel* getSelectModel(AbstractLayerControl* layer);
    // Whether the element takes a line colour.
    static bool isChartLineEnabled(ZCTModel* model);
};

class ZCmdShapeMoreSetting final : public ZCTCommandHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

ICommandHandle* getCmdChartShapeMoreSetting();

// The process-wide set the chart layer registers when it is handed none.
ZCTEffectCmds& defaultChartEffectCmds();

}  // namespace chart
