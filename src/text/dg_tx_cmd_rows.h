// The text command set's commands: each handler's rows (its commands with
// their registrations, actions, undo captions and state rules) and the set's
// registration orders, which interleave the handlers. Adding a text command is
// adding a row and its place in an order.
#pragma once
#include <cstdint>

#include "frame/cmd_table.h"
#include "host/command.h"
#include "host/command_ids.h"

// The handlers of a text command set, in the order the set keeps them.
namespace txhandler {
enum Handler : uint8_t {
    kChangeFontSize,
    kBasicFont,
    kAlignment,
    kFontAlignment,
    kBaseLineAlignment,
    kLineSpacingNumber,
    kTextDirection,
    kChangeSpace,
    kChangeIndent,
    kNumbering,
    kSelectAll,
    kExitEdit,
    kFontDlg,
    kParagraphDlg,
    kClearWordArt,
    kCharacterSpacing,
    kCharacterSpacingCustom,
    kTextDirectionHorizontal,
    kCount,
};
}  // namespace txhandler

// What a text command does; a stepped or toggled action takes the row's argument.
namespace txact {
enum : uint8_t {
    kNone,
    kStepSize,     // grows (1) or shrinks (2) the font
    kToggle,       // flips the attribute the argument names (txattr)
    kUnderline,    // single underline on or off
    kSize,         // the size from the value parameter
    kName,         // the name from the text parameter, checked to exist
    kFontOnly,     // nothing changes; the answer is the font's
    kNotHandled,   // left to the next handler
    kSpacing,      // a preset character spacing
    kFontDialog,   // the host's font dialog (the argument: its page)
    kClearWordArt, // the WordArt formatting comes off
};
}  // namespace txact

// The on/off font attributes a toggle row names.
namespace txattr {
enum : int32_t { kBold, kItalic, kShadow, kSuperscript, kSubscript, kStrike };
}  // namespace txattr

// The enable rules of the basic font commands.
namespace txenable {
enum : uint8_t {
    kNone,
    kFont,            // a font is there to work on
    kFontNoSmartArt,  // and the layer is not a single SmartArt graphic
};
}  // namespace txenable

// The state rules of the basic font commands: what an item shows besides being enabled.
namespace txstate {
enum : uint8_t {
    kNone,
    kToggle,      // checked with the attribute
    kUnderline,   // checked with single underline
    kName,        // the name and its number
    kSize,        // the size in twentieths of a point
    kFill,        // the text fill's colour code
    kLine,        // the text outline's colour code
    kHighlight,   // the highlight's colour code
    kFontColor,   // the colour last chosen, read only
    kNothing,     // enabled and no more
};
}  // namespace txstate

