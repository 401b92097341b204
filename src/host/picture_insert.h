// What the host gets told about pictures inserted or changed, and how shapes
// travel in the parameter maps of its extension service.
#pragma once
#include <QMetaType>
#include <cstdint>

#include "com.h"
#include "fwd.h"
#include "notifier.h"

Q_DECLARE_METATYPE(IUnknown*)

namespace notifycode {
constexpr int32_t kInsertOrChangePicture = 0x4005;
}

namespace pictureaction {
constexpr int32_t kInserted = 1;
constexpr int32_t kChanged = 3;
}  // namespace pictureaction

// The picture object and what happened to it; the action travels as the param.
class vuxInsertOrChangePictureNotify : public vuxNotify {
public:
    vuxInsertOrChangePictureNotify(IZApplication* app, IUnknown* picture, int32_t action)
        : vuxNotify(notifycode::kInsertOrChangePicture, nullptr, action), m_app(app), m_picture(picture) {}
    IZApplication* application() const { return m_app; }
    IUnknown* picture() const { return m_picture; }
    int32_t action() const { return int32_t(param()); }

private:
    IZApplication* m_app;
    IUnknown* m_picture;  // not referenced: valid while the notification is posted
};
