#pragma once
#include <QPointF>
#include <cstdint>

#include "../src/host/events.h"
#include "../src/host/status.h"

namespace hostsim {

class Host;

// Delivers raw mouse input as a real host does: press, moves, the drag start
// after 4 device pixels (Manhattan), release, click, double click, and a
// press of the same button within the double-click time and distance after
// a double click as a triple click (0x10B, the right button's 0x1010B).
class MouseSequencer {
public:
    explicit MouseSequencer(Host* host);
    // Points in layer units; mods are VUX_ShiftState bits.
    void press(QPointF p, bool right, uint32_t mods);
    void move(QPointF p, uint32_t mods);
    void release(QPointF p, bool right, uint32_t mods);
    // No earlier press pairs with the next one into a double click.
    void breakDoubleClick();
    bool buttonDown() const { return m_down; }
    bool dragging() const { return m_dragging; }
    // The answer of the last event delivered.
    HRESULT lastResult() const { return m_lastResult; }

    static constexpr double kDoubleClickSeconds = 0.5;
    static constexpr double kThresholdPx = 4.0;

private:
    void _deliver(VUX_MouseEvent ev, uint32_t mods, QPointF p);
    double _distancePx(QPointF a, QPointF b) const;
    Host* m_host;
    bool m_down = false, m_right = false, m_dragging = false;
    QPointF m_pressPt;
    uint32_t m_pressMods = 0;
    bool m_havePrev = false;
    bool m_prevRight = false;
    QPointF m_prevPressPt;
    double m_prevPressTime = -1e9;
    bool m_afterDouble = false;  // the last press was a double click: prev* are its own
    HRESULT m_lastResult = 0;
};

}  // namespace hostsim
