// Members of another class's header, filed in a services source.
#include "hostsim.h"

namespace hostsim {

// Calls and declarations are no definitions:
//   Widget::size() in a comment, and an indented call below.
static QSize twice(const Widget& w) {
    return w.size() * 2;
}

QSize Widget::size() const { return QSize(1, 1); }

Widget::Part::~Part() = default;

}  // namespace hostsim
