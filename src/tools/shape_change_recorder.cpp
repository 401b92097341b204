/*
 * Turns a direct shape change into a record of the matching object-model call, together with the
 * shape's serialised state. The two public record functions build one argument and hand it to
 * _recordCall, which opens the scope, fetches the state and submits the record. Serialising goes
 * through one shared writer, and the bytes then move from holder to holder with a single owner at
 * a time.
 */
#include "tools/shape_change_recorder.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "host/shape.h"

namespace {

constexpr double kTwipsPerPoint = 20.0;
constexpr char kFloatSignature[] = "lf";
constexpr char kFlipSignature[] = "lTTE_VuxFlipCmd";
constexpr int32_t kFloatArgKind = 4;
constexpr int32_t kFlipArgKind = 2;

// The record of one call on the shape with its serialised state; nothing when
// the scope is inactive, the state cannot be had or the recorder declines.
void _recordCall(std::optional<ApiCallRecordScope>& scope, oldapi::VuxShape* shape, IZDocument* document,
                 const char* className, const char* method, const char* signature, int64_t signatureLength,
                 const IncApiCallArg* arg) {
    // The scope is opened even if nothing gets recorded, so the caller must reset it in every
    // case.
    scope.emplace(document, false, false, false);
    if (!scope->isActive()) return;
    // A null shape fails in the serialisation below and leaves no record.
    scope->setShape(shape);
    IZIncRecoverFuncProxy* recorder = scope->recorder();
    if (shape && recorder->GetCurrentObject() == static_cast<IUnknown*>(shape)) {
        // The recorder already holds this shape's state: no second serialisation.
        binary_rw::StreamHolder held;
        if (FAILED(_vux_GetIncbackupSeriHelper()->GetCurrentObjectStream(recorder, held))) return;
        moveSerialBuffer(scope->stream(), held);
    } else if (FAILED(serializeShapeForIncBackup(shape, scope->stream()))) {
        return;
    }
    auto record = std::make_unique<IncApiCallRecord>();
    moveSerialBuffer(record->stream, scope->stream());
    record->method = method;
    record->className = className;
    if (!scope->submit(std::move(record))) return;
    // submit took the pointer, so the signature and argument are filled in through the scope's own
    // record.
    IncApiCallRecord* accepted = scope->record();
    accepted->signature = signature;
    accepted->signatureLength = signatureLength;
    if (arg) accepted->args.push_back(*arg);
}

}  // namespace

float offsetToPoints(double twips) {
    // 9999999.4 still counts as the special value and returns 9999999, which a float holds
    // exactly; 30 twips give 1.5 points.
    if (std::trunc(twips) == kUnscaledOffset) return float(kUnscaledOffset);
    return float(twips / kTwipsPerPoint);
}

binary_rw::BinWriter& shapeSerializeWriter() {
    static binary_rw::BinWriter writer;
    return writer;
}

HRESULT serializeShapeForIncBackup(oldapi::VuxShape* shape, binary_rw::StreamHolder& out) {
    if (!shape) return status::kPointer;
    binary_rw::BinWriter& writer = shapeSerializeWriter();
    int32_t written = 0;
    HRESULT hr = shape->Serialize(&writer, &written, 1);
    if (SUCCEEDED(hr) && !writer.takeSerializedBytes(out)) hr = status::kOutOfMemory;
    // Also done after a failure, because the next shape uses the same writer.
    writer.reset();
    return hr;
}

void moveSerialBuffer(binary_rw::StreamHolder& target, binary_rw::StreamHolder& source) {
    // Moving a holder onto itself would free the bytes it is to keep.
    if (&target == &source) return;
    if (target.owns) std::free(target.data);
    target = source;
    // Emptied so that the bytes are not freed twice.
    source = binary_rw::StreamHolder();
}

void recordShapeApiCall(std::optional<ApiCallRecordScope>& scope, oldapi::VuxShape* shape, IZDocument* document,
                        const char* className, const char* method, const float* value) {
    IncApiCallArg arg;
    arg.kind = kFloatArgKind;
    arg.value.vt = VT_R4;
    if (value) arg.value.fltVal = *value;
    // The length leaves out the terminating zero: 2 for "lf".
    _recordCall(scope, shape, document, className, method, kFloatSignature, sizeof kFloatSignature - 1,
                value ? &arg : nullptr);
}

void recordFlipForIncBackup(std::optional<ApiCallRecordScope>& scope, oldapi::VuxShape* shape,
                            IZDocument* document, const char* className, const char* method, int32_t direction) {
    IncApiCallArg arg;
    arg.kind = kFlipArgKind;
    arg.value.vt = VT_I4;
    arg.value.lVal = direction;
    _recordCall(scope, shape, document, className, method, kFlipSignature, sizeof kFlipSignature - 1, &arg);
}
