// How the stand-in keeps equation structures: each type's values by name in
// the host's order, its arguments (one placeholder character each at first),
// and the edits that add and take away structures, arguments, matrix rows
// and columns in a frame's story.
#pragma once
#include <QString>
#include <QVector>

#include "../src/host/status.h"
#include "text_story.h"

namespace vux { class ZPropertyBag; }

namespace hostsim {

class OMathManager;

namespace omathmodel {

constexpr char16_t kPlaceholder = 0x2B1A;
// A matrix holds at most this many cells, a delimiter or array this many arguments.
constexpr int32_t kMaxCells = 1024;
constexpr int32_t kMaxArgs = 256;

enum class ValueKind : uint8_t { Char, Flag, Number };
struct ValueDef {
    const char* name;
    ValueKind kind;
};

// The values of a type (count 0 for none).
const ValueDef* valuesOf(int32_t type, int32_t* count);
// The index of a value by name; -1 when the type has none of that name.
int32_t valueIndex(int32_t type, const QString& name);
// The value's storage; null for an index the type does not know.
int32_t* valueSlot(MathFunction& f, int32_t index);
// A function's values at their defaults.
void initValues(MathFunction& f);
// Reads and writes a value by name of a function of the id: 0x80004005
// when the function is gone or the fault "OMath.<op>" is armed, 0x80070057
// for a value the type does not know; a flag reads 0 or -1.
HRESULT readValue(OMathManager* manager, int32_t functionId, int32_t index, const char* op, int32_t* out);
HRESULT writeValue(OMathManager* manager, int32_t functionId, int32_t index, const char* op, int32_t value);

MathFunction* findFunction(TextStory& story, int32_t id);
MathZone* findZone(TextStory& story, int32_t id);

// A new structure at pos with its arguments: 0x80070057 for a type that is
// no structure, counts out of range or pos outside the text (fault
// OMath.addFunction). The equation holding pos takes it, else a new one is
// made around it.
HRESULT addStructure(OMathManager* manager, int32_t pos, int32_t type, int32_t count1, int32_t count2,
                     vux::ZPropertyBag* props, int32_t* functionId);
// A new argument at the index counted from 0 (count: after the last), and
// taking the argument at an index away (the last one stays). Arguments are
// counted as the structure's argument index counts them.
HRESULT addArgument(OMathManager* manager, int32_t functionId, int32_t position);
HRESULT removeArgument(OMathManager* manager, int32_t functionId, int32_t position);
// Matrix rows and columns at 1-based positions.
HRESULT addMatrixLine(OMathManager* manager, int32_t functionId, bool column, int32_t position);
HRESULT removeMatrixLine(OMathManager* manager, int32_t functionId, bool column, int32_t index);
// Takes the structure away: the arguments listed as kept keep their text
// (and stay equations), the others go with theirs.
HRESULT removeStructure(OMathManager* manager, int32_t functionId, const QVector<int32_t>& keptArgs);
// Takes one argument's text away and makes the structure of the new type.
HRESULT dropArgument(OMathManager* manager, int32_t functionId, int32_t argIndex, int32_t newType);
// A new type with the arguments in a new order (indices of the old ones).
HRESULT retype(OMathManager* manager, int32_t functionId, int32_t newType, const QVector<int32_t>& order);

}  // namespace omathmodel
}  // namespace hostsim
