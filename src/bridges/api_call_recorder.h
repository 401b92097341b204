// Records of object-model calls on a shape range for the host's incremental
// backup: the call's names, and the range serialised as its one argument.
#pragma once
#include <functional>
#include <optional>

#include "host/fwd.h"
#include "host/inc_backup.h"
#include "tools/api_call_record_scope.h"

// The range a call was made on and how it is written for the backup.
struct IncBackupRangeArg {
    oldapi::VuxShapeRange* range = nullptr;
    std::function<binary_rw::StreamHolder(oldapi::VuxShapeRange*)> serialize;
};

// Opens scope on the record source and, when it is active, records
// INTERFACE.FUNCTION with the range as its argument (tag
// "lTTE_VuxShapeRangeP"). The caller ends the scope, which finishes the record.
void recordApiCallWithArgs(std::optional<ApiCallRecordScope>& scope, IZDocument* source, const char* interfaceName,
                           const char* functionName, const IncBackupRangeArg& arg);

// The range's own bytes behind a two-byte count of its interned entries (the
// caller owns them), or one of the host's fallback holders: no range, a range
// that does not serialise itself, any other failure. The shared writer is
// empty again afterwards.
binary_rw::StreamHolder serializeShapeRangeForIncBackup(oldapi::VuxShapeRange* range);
