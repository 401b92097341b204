// Plays a user's gestures on a stand-in host: mouse drags and clicks through
// the host's mouse sequence, and touch drags as the host delivers them.
// Points are layer units; modifiers are held from the press to the release.
#pragma once
#include <QPointF>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

#include "host/events.h"
#include "hostsim/hostsim.h"

namespace support {

// The points of a drag from from to to in steps equal steps, to included.
inline std::vector<QPointF> dragPoints(QPointF from, QPointF to, int steps) {
    std::vector<QPointF> points;
    for (int i = 1; i <= steps; ++i) points.push_back(from + (to - from) * (double(i) / steps));
    return points;
}

// The whole numbers of the first painter call named name ("drawRect 1,2,3,4":
// 1, 2, 3, 4); none when no call has that name.
inline std::vector<int> callNumbers(const QStringList& calls, const QString& name) {
    std::vector<int> numbers;
    for (const QString& call : calls) {
        if (!call.startsWith(name + QLatin1Char(' '))) continue;
        for (const QString& n : call.mid(name.size() + 1).split(QRegularExpression(QStringLiteral("[, ]"))))
            numbers.push_back(n.toInt());
        break;
    }
    return numbers;
}

class Gesture {
public:
    explicit Gesture(hostsim::Host& host) : m_host(host) {}

    void press(QPointF at, uint32_t mods = 0, bool right = false) {
        m_host.mouse.breakDoubleClick();
        m_host.mouse.press(at, right, mods);
    }
    void moveTo(QPointF from, QPointF to, uint32_t mods = 0, int steps = 10) {
        for (const QPointF& p : dragPoints(from, to, steps)) m_host.mouse.move(p, mods);
    }
    void release(QPointF at, uint32_t mods = 0, bool right = false) { m_host.mouse.release(at, right, mods); }

    // Press, steps equal moves, release; never paired into a double click.
    void drag(QPointF from, QPointF to, uint32_t mods = 0, int steps = 10, bool right = false) {
        press(from, mods, right);
        moveTo(from, to, mods, steps);
        release(to, mods, right);
    }
    void click(QPointF at, uint32_t mods = 0, bool right = false) { drag(at, at, mods, 0, right); }

    // Press, steps equal moves, then Esc and the release: the painter's calls
    // of the drag's last paint (the host's rubber service's).
    QStringList lastPaintOfCancelledDrag(QPointF from, QPointF to, int steps) {
        press(from);
        moveTo(from, to, 0, steps);
        const QStringList calls = m_host.rubber.lastCalls;
        m_host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);
        m_host.uil.OnKeyboard(keyev::kKeyUp, vk::kEscape, 0);
        release(to);
        return calls;
    }

    // One phase of a one-finger drag (kind 0), delivered to the layer.
    HRESULT touch(uint32_t phase, QPointF at) {
        tagVUX_TouchGesture g;
        g.kind = 0;
        g.phase = phase;
        g.count = 1;
        g.x = int(at.x());
        g.y = int(at.y());
        return m_host.uil.OnTouchGesture(g);
    }
    // A touch drag through the points a mouse drag of the same steps takes:
    // the begin, an update at the press point and at each point, the end.
    // pressAsMouse: the begin reaches the layer as the host's touch press
    // (a left press with the touch bits), which enters a drag tool.
    void touchDrag(QPointF from, QPointF to, int steps = 10, bool pressAsMouse = false) {
        if (pressAsMouse)
            m_host.uil.OnMouse(mouse::kLButtonDown, shift::kTouch | shift::kTouchReplay, int(from.x()), int(from.y()));
        else
            touch(1, from);
        touch(2, from);
        for (const QPointF& p : dragPoints(from, to, steps)) touch(2, p);
        touch(3, to);
    }

private:
    hostsim::Host& m_host;
};

}  // namespace support
