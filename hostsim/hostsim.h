// The stand-in host: a small, real in-memory drawing host that implements the
// host interfaces of src/host/. Tests and the sandbox drive it through this API.
#pragma once
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

#include "../src/host/command.h"
#include "../src/host/filter_mgr.h"
#include "../src/host/hit_codes.h"
#include "../src/host/layer.h"
#include "../src/host/layer_uil_control.h"
#include "../src/host/module_host.h"
#include "../src/host/painter.h"
#include "../src/host/transaction.h"
#include "../src/host/zrt.h"

namespace hostsim {

// ---- model ---------------------------------------------------------------

// Host shape type numbers used by the sandbox's shape kinds.
namespace shapetype {
constexpr int kRect = 1;
constexpr int kEllipse = 3;
constexpr int kLine = 20;
constexpr int kPicture = 75;
constexpr int kTextbox = 202;
constexpr int kFreeform = 0;   // host: custom geometry
constexpr int kConnector = 32;
constexpr int kGroup = -1;     // a group has no geometry type of its own
}  // namespace shapetype

struct Shape {
    int id = 0;                 // unique, stable across undo
    QString name;
    int type = shapetype::kRect;
    QRectF frame;               // layer units
    double rot = 0.0;           // degrees, clockwise
    bool flipH = false, flipV = false;
    QString text;
    QVariantMap props;          // stand-in properties (lock, kind, verb, adj, marked, ...)
    QVector<int> children;      // ids, for groups
    int parent = 0;             // id of the group holding it, 0 at top level
    bool operator==(const Shape& o) const;
};

// The document's shapes in z-order plus the selection. Plain value: a
// snapshot is a copy.
struct Model {
    QVector<Shape> shapes;      // top-level and grouped shapes, z-order (first = bottom)
    QVector<int> selection;     // ids, in selection order
    QVector<int> subSelection;  // ids inside a selected group
    int nextId = 1;
    int nextAutoName = 1;       // library-created shapes are named s1, s2, ...
    bool operator==(const Model& o) const;

    Shape* find(int id);
    const Shape* find(int id) const;
    Shape* findByName(const QString& name);
    int indexOf(int id) const;
    // Adds a shape; an empty name gets the next automatic name.
    Shape& add(Shape s);
    bool remove(int id);
};

// ---- logs, clock, faults, settings ------------------------------------------

// One line per observable event ("cursor 1", "notify 810 0 0", "invalidate x,y,w,h", ...).
// hostsim/README.md lists every line the stand-in writes.
class Log {
public:
    void add(const QString& line);
    QStringList lines() const { return m_lines; }
    // Lines since the last take.
    QStringList take();
    int count(const QString& prefix) const;
    void clear();

private:
    QStringList m_lines;
    int m_taken = 0;
};

// Makes any named host operation fail: always, or only on its Nth call (1-based).
// The operation names are listed in hostsim/README.md.
class Faults {
public:
    void fail(const QString& op, int nth = 0);
    // Drops the rule of one operation (its call count stays).
    void pass(const QString& op);
    // Drops every rule and every call count.
    void clear();
    // Counts the call and says whether it must fail.
    bool shouldFail(const QString& op);
    int calls(const QString& op) const;

private:
    QHash<QString, int> m_calls;
    QHash<QString, int> m_rules;  // op -> nth (0 = always)
};

// The runtime library's process-wide state: settings, feature switches,
// translation table, application name, mobile mode and the monotonic clock.
struct Runtime {
    QMap<QString, QVariant> settings;      // "section/key"
    QMap<QString, bool> features;
    QHash<QString, QString> translations;  // "context\x1fkey" -> text
    QString appName = QStringLiteral("wpp");
    bool mobile = false;
    double clock = 1000.0;                 // seconds
    Log trLog;                             // "tr CONTEXT KEY"
    static Runtime& instance();
    void reset();
    void setTranslation(const QString& context, const QString& key, const QString& text);
    QString translation(const QString& context, const QString& key, const QString& fallback) const;
};

// Every call of _XDllMainInit in this process, in order. Runtime::reset does
// not clear it (the library is loaded before any test starts).
struct DllMainCall {
    void* module = nullptr;
    uint32_t reason = 0;
    void* reserved = nullptr;
};
std::vector<DllMainCall> dllMainInitCalls();
void clearDllMainInitCalls();

// ---- transactions ----------------------------------------------------------

struct UndoEntry {
    QString key, text;
    Model before, after;
};

class Host;

class TransactionTool final : public IZTransactionTool {
public:
    explicit TransactionTool(Host* host);
    HRESULT StartTrans(int32_t flags) override;
    HRESULT CommitTrans(const QString& key, const QString& text, VuxCommitTransMode mode) override;
    HRESULT RenameTrans(const QString& key, const QString& text) override;
    HRESULT RollbackTrans() override;
    bool IsInTrans() override;

