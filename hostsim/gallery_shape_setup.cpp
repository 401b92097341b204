/*
 * Gives a gallery-made shape's text, record flags and rotation to whoever sets it up.
 * queryGalleryShapeSetup is the way in: it checks that the shape is in the host's model and
 * carries a createOp property, then hands out a small counted adapter for the interface asked for.
 * The adapter keeps the shape's id rather than a pointer and looks it up again on each access, so
 * a shape removed in the meantime reads as missing. Writes go straight to the model's shape, and
 * the setters also add a line to the host's log.
 */
#include "gallery_shape_setup.h"

#include <cmath>

#include "../src/host/layer_units.h"
#include "gallery_services.h"
#include "host.h"
#include "shape.h"

namespace hostsim {

namespace {

// One object answers all three interfaces of one shape; it holds the shape by id.
class GalleryShapeSetup final : public IZShapeTextSetup, public IZShapeFlagSetup, public IZShapeRotationSetup {
public:
    GalleryShapeSetup(Host* host, int id) : m_host(host), m_id(id) {}

    // Builds a new adapter for each successful query instead of returning this one, so each
    // pointer has its own count and two pointers to one shape can differ. The shape and the
    // service switches are checked afresh every time.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        return queryGalleryShapeSetup(m_host, m_id, iid, out);
    }
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    // The object deletes itself at zero, so it has to live on the heap; the private destructor
    // keeps other code from deleting it.
    uint32_t Release() override {
        const int n = --m_ref;
        if (n == 0) delete this;
        return uint32_t(n);
    }

    HRESULT getText(QString* text) override {
        const Shape* s = _shape();
        if (!s || !text) return status::kFail;
        *text = s->text.plainText();
        return status::S_OK_;
    }
    // Stores at most length UTF-16 units: "Hello" with length 3 is kept as "Hel", and a negative
    // length counts as 0 and empties the text. The log line still carries the whole text as
    // passed.
    HRESULT setText(const QString& text, int32_t length, uint32_t fontSize) override {
        Shape* s = _shape();
        if (!s || m_host->faults.shouldFail(QStringLiteral("shapeSetText"))) return status::kFail;
        s->text.setPlainText(text.left(qMax(0, length)));
        s->props.insert(QStringLiteral("fontSize"), fontSize);
        m_host->log.add(QStringLiteral("gallery text \"%1\" %2 %3").arg(text).arg(length).arg(fontSize));
        return status::S_OK_;
    }

    bool isGroup() override { return _flag("fGroup"); }
    void setGroup(bool on) override { _setFlag("fGroup", on); }
    bool isChild() override { return _flag("fChild"); }
    void setChild(bool on) override { _setFlag("fChild", on); }
    bool isPatriarch() override { return _flag("fPatriarch"); }
    void setPatriarch(bool on) override { _setFlag("fPatriarch", on); }
    bool isOleShape() override { return _flag("fOleShape"); }
    void setOleShape(bool on) override { _setFlag("fOleShape", on); }
    bool hasMaster() override { return _flag("fHaveMaster"); }
    void setHasMaster(bool on) override { _setFlag("fHaveMaster", on); }
    bool isFlipH() override { return _flag("fFlipH"); }
    // The flip is held twice, as a property that isFlipH reads back and as the shape's own flipH
    // field, so both have to be written together.
    void setFlipH(bool on) override {
        _setFlag("fFlipH", on);
        if (Shape* s = _shape()) s->flipH = on;
    }
    bool isFlipV() override { return _flag("fFlipV"); }
    void setFlipV(bool on) override {
        _setFlag("fFlipV", on);
        if (Shape* s = _shape()) s->flipV = on;
    }
    bool isConnector() override { return _flag("fConnector"); }
    void setConnector(bool on) override { _setFlag("fConnector", on); }
    bool isBackground() override { return _flag("fBackground"); }
    void setBackground(bool on) override { _setFlag("fBackground", on); }

    HRESULT setRotation(drawing::Angle* angle) override {
        Shape* s = _shape();
        if (!s || !angle || m_host->faults.shouldFail(QStringLiteral("shapeSetRotation"))) return status::kFail;
        // The angle arrives in 60000ths of a degree and is stored in the range 0 up to but not
        // including 360. fmod keeps the sign, hence the added turn: -5400000 gives -90, then 270,
        // while 27000000 gives 450, then 90.
        double deg = std::fmod(double(angle->value) / 60000.0, 360.0);
        if (deg < 0) deg += 360.0;
        s->rot = deg;
        m_host->log.add(QStringLiteral("gallery rotation %1").arg(angle->value));
        return status::S_OK_;
    }

private:
    ~GalleryShapeSetup() = default;
    Shape* _shape() const { return m_host->model.find(m_id); }
    // A missing shape and a flag that was never set both read as false.
    bool _flag(const char* name) const {
        const Shape* s = _shape();
        return s && s->props.value(QLatin1String(name)).toBool();
    }
    // The log line is written even when the shape is gone; only the property write depends on it.
    void _setFlag(const char* name, bool on) {
        if (Shape* s = _shape()) s->props.insert(QLatin1String(name), on);
        m_host->log.add(QStringLiteral("gallery flag %1 %2").arg(QLatin1String(name)).arg(on ? 1 : 0));
    }

    Host* m_host;
    int m_id;
    int m_ref = 0;
};

}  // namespace

HRESULT queryGalleryShapeSetup(Host* host, int shapeId, const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = host ? host->model.find(shapeId) : nullptr;
    // Only what a gallery factory made answers.
    if (!s || !s->props.contains(QStringLiteral("createOp"))) return status::kNoInterface;
    const GalleryServices& g = host->gallery;
    const bool text = iid == iids::IZShapeTextSetup && g.shapeAnswersText;
    const bool flags = iid == iids::IZShapeFlagSetup && g.shapeAnswersFlags;
    const bool rotation = iid == iids::IZShapeRotationSetup && g.shapeAnswersRotation;
    // A plain IUnknown query passes even with all three switches off, and then gets the text
    // interface's pointer below.
    if (!text && !flags && !rotation && iid != iids::IUnknown) return status::kNoInterface;
    auto* setup = new GalleryShapeSetup(host, shapeId);
    // The cast must come before the pointer is stored as void*, because each interface base sits
    // at its own address within the object.
    if (flags)
        *out = static_cast<IZShapeFlagSetup*>(setup);
    else if (rotation)
        *out = static_cast<IZShapeRotationSetup*>(setup);
    else
        *out = static_cast<IZShapeTextSetup*>(setup);
    // The count starts at 0, so this is the caller's single reference.
    setup->AddRef();
    return status::S_OK_;
}

}  // namespace hostsim
