// The structure objects of an equation function in the automation model
// (bar, box, border box, delimiter, fraction, …), their arguments, matrix
// rows and columns, the manual breaks of a display equation, and the core
// model's property interfaces of a function that an instruction list sets.
// Flags are 16-bit booleans: 0 false, -1 true, any non-zero reads true.
#pragma once
#include <cstdint>

#include "com.h"
#include "pump_value.h"

struct IZOMathBoxObject;

namespace oldapi {

using OMathFlag = int16_t;
struct VuxOMath;
struct VuxOMathFunction;

// 1-based positions travel as a variant (a 32-bit integer).
struct VuxOMathArgs : IUnknown {
    virtual HRESULT get_Count(int32_t& count) = 0;
    virtual HRESULT Item(int32_t index, VuxOMath** out) = 0;
    virtual HRESULT Add(const PumpValue& position, VuxOMath** out) = 0;
    virtual HRESULT Remove(const PumpValue& position) = 0;
};

struct VuxOMathMatRow : IUnknown {
    virtual HRESULT get_Index(int32_t& index) = 0;
    virtual HRESULT Remove() = 0;
};
// The rows or the columns of a matrix.
struct VuxOMathMatRows : IUnknown {
    virtual HRESULT get_Count(int32_t& count) = 0;
    virtual HRESULT Add(const PumpValue& position, VuxOMathMatRow** out) = 0;
};

struct VuxOMathBreak : IUnknown {
    virtual HRESULT get_Start(int32_t& start) = 0;
    virtual HRESULT get_Length(int32_t& length) = 0;
    virtual HRESULT Remove() = 0;
};
struct VuxOMathBreaks : IUnknown {
    virtual HRESULT get_Count(int32_t& count) = 0;
    virtual HRESULT Item(int32_t index, VuxOMathBreak** out) = 0;
    virtual HRESULT Add(int32_t position, VuxOMathBreak** out) = 0;
};

struct VuxOMathBar : IUnknown {
    virtual HRESULT get_BarTop(OMathFlag& v) = 0;
    virtual HRESULT put_BarTop(OMathFlag v) = 0;
    virtual HRESULT Remove() = 0;
};

// A box reads whether it counts as an operator for breaks and alignment;
// its values are kept by the object it gives (IZOMathBoxObject below).
struct VuxOMathBox : IUnknown {
    virtual HRESULT get_OpEmu(OMathFlag& v) = 0;
    // Counted; fails when the host cannot give it.
    virtual HRESULT getBoxObject(IZOMathBoxObject** out) = 0;
};

// Eight flags: hide top, bottom, left, right; horizontal, vertical strike;
// diagonal strike from bottom left, from top left.
struct VuxOMathBorderBox : IUnknown {
    virtual HRESULT get_Flag(int32_t which, OMathFlag& v) = 0;
    virtual HRESULT put_Flag(int32_t which, OMathFlag v) = 0;
};

struct VuxOMathDelim : IUnknown {
    // 0 when there is none (or it is hidden).
    virtual HRESULT get_BegChar(char16_t& c) = 0;
    virtual HRESULT put_BegChar(char16_t c) = 0;
    virtual HRESULT put_SepChar(char16_t c) = 0;
    virtual HRESULT get_EndChar(char16_t& c) = 0;
    virtual HRESULT put_EndChar(char16_t c) = 0;
    virtual HRESULT get_Grow(OMathFlag& v) = 0;
    virtual HRESULT put_Grow(OMathFlag v) = 0;
    // 1: the brackets match the argument's height.
    virtual HRESULT get_Shape(int32_t& v) = 0;
    virtual HRESULT put_Shape(int32_t v) = 0;
    virtual HRESULT get_NoLeftChar(OMathFlag& v) = 0;
    virtual HRESULT put_NoLeftChar(OMathFlag v) = 0;
    virtual HRESULT get_NoRightChar(OMathFlag& v) = 0;
    virtual HRESULT put_NoRightChar(OMathFlag v) = 0;
    virtual HRESULT get_Args(VuxOMathArgs** out) = 0;
    virtual HRESULT Remove() = 0;
};

struct VuxOMathFrac : IUnknown {
    // 0 stacked, 1 without bar, 2 skewed, 3 linear.
    virtual HRESULT get_FracType(int32_t& v) = 0;
    virtual HRESULT put_FracType(int32_t v) = 0;
};

struct VuxOMathGroupChar : IUnknown {
    virtual HRESULT get_Char(char16_t& c) = 0;
    virtual HRESULT put_Char(char16_t c) = 0;
    virtual HRESULT get_CharTop(OMathFlag& v) = 0;
    virtual HRESULT put_CharTop(OMathFlag v) = 0;
    virtual HRESULT get_AlignTop(OMathFlag& v) = 0;
    virtual HRESULT put_AlignTop(OMathFlag v) = 0;
    virtual HRESULT Remove() = 0;
};

// A lower or an upper limit.
struct VuxOMathLimit : IUnknown {
    virtual HRESULT ToOtherLimit(VuxOMathFunction** out) = 0;
    virtual HRESULT Remove() = 0;
};

struct VuxOMathNary : IUnknown {
    virtual HRESULT get_Sub(VuxOMath** out) = 0;
    virtual HRESULT get_Sup(VuxOMath** out) = 0;
    virtual HRESULT put_Char(char16_t c) = 0;
    virtual HRESULT get_Grow(OMathFlag& v) = 0;
    virtual HRESULT put_Grow(OMathFlag v) = 0;
    virtual HRESULT get_SubSupLim(OMathFlag& v) = 0;
    virtual HRESULT put_SubSupLim(OMathFlag v) = 0;
    virtual HRESULT get_HideSub(OMathFlag& v) = 0;
    virtual HRESULT put_HideSub(OMathFlag v) = 0;
    virtual HRESULT get_HideSup(OMathFlag& v) = 0;
    virtual HRESULT put_HideSup(OMathFlag v) = 0;
};

struct VuxOMathRad : IUnknown {
    virtual HRESULT get_Deg(VuxOMath** out) = 0;
    virtual HRESULT get_HideDeg(OMathFlag& v) = 0;
    virtual HRESULT put_HideDeg(OMathFlag v) = 0;
    virtual HRESULT Remove() = 0;
};

// A pre-sub-superscript, a subscript or a superscript.
struct VuxOMathScript : IUnknown {
    virtual HRESULT ToScrSubSup(VuxOMathFunction** out) = 0;
    virtual HRESULT Remove() = 0;
};

struct VuxOMathScrSubSup : IUnknown {
    virtual HRESULT get_AlignScripts(OMathFlag& v) = 0;
    virtual HRESULT put_AlignScripts(OMathFlag v) = 0;
    virtual HRESULT RemoveSub(VuxOMathFunction** out) = 0;
    virtual HRESULT RemoveSup(VuxOMathFunction** out) = 0;
    virtual HRESULT ToScrPre(VuxOMathFunction** out) = 0;
};

// The accent, equation array and matrix add to the interfaces of
// omath_functions.h; these are their further values, in the host's order.
struct VuxOMathAccChar : IUnknown {
    virtual HRESULT put_Char(char16_t c) = 0;
};
struct VuxOMathEqArrayValues : IUnknown {
    // The five values: two flags, the vertical alignment, two numbers.
    virtual HRESULT put_Value(int32_t index, int32_t v) = 0;
    virtual HRESULT get_Args(VuxOMathArgs** out) = 0;
    virtual HRESULT Remove() = 0;
};
struct VuxOMathMatValues : IUnknown {
    virtual HRESULT get_PlcHoldHidden(OMathFlag& v) = 0;
    virtual HRESULT put_PlcHoldHidden(OMathFlag v) = 0;
    // The seven values: the hide-placeholders flag, the vertical alignment, five numbers.
    virtual HRESULT put_Value(int32_t index, int32_t v) = 0;
    virtual HRESULT get_Rows(VuxOMathMatRows** out) = 0;
    virtual HRESULT get_Cols(VuxOMathMatRows** out) = 0;
};

}  // namespace oldapi