namespace txrows {

using cmdkind::kExec;
using cmdkind::kState;
using cmdkind::kText;
using cmdkind::kToggle;
using cmdkind::kValue;
using cmdtable::caption;
using cmdtable::regs;
using cmdtable::Row;
using cmdtable::rules;


inline constexpr Row kChangeFontSize[] = {
    {cmdid::kGrowFont, regs(kExec, kState), txact::kStepSize, 1, caption("DgUil_GrowFont", "Grow Font")},
    {cmdid::kShrinkFont, regs(kExec, kState), txact::kStepSize, 2, caption("DgUil_ShrinkFont", "Shrink Font")},
};

inline constexpr Row kBasicFont[] = {
    // clang-format off
    {cmdid::kFontName, regs(kState, kExec, kText, kValue), txact::kName, 0, caption("DgUil_Font", "Font"),
     rules(txenable::kFont, txstate::kName)},
    {cmdid::kFontSize, regs(kState, kExec, kValue), txact::kSize, 0, caption("DgUil_Font", "Font Size"),
     rules(txenable::kFont, txstate::kSize)},
    {cmdid::kBold, regs(kExec, kToggle), txact::kToggle, txattr::kBold, caption("DgUil_FontBold", "Bold"),
     rules(txenable::kFontNoSmartArt, txstate::kToggle)},
    {cmdid::kItalic, regs(kExec, kToggle), txact::kToggle, txattr::kItalic, caption("DgUil_FontItalic", "Italic"),
     rules(txenable::kFontNoSmartArt, txstate::kToggle)},
    {cmdid::kUnderline, regs(kExec, kToggle), txact::kUnderline, 0, caption("DgUil_FontUnderline", "Underline"),
     rules(txenable::kFontNoSmartArt, txstate::kUnderline)},
    {cmdid::kFontShadow, regs(kExec, kToggle), txact::kToggle, txattr::kShadow, caption("DgUil_FontShadow", "Shadow"),
     rules(txenable::kFontNoSmartArt, txstate::kToggle)},
    {cmdid::kFontFillColor, regs(kExec, kValue), txact::kFontOnly, 0, {},
     rules(txenable::kFont, txstate::kFill)},
    {cmdid::kFontOtherColor, regs(kExec, kValue), txact::kNotHandled, 0, {},
     rules(txenable::kFont, txstate::kHighlight)},
    {cmdid::kFontColorMore, regs(kExec, kValue), txact::kNotHandled, 0, {},
     rules(txenable::kFont, txstate::kNothing)},
    {cmdid::kFontLineColor, regs(kExec, kValue), txact::kFontOnly, 0, {},
     rules(txenable::kFont, txstate::kLine)},
    {cmdid::kFontColor, regs(kExec, kValue), txact::kFontOnly, 0, {},
     rules(txenable::kFont, txstate::kFontColor)},
    {cmdid::kSuperscript, regs(kExec, kToggle), txact::kToggle, txattr::kSuperscript,
     caption("DgUil_SuperScript", "Superscript"), rules(txenable::kFontNoSmartArt, txstate::kToggle)},
    {cmdid::kSubscript, regs(kExec, kToggle), txact::kToggle, txattr::kSubscript,
     caption("DgUil_SubScript", "Subscript"), rules(txenable::kFontNoSmartArt, txstate::kToggle)},
    {cmdid::kStrikeThrough, regs(kExec, kToggle), txact::kToggle, txattr::kStrike,
     caption("DgUil_StrikeThrough", "StrikeThrough"), rules(txenable::kFont, txstate::kToggle)},
    // clang-format on
};

// The alignment rows' argument is the paragraph alignment they set.
inline constexpr Row kAlignment[] = {
    {cmdid::kAlignTextLeft, regs(kExec, kToggle, kValue), txact::kNone, 1, caption("DgUil_Alignment", "Alignment")},
    {cmdid::kAlignTextCenter, regs(kExec, kToggle, kValue), txact::kNone, 2, caption("DgUil_Alignment", "Alignment")},
    {cmdid::kAlignTextRight, regs(kExec, kToggle, kValue), txact::kNone, 3, caption("DgUil_Alignment", "Alignment")},
    {cmdid::kAlignTextJustify, regs(kExec, kToggle, kValue), txact::kNone, 4, caption("DgUil_Alignment", "Alignment")},
    {cmdid::kAlignTextDistribute, regs(kExec, kToggle, kValue), txact::kNone, 5,
     caption("DgUil_Alignment", "Alignment")},
    {cmdid::kAlignTextSixth, regs(kExec, kToggle, kValue), txact::kNone, 10, caption("DgUil_Alignment", "Alignment")},
};

inline constexpr Row kFontAlignment[] = {
    {cmdid::kFontAlignment, regs(kExec, kValue), txact::kNone, 0, caption("DgUil_Alignment", "Alignment")},
};
inline constexpr Row kBaseLineAlignment[] = {
    {cmdid::kBaseLineAlignment, regs(kExec, kValue), txact::kNone, 0, caption("DgUil_Alignment", "Alignment")},
};
inline constexpr Row kLineSpacingNumber[] = {
    {cmdid::kLineSpacing, regs(kState, kExec, kValue), txact::kNone, 0, caption("DgUil_LineSpace", "Line Spacing")},
};
inline constexpr Row kTextDirection[] = {
    {cmdid::kTextDirection, regs(kExec, kValue), txact::kNone, 0, caption("DgUil_TextDirection", "Text Direction")},
};
// The spacing rows' argument is the step's sign.
inline constexpr Row kChangeSpace[] = {
    {cmdid::kIncreaseParagraphSpacing, regs(kExec), txact::kNone, 1,
     caption("DgUil_IncreaseParagraphSpacing", "Increase Paragraph Spacing")},
    {cmdid::kDecreaseParagraphSpacing, regs(kExec), txact::kNone, -1,
     caption("DgUil_DecreaseParagraphSpacing", "Decrease Paragraph Spacing")},
};
// The indent rows' argument is the range extension's direction.
inline constexpr Row kChangeIndent[] = {
    {cmdid::kIncreaseIndent, regs(kExec), txact::kNone, 1, caption("DgUil_IncreaseIndent", "Increase Indent")},
    {cmdid::kDecreaseIndent, regs(kExec), txact::kNone, 2, caption("DgUil_DecreaseIndent", "Decrease Indent")},
};
// The numbering rows' argument: 1 numbers, 0 bullets.
inline constexpr Row kNumbering[] = {
    {cmdid::kNumbering, regs(kExec, kToggle), txact::kNone, 1, caption("DgUil_Numbering", "Numbering")},
    {cmdid::kBullets, regs(kExec, kToggle), txact::kNone, 0, caption("DgUil_Bullets", "Bullets")},
};
inline constexpr Row kSelectAll[] = {{cmdid::kSelectAll, regs(kExec)}};
inline constexpr Row kExitEdit[] = {{cmdid::kExitTextEdit, regs(kState, kExec)}};

inline constexpr Row kFontDlg[] = {
    {cmdid::kFormatFont, regs(kExec, kState), txact::kFontDialog, 0, caption("DgUil_Font", "Font")},
    {cmdid::kFormatFontMore, regs(kExec), txact::kFontDialog, 0, caption("DgUil_Font", "Font")},
};

inline constexpr Row kParagraphDlg[] = {
    {cmdid::kFormatParagraph, regs(kExec, kState), txact::kNone, 0, caption("DgUil_Font", "Font")},
};

inline constexpr Row kClearWordArt[] = {
    {cmdid::kClearWordArt, regs(kExec), txact::kClearWordArt, 0, caption("DgUil_Font", "Font")},
};

inline constexpr Row kCharacterSpacing[] = {
    {cmdid::kCharacterSpacing, regs(kExec, kValue), txact::kSpacing, 0, caption("DgUil_Font", "Font")},
};

// The dialog opens at its character-spacing page.
inline constexpr Row kCharacterSpacingCustom[] = {
    {cmdid::kCharacterSpacingCustom, regs(kExec), txact::kFontDialog, 1, caption("DgUil_Font", "Font")},
};

// The direction rows' argument is the reading order they set.
inline constexpr Row kTextDirectionHorizontal[] = {
    {cmdid::kTextLeftToRight, regs(kState, kExec, kToggle), txact::kNone, 1,
     caption("DgUil_TextDirection", "Text Direction")},
    {cmdid::kTextRightToLeft, regs(kState, kExec, kToggle), txact::kNone, 2,
     caption("DgUil_TextDirection", "Text Direction")},
};

}  // namespace txrows

