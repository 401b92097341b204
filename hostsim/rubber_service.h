#pragma once
#include <QStringList>
#include <vector>

#include "../src/host/rubber.h"

namespace hostsim {

class Host;

// Calls its drawers at once on doRubber, in registration order, with one
// RecordingPainter on the view's image (View::image).
class RubberService final : public IZRubberService {
public:
    explicit RubberService(Host* host) : m_host(host) {}
    ~RubberService() override;
    HRESULT addRubberDrawer(IRubberDrawer* drawer) override;
    HRESULT doRubber() override;
    HRESULT removeRubberDrawer(IRubberDrawer* drawer) override;

    const std::vector<IRubberDrawer*>& drawers() const { return m_drawers; }  // referenced
    // The painter calls of the last doRubber.
    QStringList lastCalls;
    int rubberCount = 0;  // doRubber calls that drew
    // Releases every drawer (host teardown).
    void releaseAll();

private:
    Host* m_host;
    std::vector<IRubberDrawer*> m_drawers;
};

}  // namespace hostsim
