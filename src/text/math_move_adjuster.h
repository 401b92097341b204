// The adjusters that let a caret move enter or leave an equation in place
// before the caret moves.
#pragma once
#include "host/omath.h"
#include "host/text_frame_layer.h"

// A caret move's look at equations: BeforeMove answers 0 when it took the
// move (the caret entered or left an equation in place), 0x20001 to let
// the move happen; AfterMove is told where the caret went.
struct IZMathMovementAdjuster {
    virtual HRESULT BeforeMove(int pos, int unit) = 0;
    virtual HRESULT AfterMove(int pos, int unit) = 0;

protected:
    ~IZMathMovementAdjuster() = default;
};

// The two adjusters share their members: refreshed from a frame on every fetch.
class _ZMathMovementAdjusterBase : public IZMathMovementAdjuster {
public:
    void refresh(drawing::AbstractTextFrame* frame);

protected:
    // The equation holding pos at the top level; null for none (one reference).
    IZOMath* _at(int pos) const;
    bool _inField(int pos) const;
    void _setCurrent(IZOMath* math);
    IZOMathMgr* m_manager = nullptr;
    IZOMathEditContext* m_context = nullptr;
    int32_t m_current = 0;
};

class _ZMathLeftMovementAdjuster final : public _ZMathMovementAdjusterBase {
public:
    HRESULT BeforeMove(int pos, int unit) override;
    HRESULT AfterMove(int pos, int unit) override;
};

class _ZMathRightMovementAdjuster final : public _ZMathMovementAdjusterBase {
public:
    HRESULT BeforeMove(int pos, int unit) override;
    HRESULT AfterMove(int pos, int unit) override;
};

// One of the two process-wide adjusters, made once, refreshed from the frame.
IZMathMovementAdjuster* mathMoveAdjusterFor(drawing::AbstractTextFrame* frame, int left);

namespace txmath {
// Whether the character at pos is explicitly marked a field equation's.
bool isFieldEquationChar(IZOMathMgr* manager, int pos);
}  // namespace txmath
