// The stand-in host application: every host object, wired together.
#pragma once
#include <QImage>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <functional>
#include <map>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "../src/host/chart_geometry.h"
#include "../src/host/command.h"
#include "../src/host/equidistance_paste.h"
#include "../src/host/filter_mgr.h"
#include "../src/host/layer.h"
#include "../src/host/selection.h"
#include "../src/host/snap.h"
#include "../src/host/workspace.h"

#include "app_event_sink.h"
#include "app_object.h"
#include "app_selection.h"
#include "arrange_settings.h"
#include "auto_test_recorder.h"
#include "cached_trans_tool.h"
#include "callout_format.h"
#include "command_bar_popup.h"
#include "command_bars.h"
#include "command_item.h"
#include "connection_sites.h"
#include "control_frame_edit.h"
#include "control_services.h"
#include "core_object_part.h"
#include "diagram_node.h"
#include "diagram_object.h"
#include "embedded_object.h"
#include "dialog_services.h"
#include "dispatcher.h"
#include "document.h"
#include "byte_stream.h"
#include "drag_host.h"
#include "drag_services.h"
#include "drop_target_manager.h"
#include "event_notifier.h"
#include "extension_service.h"
#include "extra_handles.h"
#include "faults.h"
#include "fill_format.h"
#include "filter_mgr.h"
#include "format_part.h"
#include "command_state_answers.h"
#include "gallery_services.h"
#include "prop_columns.h"
#include "range_answers.h"
#include "gallery_shape_factory.h"
#include "guide_line.h"
#include "handle_tester.h"
#include "hit_tester.h"
#include "host_layer.h"
#include "host_notifier.h"
#include "inc_recorder.h"
#include "ink_host.h"
#include "ink_settings.h"
#include "key_services.h"
#include "layer.h"
#include "line_format.h"
#include "log.h"
#include "macro_controller.h"
#include "menu_services.h"
#include "main_window.h"
#include "message_service.h"
#include "mini_tool_bar_service.h"
#include "active_window.h"
#include "model.h"
#include "mouse_sequencer.h"
#include "ole_control.h"
#include "ole_registry.h"
#include "ole_object.h"
#include "ole_object_service.h"
#include "ole_dialog_result.h"
#include "macro_policy.h"
#include "page_index.h"
#include "painter_source.h"
#include "resize_services.h"
#include "repeat_recorder.h"
#include "root_group.h"
#include "rubber_service.h"
#include "scripted_answers.h"
#include "document_parts.h"
#include "security_info.h"
#include "selection.h"
#include "shape.h"
#include "shape_container.h"
#include "shape_factory.h"
#include "text_services.h"
#include "web_extension_services.h"
#include "shape_list.h"
#include "shape_ref.h"
#include "shell_result.h"
#include "shell_service.h"
#include "active_layers.h"
#include "smart_art_doc_services.h"
#include "smart_art_edits.h"
#include "smart_art_graphics.h"
#include "chart_objects.h"
#include "smart_guides.h"
#include "snap_grid.h"
#include "task_pane.h"
#include "task_pane_manager.h"
#include "text_frame_tester.h"
#include "texture_object.h"
#include "text_effect_format.h"
#include "word_art_dialogs.h"
#include "text_to_smart_art.h"
#include "texture_source.h"
#include "touch_services.h"
#include "transaction_tool.h"
#include "uil_control.h"
#include "uil_control_factory.h"
#include "coop_editing.h"
#include "usage_collector.h"
#include "view.h"
#include "workspace.h"
#include "message_dialog.h"
#include "picture_files.h"
#include "picture_change.h"
#include "file_dialog.h"
#include "file_dialog_result.h"

namespace hostsim {

class Host final : public IZApplication, public chart::IZCTEditBlocking {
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
    HRESULT getActiveWindow(IZAppWindow** out) override;
    HRESULT getEventSink(IZAppEventSink** out) override;
    HRESULT getAutoTestRecorder(IZAutoTestRecorder** out) override;
    // Selection-handler services (selection_services.cpp)
    HRESULT getMessageService(IZMessageService** out) override;
    HRESULT getUsageCollector(IZUsageCollector** out) override;
    int32_t getShapeEventHandlerCount() override;
    IZShapeEventHandler* getShapeEventHandler(int32_t index) override;
    bool isPreviewOpen() override;
    HRESULT closePreview() override;
    // chart::IZCTEditBlocking
    bool isEditBlocking() override { return editBlocking; }
    HRESULT getSelection(IZAppSelection** out) override;  // appSelection, unless hasAppSelection is off
    QString applicationId() override { return appId; }
    QString appId;  // the application's identity string (none)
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
    IZCommandParamStore* getCommandParamStore() override;  // text_services.cpp
    // Ink (ink_host.cpp): the view's pen settings and flag, the ink host, and
    // the pen-tab click suppression (0: none).
    int32_t suppressesUsageEvents() override { return usageSuppressed; }
    int32_t usageSuppressed = 0;
    InkSettings inkSettings{this};
    InkPenMode inkPenMode{this};
    InkHost inkHost{this};

