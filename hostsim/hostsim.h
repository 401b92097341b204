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
#include <unordered_map>
#include <vector>

#include "../src/host/command.h"
#include "../src/host/filter_mgr.h"
#include "../src/host/hit_codes.h"
#include "../src/host/layer.h"
#include "../src/host/layer_uil_control.h"
#include "../src/host/layout_object.h"
#include "../src/host/module_host.h"
#include "../src/host/painter.h"
#include "../src/host/transaction.h"
#include "../src/host/zrt.h"
#include "../src/host/selection.h"
#include "../src/host/shape.h"
#include "../src/host/snap.h"
#include "../src/host/visual.h"
#include "../src/host/workspace.h"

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
    // Connector ends: the connected shape's id (0: not connected) and its site.
    int beginShape = 0, beginSite = 0;
    int endShape = 0, endSite = 0;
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
    // Puts top-level shapes (two or more) into a new group shape g, at the
    // place of the topmost of them; they leave the selection. Null when a
    // member is missing, repeated or already in a group.
    Shape* group(const QVector<int>& members, Shape g);

    // The index a real host keeps: shape id -> position in `shapes`. Not part
    // of the model's value (operator== ignores it). Every answer is checked
    // against `shapes`, and the index is rebuilt when `shapes` changed, so
    // code that edits `shapes` directly needs not keep it up to date.
    struct IdIndex {
        bool isDense = true;
        std::vector<int> dense;       // by id, when the ids are small: the position, -1 for none
        QHash<int, int> sparse;       // otherwise
        const Shape* data = nullptr;  // the shapes it was built for: their storage and count
        int count = -1;
        int position(int id) const;   // -1 for none
    };
    mutable std::shared_ptr<const IdIndex> idIndex;  // shared by the model's copies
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
    // Told of every failure it makes, with the call's number (none by default).
    std::function<void(const QString& op, int call)> onFail;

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
    double logicalDpi = 96.0;              // drawing::dpiScaled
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
    void invertDrawPath(const QPainterPath& path) override;
    void drawImage(const QRectF& target, const QImage& image) override;
    void drawText(const QRectF& rect, const QString& text) override;
    // Clipping (resize_support.cpp): recorded, and applied to the image.
    QPainterPath clipPath() const override;
    void setClipPath(const QPainterPath& path, Qt::ClipOperation op) override;
    void setClipRect(const QRectF& rect, Qt::ClipOperation op) override;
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
    // The gallery sources handed over (not held: the handler keeps them).
    void setGallerySource(IZPopupShapes* sources) override { gallerySources = sources; }
    void setGallerySource(IZPopupShape* source) override { gallerySource = source; }
    bool visible = false, enabled = false, checked = false, hasValue = false;
    int32_t value = 0;
    QString text;
    IZPopupShapes* gallerySources = nullptr;
    IZPopupShape* gallerySource = nullptr;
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

// ---- layout object -----------------------------------------------------------

// The host object of _Dg_RegisterLayoutObject: its answer is whatever a test
// sets (false by default); every question is counted.
class LayoutObject final : public IZLayoutObject {
public:
    bool HandlesLayout() override;
    bool handlesLayout = false;
    int asked = 0;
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
    LayerUilControl* getLayerUilControl() override;
    // IZViewHost
    HRESULT setCursor(int cursorCode) override;
    HRESULT getCursor(int* cursorCode) override;      // view_services.cpp
    HRESULT grabMouse(int grab) override;
    // IZView: capture, auto-scroll, painter preparation (view_services.cpp)
    int32_t getZoomPercent() override { return zoomPercent; }
    HRESULT setCapture(int x, int y) override;
    HRESULT releaseCapture() override;
    int32_t getAutoScrollState(int x, int y) override;
    HRESULT preparePainter(zpt::PainterExt* painter) override;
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
    // Handler services (view_services.cpp, hostsim/README.md "Handler services").
    bool mouseGrabbed = false;       // grabMouse
    bool viewportCaptured = false;   // setCapture / releaseCapture
    QPoint capturePoint;             // layer point of the last setCapture
    int autoScrollMarginPx = 16;     // the scroll zone inside the view's edge
    QPointF screenOrigin;            // the view's top-left corner on the screen, device pixels
    int paintersPrepared = 0;        // preparePainter calls
    QImage image;                    // what the rubber service paints on (the view's size)
    // Zoom / 100 with a zoom of 0 as 100 %.
    double viewScale() const;
    QPointF layerToScreen(const QPointF& p) const;

private:
    Host* m_host;
};

