/*
 * Keeps one handle to the stroke-modelling library and looks up its entry points by name.
 * Acquiring and releasing a model both go through the single instance and call load() first, which
 * returns at once while a handle is held.
 */
#include "ink/stroke_model_library.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

#include "host/ink.h"

namespace drawing {
namespace ink {

namespace {
constexpr const char* kLibraryFile = "libinkstrokemodeler.so";
}  // namespace

ZStrokeModelLibrary& ZStrokeModelLibrary::instance() {
    static ZStrokeModelLibrary library;
    return library;
}

ZStrokeModelLibrary::~ZStrokeModelLibrary() {
    if (m_handle) _Xfreelibrary(m_handle);
    m_handle = nullptr;
}

QString ZStrokeModelLibrary::modulePath() {
    // Found only beside this library, so that no other file of that name on a
    // search path can run in the host.
    Dl_info info{};
    // dladdr returns 0 on failure; given an address inside this module, it reports the file the
    // module was loaded from.
    if (dladdr(reinterpret_cast<void*>(&ZStrokeModelLibrary::modulePath), &info) == 0 || !info.dli_fname)
        return QString();
    const QString module = QString::fromLocal8Bit(info.dli_fname);
    // A relative name would be resolved against the current directory, which need not be this
    // module's folder.
    if (!QDir::isAbsolutePath(module)) return QString();
    return QFileInfo(module).absolutePath() + QLatin1Char('/') + QLatin1String(kLibraryFile);
}

HRESULT ZStrokeModelLibrary::load() {
    if (m_handle) return status::S_OK_;
    const QString path = modulePath();
    if (path.isEmpty()) return status::kFail;
    // utf16() points into path's own storage, so path must stay alive and unchanged during the
    // call.
    m_handle = _Xloadlibrary(reinterpret_cast<const char16_t*>(path.utf16()), 0);
    return m_handle ? status::S_OK_ : status::kFail;
}

void* ZStrokeModelLibrary::entry(const char* name) const {
    return m_handle ? _Xgetprocaddr(m_handle, name) : nullptr;
}

inkmodel::Model* acquireStrokeModel(inkmodel::Model** slot) {
    ZStrokeModelLibrary& library = ZStrokeModelLibrary::instance();
    if (FAILED(library.load())) return nullptr;
    auto get = reinterpret_cast<inkmodel::GetStrokeModelFn>(library.entry(inkmodel::kGetStrokeModel));
    // A library that lacks the entry point gives null, just like one that did not load.
    return get ? get(slot) : nullptr;
}

void releaseStrokeModel(inkmodel::Model** slot) {
    *slot = nullptr;
    ZStrokeModelLibrary& library = ZStrokeModelLibrary::instance();
    if (FAILED(library.load())) return;
    if (auto terminate =
            reinterpret_cast<inkmodel::TerminateStrokeModelFn>(library.entry(inkmodel::kTerminateStrokeModel)))
        terminate(slot);
}

}  // namespace ink
}  // namespace drawing
