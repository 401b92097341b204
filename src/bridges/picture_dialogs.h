// The host's file-open dialog for pictures, sounds and videos, and the
// picture filter texts that the picture tools elsewhere reuse.
#pragma once
#include <QString>
#include <QStringList>

#include "host/export_macro.h"
#include "host/bstr.h"
#include "host/command.h"

class ZOpenSaveDlgParams;

// The host's file dialog.
constexpr uint32_t kFileOpenDialog = 12295;

// S_OK with files = the chosen full paths joined by "|" (the caller frees
// it); 1 when cancelled; E_FAIL without a shell service.
DGUIL_EXPORT HRESULT _DgPictureDialog(IZApplication* app, const char16_t* title, int optionsFlag, BSTR* files,
                                      int withSvg, int shortList, IDataPump* pump);
DGUIL_EXPORT HRESULT _DgSoundDialog(IZApplication* app, const char16_t* title, int optionsFlag, BSTR* files, int);
DGUIL_EXPORT HRESULT _DgVideoDialog(IZApplication* app, const char16_t* title, int optionsFlag, BSTR* files, int);

// The eleven patterns every picture list starts with.
DGUIL_EXPORT QStringList defaultPictureFilePatterns();
// Appends "All Pictures(P1;P2...)|P1;P2..." to filter.
DGUIL_EXPORT void appendAllPicturesFilter(QString& filter, const QStringList& patterns);
// The entry for jpg, jpeg, png, bmp and gif; built once.
DGUIL_EXPORT const QString& shortAllPicturesFilter();
// Whether Qt reads HEIF here; asked once.
DGUIL_EXPORT bool isHeifImageFormatSupported();

// The picture list of the dialog: the defaults, then cgm, svg and the HEIF
// patterns as each is on.
DGUIL_EXPORT QStringList pictureFilePatterns(bool withSvg, bool cgm, bool heif);
// The picture dialog's filter (no "|" at its end).
DGUIL_EXPORT QString pictureDialogFilter(bool withSvg, bool shortList, bool cgm, bool heif);
DGUIL_EXPORT QString soundDialogFilter();
DGUIL_EXPORT QString videoDialogFilter();

// The picture-source parameters a command's pump carries for the next
// picture dialog: the pump's "ShowJyorePictureBtnParam" property (taken, so
// one dialog alone sees it) and its named text "path".
DGUIL_EXPORT void attachPictureSourceParams(IDataPump* pump, ZOpenSaveDlgParams* params);
