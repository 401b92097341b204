#pragma once
#include <QString>

#include "../src/host/command.h"

namespace hostsim {

class CommandItem final : public ICommandItem {
public:
    void setVisible(bool on) override { visible = on; }
    void setEnabled(bool on) override { enabled = on; }
    void setChecked(bool on) override { checked = on; }
    void setValue(int32_t v) override { value = v; hasValue = true; }
    void setText(const QString& s) override { text = s; }
    // The gallery sources handed over (not held: the handler keeps them).
    void setGallerySource(IZPopupShapes* sources) override { gallerySources = sources; }
    void setGallerySource(IZPopupShape* source) override { gallerySource = source; }
    bool visible = false, enabled = false, checked = false, hasValue = false;
    int32_t value = 0;
    QString text;
    IZPopupShapes* gallerySources = nullptr;
    IZPopupShape* gallerySource = nullptr;
};

}  // namespace hostsim
