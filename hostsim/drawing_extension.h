#pragma once
#include "../src/host/drawing_extension.h"
#include "ref_counted.h"

namespace hostsim {

// A range's drawing extension: effects and styles are allowed unless a shape
// of the range has the noeffects / nostyles property; the styles are locked
// when one has styleslocked.
class DrawingExtension final : public RefCounted<oldapi::IVuxDrawingExtension> {
public:
    explicit DrawingExtension(oldapi::VuxShapeRange* range);
    bool canSetShapeEffect() override;
    bool canSetShapeStyles() override;
    bool isStylesLocked() override;

private:
    ~DrawingExtension() override;
    bool _anyHas(const char* key) const;
    oldapi::VuxShapeRange* m_range;
};

}  // namespace hostsim
