// The application's mini toolbars, event sink and automated-test recorder.
#include <cstring>

#include "hostsim.h"
#include "ref_counted.h"

namespace hostsim {

namespace {

// A mini toolbar made for one lookup.
class MiniToolBar final : public RefCounted<IZMiniToolBar> {
public:
    // Only the name and the host pointer are kept; nothing reaches the host until Show runs.
    MiniToolBar(Host* host, const QString& name) : m_host(host), m_name(name) {}
    HRESULT Show(int32_t request, int32_t, int32_t) override {
        // A request other than 1 is refused before the name is recorded, so the shown list and the
        // log hold accepted calls only.
        if (request != 1) return status::kInvalidArg;
        m_host->miniToolBars.shown.append(m_name);
        m_host->log.add(QStringLiteral("minitoolbar %1").arg(m_name));
        return 0;
    }

private:
    // Private, so code outside cannot put one on the stack or delete it through this type; its
    // life follows its reference count.
    ~MiniToolBar() = default;
    Host* m_host;
    QString m_name;
};

template <class I, class T>
HRESULT answer(T* self, const GUID& iid, const GUID& own, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != own) return status::kNoInterface;
    *out = static_cast<I*>(self);
    // The caller receives a counted reference and owes one Release.
    self->AddRef();
    return 0;
}

constexpr GUID kMiniToolBarServiceIID = GUID::parse("{3C0E7A15-6B2D-4F98-A1C4-8E5D20F7B639}");
constexpr GUID kAppEventSinkIID = GUID::parse("{6F2B9D40-8C13-4E5A-9B7F-1D3E6A0C5B82}");
constexpr GUID kAutoTestRecorderIID = GUID::parse("{A8D41E27-3F6C-4B09-8E52-7C1B9F0D4A36}");

}  // namespace

// ---- MiniToolBarService ------------------------------------------------------------

HRESULT MiniToolBarService::QueryInterface(const GUID& iid, void** out) {
    return answer<IZMiniToolBarService>(this, iid, kMiniToolBarServiceIID, out);
}

HRESULT MiniToolBarService::FindToolBar(const QString& name, IZMiniToolBar** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // An unlisted name is not an error: the result is S_FALSE with a null toolbar, so callers have
    // to test the pointer as well as the HRESULT.
    if (!toolBars.contains(name)) return status::S_FALSE_;
    *out = new MiniToolBar(m_host, name);
    return 0;
}

// ---- AppEventSink -------------------------------------------------------------------

HRESULT AppEventSink::QueryInterface(const GUID& iid, void** out) {
    return answer<IZAppEventSink>(this, iid, kAppEventSinkIID, out);
}

HRESULT AppEventSink::OnEvent(int32_t event, const QVariantList& args) {
    events.append({event, args});
    // The log line carries the event number only; the arguments can be read from the events list.
    m_host->log.add(QStringLiteral("appevent %1").arg(event));
    return 0;
}

// ---- AutoTestRecorder ----------------------------------------------------------------

HRESULT AutoTestRecorder::QueryInterface(const GUID& iid, void** out) {
    return answer<IZAutoTestRecorder>(this, iid, kAutoTestRecorderIID, out);
}

HRESULT AutoTestRecorder::Record(const void* data, uint32_t size) {
    // Null data is refused even while recording is off, because this test comes before the
    // recording one.
    if (!data) return status::kPointer;
    if (!recording) return status::S_FALSE_;
    records.append(QByteArray(static_cast<const char*>(data), int(size)));
    // The size alone marks a tool record; data of another size is kept but not logged.
    if (size == sizeof(VuxUilToolRecord)) {
        VuxUilToolRecord r;
        // Copied into a local because a void pointer does not promise the alignment the struct
        // needs.
        std::memcpy(&r, data, sizeof r);
        m_host->log.add(QStringLiteral("autotest %1").arg(r.action));
    }
    return 0;
}

}  // namespace hostsim
