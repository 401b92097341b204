// The chart layer's command handlers: the chart commands (45000-45023 and the
// dash style), the handler that disables the drawing order commands while
// chart elements are selected and the one that disables drawing commands a
// chart does not take; with the registrations the chart layer makes of them.
// The handlers keep no state: everything starts from the layer the host binds.
#pragma once
#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "host/chart_layers.h"

namespace chart {

class ZCTSelectionHandler;

class ZCTCommandHandleBase : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) override { return status::S_OK_; }
    HRESULT Get(uint32_t, void*, IZApplication*, ICommandItem*) override { return status::S_OK_; }

protected:
    // The element tree of the bound chart layer, its selection, its first
    // selected element, and the tree's selection handler (with a reference).
    ZCTShapeTreeControl* chartTreeControl() const;
    ZCTShapeTreeSelection* getChartTreeSelection() const;
    ZCTModel* getChartSelShape() const;
    ZCTSelectionHandler* chartSelectionHandler() const;
};

class ZCTCommandHandle final : public ZCTCommandHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // Asks for a file in the host's save dialog and saves the chart as a
    // template there (chart_template_save.cpp).
    HRESULT saveChartTemplate();

private:
    struct ExecContext;
    HRESULT _delete(ExecContext& c);
    HRESULT _resetToMatchStyle(ExecContext& c);
    HRESULT _enterTextEdit(ExecContext& c);
    HRESULT _leaveTextEdit(ExecContext& c);
    HRESULT _3DRotation(ExecContext& c);
    HRESULT _showAxis(ExecContext& c);
    HRESULT _addDataLabels(ExecContext& c);
    HRESULT _addGridlines(ExecContext& c, bool major);
    HRESULT _addTrendline(ExecContext& c);
    HRESULT _formatSelection(ExecContext& c);
    HRESULT _deleteSeries(ExecContext& c);
    HRESULT _dashStyle(ExecContext& c);
    // The refresh after an edit: the chart's update call.
    void _refresh();
};

class ZCTOOUIComandHandle final : public ZCTCommandHandleBase {
public:
    HRESULT Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) override {
        return status::kNotHandled;
    }
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZCTOplComandHandle final : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) override { return status::S_OK_; }
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

ICommandHandle* getCmdChartCommand();
ICommandHandle* getCmdChartOOUI();
ICommandHandle* getCmdChartOpl();

// The chart layer's registrations on its dispatcher (the document is not
// used); each is attempted and the dispatcher's answers are not looked at.
HRESULT registerChartCommands(ICommandDispatcher* dispatcher, IZDocument* document);
HRESULT registerChartBaseDrawingCommands(ICommandDispatcher* dispatcher, IZDocument* document);
HRESULT registerChartSharedDrawingCommands(ICommandDispatcher* dispatcher, IZDocument* document);

// The chart commands' rows, in registration order.
cmdtable::Table chartCommandRows();

}  // namespace chart
