// The text-formatting commands' IDs and the host dialog they open.
#pragma once
#include <cstdint>

namespace txcmdid {
// The values are distinct, so one switch can take them all as case labels, but they have gaps: a
// range test from 42023 to 42032 would also accept 42028 to 42030, unnamed here.
constexpr uint32_t kFontName = 42023;
constexpr uint32_t kFontSize = 42024;
constexpr uint32_t kBold = 42025;
constexpr uint32_t kItalic = 42026;
constexpr uint32_t kUnderline = 42027;
constexpr uint32_t kFontColor = 42031;
constexpr uint32_t kFontFillColor = 42032;
constexpr uint32_t kFontLineColor = 42084;
constexpr uint32_t kFontOtherColor = 42103;
constexpr uint32_t kFontColorMore = 42104;
constexpr uint32_t kShadow = 44013;
constexpr uint32_t kSuperscript = 44023;
constexpr uint32_t kSubscript = 44024;
// The lowest value here, so a lower bound taken from the first constant, 42023, would miss it.
constexpr uint32_t kStrikeThrough = 41279;
constexpr uint32_t kGrowFont = 44016;
constexpr uint32_t kShrinkFont = 44017;
constexpr uint32_t kFontDialog = 44001;
constexpr uint32_t kFontDialogMore = 45003;
constexpr uint32_t kClearWordArt = 44033;
constexpr uint32_t kCharacterSpacing = 44034;
constexpr uint32_t kCharacterSpacingCustom = 44035;
}  // namespace txcmdid

namespace txdialog {
constexpr uint32_t kFont = 20565;
// Signed, unlike the IDs: compared with a uint32_t, 1 stays 1 but -1 would become 4294967295.
constexpr int32_t kCharacterSpacingPage = 1;
}  // namespace txdialog
