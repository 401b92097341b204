// The host objects behind the handlers' services: the shell drawing
// context's painter source, the rubber service, the command bars with their
// popups, the mini toolbar, the application's event sink and the
// automated-test recorder. Included by hostsim.h; hostsim/README.md
// ("Handler services") states what each one does.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

#include "../src/host/app_event_sink.h"
#include "../src/host/auto_test_recorder.h"
#include "../src/host/command_bars.h"
#include "../src/host/mini_toolbar.h"
#include "../src/host/painter_source.h"
#include "../src/host/rubber.h"

#include "shape.h"

namespace hostsim {

class Host;
class RecordingPainter;

// Hands out one painter and one alternate painter at a time. Both record only
// (no pixels): they work in view units, layer units times zoom / 100, which is
// what their transform() reports.
class PainterSource final : public IZPainterSource {
public:
    explicit PainterSource(Host* host);
    ~PainterSource();
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT getPainter(zpt::PainterExt** out) override;
    HRESULT getAltPainter(zpt::PainterExt** out) override;
    HRESULT releasePainter(zpt::PainterExt* painter) override;
    HRESULT releaseAltPainter(zpt::PainterExt* painter) override;

    // The painters handed out and not yet given back (null when none).
    RecordingPainter* painterOut() const { return m_painter.get(); }
    RecordingPainter* altPainterOut() const { return m_alt.get(); }
    // The calls of the painter given back last (either kind).
    QStringList lastCalls;
    int32_t refCount() const { return m_ref; }

private:
    HRESULT _get(std::unique_ptr<RecordingPainter>& slot, const char* op, zpt::PainterExt** out);
    HRESULT _release(std::unique_ptr<RecordingPainter>& slot, const char* op, zpt::PainterExt* painter);
    Host* m_host;
    int32_t m_ref = 1;  // the host's
    std::unique_ptr<RecordingPainter> m_painter, m_alt;
};

// Calls its drawers at once on doRubber, in registration order, with one
// RecordingPainter on the view's image (View::image).
class RubberService final : public IZRubberService {
public:
    explicit RubberService(Host* host) : m_host(host) {}
    ~RubberService() override;
    HRESULT addRubberDrawer(IRubberDrawer* drawer) override;
    HRESULT doRubber() override;
    HRESULT removeRubberDrawer(IRubberDrawer* drawer) override;

    const std::vector<IRubberDrawer*>& drawers() const { return m_drawers; }  // referenced
    // The painter calls of the last doRubber.
    QStringList lastCalls;
    int rubberCount = 0;  // doRubber calls that drew
    // Releases every drawer (host teardown).
    void releaseAll();

private:
    Host* m_host;
    std::vector<IRubberDrawer*> m_drawers;
};

class CommandBars;

// One popup menu; showing it logs "menu NAME".
class CommandBarPopup final : public IZCommandBarPopup {
public:
    CommandBarPopup(Host* host, const QString& name) : m_host(host), m_name(name) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT ShowPopup(const QVariant& x, const QVariant& y) override;

private:
    ~CommandBarPopup() = default;
    Host* m_host;
    QString m_name;
    int32_t m_ref = 1;
};

// The command bars and, behind the same object, their popup collection. Every
// name has a popup unless it is in missingPopups.
class CommandBars final : public IZCommandBars, public IZCommandBarPopups {
public:
    explicit CommandBars(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT GetPopups(IUnknown** out) override;
    HRESULT Item(const QVariant& name, IZCommandBarPopup** out) override;

    QSet<QString> missingPopups;
    // Every popup shown: its name and the screen point (device pixels).
    struct Shown { QString name; QPoint at; };
    QList<Shown> shown;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

// Mini toolbars by menu name; showing one logs "minitoolbar NAME".
class MiniToolBarService final : public IZMiniToolBarService {
public:
    explicit MiniToolBarService(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    bool IsEnabled() override { return enabled; }
    HRESULT FindToolBar(const QString& name, IZMiniToolBar** out) override;

    bool enabled = true;
    QSet<QString> toolBars;  // the menu names that have a mini toolbar (none by default)
    QStringList shown;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

// Logs "appevent EVENT" and keeps every event with its arguments.
class AppEventSink final : public IZAppEventSink {
public:
    explicit AppEventSink(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT OnEvent(int32_t event, const QVariantList& args) override;
    HRESULT SetFlag(bool on) override;  // drag_services.cpp
    QList<bool> flagsSet;                // every SetFlag, in order

    struct Event { int32_t event; QVariantList args; };
    QList<Event> events;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

// Keeps the records it is given while recording (off by default) and logs
// "autotest ACTION" for a tool record.
class AutoTestRecorder final : public IZAutoTestRecorder {
public:
    explicit AutoTestRecorder(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    bool IsRecording() override { return recording; }
    HRESULT Record(const void* data, uint32_t size) override;

    bool recording = false;
    QList<QByteArray> records;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

// Handle hits of a shape beyond the resize and rotation handles: a
// connector's ends (3, 4) and the adjustment handles (5..9) of its adj0..adj4
// properties. Points in the shape's own frame; first match wins.
struct ExtraHandle {
    uint16_t handle;
    QPointF point;
};
QVector<ExtraHandle> extraHandlePoints(const Shape& s);

}  // namespace hostsim