class Layer final : public drawing::ShapeTreeControl {
public:
    explicit Layer(Host* host);
    // A press on a group hands the group itself to the workspace when set.
    int16_t groupPressHandOver() override { return groupHandOver; }
    int16_t groupHandOver = 0;
    // The layer's commands are enabled unless a test turns this off.
    bool isCommandEnabled() override { return commandsEnabled; }
    bool commandsEnabled = true;
    LayerUilControl* getUilControl() override;
    IZView* getView() override;
    AbstractContext* getContext() override;
    GlobalFilterMgr* getGlobalFilterMgr() override;
    IZTransactionTool* getTransactionTool() override;
    int layerType() const override { return type; }
    HRESULT hitTest(double x, double y, int depth, VuxHitTest* out) override;
    void* layerCookie() override { return &cookie; }
    // drawing::ShapeTreeControl (layer_shape_tree.cpp)
    HRESULT getOpWorkSpace(const QPointF& pt, IZOpWorkSpace** out) override;
    HRESULT hitTestHandle(const QPointF& pt, VuxHitTest* out) override;
    drawing::IShapeHitTester* getHitTester() override;
    IZHitTestHook* getHitTestHook() override;
    HRESULT getSelection(IZSelection** out) override;
    HRESULT clearSelection() override;
    IVuxSnapGrid* getSnapGrid() override;
    ISmartGuidesService* getSmartGuidesService() override;
    IZApplication* getApplication() override;
    drawing::GroupShape* getRootGroup() override;
    HRESULT drawShapeHandle(zpt::PainterExt* painter, IZSelection* selection) override;
    HRESULT drawChildShapeHandle(zpt::PainterExt* painter, IZSelection* selection) override;
    AbstractLayerControl* nextLayer() override { return next; }
    bool isMouseMovingByTouch() override { return touchMoving; }
    AbstractLayerControl* next = nullptr;  // the layer this one is linked to (none)
    bool touchMoving = false;              // the layer's own touch-move answer
    int type = 1;
    int cookie = 0;
    // Handler services (view_services.cpp)
    HRESULT getPainterSource(IZPainterSource** out) override;
    HRESULT setAutoScrollRepeat(bool on) override;
    IZRubberService* getRubberService() override;
    HRESULT viewToScreen(const QPointF& pt, QPointF* out) override;
    bool autoScrollRepeat = false;
    bool hasRubberService = true;    // a test can take the rubber service away
    // Selection-handler services (selection_services.cpp)
    int32_t queryInputMode(uint32_t mouseEvent, uint32_t shiftState, const QPointF& pt) override;
    HRESULT paintSelection() override;
    int32_t inputMode = 0;       // the host's input-mode answer (none)
    int selectionPaints = 0;     // paintSelection calls
    // Creation services (create_services.cpp)
    IZDocument* getDocument() override;
    IZNotifier* getNotifier() override;
    HRESULT getLayerShape(IUnknown** out) override;
    // Frame adjustment (move_support.cpp): every request as it came in; with
    // keepInWorkspace a move (kind 1) is kept inside the workspace.
    HRESULT adjustFrame(drawing::FrameAdjustRequest& request) override;
    QVector<drawing::FrameAdjustRequest> frameAdjustRequests;
    bool keepInWorkspace = false;
    // Moving shapes (drag_services.cpp; the answers are Host::drag's)
    int32_t getDragOutMode() override;
    bool isOutsideDragArea(const QPoint& pt) override;
    HRESULT unselectShape(drawing::AbstractShape* shape) override;
    int32_t getCanvasSelectedShapeCount(drawing::AbstractShape* canvas) override;
    HRESULT insertData(const QMimeData* data, drawing::GroupShape* container, QPoint& pt,
                       oldapi::VuxShapeRange** inserted) override;
    bool isLocalUilTracked() override;
    IZOperationDelegate* getOperationDelegate() override;  // resize_support.cpp: Host::resize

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

// ---- shapes as the library sees them (shape_ref.cpp, drawing_shape.cpp) -------

class ShapeRef;

// The drawing shape behind a ShapeRef; it answers from the shape's fields and
// stand-in properties (hostsim/README.md). A group also answers as GroupShape.
class DrawingShape final : public drawing::GroupShape {
public:
    HRESULT queryExtension() const override;  // selection_services.cpp: prop ext
    explicit DrawingShape(ShapeRef* ref) : m_ref(ref) {}
    int32_t id() const override;
    int32_t shapeType() const override;
    drawing::AbstractShape* parent() const override;
    drawing::GroupShape* toGroupShape() override;
    drawing::ShapeVisual* getVisual(AbstractContext* ctx) override;
    int32_t getShapeKind() const override;
    bool queryState(uint32_t state) const override;
    bool hasChart() const override;
    bool isChartShape() const override;
    bool hasSmartArt() const override;
    bool IsCommentShape() const override;
    bool isDiagramElement() const override;
    bool hasLockedCanvas() const override;
    bool isWebExtHostShape() const override;
    bool isXQFlagShape() const override;
    bool isLocked() const override;
    uint32_t locks() const override;
    bool isConnector() const override;
    bool hasStartConnection() const override;
    bool hasEndConnection() const override;
    IZDataSync* getSmartArtChildTxFrameDataSync() override { return nullptr; }
    int32_t childCount() const override;
    drawing::AbstractShape* childAt(int32_t index) const override;
    bool hasSmartArtChildShape() const override;
    // Container and right press (drag_services.cpp)
    drawing::GroupShape* GetShapeContainer() const override;
    bool hasOwnRightPress() const override;
    bool skipConnectorPreview() const override;  // connector_router.cpp: prop skippreview
    // Resizing (resize_support.cpp): props kind=table, nomirror, noresize, hostkind, hostdir
    bool hasTable() const override;
    bool canMirror() const override;
    bool isCallout() const override;
    bool isSmartArtPartResizable() const override;
    HRESULT getResizeHook(IZShapeResizeHook** out) override;
    void setFlipH(bool on) override;
    void setFlipV(bool on) override;
    int32_t hostObjectKind() const override;
    bool hostObjectDirection() const override;
    void resetPath() override;
    ShapeRef* ref() const { return m_ref; }

private:
    const Shape* _shape() const;
    bool _kindIs(const char* kind) const;
    ShapeRef* m_ref;
};

// The visual of a shape; one per shape (the stand-in has one view).
class ShapeVisualImpl final : public drawing::ShapeVisual {
public:
    explicit ShapeVisualImpl(ShapeRef* ref) : m_ref(ref) {}
    drawing::AbstractShape* shape() const override;
    double rotation() const override;
    bool isFlipH() const override;
    bool isFlipV() const override;
    QRectF boundingRect() const override;
    QTransform transform(unsigned kind) const override;
    QRectF clipBounds(unsigned kind) const override;
    bool checkState() const override;
    int32_t kind() const override;
    // Position and connection sites (connector_router.cpp)
    void setPosition(const QPointF& topLeft) override;
    int32_t connectionSiteCount() const override;
    QVector<drawing::ConnectionSite> connectionSites(double aspect) const override;
    // Resizing (resize_support.cpp): ResizeServices::frameHook, prop fixmask
    QRectF frameHook(const QRectF& frame) const override;
    bool acceptsChangeMask(int32_t mask, int32_t handle) const override;
    HRESULT setLayerFrame(const QRectF& frame, bool keepTopLeft, int32_t flags) override;
    HRESULT setShapeRect(const QRectF& frame, int32_t mode) override;

private:
    ShapeRef* m_ref;
};

// The shape extension of a ShapeRef; its IUnknown is the ShapeRef's.
class ShapeEx final : public IVuxShapeEx {
public:
    explicit ShapeEx(ShapeRef* owner) : m_owner(owner) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT GetHandleRect(double scale, QRect& out) override;
    int32_t IsDisplayed() override;
    HRESULT GetTransform(QTransform& out) override;
    int32_t GetKind() override;
    int32_t CanFreeRotate() override;
    HRESULT HitTest(const QPointF& pt, VuxHitTest& out) override;
    bool IsInk() override;
    HRESULT GetBoundingRect(QRectF& out) override;
    // OLE verbs (selection_services.cpp): props kind=ole, defverb, verb
    HRESULT GetDefaultVerb(int32_t& verb) override;
    HRESULT DoVerb(int32_t verb) override;
    HRESULT Delete() override;
    // A creation tool's new shape (create_services.cpp): prop unprepared
    HRESULT CheckInsert() override;
    HRESULT PrepareInsert() override;
    HRESULT FollowUpInsert() override;
    HRESULT SetRect(const QRect& rect, int32_t mode) override;  // callout_format.cpp
    // Resizing (resize_support.cpp)
    HRESULT SetRotation(float deg) override;
    HRESULT SetAdjustValues(const int32_t* values, int32_t count) override;
    HRESULT flipTraceVec(bool horizontal, bool vertical) override;
    HRESULT NoteBackupFrame(const QRect& frame) override;
    HRESULT UpdateShape(int32_t what, int32_t flags) override;
    // Moving (drag_services.cpp): prop standalone
    int32_t IsStandalone() override;
    HRESULT HideInnerSelection() override;

private:
    ShapeRef* m_owner;
};

// The drawing-object interface of a ShapeRef; its IUnknown is the ShapeRef's.
class DrawingObject final : public IVuxDrawingObject {
public:
    explicit DrawingObject(ShapeRef* owner) : m_owner(owner) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    drawing::AbstractShape* getAbstractShape() override;

private:
    ShapeRef* m_owner;
};

// The stand-in's object for one shape: the object of a raw hit and the
// object-model shape; QueryInterface gives its shape extension and drawing
// object. One per shape id, made on first use, owned by the host (which holds
// one reference).
constexpr GUID kShapeRefIID = GUID::parse("{5E1D0B7A-3C2F-4E8B-9A61-0D4C7F2B9E10}");
class ShapeRef final : public oldapi::VuxShape {
public:
    ShapeRef(Host* host, int shapeId);
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    HRESULT put_Name(const char16_t* name) override;  // create_services.cpp
    uint32_t AddRef() override;
    uint32_t Release() override;

