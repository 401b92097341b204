// The host object that _Dg_RegisterLayoutObject asks before it registers the
// layout command.
#pragma once

struct IZLayoutObject {
    virtual ~IZLayoutObject() = default;
    // True when the host object serves the layout command itself.
    virtual bool HandlesLayout() = 0;
};
