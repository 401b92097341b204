// The equation commands' registrations: for each run of IDs the flags in
// the order they are registered. 49073 is not registered.
#include "omath_command_handle.h"

namespace omath {

namespace {
// Passed to Register unchanged, one call for each flag of a row.
constexpr uint16_t kExec = 0x203, kState = 0x202, kCaption = 0x101, kToggle = 0x204, kPalette = 0x208;
}

// A row holds the first and last ID, both included, then the flags and how many of them to use.
// The count must match the flags listed, because the loop goes by the count. The row 49001 to
// 49005 with two flags makes ten Register calls. The rows ascend without overlap, so no ID is
// offered twice with the same flag.
const ZOMathCommandHandle::Registration ZOMathCommandHandle::kRegistrations[] = {
    {49000, 49000, {kExec}, 1},
    {49001, 49005, {kExec, kState}, 2},
    {49006, 49007, {kExec, kState, kCaption}, 3},
    {49008, 49014, {kExec, kState, kToggle}, 3},
    {49015, 49018, {kExec, kState}, 2},
    {49019, 49029, {kExec, kState, kCaption}, 3},
    {49030, 49032, {kExec, kState}, 2},
    {49033, 49033, {kExec, kState, kCaption}, 3},
    {49034, 49035, {kExec, kState, kToggle}, 3},
    {49036, 49045, {kExec, kState}, 2},
    {49046, 49048, {kExec, kState, kCaption}, 3},
    {49049, 49054, {kExec, kState}, 2},
    {49055, 49055, {kExec, kState, kCaption}, 3},
    {49056, 49059, {kExec, kState}, 2},
    {49060, 49060, {kExec, kState, kToggle}, 3},
    {49061, 49066, {kExec, kState}, 2},
    {49067, 49067, {kExec, kState, kCaption}, 3},
    {49068, 49068, {kExec, kState, kToggle}, 3},
    {49069, 49070, {kExec, kState}, 2},
    {49071, 49071, {kExec, kState, kPalette}, 3},
    {49072, 49072, {kExec, kState}, 2},
    {49074, 49074, {kExec}, 1},
    {49075, 49075, {kExec, kState}, 2},
};
// Taken from the array itself, so a new row is registered without another change. It needs the
// complete array and so follows the table.
const int ZOMathCommandHandle::kRegistrationRows = int(sizeof(kRegistrations) / sizeof(kRegistrations[0]));

HRESULT ZOMathCommandHandle::registeOMathCommonCmds(ICommandDispatcher* dispatcher) {
    // Without a dispatcher there is nothing to register, and that counts as success.
    if (!dispatcher) return status::S_OK_;
    // The dispatcher's answers are its own business: every row is offered.
    for (int r = 0; r < kRegistrationRows; ++r) {
        const Registration& row = kRegistrations[r];
        // The last ID is included, so a row whose first and last are equal still registers its one
        // ID.
        for (uint32_t id = row.first; id <= row.last; ++id)
            for (int f = 0; f < row.count; ++f) dispatcher->Register(id, row.flags[f], this, 0);
    }
    return status::S_OK_;
}

HRESULT ZOMathCommandHandle::registeOMathCmds(ICommandDispatcher* dispatcher) {
    return registeOMathCommonCmds(dispatcher);
}

}  // namespace omath