    int depth() const;
    const QVector<UndoEntry>& undoStack() const { return m_undo; }
    const QVector<UndoEntry>& redoStack() const { return m_redo; }
    // Restores the state before the newest entry (false: nothing to undo, or a
    // transaction is open).
    bool undo();
    bool redo();
    // Forgets the stacks and any open transaction (the model stays as it is).
    void clear();
    // The caption the innermost open transaction has so far (RenameTrans, or
    // a joined inner commit); empty when none is open.
    QString openKey() const;

private:
    // key/text: the caption given by RenameTrans or by a joined inner commit.
    struct Open { Model snapshot; QString key, text; int32_t flags = 0; };
    Host* m_host;
    QVector<Open> m_open;
    QVector<UndoEntry> m_undo, m_redo;
};

// ---- painting --------------------------------------------------------------

// Paints on a QImage in device pixels (the transform maps layer units) and
// records one line per call ("drawEllipse x,y,w,h").
class RecordingPainter final : public zpt::PainterExt {
public:
    RecordingPainter(QImage* target, const QTransform& layerToDevice, double scale);
    ~RecordingPainter() override;
    void save() override;
    void restore() override;
    void setPen(const QPen& pen) override;
    void setBrush(const QBrush& brush) override;
    void setOpacity(double opacity) override;
    void setTransform(const QTransform& t, bool combine) override;
    QTransform transform() const override;
    void drawLine(const QLineF& line) override;
    void drawRect(const QRectF& rect) override;
    void fillRect(const QRectF& rect, const QBrush& brush) override;
    void drawEllipse(const QRectF& rect) override;
    void drawPolygon(const QPolygonF& poly) override;
    void drawPolyline(const QPolygonF& poly) override;
    void drawPath(const QPainterPath& path) override;
    void drawImage(const QRectF& target, const QImage& image) override;
    void drawText(const QRectF& rect, const QString& text) override;
    double scale() const override;

    const QStringList& calls() const { return m_calls; }
    // "1.5", "10", "-0.25": at most two decimals, trailing zeros trimmed.
    static QString num(double v);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QStringList m_calls;
};

// ---- commands --------------------------------------------------------------

class DataPump final : public IDataPump {
public:
    HRESULT GetData(const GUID* group, uint32_t paramId, uint32_t flags, QVariant* value) override;
    HRESULT SetData(const GUID* group, uint32_t paramId, const QVariant& value) override;
    QMap<uint32_t, QVariant> values;
};

class CommandItem final : public ICommandItem {
public:
    void setVisible(bool on) override { visible = on; }
    void setEnabled(bool on) override { enabled = on; }
    void setChecked(bool on) override { checked = on; }
    void setValue(int32_t v) override { value = v; hasValue = true; }
    void setText(const QString& s) override { text = s; }
    bool visible = false, enabled = false, checked = false, hasValue = false;
    int32_t value = 0;
    QString text;
};

struct Registration {
    uint32_t id = 0;
    uint32_t flags = 0;
    ICommandHandle* handler = nullptr;  // singletons owned by the library
    int32_t extra = 0;
};

class Dispatcher final : public ICommandDispatcherEx {
public:
    explicit Dispatcher(Host* host);
    HRESULT Register(uint32_t id, uint32_t flags, ICommandHandle* handler, int32_t extra) override;
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t packed, void* reserved, IZApplication* app, ICommandItem* item) override;
    const std::vector<Registration>& registrations() const { return m_regs; }

private:
    Host* m_host;
    std::vector<Registration> m_regs;
};

// ---- share infos -----------------------------------------------------------

class FilterMgr final : public GlobalFilterMgr {
public:
    explicit FilterMgr(Host* host);
    ~FilterMgr() override;
    IFilterShareInfo* getShareInfo(uint32_t type) override;
    void deActive(uint32_t cls) override;
    bool isActive(uint32_t cls) override;
    HRESULT registerShareInfoFactory(uint32_t type, Factory factory) override;

    // Types with a factory, ascending; the records made so far.
    QList<uint32_t> factoryTypes() const { return m_factories.keys(); }
    const QMap<uint32_t, IFilterShareInfo*>& records() const { return m_records; }
    // Deletes every record made so far (host teardown; also run by the destructor).
    void destroyRecords();

private:
    Host* m_host;
    QMap<uint32_t, Factory> m_factories;
    QMap<uint32_t, IFilterShareInfo*> m_records;  // owned
};

