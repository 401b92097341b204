/*
 * Runs the host's file-open dialog for pictures, sounds and videos and builds the filter texts it
 * shows. Each exported dialog function makes its filter, then _openDialog fills the parameters
 * from a DialogKind row and _runDialog shows the dialog and reads the answer. Each of the three
 * functions keeps its own static folder, which is the start folder of its next dialog and moves
 * when a choice succeeds. The filter functions need no dialog and can be called alone.
 */
#include "bridges/picture_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QObject>
#include <QStandardPaths>

#include "bridges/open_save_dlg_params.h"
#include "frame/dg_trans_caption.h"
#include "host/dialog_host.h"
#include "host/feature_state.h"

namespace {

constexpr uint32_t kCgmFeature = 0x1000082;
// The two values differ in bit 0x40 alone, so that bit is all that optionsFlag switches.
constexpr uint32_t kInsertOptions = 0x84246, kChangeOptions = 0x84206;

// A filter entry: one translated text holding the description and the patterns.
struct Entry {
    const char* key;
    const char* english;
};

constexpr Entry kEmf{"DgUil_EnhancedMetaFiles", "Windows Enhanced Metafile(*.emf)|*.emf"};
constexpr Entry kWmf{"DgUil_MetaFiles", "Windows Metafile(*.wmf)|*.wmf"};
constexpr Entry kJpeg{"DgUil_JPEGFileInterChange",
                      "JPEG File InterChange Format(*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe"};
// Goes with the short list, whose joined "All Pictures" entry has no *.jpe either.
constexpr Entry kJpegNoJpe{"DgUil_JPEGFileInterChangeNoJpe", "JPEG File InterChange Format(*.jpg;*.jpeg)|*.jpg;*.jpeg"};
constexpr Entry kPng{"DgUil_PortableNetworkGraphics", "Portable Network Graphics(*.png)|*.png"};
constexpr Entry kBmp{"DgUil_WindowsBitmap", "Windows Bitmap(*.bmp)|*.bmp"};
constexpr Entry kGif{"DgUil_GraphicsInterchangeFormat", "Graphics Interchange Format(*.gif)|*.gif"};
constexpr Entry kTiff{"DgUil_TagGraphicsFormat", "Tag Image File Format(*.tif;*.tiff)|*.tif;*.tiff"};
constexpr Entry kSvg{"DgUil_SVGFormat", "Scalable Vector Graphics(*.svg)|*.svg"};
constexpr Entry kCgm{"DgUil_ComputerMetaFiles", "Computer Graphics Metafile(*.cgm)|*.cgm"};
constexpr Entry kHeif{"DgUil_HEIFFormat",
                      "High Efficiency Image File Format(*.heif;*.heic;*.hif)|*.heif;*.heic;*.hif"};

// The array order is the order of the entries in the dialog, after the joined "All Pictures"
// entry.
constexpr Entry kPictureEntries[] = {kEmf, kWmf, kJpeg, kPng, kBmp, kGif, kTiff};
constexpr Entry kShortEntries[] = {kJpegNoJpe, kPng, kBmp, kGif};

// Sound and video: a description text and a pattern text per row.
struct Pair {
    const char* descKey;
    const char* desc;
    const char* extsKey;
    const char* exts;
};

// The first row joins the patterns of the rows below it. It must stay first because _openDialog
// preselects filter 1, so a new sound pattern belongs both there and in its own row.
constexpr Pair kSoundPairs[] = {
    {"DgUil_Desc_SoundFiles",
     "Sound Files (*.aif;*.aifc;*.aiff;*.au;*.snd;*.mid;*.midi;*.rmi;*.mp3;*.mp2;*.m3u;*.m4a;*.wav;*.wma;*.wax)",
     "DgUil_Exts_SoundFiles", "*.aif;*.aifc;*.aiff;*.au;*.snd;*.mid;*.midi;*.rmi;*.mp3;*.mp2;*.m3u;*.m4a;*.wav;*.wma;*.wax"},
    {"DgUil_Desc_AIFFAudioFile", "AIFF Audio File(aiff) (*.aif;*.aifc;*.aiff)", "DgUil_Exts_AIFFAudioFile",
     "*.aif;*.aifc;*.aiff"},
    {"DgUil_Desc_AUAudioFile", "AU Audio File(au) (*.au;*.snd)", "DgUil_Exts_AUAudioFile", "*.au;*.snd"},
    {"DgUil_Desc_MIDIFile", "MIDI File(midi) (*.mid;*.midi;*.rmi)", "DgUil_Exts_MIDIFile", "*.mid;*.midi;*.rmi"},
    {"DgUil_Desc_Mp3AudioFile", "MP3 Audio File(mp3) (*.mp3;*.mp2;*.m3u)", "DgUil_Exts_Mp3AudioFile",
     "*.mp3;*.mp2;*.m3u"},
    {"DgUil_Desc_Mp4AudioFile", "MP4 Audio (*.m4a)", "DgUil_Exts_Mp4AudioFile", "*.m4a"},
    {"DgUil_Desc_WindowsAudioFile", "Windows Audio File(wav) (*.wav)", "DgUil_Exts_WindowsAudioFile", "*.wav"},
    {"DgUil_Desc_WindowsMediaAudioFile", "Windows Media Audio File(wma) (*.wma;*.wax)",
     "DgUil_Exts_WindowsMediaAudioFile", "*.wma;*.wax"},
};

constexpr Pair kVideoPairs[] = {
    {"DgUil_Desc_MovieFiles",
     "Movie Files (*.asf;*.asx;*.dvr-ms;*.wmx;*.wmd;*.avi;*.mov;*.mp4;*.mp4v;*.mpeg;*.mpg;*.m1v;*.mpe;*.m2v;*.mod;"
     "*.m2ts;*.m2t;*.ts;*.tts;*.wmv;*.flv)",
     "DgUil_Exts_MovieFiles",
     "*.asf;*.asx;*.dvr-ms;*.wmx;*.wmd;*.avi;*.mov;*.mp4;*.mp4v;*.mpeg;*.mpg;*.m1v;*.mpe;*.m2v;*.mod;*.m2ts;*.m2t;"
     "*.ts;*.tts;*.wmv;*.flv;*.mkv"},
    {"DgUil_Desc_WindowsMediaFile", "Windows Media File(asf) (*.asf;*.asx;*.dvr-ms;*.wm;*.wmx;*.wmz)",
     "DgUil_Exts_WindowsMediaFile", "*.asf;*.asx;*.dvr-ms;*.wm;*.wmx;*.wmz"},
    {"DgUil_Desc_WindowsVideoFile", "Windows Video File(avi) (*.avi)", "DgUil_Exts_WindowsVideofile", "*.avi"},
    {"DgUil_Desc_QuickTimeMovieFile", "QuickTime Movie File (*.mov)", "DgUil_Exts_QuickTimeMoviefile", "*.mov"},
    {"DgUil_Desc_MP4VideoFile", "MP4 Video(*.mp4;*.mp4v)", "DgUil_Exts_MP4Videofile", "*.mp4;*.mp4v"},
    {"DgUil_Desc_MovieFileMpeg", "Movie File(mpeg) (*.mpeg;*.mpg;*.m1v;*.mpe;*.m2v;*.mod)",
     "DgUil_Exts_MovieFileMpeg", "*.mpeg;*.mpg;*.m1v;*.mpe;*.m2v;*.mod"},
    {"DgUil_Desc_MPEG2TSVideoFile", "MPEG-2 TS Video File (*.m2ts;*.m2t;*.ts;*.tts)", "DgUil_Exts_MPEG2TSVideoFile",
     "*.m2ts;*.m2t;*.ts;*.tts"},
    {"DgUil_Desc_WindowsMediaVideoFile", "Windows Media Video File(wmv) (*.wmv;*.wvx)",
     "DgUil_Exts_WindowsMediaVideofile", "*.wmv;*.wvx"},
    {"DgUil_Desc_AdobeFalshMediaFile", "Adobe Falsh Media (*.flv;*.f4v)", "DgUil_Exts_AdobeFalshMediafile",
     "*.flv;*.f4v"},
    {"DgUil_Desc_DVDVideoFile", "DVD Video File(*.vob)", "DgUil_Exts_DVDVideofile", "*.vob"},
};

QString _tr(const char* key, const char* english) { return ZDgTransCaption::tr("vux_dguil", english, key).text(); }
QString _tr(const Entry& e) { return _tr(e.key, e.english); }

// Each row gives "description|patterns|", for example "MP4 Audio (*.m4a)|*.m4a|" when
// untranslated. The result therefore ends in "|", unlike the picture filter, and a caller that
// appends an entry must not add another separator.
template <size_t N>
QString _pairFilter(const Pair (&rows)[N]) {
    QString f;
    for (const Pair& p : rows) f += _tr(p.descKey, p.desc) + QLatin1Char('|') + _tr(p.extsKey, p.exts) + QLatin1Char('|');
    return f;
}

// What the three dialogs differ in.
struct DialogKind {
    QStandardPaths::StandardLocation folder;
    const char* defaultExt;
    const char* businessFrom;
    bool picture;  // takes the pump's picture source and the picture dialog's extra keys
};

constexpr DialogKind kPictureKind{QStandardPaths::PicturesLocation, "bmp", "FD_Drawing_InsertObjectPicture", true};
constexpr DialogKind kSoundKind{QStandardPaths::MusicLocation, "*", "FD_Drawing_InsertObjectSound", false};
constexpr DialogKind kVideoKind{QStandardPaths::MoviesLocation, "*", "FD_Drawing_InsertObjectMovie", false};

// Runs the host dialog on filled parameters and reads the chosen names;
// lastFolder follows the first of them that exists.
HRESULT _runDialog(IZShellService* shell, ZOpenSaveDlgParams& params, QDir& lastFolder, BSTR* files) {
    IZShellResult* result = nullptr;
    const HRESULT hr = shell->executeCommand(kFileOpenDialog, &params, nullptr, 0, 0, &result);
    // Adopting the result before any check releases it on every return path, a failed call
    // included.
    zv_comptr<IZShellResult> held = zv_comptr<IZShellResult>::adopt(result);
    // A failed call, a missing result and a state other than 1 all come back as S_FALSE with files
    // untouched. S_FALSE passes SUCCEEDED, so callers must compare with S_OK before they use
    // files.
    if (FAILED(hr) || !held || held->getState() != 1) return status::S_FALSE_;
    zv_comptr<IROStringsMap> values;
    HRESULT got = held->QueryInterface(iids::IROStringsMap, values.putVoid());
    // A query that succeeds but yields no pointer is turned into an error, so values can be used
    // below.
    if (FAILED(got) || !values) return FAILED(got) ? got : status::kNoInterface;
    BSTR names = nullptr;
    got = values->ValueOf(u"FileNames", &names);
    if (FAILED(got)) {
        SysFreeString(names);
        return got;
    }
    // Only the first existing path counts: "/a/x.png|/b/y.png" sets the folder to "/a" if x.png
    // exists, otherwise to "/b" if y.png does. When none exists the folder stays as it was.
    for (const QString& path : qstringFromBstr(names).split(QLatin1Char('|'))) {
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists()) continue;
        lastFolder.setPath(info.absolutePath());
        break;
    }
    // Ownership of the string passes to the caller here. Without an out pointer it is freed, and
    // the call still succeeds and still moves the folder.
    if (files)
        *files = names;
    else
        SysFreeString(names);
    return status::S_OK_;
}

