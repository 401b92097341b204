// Raw mouse input turned into the host's event sequence.
#include "mouse_sequencer.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <limits>

#include "../src/host/hit_codes.h"
#include "../src/host/layer_units.h"
#include "host.h"
#include "runtime.h"

namespace hostsim {

MouseSequencer::MouseSequencer(Host* host) : m_host(host) {}

double MouseSequencer::_distancePx(QPointF a, QPointF b) const {
    return (std::abs(a.x() - b.x()) + std::abs(a.y() - b.y())) / m_host->unitsPerPixel();
}

// Whole layer units; a point past 32 bits arrives at the end of the range.
static int wholeUnit(double v) {
    if (std::isnan(v)) return 0;
    return int(std::clamp(std::floor(v + 0.5), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

void MouseSequencer::_deliver(VUX_MouseEvent ev, uint32_t mods, QPointF p) {
    m_lastResult = m_host->uil.OnMouse(ev, mods, wholeUnit(p.x()), wholeUnit(p.y()));
}

void MouseSequencer::press(QPointF p, bool right, uint32_t mods) {
    const VUX_MouseEvent family = right ? mouse::kRightFamily : 0;
    if (m_down) {
        // The other button while a sequence runs: delivered as it is; the
        // sequence in progress goes on.
        _deliver(mouse::kLButtonDown + family, mods, p);
        return;
    }
    const double now = Runtime::instance().clock;
    const bool paired = m_havePrev && m_prevRight == right && now - m_prevPressTime <= kDoubleClickSeconds &&
                        _distancePx(p, m_prevPressPt) < kThresholdPx;
    const bool dbl = paired && !m_afterDouble, triple = paired && m_afterDouble;
    if (dbl) {
        // The double click's own press is what a third press pairs with.
        m_afterDouble = true;
        m_prevPressPt = p;
        m_prevPressTime = now;
    } else if (triple) {
        m_havePrev = false;  // a fourth press starts afresh
        m_afterDouble = false;
    } else {
        m_havePrev = true;
        m_afterDouble = false;
        m_prevRight = right;
        m_prevPressPt = p;
        m_prevPressTime = now;
    }
    m_down = true;
    m_right = right;
    m_dragging = false;
    m_pressPt = p;
    m_pressMods = mods;
    _deliver((triple ? mouse::kLTripleClick : dbl ? mouse::kLDoubleClick : mouse::kLButtonDown) + family, mods, p);
}

// A drag the host's drag loop ran from the drag query (a text drag) took
// the gesture's moves and its release, as a real drag loop does: the
// sequence is then no longer down but still dragging until that release.
static bool inDragLoop(bool down, bool dragging) { return dragging && !down; }

void MouseSequencer::move(QPointF p, uint32_t mods) {
    if (inDragLoop(m_down, m_dragging)) return;
    if (m_down && !m_dragging && _distancePx(p, m_pressPt) >= kThresholdPx) {
        m_dragging = true;
        m_havePrev = false;  // a drag never pairs into a double or triple click
        m_afterDouble = false;
        const VUX_MouseEvent family = m_right ? mouse::kRightFamily : 0;
        const int execs = m_host->dragHost.execs;
        _deliver(mouse::kDragQuery + family, m_pressMods, m_pressPt);
        if (m_host->dragHost.execs != execs) {
            m_down = false;
            return;
        }
        _deliver(mouse::kDragStart + family, m_pressMods, m_pressPt);  // whatever the query answered
    }
    _deliver(mouse::kMove, mods, p);
}

void MouseSequencer::release(QPointF p, bool right, uint32_t mods) {
    if (inDragLoop(m_down, m_dragging) && right == m_right) {
        m_dragging = false;
        return;
    }
    const VUX_MouseEvent family = right ? mouse::kRightFamily : 0;
    if (!m_down || right != m_right) {
        _deliver(mouse::kLButtonUp + family, mods, p);  // no sequence of this button
        return;
    }
    if (m_dragging) _deliver(mouse::kDragEnd + family, mods, p);
    m_down = false;
    m_dragging = false;
    _deliver(mouse::kLButtonUp + family, mods, p);
}

void MouseSequencer::breakDoubleClick() {
    m_havePrev = false;
    m_afterDouble = false;
}

}  // namespace hostsim
