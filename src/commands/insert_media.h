// Pictures, movies and sounds from files: each file of the list one new shape,
// all in one undo step; and the host's messages for pictures it refuses while
// co-editing.
#pragma once
#include <QSet>
#include <QString>
#include <vector>

#include "host/command.h"
#include "host/dialog_host.h"
#include "host/layer.h"

namespace mediakind {
constexpr int32_t kMovie = 0;
constexpr int32_t kSound = 2;
constexpr int32_t kPicture = 4;
}  // namespace mediakind

// The insertion after the dialog: files is the dialog's list, full paths
// separated by "|". Stops at the first file the host cannot add.
HRESULT insertMediaFiles(IZApplication* app, AbstractLayerControl* layer, bool* handled, int32_t kind,
                         const QString& files);

// Asks the host's extension service whether the listed shapes of the range
// should be compressed (mode 1 request).
HRESULT notifyNeedCompressPictures(IZApplication* app, IUnknown* range, const std::vector<IUnknown*>& shapes,
                                   const QString& from, bool mode);

HRESULT CoopInsertPicOutSizeMsg(IZShellService* shell, int32_t count, int32_t& answer);
HRESULT CoopInsertPicUnsupportFormatMsg(IZShellService* shell, int32_t count, int32_t& answer);
HRESULT CoopInsertPicUnsupportExtMsg(IZShellService* shell, const QSet<QString>& extensions, int32_t count,
                                     int32_t& answer);
