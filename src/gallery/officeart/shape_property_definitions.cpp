/*
 * Expands two short range lists into one table of 322 slots, each with a kind and a default, and
 * publishes it through a record that lives until the process ends. A static_assert evaluates the
 * same expansion, so a default on a slot of a kind other than 0xE stops the build. Bag creation
 * and lookup are thin calls into ZPropertyBag, and releaseInterfaceValue is offered through the
 * record's hook.
 */
#include "shape_property_definitions.h"

#include <array>

namespace {

// Ranges in both lists have to stay below this count: buildTable uses them as unchecked indexes,
// and one past the end fails in the static_assert's constant evaluation.
constexpr uint32_t kSlotCount = 322;

struct SlotKind {
    uint16_t first;
    uint16_t last;
    // Ends up in the top four bits of the slot's id, so 0xB becomes 0xB0000000.
    uint8_t kind;
};
// Slots not listed hold 32-bit values (kind 0xE).
constexpr SlotKind kKinds[] = {
    {0, 0, 0xA},     {5, 6, 0xB},     {9, 9, 0xF},     {11, 11, 0x0},   {41, 47, 0x0},   {76, 76, 0x0},
    {83, 83, 0xB},   {84, 84, 0xF},   {91, 91, 0x0},   {120, 120, 0xB}, {124, 124, 0x0}, {213, 213, 0xF},
    {217, 217, 0xF}, {232, 232, 0xB}, {233, 233, 0xF}, {267, 267, 0x0}, {272, 273, 0x0}, {300, 300, 0x0},
    {309, 311, 0xF},
};

struct SlotDefault {
    uint16_t first;
    uint16_t last;
    // Signed 64 bits keep apart two defaults that 32 bits would merge: -1 in slot 1 sets every
    // bit, while 0xFFFFFFFF in slot 68 is 4294967295.
    int64_t value;
};
// Hexadecimal colours and masks are unsigned 32-bit; negative numbers are
// sign-extended. Slots not listed default to 0.
constexpr SlotDefault kDefaults[] = {
    {1, 1, -1},            {4, 4, 3},             {7, 7, 1},             {21, 21, 91440},
    {22, 22, 45720},       {23, 23, 91440},       {24, 24, 45720},       {27, 27, 1},
    {30, 30, 2},           {31, 31, 1},           {39, 40, 21600},       {48, 50, 1},
    {53, 53, 1},           {66, 66, 1},           {68, 68, 0xFFFFFFFF},  {69, 69, 65536},
    {70, 70, 0xFFFFFFFF},  {71, 71, 65536},       {75, 75, 1},           {82, 82, -2},
    {88, 88, 1},           {102, 102, 1},         {103, 103, 0xFF000000}, {104, 104, 65536},
    {105, 105, 0xFFFFFFFF}, {107, 107, 9525},     {108, 108, 524288},    {109, 109, 256},
    {112, 113, 3},         {115, 116, 3},         {117, 118, 2},         {122, 122, 1},
    {139, 139, 0xFF808080}, {140, 140, 0xFFCBCBCB}, {141, 141, 65536},   {142, 143, 25400},
    {148, 148, 65536},     {151, 151, 65536},     {154, 154, 256},       {156, 156, 1},
    {159, 159, 65536},     {162, 162, 65536},     {165, 165, 256},       {166, 167, 32768},
    {169, 169, 65536},     {170, 170, 5},         {171, 171, 12700},     {173, 173, 457200},
    {175, 175, 0xFF808080}, {179, 179, 1},        {182, 182, 100},       {190, 190, 30000},
    {191, 191, 1250000},   {192, 192, -1250000},  {193, 193, 9000000},   {194, 194, 32768},
    {195, 195, -32768},    {196, 196, -8847360},  {197, 197, 50},        {198, 198, 20000},
    {199, 199, 50000},     {201, 201, 10000},     {202, 202, 38000},     {203, 203, -50000},
    {205, 205, 10000},     {206, 206, 38000},     {207, 207, 1},         {209, 210, 1},
    {214, 214, 1},         {215, 215, 2359296},   {216, 216, 65536},     {222, 222, 1},
    {236, 236, -1},        {237, 237, 65536},     {247, 247, 0xFFFFFFFF}, {248, 249, 0xFF000000},
    {250, 250, 3},         {251, 251, 76200},     {253, 253, 3},         {254, 254, 114300},
    {258, 258, 1},         {268, 268, -1},        {269, 269, 255},       {276, 283, -1},
    {285, 285, 1},         {287, 287, 0x20000000}, {294, 294, 1},        {295, 295, 0x20000000},
    {301, 301, 1},         {302, 302, 0x20000000}, {304, 304, 0x20000000}, {305, 307, 1},
    {312, 312, -1},        {313, 314, 0x80000000}, {316, 316, 0xFFFFFFFF}, {317, 317, 0x20000000},
    {318, 318, 0xFFFFFFFF}, {319, 319, 0x20000000},
};

using Table = std::array<vux::ZPropertyDefinitionEntry, kSlotCount>;

constexpr Table buildTable() {
    Table t{};
    // Has to run before the lists, which overwrite single slots; where ranges overlap, the later
    // entry wins.
    for (uint32_t i = 0; i < kSlotCount; ++i) t[i] = {0xEu << 28, 0};
    for (const SlotKind& k : kKinds)
        for (uint32_t i = k.first; i <= k.last; ++i) t[i].id = uint32_t(k.kind) << 28;
    // Changes the default alone: {39, 40, 21600} gives slots 39 and 40 the value 21600 and leaves
    // their kind at 0xE.
    for (const SlotDefault& d : kDefaults)
        for (uint32_t i = d.first; i <= d.last; ++i) t[i].defaultValue = d.value;
    return t;
}

// Interfaces and strings start empty: a default there would be released.
constexpr bool onlyValuesHaveDefaults(const Table& t) {
    for (const auto& e : t)
        if (e.id != (0xEu << 28) && e.defaultValue != 0) return false;
    return true;
}
// Adding {5, 5, 1} to kDefaults would fail here, as slot 5 has kind 0xB.
static_assert(onlyValuesHaveDefaults(buildTable()), "a default on an interface or string slot");

}  // namespace

const ZShapePropertyDefinition& shapePropertyDefinitionRecord() {
    static const Table table = buildTable();
    // Keeps a bare pointer into table, which is therefore static too and initialised first.
    static const ZShapePropertyDefinition record{{kSlotCount, table.data(), nullptr}, &releaseInterfaceValue};
    return record;
}

const vux::ZPropertyDefinition* shapePropertyDefinitions() { return &shapePropertyDefinitionRecord().definition; }

HRESULT createPropertyBag(const vux::ZPropertyDefinition* definition, vux::ZPropertyBag** out) {
    return vux::ZPropertyBag::create(definition, out);
}

int64_t lookupInheritedProperty(const vux::ZPropertyBag* bag, uint32_t id, int* isDefault) {
    return vux::ZPropertyBag::getValue(bag, id, isDefault);
}

// The slot's 64-bit value is the interface pointer itself. Clearing it after the Release makes a
// second call on the same slot do nothing; a null or empty slot is accepted.
int32_t releaseInterfaceValue(int64_t* slot) {
    if (slot && *slot) {
        reinterpret_cast<IUnknown*>(uintptr_t(*slot))->Release();
        *slot = 0;
    }
    return 0;
}