    Model model;
    Log log;             // cursor, notify, menu, dialog, message, usage, record, invalidate, capture, coop ...
    Faults faults;
    View view;
    Layer layer;
    TransactionTool transactions;
    Dispatcher dispatcher;
    FilterMgr filterMgr;
    DropTargetManager dropTargets;  // the layer's drop targets
    UilControl uil;
    // The creators of layer controls the library registered (text-frame layers ask it).
    UilControlFactory controlFactory;
    HostLayer hostLayer;
    MouseSequencer mouse;

    // Shapes as the library sees them (hostsim/README.md, "Shape API").
    Selection selection{this};
    AppSelection appSelection{this};
    bool hasAppSelection = true;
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
    // The places in model.shapes of that shape and, for a group, of its
    // topmost child under the point; -1 for none. Answered by the page index.
    void bodyHitPlaces(QPointF p, int* top, int* child) const;
    const PageIndex& pageIndex() const { return m_pageIndex; }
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
    // The stand-in object already made for a shape; null when none was.
    ShapeRef* madeShapeRef(int shapeId) const;
    // The shape id behind a hit object; 0 when it is not a stand-in shape.
    static int shapeIdOf(IUnknown* object);
    // Layer units per device pixel at the current zoom (15 at 100 %).
    double unitsPerPixel() const;
    QPointF pxToLayer(QPointF px) const;

    // Commands as the host's user interface sends them. group 0: commandGroup,
    // else cmdgroup::make(group); kind 0: a number value under pumpkey::value,
    // else under kind << 16 | id.
    // Named values the next exec's pump carries (then they are dropped).
    QMap<QString, PumpValue> nextParams;
    HRESULT exec(uint32_t id, const QVariant& value = QVariant(), OLECMDEXECOPT opt = 0, uint32_t group = 0,
                 uint32_t kind = 0);
    HRESULT state(uint32_t id, uint32_t kind, CommandItem* item);
    // The string list of command id (kind 0x401); item->strings holds the entries.
    HRESULT strings(uint32_t id, CommandItem* item);
    GUID commandGroup = cmdgroup::kShape;  // the group exec/state pass by default
    uint64_t lastStateSlot = 0;   // what a handler's Get wrote into its out slot

    // Renders the view: shapes, selection handles and what the handlers paint.
    QImage render();
    QStringList lastPaintCalls;   // the RecordingPainter's calls of the last render

    // What the request records hold, in bytes: heldBytes of every entry the
    // bounded lists keep (the log is not counted).
    int64_t recordBytes() const;

    // Class name of a library object as the dumps print it (no namespace, no wrapper).
    static QString className(const void* polymorphic, const std::type_info& ti);
    // The same rule applied to a demangled name.
    static QString simplifyClassName(const QString& demangled);

    // Handler services (handler_services.h). Declared last, so destroyed
    // first: drawers the rubber service still holds go while the rest stands.
    PainterSource painterSource{this};
    CommandBars commandBars{this};
    MiniToolBarService miniToolBars{this};
    // The active window and its document's equation queries (active_window.h).
    ActiveWindow activeWindow{this};
    bool hasActiveWindow = true;
    AppEventSink eventSink{this};
    AutoTestRecorder autoTestRecorder{this};
    RubberService rubber{this};
    QString popupNameOverride;       // the answer to requests 0 and 1 (empty: none)
    bool hasCommandBars = true, hasMiniToolBars = true, hasEventSink = true, hasAutoTestRecorder = true;

    // Selection-handler services (selection_services.h).
    MessageService messages{this};
    UsageCollector usage{this};
    SecurityInfo securityInfo;                          // the document's
    bool hasMessageService = true, hasUsageCollector = true, hasSecurityInfo = true;
    bool previewOpen = false;                           // an open preview (none)
    bool editBlocking = false;                          // the application blocks editing (no)
    std::vector<IZShapeEventHandler*> shapeEventHandlers;  // none unless a test installs them (not owned)
    uint32_t inputLanguage = 0x0409;                    // _TxGetCurrentInputLangID's answer
    std::map<uint32_t, uint32_t> classInputLanguages;   // its answers by character class (set input-language)
    // Its answers by character class and Unicode block, before those by class (set input-language ... block=B).
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> blockInputLanguages;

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
    bool hasOverlayPainter = true;     // ShapeTreeControl::mapOverlayPoints answers while on
    // What the gallery's sources ask (gallery_services.h).
    GalleryServices gallery{this};
    // What the format dialogs and panes ask (dialog_services.h).
    DialogServices dialogs{this};
    // What the control commands and the creation of controls ask (control_services.h).
    ControlServices controls{this};

    // What the text commands ask beyond shapes (text_services.h).
    TextServices textServices{this};

    // The page's web-extension objects and their layers (web_extension_services.h).
    WebExtensionServices webExtensions{this};

    // What the selection handler's keyboard asks (key_services.h).
    KeyServices keys;
    bool isEditLocked() override { return keys.editLocked; }
    // The co-operative editing object (coop_editing.h).
    IZCoopEditing* getCoopEditing() override { return &coopEditing; }
    CoopEditing coopEditing{this};
    // The cached text-transaction tool behind `transactions`; offered while hasCachedTrans is on.
    CachedTransTool cachedTrans{this};
    bool hasCachedTrans = true;

