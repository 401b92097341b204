// A fixture over a stand-in host whose model a test fills with shapes.
#pragma once
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"

namespace support {

class ShapeHostTest : public ::testing::Test {
protected:
    // A shape of the type over the frame (layer units) with the properties.
    static hostsim::Shape shapeOf(int type, QRectF frame, QVariantMap props = {}) {
        hostsim::Shape s;
        s.type = type;
        s.frame = frame;
        s.props = props;
        return s;
    }
    // Adds the shape on top of the model; its id.
    int add(const hostsim::Shape& s) { return host.model.add(s).id; }
    int add(int type, QRectF frame, QVariantMap props = {}) { return add(shapeOf(type, frame, props)); }
    const hostsim::Shape& shape(int id) { return *host.model.find(id); }
    // The undo steps as `KEY "TEXT"`, oldest first.
    QStringList undoKeys() const {
        QStringList keys;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) keys << e.key + " \"" + e.text + "\"";
        return keys;
    }
    // The host's log lines that begin with the prefix.
    QStringList logged(const QString& prefix) const {
        QStringList out;
        for (const QString& line : host.log.lines())
            if (line.startsWith(prefix)) out << line;
        return out;
    }

    hostsim::Host host;
};

}  // namespace support
