// Records of direct shape changes for the host's incremental backup: the
// object-model call a tool's geometry change stands for ("IncrementLeft",
// "IncrementTop", "Flip"), made on the shape with its serialised state.
#pragma once
#include <cstdint>
#include <optional>

#include "host/fwd.h"
#include "host/inc_backup.h"
#include "tools/api_call_record_scope.h"
#include "tools/bin_writer.h"

// Offsets whose whole part is this pass to the host unscaled.
constexpr int kUnscaledOffset = 9999999;

// An offset in layer units (twips) as the object model's points.
float offsetToPoints(double twips);

// The process-wide writer shapes are serialised into; made on first use.
binary_rw::BinWriter& shapeSerializeWriter();

// Serialises the shape into out (its old owned bytes freed); the writer is
// empty again afterwards. The shape's failure status; 0x80004003 for no shape.
HRESULT serializeShapeForIncBackup(oldapi::VuxShape* shape, binary_rw::StreamHolder& out);

// target takes source's bytes (target's old owned bytes freed); source is left empty.
void moveSerialBuffer(binary_rw::StreamHolder& target, binary_rw::StreamHolder& source);

// Opens scope on the document and, when it is active, records the call
// CLASS.METHOD (signature "lf") with one float argument (none for a null
// value). The caller ends the scope (scope.reset()), which finishes the record.
void recordShapeApiCall(std::optional<ApiCallRecordScope>& scope, oldapi::VuxShape* shape, IZDocument* document,
                        const char* className, const char* method, const float* value);

// As recordShapeApiCall for a flip: signature "lTTE_VuxFlipCmd", one 32-bit
// integer argument (0 horizontal, 1 vertical) with argument tag 2.
void recordFlipForIncBackup(std::optional<ApiCallRecordScope>& scope, oldapi::VuxShape* shape,
                            IZDocument* document, const char* className, const char* method, int32_t direction);
