// The format objects of the stand-in's shapes and ranges: fills over the
// shapes' stand-in properties, line and picture objects, and the layer's
// texture source with its texture objects. Included by dialog_services.h;
// hostsim/README.md ("Dialog services") states what they answer.
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <array>
#include <map>
#include <vector>

#include "../src/host/fill_format.h"
#include "../src/host/texture.h"
#include "ref_counted.h"

namespace hostsim {

class Host;

// The core-object part every object-model object of the stand-in carries:
// class codes, listeners, notify receivers and reference holders. The
// stand-in's objects have neither parent, owner nor children.
template <class I>
class CoreObjectPart : public I {
public:
    uint32_t classCode() override { return objclass::kObject; }
    uint32_t familyCode() override { return objclass::kFamily; }
    IZCoreObject* parent() override { return nullptr; }
    IZCoreObject* owner() override { return nullptr; }
    IZReferenceHolder* holderAt(int32_t index) override {
        return (index >= 0 && size_t(index) < m_holders.size()) ? m_holders[size_t(index)] : nullptr;
    }
    int32_t holderCount() override { return int32_t(m_holders.size()); }
    HRESULT closeSubtree() override {
        if (m_closing) return status::S_OK_;
        m_closing = true;
        const vuxObjectNotify closing(objnotify::kClosing, this);
        for (IZReferenceHolder* h : std::vector<IZReferenceHolder*>(m_holders)) h->onObjectNotify(this, closing);
        dispatchToReceivers(closing);
        return status::S_OK_;
    }
    bool isBeingDestroyed() override { return m_closing; }
    bool hasNoHolders() override { return m_holders.empty(); }
    int32_t registerListener(uint32_t key, IZCoreObjectListener* listener, void* context) override {
        Listener& l = m_listeners[key];
        if (l.listener) return 0;
        l = Listener{listener, context};
        return 1;
    }
    IZCoreObjectListener* removeListener(uint32_t key, IZCoreObjectListener* listener) override {
        const auto it = m_listeners.find(key);
        if (it == m_listeners.end() || !listener || it->second.listener != listener) return nullptr;
        m_listeners.erase(it);
        return listener;
    }
    IZCoreObjectListener* getListener(uint32_t key) override { return m_listeners[key].listener; }
    int32_t dispatchToReceivers(const vuxNotify& notify) override {
        for (const Receiver& r : std::vector<Receiver>(m_receivers))
            if (r.receiver && r.receiver->onNotify(this, notify, r.context) == 0) return 0;
        return 1;
    }
    int32_t addNotifyReceiver(IZNotifyReceiver* receiver, void* context) override {
        if (!receiver) return 0;
        for (const Receiver& r : m_receivers)
            if (r.receiver == receiver) return 0;
        m_receivers.push_back(Receiver{receiver, context});
        return 1;
    }
    int32_t removeNotifyReceiver(IZNotifyReceiver* receiver) override {
        for (auto it = m_receivers.begin(); it != m_receivers.end(); ++it)
            if (it->receiver == receiver) {
                m_receivers.erase(it);
                return 1;
            }
        return 0;
    }
    int32_t isModelObject() override { return 1; }
    int32_t childCount() override { return 0; }
    HRESULT notifySubtree() override { return status::S_OK_; }
    bool checkWithParent() override { return true; }
    HRESULT visitSubtree() override { return status::S_OK_; }

    std::vector<IZReferenceHolder*> m_holders;  // not owned; none unless a test adds them

private:
    struct Listener {
        IZCoreObjectListener* listener = nullptr;
        void* context = nullptr;
    };
    struct Receiver {
        IZNotifyReceiver* receiver;
        void* context;
    };
    std::map<uint32_t, Listener> m_listeners;
    std::vector<Receiver> m_receivers;
    bool m_closing = false;
};

// A host texture: a preset of the texture source or one made from a file.
class TextureObject final : public RefCounted<IVuxTextureObject> {
public:
    using Identifier = std::array<uint8_t, 16>;
    TextureObject(const QString& name, const Identifier& id, int32_t kind, int32_t type)
        : RefCounted(iids::IVuxTextureObject), name(name), identifier(id), kind(kind), type(type) {}
    HRESULT getName(BSTR* out) override;
    HRESULT getIdentifier(uint8_t out[16]) override;
    int32_t getKind() override { return kind; }
    int32_t getType() override { return type; }
    HRESULT setMode(int32_t m) override;

