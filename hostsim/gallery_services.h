// What the gallery's sources ask of the host: the layer's shape container
// and its shape factories, resource paths and file streams. Included by
// hostsim.h; hostsim/README.md ("Gallery services") states what the stand-in does.
#pragma once
#include <QRectF>
#include <QString>

#include "../src/host/popup_shape.h"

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

// The layer's shape container: every newShapeFactory is a new
// GalleryShapeFactory that the caller deletes.
class ShapeContainer final : public IZShapeContainer {
public:
    explicit ShapeContainer(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    ::ShapeFactory* newShapeFactory() override;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;  // the host's
};

class GalleryServices {
public:
    explicit GalleryServices(Host* host);
    ~GalleryServices();
    GalleryServices(const GalleryServices&) = delete;
    GalleryServices& operator=(const GalleryServices&) = delete;

    ShapeContainer container;
    IZShapeContainer* shapeContainer() { return &container; }

    // Where resources of path kind 4 are found (_vux_GetFilePath). By default
    // a folder "vuxsim-resources" in the working directory, which need not exist.
    QString resourceFolder;
    // Factories made by the container and deleted again.
    int factoriesMade = 0, factoriesDeleted = 0;

    // The services of the newest host still alive (the platform functions
    // have no host of their own); null when there is none.
    static GalleryServices* current();

private:
    Host* m_host;
    GalleryServices* m_previous = nullptr;
};

}  // namespace hostsim
