#pragma once
#include <QString>
#include <QStringList>

#include "../src/host/command.h"
#include "../src/host/ro_strings.h"

namespace hostsim {

class CommandItem final : public ICommandItem {
public:
    void setVisible(bool on) override { visible = on; visibleSet = true; }
    void setEnabled(bool on) override { enabled = on; enabledSet = true; }
    void setChecked(bool on) override { checked = on; checkedSet = true; }
    void setValue(int32_t v) override { value = v; hasValue = true; }
    void setValue2(int32_t v) override { value2 = v; hasValue2 = true; }
    void setText(const QString& s) override { text = s; textSet = true; }
    void setString(const QString& s) override { string = s; stringSet = true; }
    // The gallery sources handed over (not held: the handler keeps them).
    void setGallerySource(IZPopupShapes* sources) override { gallerySources = sources; }
    void setGallerySource(IZPopupShape* source) override { gallerySource = source; }
    // Only the palette-group property is kept; other keys are dropped.
    void setProperty(uint32_t key, int32_t v) override {
        if (key != cmdkind::kPaletteGroup) return;
        property = v;
        hasProperty = true;
    }
    // A string list is copied out at once: the handler keeps its own.
    void setStrings(IROStrings* list) override {
        hasStrings = true;
        strings.clear();
        uint32_t count = 0;
        if (!list || FAILED(list->Count(&count))) return;
        for (uint32_t i = 0; i < count; ++i) {
            BSTR s = nullptr;
            if (SUCCEEDED(list->Item(i, &s))) strings << qstringFromBstr(s);
            SysFreeString(s);
        }
    }
    bool hasStrings = false;
    QStringList strings;
    bool visible = false, enabled = false, checked = false, hasValue = false;
    // Whether the handler said anything about the item's visibility or text.
    bool visibleSet = false, textSet = false, stringSet = false, hasProperty = false;
    // Whether the handler set the enabled and checked states.
    bool enabledSet = false, checkedSet = false;
    int32_t value = 0, property = 0;
    bool hasValue2 = false;
    int32_t value2 = 0;
    QString text, string;
    IZPopupShapes* gallerySources = nullptr;
    IZPopupShape* gallerySource = nullptr;
};

}  // namespace hostsim
