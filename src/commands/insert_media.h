// Pictures, movies and sounds from files: each file of the list one new shape,
// all in one undo step; and the host's messages for pictures it refuses while
// co-editing.
#pragma once
#include <QSet>
#include <QString>
#include <vector>

#include "host/command.h"
#include "host/dialog_host.h"
#include "host/export_macro.h"
#include "host/layer.h"

namespace mediakind {
constexpr int32_t kMovie = 0;
constexpr int32_t kSound = 2;
constexpr int32_t kPicture = 4;
}  // namespace mediakind

// Asks for the files with the kind's dialog, then inserts them; the dialog's
// result when it was not confirmed, 1 for an unknown kind.
HRESULT insertMediaFromFile(IZApplication* app, AbstractLayerControl* layer, bool* handled, int32_t kind,
                            IDataPump* pump);

DGUIL_EXPORT HRESULT _DgCmdInsertMedia(uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app,
                                       AbstractLayerControl* layer, bool* handled);
DGUIL_EXPORT HRESULT _DgCmdInsertSound(uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app,
                                       AbstractLayerControl* layer, bool* handled);
extern "C" DGUIL_EXPORT HRESULT _DgCmdInsertPicture(uint32_t id, OLECMDEXECOPT opt, IDataPump* pump,
                                                    IZApplication* app, AbstractLayerControl* layer, bool* handled);
DGUIL_EXPORT HRESULT _DoInsertPicture(drawing::ShapeTreeControl* control, bool* handled);

// The insertion after the dialog: files is the dialog's list, full paths
// separated by "|". Stops at the first file the host cannot add.
HRESULT insertMediaFiles(IZApplication* app, AbstractLayerControl* layer, bool* handled, int32_t kind,
                         const QString& files);

// Asks the host's extension service whether the listed shapes of the range
// should be compressed (mode 1 request).
HRESULT notifyNeedCompressPictures(IZApplication* app, IUnknown* range, const std::vector<IUnknown*>& shapes,
                                   const QString& from, bool mode);

// The shape's picture object (its drawing object), with a reference; null when it has none.
zv_comptr<IUnknown> pictureObjectOf(oldapi::VuxShape* shape);

HRESULT CoopInsertPicOutSizeMsg(IZShellService* shell, int32_t count, int32_t& answer);
HRESULT CoopInsertPicUnsupportFormatMsg(IZShellService* shell, int32_t count, int32_t& answer);
HRESULT CoopInsertPicUnsupportExtMsg(IZShellService* shell, const QSet<QString>& extensions, int32_t count,
                                     int32_t& answer);
