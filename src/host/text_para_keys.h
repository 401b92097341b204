// The paragraph property keys of the list and indent words, as a paragraph
// object answers them, and the bit that marks an indent word not set.
#pragma once
#include <cstdint>

namespace parakey {

constexpr uint32_t kMarkerKind = 0xE0000007u;  // 0 none, 1 bullet, 2 number
constexpr uint32_t kNumber = 0xE0000008u;
constexpr uint32_t kLevel = 0xE0000010u;
constexpr uint32_t kLeftIndent = 0xE0000015u;
constexpr uint32_t kFirstIndent = 0xE0000016u;
constexpr uint32_t kNotSetBit = 0x80000000u;

}  // namespace parakey
