// The rubber service: the drawers are called at once on doRubber.
#include "rubber_service.h"

#include <algorithm>

#include "host.h"
#include "recording_painter.h"
#include "view.h"

namespace hostsim {

RubberService::~RubberService() { releaseAll(); }

void RubberService::releaseAll() {
    std::vector<IRubberDrawer*> drawers;
    // The list is emptied before the first Release, so a drawer that calls back into the service
    // meets an empty list and can't disturb this loop.
    drawers.swap(m_drawers);
    for (IRubberDrawer* d : drawers) d->Release();
}

HRESULT RubberService::addRubberDrawer(IRubberDrawer* drawer) {
    if (!drawer) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("addRubberDrawer"))) return status::kFail;
    // A second registration takes no reference and logs nothing, so one removeRubberDrawer call
    // undoes it all.
    if (std::find(m_drawers.begin(), m_drawers.end(), drawer) != m_drawers.end()) return status::S_FALSE_;
    drawer->AddRef();
    m_drawers.push_back(drawer);
    m_host->log.add(QStringLiteral("rubber begin"));
    return 0;
}

HRESULT RubberService::doRubber() {
    if (m_drawers.empty()) return status::S_FALSE_;
    View& v = m_host->view;
    // The image is rebuilt in white only when the view's size has changed; otherwise drawing goes
    // on top of the existing pixels. A side of 0 pixels is raised to 1, since an empty image can't
    // be painted on.
    if (v.image.size() != QSize(qMax(1, v.widthPx), qMax(1, v.heightPx))) {
        v.image = QImage(qMax(1, v.widthPx), qMax(1, v.heightPx), QImage::Format_ARGB32_Premultiplied);
        v.image.fill(Qt::white);
    }
    // A drawer may end its band while it draws: walk a referenced copy.
    std::vector<IRubberDrawer*> drawers = m_drawers;
    for (IRubberDrawer* d : drawers) d->AddRef();
    HRESULT hr = 0;
    {
        RecordingPainter painter(&v.image, v.layerToDeviceTransform(), 1.0 / v.unitsPerPixel());
        for (IRubberDrawer* d : drawers) {
            const HRESULT one = d->drawRubber(&painter);
            // A failure doesn't stop the others; the last failing result is the one returned.
            if (FAILED(one)) hr = one;
        }
        // Taken while the painter still exists; the drawers' extra references are dropped only
        // after it is gone.
        lastCalls = painter.calls();
    }
    for (IRubberDrawer* d : drawers) d->Release();
    ++rubberCount;
    m_host->log.add(QStringLiteral("rubber draw %1").arg(drawers.size()));
    return hr;
}

HRESULT RubberService::removeRubberDrawer(IRubberDrawer* drawer) {
    auto it = std::find(m_drawers.begin(), m_drawers.end(), drawer);
    if (it == m_drawers.end()) return status::kFail;
    m_drawers.erase(it);
    m_host->log.add(QStringLiteral("rubber end"));
    // Comes last because it may destroy the drawer.
    drawer->Release();
    return 0;
}

}  // namespace hostsim
