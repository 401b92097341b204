/*
 * Decides whether a caret move only switches the current equation or really moves the caret.
 * mathMoveAdjusterFor refreshes one of two shared adjusters from the frame, so it must be called
 * for each move; the caller then asks BeforeMove and tells AfterMove where the caret landed. Both
 * work from the manager, edit context and current-equation flag taken at that refresh.
 */
#include "text/math_move_adjuster.h"


#include "text/text_math_edit_filter.h"

namespace {
constexpr int kWordUnit = 4;
}  // namespace

void _ZMathMovementAdjusterBase::refresh(drawing::AbstractTextFrame* frame) {
    m_manager = frame ? frame->mathManager() : nullptr;
    m_context = nullptr;
    if (m_manager) {
        // The manager keeps its context alive as long as itself: no reference is held here.
        m_manager->editContext(&m_context);
        if (m_context) m_context->Release();
    }
    // A snapshot: _setCurrent doesn't update it, so AfterMove still sees whether an equation was
    // current at the refresh.
    m_current = m_context && m_context->hasCurrentMath() ? 1 : 0;
}

IZOMath* _ZMathMovementAdjusterBase::_at(int pos) const {
    IZOMath* m = nullptr;
    if (m_manager && pos >= 0) m_manager->mathAt(pos, 1, &m);
    return m;
}

bool _ZMathMovementAdjusterBase::_inField(int pos) const { return txmath::isFieldEquationChar(m_manager, pos); }

void _ZMathMovementAdjusterBase::_setCurrent(IZOMath* math) {
    if (m_context) m_context->setCurrentMath(math);
}

HRESULT _ZMathLeftMovementAdjuster::BeforeMove(int pos, int) {
    if (!m_manager) return status::kNotHandled;
    // With an equation from 3 to 7 and the caret at 7 outside it, moving left makes the equation
    // current and leaves the caret at 7. For a field equation the answer is kNotHandled, so the
    // caret moves as well.
    zv_comptr<IZOMath> ending = zv_comptr<IZOMath>::adopt(_at(pos - 1));
    if (ending && ending->range().end() == pos && !m_current) {
        _setCurrent(ending.get());
        return _inField(pos - 1) ? status::kNotHandled : status::S_OK_;
    }
    zv_comptr<IZOMath> at = zv_comptr<IZOMath>::adopt(_at(pos));
    if (!at) return status::kNotHandled;
    // At the start of the current equation, a move left only leaves it; the caret keeps its
    // position.
    if (at->range().start == pos && m_current) {
        _setCurrent(nullptr);
        return status::S_OK_;
    }
    return status::kNotHandled;
}

HRESULT _ZMathLeftMovementAdjuster::AfterMove(int pos, int unit) {
    if (unit != 3 || !m_manager) return status::S_OK_;
    zv_comptr<IZOMath> at = zv_comptr<IZOMath>::adopt(_at(pos));
    if (at && at->range().start == pos && m_current) _setCurrent(_inField(pos) ? nullptr : at.get());
    return status::S_OK_;
}

HRESULT _ZMathRightMovementAdjuster::BeforeMove(int pos, int unit) {
    if (unit == kWordUnit || !m_manager) return status::kNotHandled;
    zv_comptr<IZOMath> at = zv_comptr<IZOMath>::adopt(_at(pos));
    // Mirrors the left case: at 3, before an equation from 3 to 7, the first move right enters it,
    // and at 7 the next one leaves it.
    if (at && at->range().start == pos && !m_current) {
        _setCurrent(at.get());
        return _inField(pos) ? status::kNotHandled : status::S_OK_;
    }
    zv_comptr<IZOMath> before = zv_comptr<IZOMath>::adopt(_at(pos - 1));
    if (!before) return status::kNotHandled;
    if (before->range().end() == pos && m_current) {
        _setCurrent(nullptr);
        return status::S_OK_;
    }
    return status::kNotHandled;
}

HRESULT _ZMathRightMovementAdjuster::AfterMove(int pos, int) {
    if (!m_manager) return status::S_OK_;
    zv_comptr<IZOMath> before = zv_comptr<IZOMath>::adopt(_at(pos - 1));
    // Landing on an equation's end keeps it current if one was current at the refresh, but a field
    // equation is left instead.
    if (before && before->range().end() == pos && m_current) _setCurrent(_inField(pos - 1) ? nullptr : before.get());
    return status::S_OK_;
}

IZMathMovementAdjuster* mathMoveAdjusterFor(drawing::AbstractTextFrame* frame, int left) {
    // Made once for the process; the refresh is on the UI thread that moves the caret.
    static _ZMathLeftMovementAdjuster s_left;
    static _ZMathRightMovementAdjuster s_right;
    _ZMathMovementAdjusterBase* adjuster = left ? static_cast<_ZMathMovementAdjusterBase*>(&s_left) : &s_right;
    adjuster->refresh(frame);
    return adjuster;
}
