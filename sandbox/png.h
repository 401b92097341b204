// Writes the view's rendering to a PNG file.
#pragma once
#include <QString>

namespace hostsim { class Host; }

namespace dgsandbox {

// False with a message when the file cannot be written.
bool writePng(hostsim::Host& host, const QString& path, QString* error);

}  // namespace dgsandbox
