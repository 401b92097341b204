/*
 * Puts object-model calls on a shape range into the host's incremental backup.
 * recordApiCallWithArgs opens the caller's scope, moves the collected bytes into a new record,
 * submits it and then adds the range as argument through the callback it was given. An inactive
 * scope or a refused record ends the work early.
 */
#include "bridges/api_call_recorder.h"

#include <memory>

#include "host/shape.h"
#include "tools/shape_change_recorder.h"

namespace {

constexpr char kRangeTag[] = "lTTE_VuxShapeRangeP";
// A serialised argument: its value is the address of its holder in the record's streams.
constexpr int32_t kSerializedArgKind = 20;

}  // namespace

void recordApiCallWithArgs(std::optional<ApiCallRecordScope>& scope, IZDocument* source, const char* interfaceName,
                           const char* functionName, const IncBackupRangeArg& arg) {
    scope.emplace(source, false, false, false);
    if (!scope->isActive()) return;
    // The recorder's own bytes for its current object, when it holds any.
    binary_rw::StreamHolder held;
    if (SUCCEEDED(_vux_GetIncbackupSeriHelper()->GetCurrentObjectStream(scope->recorder(), held)))
        moveSerialBuffer(scope->stream(), held);
    auto record = std::make_unique<IncApiCallRecord>();
    moveSerialBuffer(record->stream, scope->stream());
    record->method = functionName;
    record->className = interfaceName;
    if (!scope->submit(std::move(record))) return;
    // submit took ownership of the record, so the rest is filled in through the scope's pointer.
    IncApiCallRecord* accepted = scope->record();
    accepted->signature = kRangeTag;
    accepted->signatureLength = int64_t(sizeof kRangeTag - 1);
    accepted->streams.push_back(arg.serialize ? arg.serialize(arg.range) : binary_rw::StreamHolder());
    IncApiCallArg entry;
    entry.kind = kSerializedArgKind;
    entry.value.vt = VT_I8;
    // The argument holds an address, so the streams must not be relocated or shortened while it is
    // in use.
    entry.value.llVal = int64_t(reinterpret_cast<intptr_t>(&accepted->streams.back()));
    accepted->args.push_back(entry);
}

binary_rw::StreamHolder serializeShapeRangeForIncBackup(oldapi::VuxShapeRange* range) {
    IZIncBackupSeriHelper* helper = _vux_GetIncbackupSeriHelper();
    if (!range) return helper->EmptyHolder();
    binary_rw::BinWriter& writer = shapeSerializeWriter();
    int32_t written = 0;
    const HRESULT hr = range->Serialize(&writer, &written, 1);
    if (FAILED(hr)) {
        // The writer is shared: bytes of a failed attempt would otherwise end up in the next
        // range's output.
        writer.reset();
        return hr == status::kNotImpl ? helper->NotImplementedHolder() : helper->FailureHolder();
    }
    binary_rw::StreamHolder out;
    const bool taken = writer.takeSerializedBytes(out);
    writer.reset();
    return taken ? out : helper->FailureHolder();
}
