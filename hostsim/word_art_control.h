#pragma once
#include "../src/host/word_art.h"

namespace hostsim {

class ShapeRef;

// A WordArt's control object: the in-place edit calls are logged
// `wordart NAME prepare-edit` and `wordart NAME editing ON`; they fail by
// the names prepareTextEdit and setTextEditing.
class WordArtControl final : public drawing::WordArtControl {
public:
    explicit WordArtControl(ShapeRef* ref) : m_ref(ref) {}
    HRESULT prepareTextEdit() override;
    HRESULT setTextEditing(int32_t on) override;

private:
    ShapeRef* m_ref;
};

}  // namespace hostsim