// Common path of the three dialogs. The order of the AddParam calls matters, because a lookup by
// key finds the first pair: what InitOpenDialog adds wins over the pump's values, and those win
// over the fixed keys below.
HRESULT _openDialog(const DialogKind& kind, QDir& lastFolder, IZApplication* app, const char16_t* title,
                    uint32_t options, BSTR* files, const QString& filter, IDataPump* pump) {
    IZShellService* shell = app ? app->getShellService() : nullptr;
    if (!shell) return status::kFail;
    ZOpenSaveDlgParams params;
    // Starts with no file name, the first filter entry selected, and both Ctl3D and CanCustom as
    // "False".
    params.InitOpenDialog(QString(), QLatin1String(kind.defaultExt), filter, 1, title, options,
                          lastFolder.absolutePath(), 0, 0);
    if (kind.picture) attachPictureSourceParams(pump, &params);
    params.AddParam(QStringLiteral("BusinessFrom"), QLatin1String(kind.businessFrom));
    if (kind.picture) {
        params.AddParam(QStringLiteral("IsShowRecentTab"), QStringLiteral("0"));
        params.AddParam(QStringLiteral("SelectFilter"), QStringLiteral("ImageType"));
    }
    return _runDialog(shell, params, lastFolder, files);
}

}  // namespace

