/*
 * Paints a four-coloured picture of the requested size, saves it into one temporary folder and
 * points the simulated host's media folder there. The name and size are checked first, and the
 * host is touched only after the save has worked, so a failed call leaves its media folder as it
 * was.
 */
#include "media_fixture.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "hostsim/runtime.h"

namespace dgsandbox {

namespace {

constexpr int kMaxSide = 4096;

// Four coloured quarters, so that a crop or a fit shows in the picture.
QImage quarters(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    // Halves round down and the right and bottom parts take the rest: width 5 splits into 2 and 3,
    // and width 1 into 0 and 1.
    const int w = width / 2, h = height / 2;
    p.fillRect(0, 0, w, h, QColor(0x2e, 0x6d, 0xb4));
    p.fillRect(w, 0, width - w, h, QColor(0xe8, 0x8a, 0x1a));
    p.fillRect(0, h, w, height - h, QColor(0x3c, 0x9a, 0x4a));
    p.fillRect(w, h, width - w, height - h, QColor(0xc8, 0x32, 0x3c));
    return image;
}

}  // namespace

QString writeMediaFixture(const QString& name, int width, int height) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.startsWith(QLatin1Char('.')))
        return QStringLiteral("image: \"%1\" is not a plain file name").arg(name);
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return QStringLiteral("image: each side is 1 to %1 pixels").arg(kMaxSide);
    // Created by the first call that passes the checks and shared by later ones; it is removed
    // with its pictures at process exit.
    static QTemporaryDir folder;
    if (!folder.isValid()) return QStringLiteral("image: no folder for the pictures");
    if (!quarters(width, height).save(folder.filePath(name)))
        return QStringLiteral("image: \"%1\" cannot be written (unknown extension?)").arg(name);
    hostsim::Runtime::instance().mediaFolder = folder.path();
    return QString();
}

}  // namespace dgsandbox
