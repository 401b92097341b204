// The host's font library over Runtime::fontFaces and Runtime::fontFamilies.
#include "../src/host/font_library.h"
#include "runtime.h"

struct ZFT_Library {
    int faces = 0;  // records filled and not yet released
};

namespace {

// Ignores case and outer blanks, so " arial " finds "Arial".
bool _listed(const QStringList& names, const QString& name) {
    return names.contains(name.trimmed(), Qt::CaseInsensitive);
}

}  // namespace

HRESULT _vux_ZFT_CreateLibrary(ZFT_Library** out) {
    if (!out) return status::kPointer;
    *out = new ZFT_Library();
    return 0;
}

// The record is reset before the lookup, so a failed call leaves nothing of an earlier face.
// Release a filled record before reusing it, as the reset also drops the library pointer its
// release needs.
HRESULT _vux_ZFT_GetFace(ZFT_Library* library, const QString& name, int32_t index, ZFT_FaceRecord* face) {
    if (!library || !face || index < 0) return status::kInvalidArg;
    *face = ZFT_FaceRecord();
    if (name.isEmpty() || !_listed(hostsim::Runtime::instance().fontFaces, name)) return status::kFail;
    face->found = true;
    face->family = name.trimmed();
    face->styles.push_back(ZFT_FaceRecord{true, face->family, {}, nullptr});
    face->library = library;
    ++library->faces;
    return 0;
}

void _vux_ZFT_ReleaseFace(ZFT_FaceRecord* face) {
    // The pointer cleared below makes a second release of the same record do nothing.
    if (!face || !face->library) return;
    --face->library->faces;
    face->library = nullptr;
}

// Release the faces first: their records point to the library, and releasing one later would write
// to freed memory.
void _vux_ZFT_DestroyLibrary(ZFT_Library* library) { delete library; }

bool ZFT_GetSysFamily(const QString& name) {
    return !name.isEmpty() && _listed(hostsim::Runtime::instance().fontFamilies, name);
}
