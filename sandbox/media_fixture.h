// Picture files for the scripts (`image NAME W H`): written into a folder of
// the sandbox's own, under which the stand-in opens relative picture names.
#pragma once
#include <QString>

namespace dgsandbox {

// Writes a W x H picture NAME (a plain file name; its extension picks the
// format) and makes the folder the stand-in's media folder. The error when it
// cannot, empty on success.
QString writeMediaFixture(const QString& name, int width, int height);

}  // namespace dgsandbox
