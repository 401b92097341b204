#pragma once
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
};

}  // namespace hostsim