    // oldapi::VuxShape (points; hostsim/README.md)
    HRESULT get_ID(int32_t& id) override;
    HRESULT get_Name(QString& name) override;
    HRESULT get_Type(int32_t& type) override;
    HRESULT get_AutoShapeType(int32_t& type) override;
    HRESULT get_Left(float& v) override;
    HRESULT get_Top(float& v) override;
    HRESULT get_Width(float& v) override;
    HRESULT get_Height(float& v) override;
    HRESULT put_Left(float v) override;
    HRESULT put_Top(float v) override;
    HRESULT put_Width(float v) override;
    HRESULT put_Height(float v) override;
    HRESULT IncrementLeft(float dx) override;
    HRESULT IncrementTop(float dy) override;
    HRESULT get_Rotation(float& deg) override;
    HRESULT put_Rotation(float deg) override;
    HRESULT IncrementRotation(float deg) override;
    HRESULT get_HorizontalFlip(oldapi::VuxTriState& v) override;
    HRESULT get_VerticalFlip(oldapi::VuxTriState& v) override;
    HRESULT get_Visible(oldapi::VuxTriState& v) override;
    HRESULT get_Connector(oldapi::VuxTriState& v) override;
    HRESULT get_ConnectorFormat(oldapi::VuxConnectorFormat** out) override;
    HRESULT get_HasDiagramNode(oldapi::VuxTriState& v) override;
    HRESULT get_Child(oldapi::VuxTriState& v) override;
    HRESULT get_ParentGroup(oldapi::VuxShape** out) override;
    HRESULT get_GroupItems(oldapi::VuxShapeRange** out) override;
    HRESULT get_ZOrderPosition(int32_t& pos) override;
    HRESULT Select(oldapi::VuxTriState replace) override;
    HRESULT Delete() override;
    HRESULT Flip(int32_t command) override;  // create_services.cpp
    HRESULT get_Callout(IUnknown** out) override;  // callout_format.cpp
    HRESULT get_LockAspectRatio(oldapi::VuxTriState& v) override;  // resize_support.cpp: prop lockaspect
    HRESULT Serialize(binary_rw::IBinWriter* writer, int32_t* out, int32_t flag) override;  // inc_backup_recorder.cpp
    HRESULT get_Fill(oldapi::VuxFillFormat** out) override;  // fill_services.cpp: prop nofill