namespace iids {
// The core model's property interface of a function, by its type; the value
// kind of each index is the caller's (a character or flag as 16 bits).
constexpr GUID IZOMathFunctionProps = GUID::parse("{8B1F4E30-6C2D-4A57-9E13-5D0A7C21B946}");
// The core model's box, answered by a function of type 3.
constexpr GUID IZOMathBox = GUID::parse("{3D6A92C4-1F7B-4E08-B5A3-60C9E8D41F27}");
}  // namespace iids

struct IZOMathFunctionProps : IUnknown {
    // 0x80070057 for an index the function's type does not know.
    virtual HRESULT setProperty(int32_t index, int32_t value) = 0;
};

// The object holding a box's four values, in the host's order: two flags,
// the operator flag (the box counts as an operator for breaks and
// alignment), a number. The box gives it in the core model (IZOMathBox)
// and in the automation model (VuxOMathBox) alike.
struct IZOMathBoxObject : IUnknown {
    virtual HRESULT put_BoxFlag1(oldapi::OMathFlag v) = 0;
    virtual HRESULT put_BoxFlag2(oldapi::OMathFlag v) = 0;
    virtual HRESULT put_OpEmu(oldapi::OMathFlag v) = 0;
    virtual HRESULT put_BoxNumber(int32_t v) = 0;
};

struct IZOMathBox : IUnknown {
    // Counted; fails when the host cannot give it.
    virtual HRESULT getBoxObject(IZOMathBoxObject** out) = 0;
};
