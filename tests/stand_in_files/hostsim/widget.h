// A stand-in class with a nested part, as the check sees one.
#pragma once
#include <QSize>

namespace hostsim {

class Gadget;

class Widget final {
public:
    struct Part {
        ~Part();
    };
    QSize size() const;
    bool shown() const;
};

}  // namespace hostsim
