// The application's message boxes.
#pragma once
#include <QString>

#include "com.h"

namespace msgbox {
constexpr uint32_t kOk = 0x0;  // one OK button
}

namespace iids {
constexpr GUID IZMessageService = GUID::parse("{C41F7E25-8B0A-4D63-9E21-5A7B0C3D8F14}");
}

struct IZMessageService : IUnknown {
    // key identifies the text (its translation key); text is what the user reads.
    virtual HRESULT ShowMessage(const QString& key, const QString& text, uint32_t buttons) = 0;
};
