// Paragraph property keys and indent words the Enter, Tab, deletion and
// outline work of the text engine reads and writes.
#pragma once
#include <cstdint>

#include "host/status.h"
#include "host/text_edit_host.h"
#include "host/text_para_keys.h"

namespace txpara {

using parakey::kFirstIndent;
using parakey::kLeftIndent;
using parakey::kLevel;
using parakey::kMarkerKind;
using parakey::kNotSetBit;
using parakey::kNumber;
constexpr int32_t kMaxLevel = 8;
constexpr int32_t kIndentStep = 720;

// An indent word's value: 31 bits, sign-extended from bit 30.
inline int32_t signExtended(int32_t word) { return int32_t(uint32_t(word) << 1) >> 1; }

// A property of the paragraph; fallback when it is not there.
inline int32_t get(IZTextParaProps* para, uint32_t key, int32_t fallback = 0) {
    int32_t v = fallback;
    if (!para || para->getProperty(key, &v) != status::S_OK_) return fallback;
    return v;
}

}  // namespace txpara