// ---- layer and its interaction control ----------------------------------------

class LocalUils;
class UilControl;

class View final : public IZView, public IZViewHost, public AbstractContext {
public:
    explicit View(Host* host);
    // IZView
    HRESULT invalidateRect(const QRect* rect, bool erase) override;
    IZViewHost* getViewHost() override { return this; }
    AbstractContext* getContext() override { return this; }
    // IZViewHost
    HRESULT setCursor(int cursorCode) override;
    // AbstractContext
    double zoom() const override;
    QPointF layerToDevice(const QPointF& p) const override;
    QPointF deviceToLayer(const QPointF& p) const override;

    int widthPx = 1000, heightPx = 800;
    int zoomPercent = 100;
    QPointF scrollPx;        // device pixels scrolled
    int cursor = 0;          // the last cursor set
    QRectF visibleLayerRect() const;
    // Layer units per device pixel: 15 * 100 / zoom (a zoom of 0 counts as 100 %).
    double unitsPerPixel() const;
    // The layer-to-device transform (scale and scroll) as a QTransform.
    QTransform layerToDeviceTransform() const;
    QVector<QRect> invalidated;  // every rectangle invalidated (a null QRect for "all")

private:
    Host* m_host;
};

class Layer final : public drawing::ShapeTreeControl {
public:
    explicit Layer(Host* host);
    LayerUilControl* getUilControl() override;
    IZView* getView() override;
    AbstractContext* getContext() override;
    GlobalFilterMgr* getGlobalFilterMgr() override;
    IZTransactionTool* getTransactionTool() override;
    int layerType() const override { return type; }
    HRESULT hitTest(double x, double y, int depth, VuxHitTest* out) override;
    void* layerCookie() override { return &cookie; }
    int type = 1;
    int cookie = 0;

private:
    Host* m_host;
};

// The layer's registry of local tools and cursors by hit code.
class LocalUils final : public IZMouseLocalUils {
public:
    explicit LocalUils(Host* host);
    ~LocalUils();
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT TranslateHitTest(const VuxHitTest& raw, VUX_ShiftState ss, VUX_HitTest* out) override;
    HRESULT RegisterLocalUil(uint32_t hitCode, IZMouseLocalUil* tool) override;
    HRESULT UnregisterLocalUil(uint32_t hitCode) override;
    HRESULT RegisterCursor(uint32_t hitCode, int cursorCode) override;
    HRESULT EnterLocalUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;

    struct ToolRow { uint32_t hitCode; IZMouseLocalUil* tool; };  // referenced
    struct CursorRow { uint32_t hitCode; int cursor; };
    const std::vector<ToolRow>& tools() const { return m_tools; }
    const std::vector<CursorRow>& cursors() const { return m_cursors; }
    IZMouseLocalUil* toolFor(uint32_t hitCode) const;
    bool cursorFor(uint32_t hitCode, int* cursor) const;
    // Releases every tool and forgets the cursor table.
    void releaseAll();
    // The host is going away: the registry then fails every enter.
    void detachHost();
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;                 // the UilControl's reference
    std::vector<ToolRow> m_tools;      // registration order; a repeated code replaces its row's tool
    std::vector<CursorRow> m_cursors;  // registration order; a repeated code replaces its row's cursor
};

// The stand-in's IUnknown for one shape: the object of a raw hit. One per
// shape id, made on first use, owned by the host (which holds one reference).
constexpr GUID kShapeRefIID = GUID::parse("{5E1D0B7A-3C2F-4E8B-9A61-0D4C7F2B9E10}");
class ShapeRef final : public IUnknown {
public:
    ShapeRef(Host* host, int shapeId);
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    int shapeId() const { return m_id; }
    // The shape in the host's current model; null when it is gone (or the host is).
    Shape* shape() const;
    int32_t refCount() const { return m_ref; }
    void detach() { m_host = nullptr; }

private:
    ~ShapeRef() override = default;
    Host* m_host;
    int m_id;
    int32_t m_ref = 1;
};

// Event routing: the local tool owning the drag, then the modal filters (last
// pushed first), then the hook filters (last pushed first), then the selection
// handler. The first answer other than 0x20001 stops it.
class UilControl final : public LayerUilControl {
public:
    explicit UilControl(Host* host);
    ~UilControl() override;

    // IUnknown: owned by the host, never deleted through Release.
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