QStringList defaultPictureFilePatterns() {
    return {QStringLiteral("*.emf"), QStringLiteral("*.wmf"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
            QStringLiteral("*.jpe"), QStringLiteral("*.png"), QStringLiteral("*.bmp"), QStringLiteral("*.gif"),
            QStringLiteral("*.tif"), QStringLiteral("*.tiff"), QStringLiteral("*.wdp")};
}

// Patterns *.jpg and *.png append "All Pictures(*.jpg;*.png)|*.jpg;*.png" when untranslated. No
// "|" is put in front, so a filter that already has entries needs one added by the caller first.
void appendAllPicturesFilter(QString& filter, const QStringList& patterns) {
    const QString joined = patterns.join(QLatin1Char(';'));
    filter += _tr("DgAllPicture", "All Pictures") + QLatin1Char('(') + joined + QLatin1String(")|") + joined;
}

const QString& shortAllPicturesFilter() {
    // The translation is fixed at the first call; a later change of language does not reach this
    // text. The returned reference stays valid because the string is static.
    static const QString entry = [] {
        QString f;
        appendAllPicturesFilter(f, {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                                    QStringLiteral("*.bmp"), QStringLiteral("*.gif")});
        return f;
    }();
    return entry;
}

bool isHeifImageFormatSupported() {
    // The answer is kept for the whole run, so an image plugin that becomes available after the
    // first call goes unnoticed.
    static const bool supported = QImageReader::supportedImageFormats().contains(QByteArrayLiteral("heif"));
    return supported;
}

// With SVG and HEIF on and CGM off the list has 11 + 1 + 3 = 15 patterns.
QStringList pictureFilePatterns(bool withSvg, bool cgm, bool heif) {
    QStringList p = defaultPictureFilePatterns();
    if (cgm) p << QStringLiteral("*.cgm");
    if (withSvg) p << QStringLiteral("*.svg");
    if (heif) p << QStringLiteral("*.heif") << QStringLiteral("*.heic") << QStringLiteral("*.hif");
    return p;
}

QString pictureDialogFilter(bool withSvg, bool shortList, bool cgm, bool heif) {
    QString f;
    // The short list wins over the other switches: withSvg, cgm and heif have no effect with it.
    // It gives five entries, the joined one and four single ones.
    if (shortList) {
        // This is a copy, so the appends below leave the shared static text unchanged.
        f = shortAllPicturesFilter();
        for (const Entry& e : kShortEntries) f += QLatin1Char('|') + _tr(e);
        return f;
    }
    // Use the same switches here as for the single entries below, or the joined entry would show
    // files that have no entry of their own, or the reverse. With all three off the filter has
    // eight entries.
    appendAllPicturesFilter(f, pictureFilePatterns(withSvg, cgm, heif));
    for (const Entry& e : kPictureEntries) f += QLatin1Char('|') + _tr(e);
    // The single entries keep this order, unlike the joined list.
    if (withSvg) f += QLatin1Char('|') + _tr(kSvg);
    if (cgm) f += QLatin1Char('|') + _tr(kCgm);
    if (heif) f += QLatin1Char('|') + _tr(kHeif);
    return f;
}

QString soundDialogFilter() { return _pairFilter(kSoundPairs); }
QString videoDialogFilter() { return _pairFilter(kVideoPairs); }

// Does nothing without a pump, which is the case when a caller has no picture source to offer.
void attachPictureSourceParams(IDataPump* pump, ZOpenSaveDlgParams* params) {
    if (!pump || !params) return;
    static const char kButtonParam[] = "ShowJyorePictureBtnParam";
    // The property can be read only if the pump is also a QObject; the named "path" below is tried
    // either way.
    if (auto* object = dynamic_cast<QObject*>(pump)) {
        const QVariant v = object->property(kButtonParam);
        if (v.type() == QVariant::String && !v.toString().isEmpty()) {
            params->AddParam(QLatin1String(kButtonParam), v.toString());
            // An invalid QVariant removes a dynamic property, so the next dialog on this pump does
            // not get the value again. A value that is empty or not a string is skipped and left
            // in place.
            object->setProperty(kButtonParam, QVariant());
        }
    }
    QVariant path;
    // Unlike the property above, the path is only read, so a pump used again offers it again.
    if (pump->GetNamedData(QStringLiteral("path"), &path) == status::S_OK_ && path.type() == QVariant::String)
        params->AddParam(QStringLiteral("path"), path.toString());
}

HRESULT _DgPictureDialog(IZApplication* app, const char16_t* title, int optionsFlag, BSTR* files, int withSvg,
                         int shortList, IDataPump* pump) {
    // Set to the user's pictures folder at the first call only; afterwards _runDialog moves it to
    // the folder of the last choice.
    static QDir folder(QStandardPaths::writableLocation(kPictureKind.folder));
    // The CGM feature is asked for at each call, while the HEIF answer is the one kept from the
    // first.
    const QString filter =
        pictureDialogFilter(withSvg != 0, shortList != 0, _vux_QueryFeatureState(kCgmFeature), isHeifImageFormatSupported());
    return _openDialog(kPictureKind, folder, app, title, optionsFlag ? kInsertOptions : kChangeOptions, files, filter,
                       pump);
}

// The last argument is ignored. No pump is passed on, and the sound kind adds none of the
// picture-only keys.
HRESULT _DgSoundDialog(IZApplication* app, const char16_t* title, int optionsFlag, BSTR* files, int) {
    static QDir folder(QStandardPaths::writableLocation(kSoundKind.folder));
    return _openDialog(kSoundKind, folder, app, title, optionsFlag ? kInsertOptions : kChangeOptions, files,
                       soundDialogFilter(), nullptr);
}

// Works like the sound dialog, but with a folder of its own, so choosing a video does not change
// where the other dialogs start.
HRESULT _DgVideoDialog(IZApplication* app, const char16_t* title, int optionsFlag, BSTR* files, int) {
    static QDir folder(QStandardPaths::writableLocation(kVideoKind.folder));
    return _openDialog(kVideoKind, folder, app, title, optionsFlag ? kInsertOptions : kChangeOptions, files,
                       videoDialogFilter(), nullptr);
}
