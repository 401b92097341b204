// A tool that keeps what the driver keeps: the check names each line.
#pragma once

class KeepsItsOwn {
    void press() { SetCapture(x, y); }
    void enter() { uil->EnterLocalUil(this); }
    bool m_buttonHeld = false;
    VUX_ShiftState m_lastShiftState = 0;
    void drop() { CommitTrans(); }
};
