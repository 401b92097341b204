// The host's duplicate command, which goes through the library's paste
// helper, and the view's make-visible call the helper scrolls with.
#include "hostsim.h"

namespace hostsim {

HRESULT Host::duplicate() {
    if (!pasteHelper) return status::kFail;
    return pasteHelper->paste(&layer);
}

void Host::checkPasteSelection() {
    if (!pasteHelper) return;
    std::vector<oldapi::VuxShape*> selected;
    for (int id : model.selection) selected.push_back(shapeRef(id));
    pasteHelper->checkSelectedSame(selected);
}

HRESULT View::makePointVisible(const QPoint& pt, int32_t flag) {
    if (m_host->faults.shouldFail(QStringLiteral("makePointVisible"))) return status::kFail;
    m_host->log.add(QStringLiteral("make-visible %1,%2 %3").arg(pt.x()).arg(pt.y()).arg(flag));
    return 0;
}

}  // namespace hostsim
