#pragma once
#include <QMap>
#include <QString>

namespace hostsim {

// What the selection handler's double click and context menus ask of the host
// beyond shapes. Every answer is neutral by default and settable by a test.
struct MenuServices {
    // IZApplication::getHostMenuName: "HostMenuN" for every index not in
    // names; an index mapped to an empty name has no menu.
    QMap<int, QString> names;
    QString nameOf(int index) const {
        return names.contains(index) ? names.value(index) : QStringLiteral("HostMenu%1").arg(index);
    }
    // The range's useClassicDialog answer: the format task pane by default.
    bool classicDialog = false;
    // The document's control-state answer and protection restrictions (docprotect bits).
    int32_t controlState = 0;
    uint32_t protection = 0;
};

}  // namespace hostsim
