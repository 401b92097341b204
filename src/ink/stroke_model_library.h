// The stroke-modelling library: loaded once per process, from this library's
// own folder only, and given back when the module unloads.
#pragma once
#include <QString>

#include "host/status.h"
#include "host/stroke_model.h"

namespace drawing {
namespace ink {

class ZStrokeModelLibrary {
public:
    // The process's library; loading is tried while no handle is held.
    static ZStrokeModelLibrary& instance();

    // The handle, loading it now when none is held: S_OK, or 0x80004005 when
    // nothing could be loaded (the next call tries again).
    HRESULT load();
    bool loaded() const { return m_handle != nullptr; }
    // An entry point of the loaded library; null when not loaded or missing.
    void* entry(const char* name) const;

    // The file the library is loaded from: the folder of the module holding
    // this code, and the library's file name. Empty when that folder is not
    // known as an absolute path.
    static QString modulePath();

    ~ZStrokeModelLibrary();
    ZStrokeModelLibrary(const ZStrokeModelLibrary&) = delete;
    ZStrokeModelLibrary& operator=(const ZStrokeModelLibrary&) = delete;

private:
    ZStrokeModelLibrary() = default;
    void* m_handle = nullptr;
};

// A new model for a creator's slot from the library (loading it on the way);
// null without the library or its entry point.
inkmodel::Model* acquireStrokeModel(inkmodel::Model** slot);
// Gives a creator's model back: the slot is cleared first, then the library's
// terminate entry point is called with it.
void releaseStrokeModel(inkmodel::Model** slot);

}  // namespace ink
}  // namespace drawing