    // IZMsgHandler: the routing entry.
    bool HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF&) override { return false; }
    bool HitCoverTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF&) override { return false; }
    void OnFocusEnter() override {}
    void OnFocusLeave() override {}
    void OnSelectionChange() override;
    void OnLeaveUIL() override {}
    void OnModelRemoved(AbstractModel*) override {}
    void OnTextEditLeaveUIL() override {}
    QRectF calcUilDirtyRect(AbstractModel*) override { return QRectF(); }
    bool needLockTextBoxByKeyBoard() override { return false; }
    HRESULT OnAutoTestNotify(int code, uint64_t w, int64_t l) override;
    HRESULT OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t ch) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT OnNotify(int code, uint64_t w, int64_t l) override;
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* item) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;
    HRESULT OnRawInput(uint32_t kind, void* data) override;
    void EnterCoopFilterUil() override {}
    void LeaveCoopFilterUil() override {}
    void OnViewActivated() override {}
    void OnViewDeactivated() override {}
    void OnZoomChanged() override {}
    void OnScrolled() override {}
    void OnLayerShown() override {}
    void OnLayerHidden() override {}

    // LayerUilControl
    AbstractLayerControl* getLayerControl() override;
    ICommandDispatcherEx* getCmdDispatch() override;
    HRESULT GetInterface(const GUID& iid, void** out) override;
    HRESULT SetSelectionUil(IZMsgHandler* handler) override;
    HRESULT PushHookFilterUil(IZMsgHandler* handler) override;
    HRESULT PushFilterUil(IZMsgHandler* handler) override;
    HRESULT RemoveFilterUil(IZMsgHandler* handler) override;
    HRESULT EnterLocalUil(IZMouseLocalUil* tool) override;
    HRESULT LeaveLocalUil(uint32_t flag) override;
    HRESULT EnterCaptureState() override;
    HRESULT LeaveCaptureState() override;
    bool IsInCaptureState() override { return m_capture; }
    HRESULT FilterUilBlockCoop(IZMsgHandler* handler, int block) override;
    HRESULT SetFilterUilFlag(uint32_t flag, bool on) override;
    HRESULT translateCursor(uint32_t hitCode, int* cursorCode) override;
    bool IsInLocalUil() override { return m_localTool != nullptr; }
    bool IsMouseMovingByTouch() override { return touchMoving; }
    IUnknown* getDropTargetManager(bool create) override;

    IZMsgHandler* selectionHandler() const { return m_selection; }
    const std::vector<IZMsgHandler*>& hookFilters() const { return m_hooks; }   // push order
    const std::vector<IZMsgHandler*>& modalFilters() const { return m_modals; } // push order
    IZMouseLocalUil* localTool() const { return m_localTool; }
    LocalUils* localUils() const { return m_registry; }
    QMap<uint32_t, bool> filterFlags;
    bool touchMoving = false;
    bool coopBlocked() const { return !m_coopBlockers.empty(); }
    bool hasDispatcher = true;     // a test can take the dispatcher away
    bool hasRegistry = true;       // ... or the local-tool registry
    void releaseAll();             // drops every handler reference (host teardown)
    // The routing chain for the next event, first asked first.
    std::vector<IZMsgHandler*> chain() const;
    // Every handler in paint order: selection, hooks and modals in push order, local tool.
    std::vector<IZMsgHandler*> paintOrder() const;

private:
    template <class F> HRESULT route(F&& call);
    template <class F> void broadcast(F&& call);
    bool _stillRegistered(IZMsgHandler* h) const;
    Host* m_host;
    IZMsgHandler* m_selection = nullptr;
    std::vector<IZMsgHandler*> m_hooks, m_modals;
    std::vector<IZMsgHandler*> m_coopBlockers;
    IZMouseLocalUil* m_localTool = nullptr;
    LocalUils* m_registry = nullptr;
    bool m_capture = false;
    bool m_delivering = false;     // a press is being delivered
    bool m_enteredDuringPress = false;
};

// The host layer given to the creation filters; it answers request 8 with the
// shape-tree provider.
class HostLayer final : public drawing::IDrawingUilHostLayer, public drawing::IShapeTreeProvider {
public:
    explicit HostLayer(Host* host);
    drawing::IShapeTreeProvider* getProvider(int requestCode) override;
    drawing::ShapeTreeControl* getShapeTreeControl(AbstractContext* ctx) override;

private:
    Host* m_host;
};

// ---- the host application --------------------------------------------------