    int shapeId() const { return m_id; }
    // The shape in the host's current model; null when it is gone (or the host is).
    Shape* shape() const;
    Host* host() const { return m_host; }
    // The object as the IUnknown of hit records.
    IUnknown* unknown() { return this; }
    ShapeEx* shapeEx() { return &m_ex; }
    DrawingShape* drawingShape() { return &m_drawing; }
    ShapeVisualImpl* visual() { return &m_visual; }
    int32_t refCount() const { return m_ref; }
    void detach() { m_host = nullptr; }

private:
    ~ShapeRef() override = default;
    HRESULT _moveBy(const char* op, QPointF d);
    HRESULT _setFrame(const char* op, const QRectF& f);
    Host* m_host;
    int m_id;
    int32_t m_ref = 1;
    ShapeEx m_ex{this};
    DrawingObject m_drawingObject{this};
    DrawingShape m_drawing{this};
    ShapeVisualImpl m_visual{this};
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
    void OnLocalUilEntered() override;  // drag_services.cpp
    void OnLocalUilLeft() override;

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

// ---- ranges, selection, workspace, testers (shape_api.cpp, selection_api.cpp) --

// Shapes in a fixed order; holds a reference on each shape object, so it stays
// safe after the host is gone (its shapes then fail).
class ShapeRange final : public oldapi::VuxShapeRange, public oldapi::IVuxShapeRangeEx {
public:
    // Unknown ids are left out. The range starts with one reference.
    ShapeRange(Host* host, const QVector<int>& ids);
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT get_Count(int32_t& count) override;
    HRESULT Item(int32_t index, oldapi::VuxShape** out) override;
    HRESULT Select(oldapi::VuxTriState replace) override;
    int32_t itemCount() override;
    drawing::AbstractShape* itemAt(int32_t index) override;
    HRESULT Nudge(int32_t dx, int32_t dy, bool fine) override;
    // Kind, properties and transfer data (drag_services.cpp)
    int32_t rangeKind() override;
    HRESULT getProperty(int32_t id, int32_t& value) override;
    HRESULT getTransferData(IZSelection* selection, QMimeData** out) override;
    // Format objects and the dialog state (fill_services.cpp)
    HRESULT get_Fill(oldapi::VuxFillFormat** out) override;
    HRESULT get_Line(IUnknown** out) override;
    HRESULT get_PictureFormat(IUnknown** out) override;
    HRESULT get_FillType(int32_t& type) override;
    HRESULT queryDialogState() override;
    QVector<int> ids() const;

private:
    ~ShapeRange() override;
    Host* _host() const;
    std::vector<ShapeRef*> m_items;
    int32_t m_ref = 1;
};

// The ends of one connector, over its Shape fields.
class ConnectorFormat final : public oldapi::VuxConnectorFormat {
public:
    explicit ConnectorFormat(ShapeRef* connector);  // takes a reference
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT get_BeginConnected(oldapi::VuxTriState& v) override;
    HRESULT get_EndConnected(oldapi::VuxTriState& v) override;
    HRESULT get_BeginConnectedShape(oldapi::VuxShape** out) override;
    HRESULT get_EndConnectedShape(oldapi::VuxShape** out) override;
    HRESULT get_BeginConnectionSite(int32_t& site) override;
    HRESULT get_EndConnectionSite(int32_t& site) override;
    HRESULT BeginConnect(oldapi::VuxShape* shape, int32_t site) override;
    HRESULT EndConnect(oldapi::VuxShape* shape, int32_t site) override;
    HRESULT BeginDisconnect() override;
    HRESULT EndDisconnect() override;

private:
    ~ConnectorFormat() override;
    HRESULT _connected(bool begin, oldapi::VuxTriState& v);
    HRESULT _connectedShape(bool begin, oldapi::VuxShape** out);
    HRESULT _connect(bool begin, oldapi::VuxShape* shape, int32_t site);
    HRESULT _disconnect(bool begin);
    ShapeRef* m_connector;
    int32_t m_ref = 1;
};

// The document's selection (host-owned: counted, never deleted by Release).
class Selection final : public IZSelection {
public:
    explicit Selection(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT get_ShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT get_ChildShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT get_HasChildShapeRange(oldapi::VuxTriState& v) override;

private:
    Host* m_host;
    int32_t m_ref = 1;
};

class Document final : public IZDocument {
public:
    explicit Document(Host* host) : m_host(host) {}
    HRESULT getSecurityInfo(IZSecurityInfo** out) override;  // selection_services.cpp
    HRESULT getIncRecoverFuncProxy(IZIncRecoverFuncProxy** out) override;  // inc_backup_recorder.cpp
    HRESULT GetSelection(IZSelection** out) override;
    // Editing mode and notifier (drag_services.cpp)
    int32_t getCoopEditMode() override { return coopEditMode; }
    IZNotifier* getNotifier() override;
    int32_t coopEditMode = 0;  // 2: edited co-operatively
    // The creation tools' document mode (create_services.h)
    bool isCompatibilityMode() override { return compatibilityMode; }
    bool compatibilityMode = false;
    // The macro controller (create_services.cpp); null when hasMacroController is off.
    IZMacroController* getMacroController() override;
    bool hasMacroController = true;
    // Resizing (resize_support.cpp): Host::resize
    int32_t documentKind() override;
    bool isClipNeeded() override;

private:
    Host* m_host;
};

// Handles of a range's shapes (the geometry of Host::handleHitAt).
class HandleTester final : public IZHandleTester {
public:
    explicit HandleTester(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT HitTestHandles(oldapi::VuxShapeRange* range, int x, int y, float scale, oldapi::VuxShape** shape,
                           int option, int reserved, VUX_HitTest* out) override;

private:
    Host* m_host;
    int32_t m_ref = 1;
};

class TextFrameTester final : public IZTextFrameTester {
public:
    explicit TextFrameTester(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT HitTest(int x, int y, float scale, VUX_HitTest* out, oldapi::VuxShape** shape) override;

private:
    Host* m_host;
    int32_t m_ref = 1;
};

// The layer's one operation workspace; also the container of handle hits.
class Workspace final : public IZOpWorkSpace, public IVuxShapeContainer {
public:
    explicit Workspace(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT GetShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT ConvertToShape(IVuxShapeEx* object, oldapi::VuxShape** out) override;
    HRESULT GetHandleTester(IZHandleTester** out) override;
    HRESULT GetTextFrameTester(IZTextFrameTester** out) override;
    HRESULT GetWorkSpaceRect(QRect& out) override;
    // A creation tool's drag (create_services.cpp): the last shape and point
    HRESULT TrackShape(oldapi::VuxShape* shape, const QPointF& from, const QPointF& to) override;
    int trackedShape = 0;
    QPointF trackedPoint;
    int tracks = 0;
    HRESULT MoveShapeTo(oldapi::VuxShape* shape, int x, int y) override;  // move_support.cpp
    // Selection and moves of a drag (drag_services.cpp)
    HRESULT GetSelectedShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT SelectShape(oldapi::VuxShape* shape, oldapi::VuxTriState replace) override;
    void OnSelectionUpdated() override;
    HRESULT TrackMove(bool reentered, const QRect& movingRect, const QPoint& press, QPoint& pt,
                      const std::vector<oldapi::VuxShape*>& shapes) override;
    HRESULT AdjustMovePoint(const std::vector<oldapi::VuxShape*>& shapes, QPoint& pt) override;
    // A resize (resize_support.cpp): Host::resize, props wsrefuse, wspin
    HRESULT OnDragging(const QPoint& from, const QPoint& to, oldapi::VuxShape* shape) override;
    HRESULT AdjustDropPoint(QPoint& pt, oldapi::VuxShape* shape) override;
    bool CanChangeShape(oldapi::VuxShape* shape) override;
    bool CanMoveShapeTo(oldapi::VuxShape* shape, int x, int y) override;
    HRESULT GetBounds(QRectF& out) override;
    HRESULT GetVuxShape(drawing::AbstractShape* shape, oldapi::VuxShape** out) override;
    drawing::ShapeTreeControl* GetShapeTreeControl() override;
    IUnknown* container() { return static_cast<IVuxShapeContainer*>(this); }
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

// Bodies of the shapes (Host::bodyHitAt).
class HitTester final : public drawing::IShapeHitTester {
public:
    explicit HitTester(Host* host) : m_host(host) {}
    HRESULT HitTest(double x, double y, bool flag, VuxHitTest* out) override;

private:
    Host* m_host;
};

// The group of the layer's top-level shapes.
class RootGroup final : public drawing::GroupShape {
public:
    explicit RootGroup(Host* host) : m_host(host) {}
    int32_t id() const override { return 0; }
    int32_t shapeType() const override { return shapetype::kGroup; }
    drawing::AbstractShape* parent() const override { return nullptr; }
    drawing::GroupShape* toGroupShape() override { return this; }
    drawing::ShapeVisual* getVisual(AbstractContext*) override { return nullptr; }
    int32_t getShapeKind() const override { return 0; }
    bool queryState(uint32_t) const override { return false; }
    bool hasChart() const override { return false; }
    bool isChartShape() const override { return false; }
    bool hasSmartArt() const override { return false; }
    bool IsCommentShape() const override { return false; }
    bool isDiagramElement() const override { return false; }
    bool hasLockedCanvas() const override { return false; }
    bool isWebExtHostShape() const override { return false; }
    bool isXQFlagShape() const override { return false; }
    bool isLocked() const override { return false; }
    uint32_t locks() const override { return 0; }
    bool isConnector() const override { return false; }
    bool hasStartConnection() const override { return false; }
    bool hasEndConnection() const override { return false; }
    IZDataSync* getSmartArtChildTxFrameDataSync() override { return nullptr; }
    int32_t childCount() const override;
    drawing::AbstractShape* childAt(int32_t index) const override;
    bool hasSmartArtChildShape() const override;
    HRESULT createShapeList(IVuxShapeList** out) override;  // drag_services.cpp

private:
    Host* m_host;
};

// ---- snapping (snap_grid.cpp) ---------------------------------------------------

// Guides at fixed positions; off and empty by default.
class GuideLine final : public IVuxGuideLine {
public:
    explicit GuideLine(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    bool IsGuidesOn() override { return on; }
    HRESULT SetTolerance(int32_t t) override;
    HRESULT Init(IZDocument* doc, const QRect& rect) override;
    uint32_t SnapRect(const QRect& rect, zpt::PainterExt* painter, QPoint& correction, uint32_t guideIds[2]) override;
    HRESULT ShapeChanged(int32_t how, oldapi::VuxShape* shape) override;
    HRESULT DetachShape(oldapi::VuxShape* shape) override;
    HRESULT AttachShape(oldapi::VuxShape* shape, uint32_t xGuide, uint32_t yGuide) override;
    HRESULT EndMove() override;

    bool on = false;
    QVector<int> xGuides, yGuides;      // layer units; a guide's id is its index
    int32_t tolerance = 0;              // layer units
    IZDocument* document = nullptr;     // given by Init
    QMap<int, QPair<uint32_t, uint32_t>> attached;  // shape id -> (x guide, y guide)
    int moveEnds = 0;

private:
    Host* m_host;
    int32_t m_ref = 1;
};

class SnapGrid final : public IVuxSnapGrid {
public:
    explicit SnapGrid(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    int32_t GetSnapToGrid() override;
    int32_t GetSnapToShapes() override;
    HRESULT SnapPoint(QPoint& pt) override;
    HRESULT SnapRect(QRect& rect) override;
    QRect GetGridArea() override;
    HRESULT GetGuideLine(int32_t request, IVuxGuideLine** out) override;

private:
    Host* m_host;
    int32_t m_ref = 1;
};

// ---- shape geometry (drawing_functions.cpp) -------------------------------------

// Rotation (clockwise, degrees) and flips about the frame's centre, into layer units.
QTransform shapeToLayer(const Shape& s);
// The frame, turned and flipped, contains p (edges count).
bool shapeContains(const Shape& s, QPointF p);
// A handle's half size and the rotation handle's distance above the top edge, device pixels.
constexpr double kHandleHalfPx = 4.0;
constexpr double kRotateHandlePx = 20.0;
// The nine handle points in the shape's own frame: the resize handles 10..17
// clockwise from the top-left corner, then the rotation handle (2).
QVector<QPointF> shapeHandlePoints(const Shape& s, double unitsPerPixel);

// ---- the services of each area, in their own headers ------------------------
// handler_services.h: painter, rubber bands, command bars, mini toolbars;
// selection_services.h: the selection handler's; move_services.h: backup
// recorder, callouts, routes; drag_services.h: the move tool's selection,
// duplicating and notifiers; resize_services.h; create_services.h: the shape
// factory; gallery_services.h and dialog_services.h.
}  // namespace hostsim
#include "handler_services.h"
#include "selection_services.h"
#include "move_services.h"
#include "drag_services.h"
#include "resize_services.h"
#include "create_services.h"
#include "gallery_services.h"
#include "dialog_services.h"
#include "smart_guides.h"
namespace hostsim {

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
    IZDocument* getActiveDocument() override { return hasDocument ? &document : nullptr; }
    // Handler services (view_services.cpp); each answers null when its has... flag is off.
    HRESULT getPopupNameOverride(int32_t request, QString* out) override;
    HRESULT getCommandBars(IZCommandBars** out) override;
    HRESULT getMiniToolBarService(IZMiniToolBarService** out) override;
    HRESULT getEventSink(IZAppEventSink** out) override;
    HRESULT getAutoTestRecorder(IZAutoTestRecorder** out) override;
    // Selection-handler services (selection_services.cpp)
    HRESULT getMessageService(IZMessageService** out) override;
    HRESULT getUsageCollector(IZUsageCollector** out) override;
    int32_t getShapeEventHandlerCount() override;
    IZShapeEventHandler* getShapeEventHandler(int32_t index) override;
    bool isPreviewOpen() override;
    HRESULT closePreview() override;
    // Move-tool services (drag_services.cpp)
    bool hasPendingState() override;
    HRESULT resolvePendingState() override;
    IZResizeObserver* getResizeObserver() override;  // resize_support.cpp: Host::resize
    IZNotifier* getNotifier() override;
    // Format dialogs and panes (dialog_services.cpp)
    IZShellService* getShellService() override;
    uint32_t getAppKindCode() override;
    HRESULT getAppObject(const GUID& id, IUnknown** out) override;
    IZMainWindow* getMainWindow() override;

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

    // Shapes as the library sees them (hostsim/README.md, "Shape API").
    Selection selection{this};
    Document document{this};
    Workspace workspaceObject{this};
    HandleTester handleTester{this};
    TextFrameTester textFrameTester{this};
    HitTester hitTester{this};
    RootGroup rootGroup{this};
    SnapGrid snapGrid{this};
    GuideLine guideLine{this};
    bool hasDocument = true;                      // a test can take the document away
    ISmartGuidesService* smartGuides = nullptr;   // none unless a test installs one (not owned)
    SmartGuides smartGuideService{this};         // the host's own, for smartGuides
    IZHitTestHook* hitTestHook = nullptr;         // none unless a test installs one (not owned)
    // Nudge steps of ShapeRange::Nudge, layer units: 6 points, and one device pixel at 100 %.
    double nudgeStep = 120.0, nudgeFineStep = 15.0;
    // Body hit of the topmost shape under a layer point (no handles).
    VuxHitTest bodyHitAt(double x, double y) const;
    // Handle hit over the given shapes (topmost first) at a view scale (zoom / 100).
    VuxHitTest handleHitAt(QPointF p, const QVector<int>& ids, double scale) const;
    // Handle area of a shape at a view scale, layer units.
    QRect handleRect(const Shape& s, double scale) const;
    // Moves a shape and everything inside it.
    void moveShape(int id, QPointF d);
    // Ids of the top-level shapes, bottom first.
    QVector<int> topLevelIds() const;

    // Settings of the sandbox's `set` command.
    bool snapToGrid = false, snapToShapes = false, bandContain = false, recorder = false;
    double gridPitch = 120.0;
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

    // Handler services (handler_services.h). Declared last, so destroyed
    // first: drawers the rubber service still holds go while the rest stands.
    PainterSource painterSource{this};
    CommandBars commandBars{this};
    MiniToolBarService miniToolBars{this};
    AppEventSink eventSink{this};
    AutoTestRecorder autoTestRecorder{this};
    RubberService rubber{this};
    QString popupNameOverride;       // the answer to request 1 (empty: none)
    bool hasCommandBars = true, hasMiniToolBars = true, hasEventSink = true, hasAutoTestRecorder = true;

    // Selection-handler services (selection_services.h).
    MessageService messages{this};
    UsageCollector usage{this};
    SecurityInfo securityInfo;                          // the document's
    bool hasMessageService = true, hasUsageCollector = true, hasSecurityInfo = true;
    bool previewOpen = false;                           // an open preview (none)
    std::vector<IZShapeEventHandler*> shapeEventHandlers;  // none unless a test installs them (not owned)
    uint32_t inputLanguage = 0x0409;                    // _TxGetCurrentInputLangID's answer

    // Move-tool services (move_services.h).
    IncRecorder incRecorder{this};                      // the document's backup recorder; on with `recorder`
    // What the move tool asks beyond shapes (drag_services.h).
    DragServices drag{this};
    // What the resize tool asks beyond shapes (resize_services.h).
    ResizeServices resize;
    // What the creation tools ask beyond shapes (create_services.h).
    ShapeFactory shapeFactory{this};
    HostNotifier layerNotifier{this};  // AbstractLayerControl::getNotifier
    MacroController macros{this};      // the document's
    bool hasLayerNotifier = true;
    // What the gallery's sources ask (gallery_services.h).
    GalleryServices gallery{this};
    // What the format dialogs and panes ask (dialog_services.h).
    DialogServices dialogs{this};

private:
    mutable std::unordered_map<int, ShapeRef*> m_shapeRefs;  // one reference each
};

// Class name of a polymorphic object.
template <class T> QString classNameOf(T* p) { return p ? Host::className(p, typeid(*p)) : QStringLiteral("-"); }

}  // namespace hostsim
