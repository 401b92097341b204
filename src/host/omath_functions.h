// The structures of an equation (its functions), the automation objects of
// equations and their functions, and the host's omath calls the equation
// commands make around them.
#pragma once
#include <cstdint>

#include "com.h"
#include "omath.h"
#include "omath_structures.h"

namespace omathfn {
// Function types as the equation commands know them.
constexpr int32_t kAccent = 1;
constexpr int32_t kBar = 2;
constexpr int32_t kBox = 3;
constexpr int32_t kBorderBox = 4;
constexpr int32_t kDelimiter = 5;
constexpr int32_t kEqArray = 6;
constexpr int32_t kFraction = 7;
constexpr int32_t kGroupChar = 9;
constexpr int32_t kLowerLimit = 10;
constexpr int32_t kUpperLimit = 11;
constexpr int32_t kMatrix = 12;
constexpr int32_t kNary = 13;
constexpr int32_t kPreSubSup = 15;
constexpr int32_t kRadical = 16;
constexpr int32_t kSub = 17;
constexpr int32_t kSubSup = 18;
constexpr int32_t kSup = 19;
// Text runs: typed equation text, the placeholder of a new equation, other text.
constexpr int32_t kText = 20;
constexpr int32_t kPlaceholder = 21;
constexpr int32_t kOtherText = 22;
inline constexpr bool isStructure(int32_t type) { return type >= kAccent && type <= kSup; }
inline constexpr bool isText(int32_t type) { return type == kText || type == kOtherText; }
}  // namespace omathfn

// Equation kinds of the automation model.
namespace omathtype {
constexpr int32_t kDisplay = 0;
constexpr int32_t kInline = 1;
}  // namespace omathtype

// One structure or text run of an equation; counted.
struct IZOMathFunction : IUnknown {
    virtual int32_t getType() = 0;
    virtual GCPRange getRange() = 0;
    // Its first argument, with a reference; null when it has none.
    virtual IZOMath* getInnerMath() { return nullptr; }
};

