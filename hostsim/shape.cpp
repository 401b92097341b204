/*
 * Compares two shapes by value, field by field.
 */
#include "shape.h"

namespace hostsim {

// A field added to Shape must join this chain, or shapes differing only in it compare equal.
bool Shape::operator==(const Shape& o) const {
    return id == o.id && name == o.name && type == o.type && frame == o.frame && rot == o.rot &&
           flipH == o.flipH && flipV == o.flipV && text == o.text && props == o.props &&
           children == o.children && parent == o.parent && beginShape == o.beginShape &&
           beginSite == o.beginSite && endShape == o.endShape && endSite == o.endSite && vertices == o.vertices && ink == o.ink;
}

}  // namespace hostsim