    // Touch services (touch_services.h).
    TouchServices touch{this};
    // Menus and double-click services (menu_services.h).
    MenuServices menus;
    // The format painter's event notifier (ShapeTreeControl::getEventNotifier); offered while hasEventNotifier.
    EventNotifier eventNotifier{this};
    bool hasEventNotifier = true;
    HRESULT getHostMenuName(int32_t index, QString* out) override;
    // Picture tools (picture_services.cpp): the repeat recorder, offered while hasRepeatRecorder.
    IZRepeatRecorder* getRepeatRecorder() override;
    RepeatRecorder repeatRecorder{this};
    bool hasRepeatRecorder = true;
    // The select tool's band rule: `band-contain`.
    bool isBandSelectContain() override { return bandContain; }
    // Equal spacing (equal_spacing.cpp): the tool is registered at 0x50030 and
    // 0x50031 (with a reference), which shows the spacing markers of a
    // selected row or column; a press on one hits it before any handle.
    // equidistantMoving: the shapes of a spacing drag.
    HRESULT registerEquidistantTool(IZMsgHandler* tool);
    VuxHitTest spacingMarkerHit(QPointF p, const QVector<int>& ids, double scale) const;
    bool spacingMarkers = false;
    QSet<int> equidistantMoving;
    // Repeated duplicates (duplicate_service.cpp): the library's paste helper
    // (not owned); duplicate() pastes through it, and every selection change
    // the layer is told of lets it check the selection.
    IZEquidistancePasteHelper* pasteHelper = nullptr;
    HRESULT duplicate();
    void checkPasteSelection();
    // Drag-out and drop (drag_host.h, drop_target_manager.h): the scripted
    // drag the shape-tree control offers; the drop targets are declared before
    // the layer control, which lets them go when it is destroyed.
    DragHost dragHost{this};
    // The shape-selection commands (arrange_services.cpp, picture_format.h,
    // text_to_smart_art.h): text to SmartArt and its layout command.
    TextToSmartArt textToSmartArt{this};
    // Media from files and the message dialog (picture_files.h, message_dialog.h).
    PictureFiles pictureFiles{this};
    MessageDialog messageDialog;
    // A picture's change of picture (picture_change.h).
    PictureChange pictureChange{this};
    // Arranging and editing (arrange_editing.cpp): what a range's Serialize writes.
    ArrangeSettings arrange;
    // Line formats (line_format.h) and the SmartArt graphics' shape-tree
    // layers, transaction locks and data sync (smart_art_edits.h).
    SmartArtEdits smartArtEdits{this};
    // The SmartArt graphics' models and layers (smart_art_graphics.h), the
    // active object's layers that see events before the page
    // (active_layers.h), and the document's SmartArt services (smart_art_doc_services.h).
    ActiveLayers activeLayers;
    SmartArtGraphics smartArts{this};
    // The charts' models and layers (chart_objects.h).
    ChartObjects charts{this};
    SmartArtDocServices smartArtDoc;
    // A touch about to drag a selected SmartArt node: logged `app touch-node-drag 0|1`.
    void setTouchNodeDrag(bool on) override;
    // Dialog answers a script queued for the next runs of host commands (scripted_answers.h),
    // and the document's parts (document_parts.h).
    ScriptedAnswers answers;
    DocumentParts documentParts{this};
    bool hasPartContainer = true;
    // The command states' answers beyond shapes (command_state_answers.h).
    CommandStateAnswers commandState{this};
    // OLE objects and controls (ole_registry.h): the class table behind the registry calls.
    OleRegistry oleRegistry{this};
    OleObjectService oleObjects{this};  // the document's object service (ole_object_service.h)
    // The file-open dialog (file_dialog.h).
    FileDialog fileDialog{this};
    FileDialog saveDialog{this, FileDialog::kSaveCommand};
    // Design mode, macro mode and the control editors (macro_policy.h, design_mode.cpp; logged).
    MacroPolicy macroPolicy{this};
    // Its answers about ranges of shapes, kept while the shapes stay as they are.
    mutable RangeAnswers rangeAnswers;
    // Its shapes' properties by name and shape id, kept likewise (the shape objects read them).
    mutable PropColumns propColumns;
    HRESULT showPropertySheet(int32_t what) override;
    HRESULT leaveCurrentMode(int32_t a, int32_t b, int32_t c) override;
    HRESULT openMacroEditor() override;
    HRESULT showScriptEditor(int32_t show) override;

private:
    mutable std::unordered_map<int, ShapeRef*> m_shapeRefs;  // one reference each
    // The same objects by id for the small ids a page gives (no hashing).
    mutable std::vector<ShapeRef*> m_shapeRefsById;
    mutable PageIndex m_pageIndex;  // over model.shapes
};

// Class name of a polymorphic object.
template <class T> QString classNameOf(T* p) { return p ? Host::className(p, typeid(*p)) : QStringLiteral("-"); }


}  // namespace hostsim
