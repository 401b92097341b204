// The font commands of a web extension being edited, registered on every
// web-extension layer's dispatcher. One instance serves them all.
#pragma once
#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"

class ZWebExtensionTextCmd : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // A control without a dispatcher gets nothing registered.
    void RegisterTo(LayerUilControl* control);
};

// The web extension's font commands: one row per command, its registrations
// in order; the rows' order is the registration order.
inline constexpr cmdtable::Row kWebExtensionTextRows[] = {
    {cmdid::kFontName, cmdtable::regs(cmdkind::kState, cmdkind::kExec, cmdkind::kText, cmdkind::kValue)},
    {cmdid::kFontSize, cmdtable::regs(cmdkind::kState, cmdkind::kExec, cmdkind::kValue)},
    {cmdid::kBold, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kItalic, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kGrowFont, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kShrinkFont, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kUnderline, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kWebExtGreyedFirst, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kWebExtGreyed4, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kWebExtGreyed5, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kWebExtGreyed6, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kWebExtGreyed3, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kWebExtGreyed2, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kWebExtIncreaseFontSize, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kWebExtDecreaseFontSize, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kWebExtGreyedLast, cmdtable::regs(cmdkind::kExec)},
};