// A handler's rows.
constexpr cmdtable::Table txRowsOf(txhandler::Handler handler) {
    using namespace txhandler;
    switch (handler) {
    case kChangeFontSize: return cmdtable::table(txrows::kChangeFontSize);
    case kBasicFont: return cmdtable::table(txrows::kBasicFont);
    case kAlignment: return cmdtable::table(txrows::kAlignment);
    case kFontAlignment: return cmdtable::table(txrows::kFontAlignment);
    case kBaseLineAlignment: return cmdtable::table(txrows::kBaseLineAlignment);
    case kLineSpacingNumber: return cmdtable::table(txrows::kLineSpacingNumber);
    case kTextDirection: return cmdtable::table(txrows::kTextDirection);
    case kChangeSpace: return cmdtable::table(txrows::kChangeSpace);
    case kChangeIndent: return cmdtable::table(txrows::kChangeIndent);
    case kNumbering: return cmdtable::table(txrows::kNumbering);
    case kSelectAll: return cmdtable::table(txrows::kSelectAll);
    case kExitEdit: return cmdtable::table(txrows::kExitEdit);
    case kFontDlg: return cmdtable::table(txrows::kFontDlg);
    case kParagraphDlg: return cmdtable::table(txrows::kParagraphDlg);
    case kClearWordArt: return cmdtable::table(txrows::kClearWordArt);
    case kCharacterSpacing: return cmdtable::table(txrows::kCharacterSpacing);
    case kCharacterSpacingCustom: return cmdtable::table(txrows::kCharacterSpacingCustom);
    case kTextDirectionHorizontal: return cmdtable::table(txrows::kTextDirectionHorizontal);
    case kCount: break;
    }
    return {};
}

