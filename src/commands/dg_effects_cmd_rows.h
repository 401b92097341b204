// The effects command set's commands: each gallery handler's rows, and the
// set's registration order, which also hands the format-pane commands to the
// shape selection (their rows are the shape selection's own).
#pragma once
#include <cstdint>

#include "commands/cmd_shape_selection_rows.h"
#include "frame/cmd_table.h"
#include "host/command.h"
#include "host/command_ids.h"

// The handlers an effects set registers.
namespace fxhandler {
// These are tags rather than pointers, so the tables below can be built at compile time; the set
// turns a tag into its live handler while registering. A new tag needs a case both in fxRowsOf and
// in that lookup.
enum Handler : uint8_t { kShapeEffects, kShapeStyles, kFontEffects, kFontStyles, kShapeColor, kShapeSelection };
}  // namespace fxhandler

namespace fxrows {
using cmdkind::kExec;
using cmdkind::kState;
using cmdtable::regs;

inline constexpr cmdtable::Row kShapeEffects[] = {{cmdid::kShapeEffects, regs(kExec)}};
inline constexpr cmdtable::Row kShapeStyles[] = {{cmdid::kShapeStyles, regs(kExec)}};
inline constexpr cmdtable::Row kFontEffects[] = {{cmdid::kFontEffects, regs(kExec)}};
inline constexpr cmdtable::Row kFontStyles[] = {{cmdid::kFontStyles, regs(kExec)}};
// ZCmdShapeColor::Get searches this same table, so a row added here also decides which items it
// shows and enables.
inline constexpr cmdtable::Row kShapeColor[] = {
    {cmdid::kFillColor, regs(kExec, kState)},         {cmdid::kRecentFillColor, regs(kExec, kState)},
    {cmdid::k3DColor, regs(kExec, kState)},           {cmdid::kRecent3DColor, regs(kExec, kState)},
    {cmdid::kShadowColor, regs(kExec, kState)},       {cmdid::kRecentShadowColor, regs(kExec, kState)},
    {cmdid::kLineColor, regs(kExec, kState)},         {cmdid::kRecentLineColor, regs(kExec, kState)},
};
}  // namespace fxrows

// Evaluated at compile time by the assertion below and by the set's row table, so it must stay
// constexpr.
constexpr cmdtable::Table fxRowsOf(fxhandler::Handler handler) {
    switch (handler) {
    case fxhandler::kShapeEffects: return cmdtable::table(fxrows::kShapeEffects);
    case fxhandler::kShapeStyles: return cmdtable::table(fxrows::kShapeStyles);
    case fxhandler::kFontEffects: return cmdtable::table(fxrows::kFontEffects);
    case fxhandler::kFontStyles: return cmdtable::table(fxrows::kFontStyles);
    case fxhandler::kShapeColor: return cmdtable::table(fxrows::kShapeColor);
    case fxhandler::kShapeSelection: return kShapeSelectionRows;
    }
    // Reached only with a value outside the enumerators.
    return {};
}

using FxStep = cmdtable::Step<fxhandler::Handler>;

// The steps of one handler stand together, as the handler is fetched just before its
// registrations. A new command needs a row in its handler's table as well as a step here, and it
// changes the count asserted below.
inline constexpr FxStep kEffectsOrder[] = {
    {fxhandler::kShapeEffects, cmdid::kShapeEffects},
    {fxhandler::kShapeStyles, cmdid::kShapeStyles},
    {fxhandler::kFontEffects, cmdid::kFontEffects},
    {fxhandler::kFontStyles, cmdid::kFontStyles},
    {fxhandler::kShapeColor, cmdid::kFillColor},
    {fxhandler::kShapeColor, cmdid::kRecentFillColor},
    {fxhandler::kShapeColor, cmdid::k3DColor},
    {fxhandler::kShapeColor, cmdid::kRecent3DColor},
    {fxhandler::kShapeColor, cmdid::kShadowColor},
    {fxhandler::kShapeColor, cmdid::kRecentShadowColor},
    {fxhandler::kShapeColor, cmdid::kLineColor},
    {fxhandler::kShapeColor, cmdid::kRecentLineColor},
    {fxhandler::kShapeSelection, cmdid::kFormatPanePicture},
    {fxhandler::kShapeSelection, cmdid::kFormatPaneTextBox},
    {fxhandler::kShapeSelection, cmdid::kFormatPaneFill},
    {fxhandler::kShapeSelection, cmdid::kFormatPaneLine},
    {fxhandler::kShapeSelection, cmdid::kFormatPaneTextFill},
    {fxhandler::kShapeSelection, cmdid::kFormatPaneTextLine},
    {fxhandler::kShapeSelection, cmdid::kFormatPaneChart},
};
// The four gallery steps give 4 pairs and the eight colour steps, with two kinds each, give 16.
// The remaining 14 come from the seven format-pane steps.
static_assert(cmdtable::stepsCount(kEffectsOrder, fxRowsOf) == 34, "the effects set registers 34 (ID, kind) pairs");
