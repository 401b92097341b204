#pragma once
#include <QMap>
#include <QVariantMap>

namespace hostsim {

// What the selection handler's keyboard asks of the host beyond shapes. Every
// answer is neutral by default and settable by a test.
struct KeyServices {
    bool deleteAllowed = true;   // ShapeTreeControl::canDeleteSelection
    bool pageKeyTaken = false;   // ShapeTreeControl::handlePageKey's answer
    int32_t busy = 0;            // ShapeTreeControl::getBusyState
    bool editLocked = false;     // IZApplication::isEditLocked
    // ShapeTreeControl::getCursorPos: the pointer in device pixels; none by default.
    bool hasCursorPos = false;
    QPoint cursorPos;
    // The format ShapeRange::PickUp took: the first shape's fill... and line... properties.
    QVariantMap pickedFormat;
    bool hasPickedFormat = false;
    // IZShellService::getOption: the host's numbered options; 9 and 10 are the
    // select tool's band outline and fill (ARGB). An option not here fails.
    QMap<int32_t, uint32_t> options{{9, 0xFF1E64C8u}, {10, 0x401E64C8u}};
};

}  // namespace hostsim
