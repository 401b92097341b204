// The host's resource paths: where the files that come with the application
// (icons, resource packages) are found.
#pragma once
#include <cstdint>

#include "status.h"

// Writes the full path of the resource at relative (a path under the folder
// of the given kind; kind 4 holds the library's own resources) into buffer,
// terminated, at most capacity wide characters in all. Fails, writing an empty
// text when it can, for an unknown kind or a path that does not fit.
HRESULT _vux_GetFilePath(int32_t kind, const char16_t* relative, char16_t* buffer, uint32_t capacity);