// Delivers raw mouse input as a real host does: press, moves, the drag start
// after 4 device pixels (Manhattan), release, click and double click.
class MouseSequencer {
public:
    explicit MouseSequencer(Host* host);
    // Points in layer units; mods are VUX_ShiftState bits.
    void press(QPointF p, bool right, uint32_t mods);
    void move(QPointF p, uint32_t mods);
    void release(QPointF p, bool right, uint32_t mods);
    // No earlier press pairs with the next one into a double click.
    void breakDoubleClick();
    bool buttonDown() const { return m_down; }
    bool dragging() const { return m_dragging; }
    // The answer of the last event delivered.
    HRESULT lastResult() const { return m_lastResult; }

    static constexpr double kDoubleClickSeconds = 0.5;
    static constexpr double kThresholdPx = 4.0;

private:
    void _deliver(VUX_MouseEvent ev, uint32_t mods, QPointF p);
    double _distancePx(QPointF a, QPointF b) const;
    Host* m_host;
    bool m_down = false, m_right = false, m_dragging = false;
    QPointF m_pressPt;
    uint32_t m_pressMods = 0;
    bool m_havePrev = false;
    bool m_prevRight = false;
    QPointF m_prevPressPt;
    double m_prevPressTime = -1e9;
    HRESULT m_lastResult = 0;
};

class Host final : public IZApplication {
public:
    Host();
    ~Host() override;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // IZApplication
    IZView* getActiveView() override { return &view; }
    GlobalFilterMgr* getGlobalFilterMgr() override { return &filterMgr; }

    Model model;
    Log log;             // cursor, notify, menu, dialog, message, usage, record, invalidate, capture, coop ...
    Faults faults;
    View view;
    Layer layer;
    TransactionTool transactions;
    Dispatcher dispatcher;
    FilterMgr filterMgr;
    UilControl uil;
    HostLayer hostLayer;
    MouseSequencer mouse;

    // Settings of the sandbox's `set` command.
    bool snapToGrid = false, snapToShapes = false, bandContain = false, recorder = false;
    double gridPitch = 120.0;
    // Applies `set NAME VALUE...` (words after `set`); false with a message for
    // an unknown name or a bad value. hostsim/README.md lists the names.
    bool applySetting(const QStringList& words, QString* error = nullptr);
    // The grid rule: a point, and a rectangle's left and top, go to the nearest
    // multiple of the pitch (the size kept) when snapToGrid is on.
    QPointF snapPoint(QPointF p) const;
    QRectF snapRect(QRectF r) const;

    // Page, workspace and grid area: the view's whole area at 100 % (0, 0,
    // 15000, 12000 for the default view) unless a test sets its own.
    QRectF pageRect, workspaceRect, gridAreaRect;  // null = the default
    QRectF page() const;
    QRectF workspace() const;
    QRectF gridArea() const;

    // Raw hit at a layer point: topmost shape body first.
    VuxHitTest hitTestAt(double x, double y) const;
    // Extension point for handle hits (resize, rotation, adjustment ...): when
    // set and answering true, its record is the raw hit. None by default.
    std::function<bool(double x, double y, VuxHitTest* out)> handleHitTest;
    // The stand-in object for a shape (made on first use, owned by the host).
    ShapeRef* shapeRef(int shapeId) const;
    // The shape id behind a hit object; 0 when it is not a stand-in shape.
    static int shapeIdOf(IUnknown* object);
    // Layer units per device pixel at the current zoom (15 at 100 %).
    double unitsPerPixel() const;
    QPointF pxToLayer(QPointF px) const;

    // Commands as the host's user interface sends them.
    HRESULT exec(uint32_t id, const QVariant& value = QVariant(), OLECMDEXECOPT opt = 0);
    HRESULT state(uint32_t id, uint32_t kind, CommandItem* item);
    GUID commandGroup;            // the group exec/state pass (null GUID by default)
    uint64_t lastStateSlot = 0;   // what a handler's Get wrote into its out slot

    // Renders the view: shapes, selection handles and what the handlers paint.
    QImage render();
    QStringList lastPaintCalls;   // the RecordingPainter's calls of the last render

    // Class name of a library object as the dumps print it (no namespace, no wrapper).
    static QString className(const void* polymorphic, const std::type_info& ti);
    // The same rule applied to a demangled name.
    static QString simplifyClassName(const QString& demangled);

private:
    mutable std::map<int, ShapeRef*> m_shapeRefs;  // one reference each
};

// Class name of a polymorphic object.
template <class T> QString classNameOf(T* p) { return p ? Host::className(p, typeid(*p)) : QStringLiteral("-"); }

}  // namespace hostsim
