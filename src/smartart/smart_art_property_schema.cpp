/*
 * Expands kSchemaRows at compile time into two parallel tables, records and definitions, and hands
 * them out through one static GroupSchema. Both follow the row order, so entry i of each describes
 * the same property. The schema holds pointers to the tables, which therefore need static storage.
 */
#include "smartart/smart_art_property_schema.h"

#include <array>
#include <utility>

#include "host/com.h"

namespace drawing::smartart {

namespace {

template <size_t... I>
constexpr std::array<PropertyRecord, kSchemaCount> _records(std::index_sequence<I...>) {
    return {{PropertyRecord{schemaId(I), kSchemaRows[I].typeCode, 0}...}};
}

template <size_t... I>
constexpr std::array<PropertyDefinition, kSchemaCount> _definitions(std::index_sequence<I...>) {
    // Keeps just the top four bits of the id: 0xE0030044 becomes 0xE0000000, and string entry 16
    // becomes 0.
    return {{PropertyDefinition{schemaId(I) & 0xF0000000u, kSchemaRows[I].defaultValue}...}};
}

constexpr auto kRecords = _records(std::make_index_sequence<kSchemaCount>());
constexpr auto kDefinitions = _definitions(std::make_index_sequence<kSchemaCount>());

static_assert(kRecords[0].id == 0xA0030000u && kRecords[16].id == 0x00030010u && kRecords[21].id == 0x00030015u &&
                  kRecords[60].id == 0x0003003Cu && kRecords[68].id == kDocInteractionOffId,
              "the ids of the group's odd entries");

}  // namespace

int32_t releaseInterfaceValue(void* slot) {
    if (!slot) return 0;
    IUnknown*& held = *static_cast<IUnknown**>(slot);
    if (held) {
        held->Release();
        // Cleared so that a second call on the same slot releases nothing.
        held = nullptr;
    }
    return 0;
}

const GroupSchema& smartArtGroupSchema() {
    static const DefinitionDescriptor s_definitions{kSchemaCount, kDefinitions.data(), &releaseInterfaceValue, 0};
    static const GroupSchema s_schema{kSchemaGroup, kSchemaCount, kRecords.data(), &s_definitions};
    return s_schema;
}

}  // namespace drawing::smartart
