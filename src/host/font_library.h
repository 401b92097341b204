// The host's font library: whether a font face exists by name, and the
// system's font families.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "status.h"

struct ZFT_Library;

// A face the library found, filled into a record the caller owns (and
// destroys, with the child records it holds).
struct ZFT_FaceRecord {
    bool found = false;
    QString family;
    std::vector<ZFT_FaceRecord> styles;  // the face's styles, as child records
    ZFT_Library* library = nullptr;      // the library that filled it; cleared by the release
};

// The library, with its own reference; 0x80004005 when it cannot be made.
HRESULT _vux_ZFT_CreateLibrary(ZFT_Library** out);
// Fills face with the face of the name (index 0: the regular one); 0 when
// found, 0x80004005 when there is none.
HRESULT _vux_ZFT_GetFace(ZFT_Library* library, const QString& name, int32_t index, ZFT_FaceRecord* face);
// Gives back what the library holds for a filled record.
void _vux_ZFT_ReleaseFace(ZFT_FaceRecord* face);
void _vux_ZFT_DestroyLibrary(ZFT_Library* library);
// Whether the system knows a font family of the name.
bool ZFT_GetSysFamily(const QString& name);
