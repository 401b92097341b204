// The security information of a document.
#pragma once
#include "com.h"

namespace iids {
constexpr GUID IZSecurityInfo = GUID::parse("{A8D3E641-27C5-4F9B-8E0A-3C6B1F5D92E7}");
}

struct IZSecurityInfo : IUnknown {
    // Non-zero when the document carries security marking.
    virtual int32_t IsXQMarked() = 0;
};
