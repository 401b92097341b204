// The rules of the verb menus of embedded objects and controls: a menu item
// named after the object, and under it the list of its verbs, whose choice
// runs one.
#pragma once
#include <cstdint>

namespace verbact {
enum : uint8_t { kNone, kRunVerb };
}  // namespace verbact

namespace verbstate {
enum : uint8_t {
    kNone,
    kMenu,      // the item lists the object's verbs anew and names the object
    kVerbList,  // enabled while the menu found verbs; their captions as strings
};
}  // namespace verbstate