    QString name;
    Identifier identifier;
    int32_t kind, type;
    int32_t mode = 0;
    // The identifier as 32 hexadecimal digits.
    QString identifierText() const;

private:
    ~TextureObject() override = default;
};

// The layer's texture source (IZShapeFactory::lookupService): the host's
// textures, and the textures made from files.
class TextureSource final : public IVuxTextureSource {
public:
    explicit TextureSource(Host* host);
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }  // host-owned
    HRESULT refreshTextures() override;
    int32_t textureCount() override;
    HRESULT textureAt(int32_t index, IVuxTextureObject** out) override;
    HRESULT createTexture(int32_t kind, const char16_t* file, IVuxTextureObject** out) override;

    // Appends a texture to the list (the identifier made from seed); the source keeps it.
    TextureObject* add(const QString& name, int32_t kind, int seed);
    // The texture of the list, or one made from a file, with this identifier or name; null when none.
    TextureObject* find(const QString& identifierText, const QString& name) const;
    void clear();

    std::vector<TextureObject*> textures;  // the list, one reference each
    std::vector<TextureObject*> made;      // made from files, one reference each
    int32_t userTextureType = 1;           // the type of a texture made from a file
    int refreshes = 0;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
    int m_nextSeed = 1000;
};

// The fill of one shape, or of a range (its setters go to every shape, its
// getters answer the shapes' common value or -2), over the shapes' stand-in
// properties.
class FillFormat final : public CoreObjectPart<oldapi::VuxFillFormat>, public IVuxFillFormatEx {
public:
    FillFormat(Host* host, const QVector<int>& ids, bool ofRange);
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    // oldapi::VuxFillFormat
    HRESULT setBackground() override;
    HRESULT oneColorGradient(int32_t style, int32_t variant, float degree) override;
    HRESULT setPatterned(int32_t pattern) override;
    HRESULT presetGradient(int32_t style, int32_t variant, int32_t preset) override;
    HRESULT presetTextured(int32_t preset) override;
    HRESULT setSolid() override;
    HRESULT twoColorGradient(int32_t style, int32_t variant) override;
    HRESULT userPicture(const char16_t* file) override;
    HRESULT userTextured(const char16_t* file) override;
    HRESULT get_BackColor(oldapi::VuxColorObject** out) override;
    HRESULT put_BackColor(oldapi::VuxColorObject* color) override;
    HRESULT get_ForeColor(oldapi::VuxColorObject** out) override;
    HRESULT put_ForeColor(oldapi::VuxColorObject* color) override;
    HRESULT get_GradientColorType(int32_t* out) override;
    HRESULT get_GradientDegree(float* out) override;
    HRESULT get_GradientStyle(int32_t* out) override;
    HRESULT get_GradientVariant(int32_t* out) override;
    HRESULT get_Pattern(int32_t* out) override;
    HRESULT get_PresetGradientType(int32_t* out) override;
    HRESULT get_PresetTexture(int32_t* out) override;
    HRESULT get_TextureName(int32_t arg, BSTR* out) override;
    HRESULT get_TextureType(int32_t* out) override;
    HRESULT get_Transparency(float* out) override;
    HRESULT put_Transparency(float value) override;
    HRESULT get_Type(int32_t* out) override;
    HRESULT get_Visible(int32_t* out) override;
    HRESULT put_Visible(int32_t value) override;
    HRESULT get_TextureAlignment(int32_t* out) override;
    HRESULT put_TextureAlignment(int32_t value) override;
    HRESULT get_TextureHorizontalScale(float* out) override;
    HRESULT put_TextureHorizontalScale(float value) override;
    HRESULT get_TextureVerticalScale(float* out) override;
    HRESULT put_TextureVerticalScale(float value) override;
    HRESULT get_TextureOffsetX(float* out) override;
    HRESULT put_TextureOffsetX(float value) override;
    HRESULT get_TextureOffsetY(float* out) override;
    HRESULT put_TextureOffsetY(float value) override;
    HRESULT get_TextureTile(int32_t* out) override;
    HRESULT put_TextureTile(int32_t value) override;
    HRESULT get_RotateWithObject(int32_t* out) override;
    HRESULT put_RotateWithObject(int32_t value) override;
    HRESULT get_PictureEffects(IUnknown** out) override;
    HRESULT get_GradientAngle(float* out) override;
    HRESULT put_GradientAngle(float value) override;
    HRESULT get_GradientStops(IUnknown** out) override;
    HRESULT get_TextureObject(IUnknown** out) override;

