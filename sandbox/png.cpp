/*
 * Renders the host and stores the image as PNG whatever the path's extension says; the error text
 * is written only on failure.
 */
#include "png.h"

#include <QImage>
#include <QImageWriter>

#include "hostsim/hostsim.h"

namespace dgsandbox {

bool writePng(hostsim::Host& host, const QString& path, QString* error)
{
    const QImage image = host.render();
    QImageWriter writer(path, "png");
    if (!writer.write(image)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
        return false;
    }
    return true;
}

}  // namespace dgsandbox
