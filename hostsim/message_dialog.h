// The shell's message dialog: what it showed, and the answer it gives.
#pragma once
#include <QString>
#include <cstdint>

#include "bounded_list.h"

namespace hostsim {

class MessageDialog {
public:
    struct Shown {
        QString key, text, caption;
        int32_t buttons = 0, defaultButton = 0, icon = 0, options = 0;
    };
    BoundedList<Shown> shown;
    int32_t answer = 1;  // the button the user chooses
};

inline int64_t heldBytes(const MessageDialog::Shown& s) {
    return int64_t(sizeof(s)) + 2 * (s.key.size() + s.text.size() + s.caption.size());
}

}  // namespace hostsim
