// The font commands of a web extension being edited, registered on every
// web-extension layer's dispatcher. One instance serves them all: a command
// reaches the extension as a small JSON object, and the controls' state comes
// from the extension's capabilities and text state.
#pragma once
#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"

struct IZWebExtension;

namespace webexttext {
// What Exec does with a row's command.
enum Action : uint8_t {
    kNoAction = 0,
    kSwitch,    // {KEY: true}
    kFontSize,  // {"fontSize": points}
    kFontName,  // {"font": {"name", "nameType", "langType"}}
};
// The row's keys (its argument): what it sends, the capability that enables
// it and the text state it shows.
enum Keys : int32_t { kBoldKeys, kItalicKeys, kIncreaseKeys, kDecreaseKeys, kFontNameKeys, kFontSizeKeys };
// Enable rules.
enum Enable : uint8_t { kNoRule = 0, kByCapability, kGreyed };
// Check rules.
enum Check : uint8_t { kNoCheck = 0, kByState };
}  // namespace webexttext

class ZWebExtensionTextCmd : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // A control without a dispatcher gets nothing registered.
    void RegisterTo(LayerUilControl* control);

    // The extension of the context layer; not referenced, null when none.
    IZWebExtension* GetWebExtension() const;
};

// The web extension's font commands: one row per command, its registrations
// in order; the rows' order is the registration order. The caption is what an
// extension in caption mode is handed instead of the command.
inline constexpr cmdtable::Row kWebExtensionTextRows[] = {
    {cmdid::kFontName, cmdtable::regs(cmdkind::kState, cmdkind::kExec, cmdkind::kText, cmdkind::kValue),
     webexttext::kFontName, webexttext::kFontNameKeys, cmdtable::caption("DgUil_Font", "Font"),
     cmdtable::rules(webexttext::kByCapability)},
    {cmdid::kFontSize, cmdtable::regs(cmdkind::kState, cmdkind::kExec, cmdkind::kValue), webexttext::kFontSize,
     webexttext::kFontSizeKeys, cmdtable::caption("DgUil_Font", "Font Size"),
     cmdtable::rules(webexttext::kByCapability)},
    {cmdid::kBold, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle), webexttext::kSwitch, webexttext::kBoldKeys, {},
     cmdtable::rules(webexttext::kByCapability, webexttext::kByState)},
    {cmdid::kItalic, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle), webexttext::kSwitch, webexttext::kItalicKeys,
     {}, cmdtable::rules(webexttext::kByCapability, webexttext::kByState)},
    {cmdid::kGrowFont, cmdtable::regs(cmdkind::kExec), webexttext::kSwitch, webexttext::kIncreaseKeys, {},
     cmdtable::rules(webexttext::kByCapability)},
    {cmdid::kShrinkFont, cmdtable::regs(cmdkind::kExec), webexttext::kSwitch, webexttext::kDecreaseKeys, {},
     cmdtable::rules(webexttext::kByCapability)},
    {cmdid::kUnderline, cmdtable::regs(cmdkind::kExec), 0, 0, {}, cmdtable::rules(webexttext::kGreyed)},
    {cmdid::kWebExtGreyedFirst, cmdtable::regs(cmdkind::kExec), 0, 0, {}, cmdtable::rules(webexttext::kGreyed)},
    {cmdid::kWebExtGreyed4, cmdtable::regs(cmdkind::kExec), 0, 0, {}, cmdtable::rules(webexttext::kGreyed)},
    {cmdid::kWebExtGreyed5, cmdtable::regs(cmdkind::kExec), 0, 0, {}, cmdtable::rules(webexttext::kGreyed)},
    {cmdid::kWebExtGreyed6, cmdtable::regs(cmdkind::kExec), 0, 0, {}, cmdtable::rules(webexttext::kGreyed)},
    {cmdid::kWebExtGreyed3, cmdtable::regs(cmdkind::kExec), 0, 0, {}, cmdtable::rules(webexttext::kGreyed)},
    {cmdid::kWebExtGreyed2, cmdtable::regs(cmdkind::kExec), 0, 0, {}, cmdtable::rules(webexttext::kGreyed)},
    {cmdid::kWebExtIncreaseFontSize, cmdtable::regs(cmdkind::kExec), webexttext::kSwitch, webexttext::kIncreaseKeys,
     {}, cmdtable::rules(webexttext::kByCapability)},
    {cmdid::kWebExtDecreaseFontSize, cmdtable::regs(cmdkind::kExec), webexttext::kSwitch, webexttext::kDecreaseKeys,
     {}, cmdtable::rules(webexttext::kByCapability)},
    {cmdid::kWebExtGreyedLast, cmdtable::regs(cmdkind::kExec), 0, 0, {}, cmdtable::rules(webexttext::kGreyed)},
};