namespace oldapi {

struct VuxOMathFunction;
struct VuxOMathFunctions;

// What an object the host has no such part of answers.
template <class T>
HRESULT _none(T** out) {
    if (out) *out = nullptr;
    return status::kNotImpl;
}

// An equation of the automation model; counted.
struct VuxOMath : IUnknown {
    // omathtype: 0 display, 1 inline.
    virtual HRESULT get_Type(int32_t& type) = 0;
    virtual HRESULT get_Justification(int32_t& jc) = 0;
    virtual HRESULT put_Justification(int32_t jc) = 0;
    virtual HRESULT get_Start(int32_t& start) = 0;
    virtual HRESULT get_Length(int32_t& length) = 0;
    // As an argument of a structure: its functions, its index among the
    // structure's arguments (-1 when it is none), its size (-2 to 2), its
    // alignment point (an offset from the owner's start, -1 none), the
    // top-level equation it lies in, the manual breaks of a display
    // equation, and the matrix row and column of a cell.
    virtual HRESULT get_Functions(VuxOMathFunctions** out) { return _none(out); }
    virtual HRESULT get_ArgIndex(int32_t& index) { return index = -1, status::kNotImpl; }
    virtual HRESULT get_ArgSize(int32_t& size) { return size = 0, status::kNotImpl; }
    virtual HRESULT put_ArgSize(int32_t) { return status::kNotImpl; }
    virtual HRESULT get_AlignPoint(int32_t& point) { return point = -1, status::kNotImpl; }
    virtual HRESULT put_AlignPoint(int32_t) { return status::kNotImpl; }
    virtual HRESULT get_OwnerOMath(VuxOMath** out) { return _none(out); }
    virtual HRESULT get_Breaks(VuxOMathBreaks** out) { return _none(out); }
    virtual HRESULT get_Row(VuxOMathMatRow** out) { return _none(out); }
    virtual HRESULT get_Col(VuxOMathMatRow** out) { return _none(out); }
};

// The equations of a selection: 1-based.
struct VuxOMaths : IUnknown {
    virtual HRESULT get_Count(int32_t& count) = 0;
    // 0x80070057 outside 1..count.
    virtual HRESULT Item(int32_t index, VuxOMath** out) = 0;
};

// The vertical alignment of an equation array or a matrix (0 centre, 1 top, 2 bottom).
struct VuxOMathEqArray : IUnknown {
    virtual HRESULT get_VertAlign(int32_t& value) = 0;
    virtual HRESULT put_VertAlign(int32_t value) = 0;
};
struct VuxOMathMat : IUnknown {
    virtual HRESULT get_VertAlign(int32_t& value) = 0;
    virtual HRESULT put_VertAlign(int32_t value) = 0;
};
// An accent: Remove takes the accent away and keeps its base.
struct VuxOMathAcc : IUnknown {
    virtual HRESULT Remove() = 0;
};

// A function of the automation model; counted. The structure getters give
// null (status 1) when the function is of another type.
struct VuxOMathFunction : IUnknown {
    virtual HRESULT get_Type(int32_t& type) = 0;
    virtual HRESULT get_Start(int32_t& start) = 0;
    virtual HRESULT get_Length(int32_t& length) = 0;
    virtual HRESULT get_EqArray(VuxOMathEqArray** out) = 0;
    virtual HRESULT get_Mat(VuxOMathMat** out) = 0;
    virtual HRESULT get_Acc(VuxOMathAcc** out) = 0;
    // The argument equations, 1-based; 0x80070057 outside 1..count.
    virtual HRESULT get_ArgCount(int32_t& count) = 0;
    virtual HRESULT Arg(int32_t index, VuxOMath** out) = 0;
    // The further structures, each null (status 1) for another type.
    virtual HRESULT get_Bar(VuxOMathBar** out) { return _none(out); }
    virtual HRESULT get_Box(VuxOMathBox** out) { return _none(out); }
    virtual HRESULT get_BorderBox(VuxOMathBorderBox** out) { return _none(out); }
    virtual HRESULT get_Delim(VuxOMathDelim** out) { return _none(out); }
    virtual HRESULT get_Frac(VuxOMathFrac** out) { return _none(out); }
    virtual HRESULT get_GroupChar(VuxOMathGroupChar** out) { return _none(out); }
    virtual HRESULT get_LimLow(VuxOMathLimit** out) { return _none(out); }
    virtual HRESULT get_LimUpp(VuxOMathLimit** out) { return _none(out); }
    virtual HRESULT get_Nary(VuxOMathNary** out) { return _none(out); }
    virtual HRESULT get_Rad(VuxOMathRad** out) { return _none(out); }
    virtual HRESULT get_ScrPre(VuxOMathScript** out) { return _none(out); }
    virtual HRESULT get_ScrSub(VuxOMathScript** out) { return _none(out); }
    virtual HRESULT get_ScrSup(VuxOMathScript** out) { return _none(out); }
    virtual HRESULT get_ScrSubSup(VuxOMathScrSubSup** out) { return _none(out); }
    virtual HRESULT get_AccChar(VuxOMathAccChar** out) { return _none(out); }
    virtual HRESULT get_EqArrayValues(VuxOMathEqArrayValues** out) { return _none(out); }
    virtual HRESULT get_MatValues(VuxOMathMatValues** out) { return _none(out); }
    virtual HRESULT get_Args(VuxOMathArgs** out) { return _none(out); }
    virtual HRESULT get_OwnerOMath(VuxOMath** out) { return _none(out); }
};

// The functions of an equation, 1-based.
struct VuxOMathFunctions : IUnknown {
    virtual HRESULT get_Count(int32_t& count) = 0;
    virtual HRESULT Item(int32_t index, VuxOMathFunction** out) = 0;
    // A new structure over the stretch (start == end: at the position) with
    // its counts (empty, or a 32-bit integer).
    virtual HRESULT Add(int32_t start, int32_t end, int32_t type, const PumpValue& count1, const PumpValue& count2,
                        VuxOMathFunction** out) {
        (void)start, (void)end, (void)type, (void)count1, (void)count2;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
};

// The text range object of an edited frame as the equation commands use it:
// a range of it, and the equations it holds (1-based; null when none).
struct VuxOMathTextRange : IUnknown {
    virtual HRESULT range(int32_t start, int32_t length, VuxOMathTextRange** out) = 0;
    virtual HRESULT omathAt(int32_t index, VuxOMath** out) = 0;
};

}  // namespace oldapi

namespace omath {
// The math script of a code point (above 0xFFFF too): its type and style
// (0 plain, 1 bold, 2 italic, 3 bold italic); false when it has none.
bool getCharScript(char32_t cp, int32_t* type, int32_t* style);
// Whether the character is a binary operator; its precedence when it is.
bool isBinaryOperator(char16_t ch, int32_t* precedence);
// A new structure of the type with its counts at the position (the
// equation none: the host makes one around it), its argument placeholders
// given the character properties; its range and the function come back.
HRESULT addFunction(IZOMathMgr* manager, IZOMath* math, int32_t position, int32_t type, int32_t count1,
                    int32_t count2, vux::ZPropertyBag* props, GCPRange* range, IZOMathFunction** out);
// The equations that follow the given one, each after a line break (11)
// that follows the one before, take its justification.
HRESULT setSucceedingMathsJc(IZOMathMgr* manager, IZOMath* math, int32_t jc);
}  // namespace omath
