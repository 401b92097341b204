// The schema of SmartArt property group 3: ids, type codes and defaults, as
// the document's property stores learn them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/export_macro.h"
#include "host/smartart_graphic.h"

namespace drawing::smartart {

constexpr uint32_t kSchemaGroup = 3;
constexpr uint32_t kSchemaCount = 76;
// The document flag that switches mouse interaction with SmartArt off.
constexpr uint32_t kDocInteractionOffId = 0xE0030044;

// Entry i: a 32-bit value, except entry 0 (an interface pointer) and entries
// 16, 21 and 60 (reference-counted strings).
constexpr uint32_t schemaId(uint32_t index) {
    const uint32_t kind = index == 0 ? 0xA0000000u : (index == 16 || index == 21 || index == 60) ? 0u : 0xE0000000u;
    return kind | (kSchemaGroup << 16) | index;
}

struct SchemaRow {
    uint32_t typeCode;
    int64_t defaultValue;
};

// By index.
inline constexpr SchemaRow kSchemaRows[kSchemaCount] = {
    {0, 0},   {0, 0},   {0, 99},  {0, 1},   {2, 73},  {16, 4},  {2, 0},   {2, 1},    {2, 5329}, {2, 1},
    {2, 1},   {2, 3},   {2, 1},   {2, 1},   {2, 1},   {2, 0},   {2, 0},   {16, 2},   {16, 0},   {2, 0},
    {20, 1},  {12, 0},  {16, 1},  {16, 1},  {0, 1},   {0, 1},   {16, 1},  {2, 1},    {16, 1},   {2, 1},
    {20, 0},  {2, 0},   {2, 1},   {16, 0},  {2, 0},   {20, 1},  {16, 1},  {12, 1},   {12, 0},   {20, 0},
    {6, 2},   {20, 1},  {20, 1},  {6, 0},   {6, 0},   {12, 0},  {20, 1},  {12, 0},   {12, 1},   {6, 1},
    {12, 0},  {12, 0},  {6, 0},   {6, 1},   {6, 1},   {12, 0},  {12, 0},  {6, 0},    {12, 100}, {12, 0},
    {2, 0},   {12, 0},  {20, 0},  {20, 65535}, {12, 0}, {12, 0}, {12, 0}, {12, 0},   {12, 0},   {24, 0},
    {12, 0},  {6, 0},   {24, 0},  {24, 0},  {24, 0},  {24, 0},
};

// The release hook of the definitions: an interface pointer in the slot is released.
DGUIL_EXPORT int32_t releaseInterfaceValue(void* slot);

// The group's schema; built once, lives as long as the library.
DGUIL_EXPORT const GroupSchema& smartArtGroupSchema();

}  // namespace drawing::smartart