using TxStep = cmdtable::Step<txhandler::Handler>;

// Every kind of layer: each command with all its registrations, in the order
// of each command's first registration.
inline constexpr TxStep kTxCommonOrder[] = {
    {txhandler::kChangeFontSize, cmdid::kGrowFont},
    {txhandler::kChangeFontSize, cmdid::kShrinkFont},
    {txhandler::kBasicFont, cmdid::kFontName},
    {txhandler::kBasicFont, cmdid::kFontSize},
    {txhandler::kBasicFont, cmdid::kBold},
    {txhandler::kBasicFont, cmdid::kItalic},
    {txhandler::kBasicFont, cmdid::kUnderline},
    {txhandler::kBasicFont, cmdid::kFontShadow},
    {txhandler::kBasicFont, cmdid::kFontFillColor},
    {txhandler::kBasicFont, cmdid::kFontOtherColor},
    {txhandler::kBasicFont, cmdid::kFontColorMore},
    {txhandler::kBasicFont, cmdid::kFontLineColor},
    {txhandler::kBasicFont, cmdid::kFontColor},
    {txhandler::kBasicFont, cmdid::kSuperscript},
    {txhandler::kBasicFont, cmdid::kSubscript},
    {txhandler::kAlignment, cmdid::kAlignTextLeft},
    {txhandler::kAlignment, cmdid::kAlignTextCenter},
    {txhandler::kAlignment, cmdid::kAlignTextRight},
    {txhandler::kAlignment, cmdid::kAlignTextJustify},
    {txhandler::kAlignment, cmdid::kAlignTextDistribute},
    {txhandler::kAlignment, cmdid::kAlignTextSixth},
    {txhandler::kFontAlignment, cmdid::kFontAlignment},
    {txhandler::kBaseLineAlignment, cmdid::kBaseLineAlignment},
    {txhandler::kLineSpacingNumber, cmdid::kLineSpacing},
    {txhandler::kTextDirection, cmdid::kTextDirection},
    {txhandler::kChangeSpace, cmdid::kIncreaseParagraphSpacing},
    {txhandler::kChangeSpace, cmdid::kDecreaseParagraphSpacing},
    {txhandler::kChangeIndent, cmdid::kIncreaseIndent},
    {txhandler::kChangeIndent, cmdid::kDecreaseIndent},
    {txhandler::kNumbering, cmdid::kNumbering},
    {txhandler::kNumbering, cmdid::kBullets},
    {txhandler::kExitEdit, cmdid::kExitTextEdit},
    {txhandler::kFontDlg, cmdid::kFormatFont},
    {txhandler::kFontDlg, cmdid::kFormatFontMore},
    {txhandler::kClearWordArt, cmdid::kClearWordArt},
    {txhandler::kCharacterSpacing, cmdid::kCharacterSpacing},
    {txhandler::kCharacterSpacingCustom, cmdid::kCharacterSpacingCustom},
    {txhandler::kTextDirectionHorizontal, cmdid::kTextLeftToRight},
    {txhandler::kTextDirectionHorizontal, cmdid::kTextRightToLeft},
    {txhandler::kBasicFont, cmdid::kStrikeThrough},
};

// Only the text-frame layer, where text is being edited, selects all and opens
// the paragraph dialog.
inline constexpr TxStep kTxEditOrder[] = {
    {txhandler::kSelectAll, cmdid::kSelectAll},
    {txhandler::kParagraphDlg, cmdid::kFormatParagraph},
};

static_assert(cmdtable::stepsCount(kTxCommonOrder, txRowsOf) == 85, "the common text registrations are 85 pairs");
static_assert(cmdtable::stepsCount(kTxEditOrder, txRowsOf) == 3, "a text-frame layer adds 3 pairs");
