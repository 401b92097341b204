#pragma once
#include <QRectF>
#include <QString>
#include <cstdint>

#include "../src/host/popup_shape.h"

#include "shape_factory.h"

namespace hostsim {

class Host;

// One creation's factory: makes a real shape in the host's model, only inside
// an open transaction, and logs "gallery create OP TYPE".
class GalleryShapeFactory final : public ::ShapeFactory {
public:
    explicit GalleryShapeFactory(Host* host);
    ~GalleryShapeFactory() override;
    IUnknown* createLine(int32_t type, bool option) override;
    IUnknown* createArrow(int32_t type, bool option) override;
    IUnknown* createDoubleArrow(int32_t type, bool option) override;
    IUnknown* createPreset(int32_t type, bool option) override;
    IUnknown* createArc(int32_t type, bool option) override;
    IUnknown* createFreeform(int32_t type, bool option) override;
    IUnknown* createTextBox(int32_t type, bool option, int32_t reserved) override;
    IUnknown* createPresetEx(int32_t type, bool option) override;
    IUnknown* createFromRecords(const void* data, uint32_t size) override;
    IUnknown* createFromStream(IUnknown* stream) override;

    // The stand-in's drawing files hold at most this many bytes.
    static constexpr int kMaxStreamBytes = 4096;
    // The largest side a drawing file may give, layer units.
    static constexpr int kMaxSide = 1000000;

private:
    // Adds the shape (op: the creation operation, for the props and the log)
    // and hands it out with one reference; null outside a transaction.
    IUnknown* _create(int op, int32_t preset, int hostType, const QRectF& frame, const QString& logType);
    IUnknown* _createPresetShape(int op, int32_t type);
    IUnknown* _createLinear(int op, int32_t type);
    Host* m_host;
};

}  // namespace hostsim
