#pragma once
#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

#include "../src/host/drag_drop.h"

#include <QMimeData>

namespace hostsim {

class Host;

// The drag a drag-out or a text drag runs, scripted: exec delivers the steps
// in order to the drop target of each step's host (this one or a second
// document of the process; the target of the frame edited there, when it
// has one) and answers the effect the drop chose. A drag taken back into
// its own view ends exec at once with 0; a script without a drop answers 0.
// Each exec uses up the script.
class DragHost final : public IZDragHost {
public:
    struct Step {
        enum Kind { kEnter, kOver, kLeave, kDrop } kind;
        Host* target;     // null: this host
        QPoint px;        // device pixels
        uint8_t keys = 0; // VuxDropParam::kCtrl
    };

    explicit DragHost(Host* host) : m_host(host) {}
    ~DragHost() override;
    uint32_t exec(QMimeData* data, uint32_t allowed, uint32_t defaultAction) override;
    bool isOwnDrag() override { return m_running && m_delivering == m_host; }
    void setDragInView(bool inView) override;
    void setHotSpot(const QPoint& spot) override;
    bool shapeAsksDrag(drawing::AbstractShape*) override { return shapeAsks; }

    bool enabled = false;  // ShapeTreeControl::getDragHost answers null while off
    std::vector<Step> script;
    bool shapeAsks = false;
    int execs = 0;
    // The last drag's data, kept after exec for the tests.
    std::unique_ptr<QMimeData> lastData;

private:
    Host* m_host;
    bool m_running = false, m_takenBack = false;
    Host* m_delivering = nullptr;
};

}  // namespace hostsim
