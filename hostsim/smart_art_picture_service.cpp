#include "smart_art_picture_service.h"

#include <QFileInfo>
#include <QImageReader>

#include "host.h"
#include "runtime.h"

namespace hostsim {

HRESULT SmartArtPictureService::loadBlip(const QString& path, int32_t, bool, int32_t* atom) {
    if (!atom) return status::kPointer;
    *atom = 0;
    const QString name = QFileInfo(path).fileName();
    QImageReader reader(Runtime::instance().mediaPath(path));
    // The file is outside data: a picture that does not decode whole is no picture.
    const bool read = !m_host->faults.shouldFail(QStringLiteral("SmartArt.loadBlip")) && reader.canRead() &&
                      !reader.read().isNull();
    if (!read) {
        m_host->log.add(QStringLiteral("smartart picture-load %1 failed").arg(name));
        return status::kFail;
    }
    *atom = ++loads;
    m_host->log.add(QStringLiteral("smartart picture-load %1 %2").arg(name).arg(*atom));
    return status::S_OK_;
}

}  // namespace hostsim