    // IVuxFillFormatEx
    HRESULT get_BlipFormat(int32_t* out) override;
    HRESULT put_BlipFormat(int32_t value) override;
    HRESULT get_StretchMode(int32_t* out) override;
    HRESULT put_StretchMode(int32_t value) override;
    HRESULT get_FillRect(int32_t* out) override;
    HRESULT put_FillRect(int32_t value) override;
    HRESULT get_TileRect(int32_t* out) override;
    HRESULT put_TileRect(int32_t value) override;
    VuxGuid16 getBlipId() override;
    HRESULT get_Flip(int32_t* out) override;
    HRESULT put_Flip(int32_t value) override;
    HRESULT get_Dpi(int32_t* out) override;
    HRESULT put_Dpi(int32_t value) override;
    HRESULT get_ShadeType(int32_t* out) override;
    double getFocus() override;
    HRESULT put_Focus(double value) override;
    HRESULT getTextureObject(IUnknown** out) override;
    HRESULT setTextureObject(IUnknown* texture) override;
    HRESULT setPresetTexture(IUnknown* texture) override;
    HRESULT setPictureObject(IUnknown* picture) override;
    HRESULT setGradientStops(IUnknown* stops) override;
    HRESULT beginEdit() override;
    HRESULT endEdit() override;
    HRESULT cancelEdit() override;
    HRESULT setTileFlag(int16_t value) override;
    HRESULT getTileFlag(int16_t* out) override;
    HRESULT setRotateWithShape(int16_t value) override;
    HRESULT getRotateWithShape(int16_t* out) override;
    HRESULT getTransparencyEx(float* out) override;
    HRESULT setTransparencyEx(float value) override;
    HRESULT getPreviewObject(IUnknown** out) override;

    // The default fill type of a shape (solid) and the stand-in's fill types.
    static constexpr int32_t kSolid = 1, kPatterned = 2, kGradient = 3, kBackground = 5, kTextured = 6,
                             kPicture = 7;

private:
    ~FillFormat() override = default;
    // The common value of an integer property (-2 when the shapes differ).
    HRESULT _int(const char* key, int def, int32_t* out);
    HRESULT _float(const char* key, double def, float* out);
    // Writes the properties to every shape and logs "fill TARGET OP".
    HRESULT _set(const char* op, const QVariantMap& values, const QStringList& remove = {});
    HRESULT _setTexture(const char* op, IUnknown* texture);
    QVariant _first(const char* key) const;
    Host* m_host;
    QVector<int> m_ids;
    bool m_ofRange;
    int32_t m_ref = 1;
    QMap<int, QVariantMap> m_editSnapshot;  // the shapes' fill properties at beginEdit
    bool m_editing = false;
};

// The line object of a range and the picture object of a range. The picture
// object answers the compress-pictures part only when the range holds a picture.
class FormatPart final : public IUnknown {
public:
    FormatPart(const GUID& iid, const GUID& partIid, bool hasPart) : m_iid(iid), m_partIid(partIid), m_hasPart(hasPart) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

private:
    ~FormatPart() override = default;
    GUID m_iid, m_partIid;
    bool m_hasPart;
    int32_t m_ref = 1;
};

}  // namespace hostsim
