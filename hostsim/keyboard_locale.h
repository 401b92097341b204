// The keyboard's input locale behind zrt::locale (process-wide).
#pragma once
#include <QString>
#include <cstdint>

namespace hostsim {

class KeyboardLocale {
public:
    static KeyboardLocale& instance();
    // 0x409 (en_US) until set.
    uint32_t lcid = 0x409;
    // The name of a locale identifier of the table, and back; empty and 0 for one it does not hold.
    static QString nameOf(uint32_t lcid);
    static uint32_t lcidOf(const QString& name);
    // Sets the locale by name; false (nothing changes) for a name the table does not hold.
    bool setName(const QString& name);
};

}  // namespace hostsim
