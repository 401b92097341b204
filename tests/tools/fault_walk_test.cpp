// Every main gesture against every host call it makes that can fail: each call
// of the clean gesture is failed in turn, and the gesture must end in no
// change at all or in one undo step that undoes exactly, with nothing left
// open: no transaction, capture, tool, painter, rubber drawer, mouse grab or
// co-operative block. A grab or a tool the host would not let go of is given
// back at the latest on the next event. A gesture one of whose writes was
// refused ends with no step at all (the walks that keep their step after a
// refused write say so).
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>

#include "commands/cmd_create_shape.h"
#include "commands/insert_media.h"
#include "create/callout_create_share_info.h"
#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

constexpr uint32_t kRectangleButton = cmdid::kInsertRectangle;
constexpr uint32_t kGalleryCommand = cmdid::kDynamicShape;
constexpr uint32_t kFormatPainter = 42028, kFormatPainterGroup = 2;

const QRectF kFirst(1500, 1500, 3000, 1500);
const QRectF kSecond(7500, 4500, 1500, 1500);

// What the page holds besides the two rectangles.
// Adjustable: the first one has adjustment handle 0 and a text frame with one control point.
// Filled: the first one has a fill of its own for the format painter to pick up.
// Ink, InkPair: an ink shape at kInk, holding a five-point trace of tip 1 and
// a two-point trace of tip 0 (Ink), or only a two-point trace of tip 1 (InkPair).
// SmartArt: the first rectangle is a SmartArt graphic of three nodes, its node
// layer active; node 1 (node layer 100,300,800,750) is selected and holds the
// view's press point.
// Chart: the first rectangle is a chart of two series of three points, its
// element tree active, its legend's entries hidden (the legend at
// 3840,1950,600,600 on the page, the plot area at 1860,1710,1860,990).
enum class Extra { None, FreeConnector, GluedConnector, Adjustable, OrgChart, Picture, Freeform, Filled, Ink, InkPair, SmartArt, Chart };
const QPointF kNodeCentre(2000, 2175);
const QRectF kInk(10000, 6000, 2000, 1000);
// With OrgChart the two rectangles and a third one below the first are a
// chart: the first is the root, the others its nodes.
const QRectF kLeaf(1500, 4500, 1500, 1500);

struct Walk {
    const char* name;
    // The page's shapes are selected unless the walk says otherwise.
    bool selectAll;
    std::function<void(hostsim::Host&, support::Gesture&)> gesture;
    Extra extra = Extra::None;
    // The gesture's release commits its step also when nothing changed.
    bool emptyStep = false;
    // The step stands after a refused write: the nudge command keeps the steps
    // it made, and the equal-offset duplicate keeps copies it could not move
    // where the host inserted them.
    bool keepsStepAfterRefusedWrite = false;
};

// The host calls that change the page: one of them refused, the gesture makes no step.
bool isWrite(const QString& op) {
    static const QStringList kWrites = {
        QStringLiteral("setShapeRect"),   QStringLiteral("setLayerFrame"),    QStringLiteral("MoveShapeTo"),
        QStringLiteral("MoveTo"),         QStringLiteral("put_Rotation"),     QStringLiteral("IncrementRotation"),
        QStringLiteral("RangeIncrementRotation"), QStringLiteral("shapeSetRotation"),
        QStringLiteral("updateAdjustValue"), QStringLiteral("SetAdjustValues"), QStringLiteral("SetPath"),
        QStringLiteral("SetRect"),        QStringLiteral("put_Crop"),         QStringLiteral("setSourceRectangle"),
        QStringLiteral("Flip"),           QStringLiteral("RangeFlip"),        QStringLiteral("Nudge"),
        QStringLiteral("setBounds"),      QStringLiteral("updateVertexInfo"), QStringLiteral("createShape"),
        QStringLiteral("setInkFrame"),    QStringLiteral("setInk"),           QStringLiteral("removeInk"),
        QStringLiteral("Chart.setLayoutInfo"), QStringLiteral("Chart.put_Explosion"),
    };
    return kWrites.contains(op);
}

// Picture files of the walks, written once per run.
QString walkFolder() {
    static QTemporaryDir dir;
    return dir.path();
}

QString walkImage(const QString& name, int w, int h) {
    const QString path = walkFolder() + QLatin1Char('/') + name;
    if (!QFile::exists(path)) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        img.save(path);
    }
    return path;
}

using InsertStart = HRESULT (*)(uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*, AbstractLayerControl*, bool*);

QPointF handlePoint(const hostsim::Host& host, int handle) {
    const hostsim::Shape& s = host.model.shapes.first();
    return hostsim::shapeToLayer(s).map(hostsim::shapeHandlePoints(s, host.view.unitsPerPixel())[handle - 10]);
}

std::vector<Walk> walks() {
    std::vector<Walk> out = {
        {"move", true, [](hostsim::Host&, support::Gesture& g) { g.drag(kFirst.center(), kFirst.center() + QPointF(900, 600)); }},
        {"shift move", true,
         [](hostsim::Host&, support::Gesture& g) {
             g.drag(kFirst.center(), kFirst.center() + QPointF(900, 300), shift::kShift);
         }},
        {"duplicate", true,
         [](hostsim::Host&, support::Gesture& g) {
             g.drag(kFirst.center(), kFirst.center() + QPointF(900, 600), shift::kCtrl);
         }},
        {"create drag", false,
         [](hostsim::Host& host, support::Gesture& g) {
             host.exec(kRectangleButton);
             g.drag({10000, 1000}, {12000, 2500});
         }},
        {"create click", false,
         [](hostsim::Host& host, support::Gesture& g) {
             host.exec(kRectangleButton);
             g.click({10000, 1000});
         }},
        {"gallery click", false,
         [](hostsim::Host& host, support::Gesture& g) {
             host.exec(kGalleryCommand, int((2u << 16) | 2u));
             g.click({10000, 1000});
         }},
    };
    static const char* const kHandles[] = {"resize 10", "resize 11", "resize 12", "resize 13",
                                           "resize 14", "resize 15", "resize 16", "resize 17"};
    out.push_back({"move with a glued connector", true,
                   [](hostsim::Host&, support::Gesture& g) { g.drag(kFirst.center(), kFirst.center() + QPointF(900, 600)); },
                   Extra::GluedConnector});
    out.push_back({"resize with a free connector", true,
                   [](hostsim::Host& host, support::Gesture& g) {
                       const QPointF from = handlePoint(host, 14);
                       g.drag(from, from + QPointF(600, 450));
                   },
                   Extra::FreeConnector});
    // The first rectangle's adjustment handle 0 and a control point of its text frame.
    out.push_back({"adjust 0", true,
                   [](hostsim::Host& host, support::Gesture& g) {
                       const QPointF from = hostsim::adjustHandlePoint(host.model.shapes.first(), 0);
                       g.drag(from, from + QPointF(600, 450));
                   },
                   Extra::Adjustable});
    out.push_back({"adjust text frame", true,
                   [](hostsim::Host&, support::Gesture& g) { g.drag({2500, 2500}, {3100, 2950}); },
                   Extra::Adjustable});
    out.push_back({"diagram node onto a node", false,
                   [](hostsim::Host&, support::Gesture& g) { g.drag(kLeaf.center(), kSecond.center()); },
                   Extra::OrgChart, true});
    // The rotation handle (handle point 8) to straight right of the centre.
    out.push_back({"rotate", true, [](hostsim::Host& host, support::Gesture& g) {
                       g.drag(handlePoint(host, 18), kFirst.center() + QPointF(1500, 0));
                   }});
    // The free-rotation mode: a corner drag, then Esc ends the mode.
    out.push_back({"free rotate", true, [](hostsim::Host& host, support::Gesture& g) {
                       host.exec(cmdid::kFreeRotate);
                       g.drag(kFirst.topLeft(), kFirst.center() + QPointF(0, -2000));
                       host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);
                       host.uil.OnKeyboard(keyev::kKeyUp, vk::kEscape, 0);
                   }});
    // The two rectangles are a row: its one spacing marker 300 to the right, and
    // a duplicate through the paste helper.
    out.push_back({"equal spacing", true, [](hostsim::Host& host, support::Gesture& g) {
                       IZMsgHandler* tool = nullptr;
                       if (SUCCEEDED(_DgCreateEquidistantUil(&host.layer, &tool)) && tool) {
                           host.registerEquidistantTool(tool);
                           tool->Release();
                       }
                       g.drag({6000, 3750}, {6300, 3750});
                   }});
    out.push_back({"equal-offset duplicate", true,
                   [](hostsim::Host& host, support::Gesture&) {
                       IZEquidistancePasteHelper* helper = nullptr;
                       if (!createEquidistancePasteHelper(&helper) || !helper) return;
                       host.pasteHelper = helper;
                       host.duplicate();
                       host.pasteHelper = nullptr;
                       delete helper;
                   },
                   Extra::None, false, true});
    // Cropping the first shape, a picture: its right crop handle to the left, then Esc.
    out.push_back({"crop", false,
                   [](hostsim::Host& host, support::Gesture& g) {
                       host.model.selection = {host.model.shapes.first().id};
                       host.exec(cmdid::kCropPicture);
                       g.drag(QPointF(kFirst.right(), kFirst.center().y()), QPointF(kFirst.right() - 600, kFirst.center().y()));
                       host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);
                   },
                   Extra::Picture});
    out.push_back({"set transparent colour", false,
                   [](hostsim::Host& host, support::Gesture& g) {
                       host.model.selection = {host.model.shapes.first().id};
                       host.exec(cmdid::kSetTransparentColor);
                       g.click(kFirst.center());
                   },
                   Extra::Picture});
    out.push_back({"draw a connector", false,
                   [](hostsim::Host& host, support::Gesture& g) {
                       host.exec(cmdid::kInsertLine);
                       g.drag(QPointF(kFirst.right() - 50, kFirst.center().y()),
                              QPointF(kSecond.left() + 50, kSecond.center().y()));
                   }});
    out.push_back({"drag a connector's end", false,
                   [](hostsim::Host& host, support::Gesture& g) {
                       host.model.selection = {host.model.shapes.last().id};
                       g.drag(QPointF(kSecond.left(), kSecond.center().y()),
                              QPointF(kFirst.center().x(), kFirst.bottom() - 50));
                   },
                   Extra::GluedConnector});
    // Lines (the line commands draw them in a compatibility-mode document) and text boxes.
    out.push_back({"draw an arrow", false, [](hostsim::Host& host, support::Gesture& g) {
                       host.document.compatibilityMode = true;
                       host.exec(cmdid::kInsertArrow);
                       g.drag({12000, 2500}, {10000, 1000});
                   }});
    out.push_back({"text box click", false, [](hostsim::Host& host, support::Gesture& g) {
                       host.exec(cmdid::kInsertTextboxHorizontal);
                       g.click({10000, 1000});
                   }});
    out.push_back({"text box drag", false, [](hostsim::Host& host, support::Gesture& g) {
                       host.exec(cmdid::kInsertTextboxVertical);
                       g.drag({10000, 1000}, {12000, 2500}, shift::kCtrl);
                   }});
    // Controls, and a callout of a kind armed as a gallery item would arm it.
    static const std::pair<const char*, uint32_t> kControls[] = {
        {"draw an ActiveX control", 41128}, {"draw a form control", 41154}, {"draw a control kind", 41264}};
    for (const auto& [name, button] : kControls)
        out.push_back({name, false, [button = button](hostsim::Host& host, support::Gesture& g) {
                           host.exec(button);
                           g.drag({10000, 1000}, {12000, 2500});
                       }});
    out.push_back({"draw a callout", false, [](hostsim::Host& host, support::Gesture& g) {
                       CalloutCreateShareInfo* callout = nullptr;
                       queryShareInfo(&host.filterMgr, &callout);
                       if (callout) callout->init(0, 41, -1, -1, false, nullptr);
                       g.drag({10000, 1000}, {12000, 2500});
                   }});
    // Shape-selection commands on the selected rectangles; a failed nudge still commits its step.
    static const std::pair<const char*, uint32_t> kShapeCommands[] = {
        {"group by command", 41000}, {"nudge by command", 41009}, {"rotate right by command", 41018},
        {"flip by command", 41020}};
    for (const auto& [name, id] : kShapeCommands)
        out.push_back({name, true, [id = id](hostsim::Host& host, support::Gesture&) { host.exec(id); }, Extra::None,
                       id == 41009, id == 41009});
    // Align right (41013 with 2) and same size (41012) change the first rectangle.
    static const std::tuple<const char*, uint32_t, int> kArrangeCommands[] = {
        {"align right by command", 41013, 2}, {"same size by command", 41012, 0}};
    for (const auto& [name, id, value] : kArrangeCommands)
        out.push_back({name, true, [id = id, value = value](hostsim::Host& host, support::Gesture&) {
                           host.exec(id, value);
                       }});
    // Picture adjustments on the selected picture and rectangle.
    static const std::pair<const char*, uint32_t> kPictureCommands[] = {{"colour mode by command", 41116},
                                                                       {"reset picture by command", 41123}};
    for (const auto& [name, id] : kPictureCommands)
        out.push_back({name, true, [id = id](hostsim::Host& host, support::Gesture&) { host.exec(id); }, Extra::Picture});
    // Line palettes on the selected rectangles: a compound line style, a dash and two arrowheads.
    static const std::tuple<const char*, uint32_t, int> kLineCommands[] = {
        {"line style by command", 41031, 10}, {"dash style by command", 41033, 7}, {"arrow style by command", 41034, 9}};
    for (const auto& [name, id, value] : kLineCommands)
        out.push_back({name, true, [id = id, value = value](hostsim::Host& host, support::Gesture&) {
                           host.exec(id, value);
                       }});
    // Shadow and 3-D on the selected rectangles.
    static const std::tuple<const char*, uint32_t, QVariant> kEffectCommands[] = {
        {"shadow preset by command", 41037, 3},       {"shadow on by command", 41038, QVariant()},
        {"3-D on by command", 41048, QVariant()},     {"3-D lighting by command", 41059, 1},
        {"typed depth by command", 41055, QStringLiteral("36 pt")}};
    for (const auto& [name, id, value] : kEffectCommands)
        out.push_back({name, true, [id = id, value = value](hostsim::Host& host, support::Gesture&) {
                           host.exec(id, value);
                       }});
    // Curves, freeforms and scribbles from the gallery (group 0, items 9, 10 and 11), inside
    // the view's drawing area.
    auto key = [](hostsim::Host& host, uint32_t vk) {
        host.uil.OnKeyboard(keyev::kKeyDown, vk, 0);
        host.uil.OnKeyboard(keyev::kKeyUp, vk, 0);
    };
    out.push_back({"draw a curve", false, [key](hostsim::Host& host, support::Gesture& g) {
                       host.exec(kGalleryCommand, 9);
                       for (const QPointF& p : {QPointF(5000, 500), QPointF(7000, 500), QPointF(7000, 2500)})
                           g.click(p);
                       host.mouse.move({6000, 3000}, 0);
                       // Esc makes the curve too; on a selection Enter would add text.
                       key(host, vk::kEscape);
                   }});
    out.push_back({"draw a freeform", false, [](hostsim::Host& host, support::Gesture& g) {
                       host.exec(kGalleryCommand, 10);
                       g.click({5000, 500});
                       g.drag({7000, 500}, {7000, 2500}, 0, 4);
                       g.click({5020, 520});
                   }});
    out.push_back({"draw a scribble", false, [](hostsim::Host& host, support::Gesture& g) {
                       host.exec(kGalleryCommand, 11);
                       g.drag({10000, 1000}, {12000, 2500}, 0, 5);
                   }});
    // The host's ink tool of the view, pushed for one stroke of the ballpoint
    // (the pen button's state bit) and taken away again.
    out.push_back({"draw an ink stroke", false, [](hostsim::Host& host, support::Gesture& g) {
                       IZMsgHandler* tool = nullptr;
                       if (FAILED(_Dg_CreateInkUil(&host.view, &host.inkHost, &tool)) || !tool) return;
                       host.uil.PushFilterUil(tool);
                       host.exec(cmdid::kPenTabShow);
                       g.drag({10000, 1000}, {12000, 2500}, 0x8, 5);
                       // The host's own removal; a refused one it asks again.
                       if (FAILED(host.uil.RemoveFilterUil(tool))) host.uil.RemoveFilterUil(tool);
                       tool->Release();
                   }});
    // The ink tool's erasers, each dragged from the ink shape's trace down
    // over empty page: the whole-shape eraser deletes the shape; the partial
    // one cuts the trace at the press (a rewrite of the ink), or takes away
    // the shape whose only trace it cuts to nothing.
    const auto erase = [](int32_t eraserKind) {
        return [eraserKind](hostsim::Host& host, support::Gesture& g) {
            IZMsgHandler* tool = nullptr;
            if (FAILED(_Dg_CreateInkUil(&host.view, &host.inkHost, &tool)) || !tool) return;
            host.uil.PushFilterUil(tool);
            host.inkSettings.eraser = eraserKind;
            host.exec(cmdid::kPenTabShow);
            host.exec(cmdid::kPenTabEraser);
            g.drag({11000, 6500}, {11000, 8000}, 0x8, 3);
            if (FAILED(host.uil.RemoveFilterUil(tool))) host.uil.RemoveFilterUil(tool);
            tool->Release();
        };
    };
    out.push_back({"erase an ink shape", false, erase(0), Extra::Ink});
    out.push_back({"cut an ink stroke", false, erase(1), Extra::Ink});
    out.push_back({"cut an ink stroke away", false, erase(1), Extra::InkPair});
    // A drag-out dropped back on its own layer with Ctrl: the drop inserts copies.
    out.push_back({"drag out and drop a copy", true, [](hostsim::Host& host, support::Gesture& g) {
                       using Step = hostsim::DragHost::Step;
                       host.dragHost.enabled = true;
                       host.dragHost.script = {{Step::kEnter, nullptr, {600, 300}, VuxDropParam::kCtrl},
                                               {Step::kDrop, nullptr, {600, 300}, VuxDropParam::kCtrl}};
                       const QPointF to = kFirst.center() + QPointF(900, 600);
                       g.press(kFirst.center());
                       g.moveTo(kFirst.center(), to, 0, 2);
                       host.uil.OnNotify(775, 0, 0);
                       g.release(to);
                   }});
    // The format painter picks up the first rectangle's look and a band over
    // the second paints it.
    out.push_back({"format painter band", false, [](hostsim::Host& host, support::Gesture& g) {
                       host.model.selection = {host.model.shapes.first().id};
                       host.exec(kFormatPainter, QVariant(), 0, kFormatPainterGroup);
                       g.drag(kSecond.topLeft() - QPointF(300, 300), kSecond.bottomRight() + QPointF(300, 300));
                   },
                   Extra::Filled});
    // Point editing of a freeform: its first vertex dragged, then Esc.
    out.push_back({"edit a freeform's point", true,
                   [key](hostsim::Host& host, support::Gesture& g) {
                       host.exec(cmdid::kEditPoints);
                       g.drag(kFirst.topLeft(), kFirst.topLeft() + QPointF(600, 450));
                       key(host, vk::kEscape);
                   },
                   Extra::Freeform});
    // Its first segment dragged down: a vertex inserted there at the release.
    out.push_back({"drag a freeform's segment", true,
                   [key](hostsim::Host& host, support::Gesture& g) {
                       host.exec(cmdid::kEditPoints);
                       const QPointF on(kFirst.center().x(), kFirst.top());
                       g.drag(on, on + QPointF(0, 450));
                       key(host, vk::kEscape);
                   },
                   Extra::Freeform});
    for (int handle = 10; handle <= 17; ++handle)
        out.push_back({kHandles[handle - 10], true, [handle](hostsim::Host& host, support::Gesture& g) {
                           const QPointF from = handlePoint(host, handle);
                           g.drag(from, from + QPointF(600, 450));
                       }});
    // A SmartArt node dragged by its own and its neighbour's width, and moved,
    // resized and turned by the arrow keys.
    out.push_back({"drag a SmartArt node", false,
                   [](hostsim::Host&, support::Gesture& g) { g.drag(kNodeCentre, kNodeCentre + QPointF(1600, 0)); },
                   Extra::SmartArt});
    static const std::pair<const char*, VUX_ShiftState> kNodeKeys[] = {
        {"move a SmartArt node by key", 0}, {"resize a SmartArt node by key", shift::kShift},
        {"rotate a SmartArt node by key", shift::kAlt}};
    for (const auto& [name, mods] : kNodeKeys)
        out.push_back({name, false,
                       [mods = mods](hostsim::Host& host, support::Gesture&) {
                           host.uil.OnKeyboard(keyev::kKeyDown, vk::kRight, mods);
                       },
                       Extra::SmartArt});
    // A chart's legend moved, its plot area resized by a handle, a data point pulled out.
    out.push_back({"drag a chart's legend", false,
                   [](hostsim::Host&, support::Gesture& g) { g.drag(QPointF(4000, 2100), QPointF(3500, 1800)); },
                   Extra::Chart});
    out.push_back({"resize a chart's plot area", false,
                   [](hostsim::Host&, support::Gesture& g) {
                       g.click(QPointF(2500, 2000));
                       g.drag(QPointF(3720, 2700), QPointF(3500, 2500));
                   },
                   Extra::Chart});
    out.push_back({"pull a chart's data point", false,
                   [](hostsim::Host&, support::Gesture& g) {
                       const QPointF bar(2666, 2500);  // series 1's point 1
                       g.click(bar);
                       g.click(bar);
                       g.drag(bar, bar + QPointF(0, -300));
                   },
                   Extra::Chart});
    // An OLE object from a file through the insert-object dialog's scripted answer.
    out.push_back({"insert an OLE object by command", false, [](hostsim::Host& host, support::Gesture&) {
                       hostsim::ScriptedAnswer answer;
                       answer.command = 20489;
                       answer.values = {{QStringLiteral("flag2"), QStringLiteral("-1")},
                                        {QStringLiteral("file"), QStringLiteral("/docs/a.sheet")}};
                       host.answers.queue(answer);
                       host.exec(42022);
                   }});
    // Picture commands with a chosen file: Change Picture on the picture (not
    // yet cropped, so the crop tool comes up), Fill Picture on the rectangle
    // beside it, and two pictures, a movie or a sound inserted through the
    // picture, video and sound dialogs.
    out.push_back({"change picture by command", false,
                   [](hostsim::Host& host, support::Gesture&) {
                       host.model.selection = {host.model.shapes.first().id};
                       host.fileDialog.fileNames = QStringList{walkImage("square.png", 40, 40)};
                       host.exec(cmdid::kChangePicture);
                       // The uncropped picture armed the crop tool: Esc ends it.
                       host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);
                   },
                   Extra::Picture});
    out.push_back({"fill picture by command", false,
                   [](hostsim::Host& host, support::Gesture&) {
                       host.drag.rangeKind = 1;
                       host.model.selection = {host.model.shapes.last().id};
                       host.fileDialog.fileNames = QStringList{walkImage("wide.png", 80, 40)};
                       host.exec(cmdid::kFillPicture);
                   },
                   Extra::Picture});
    static const std::pair<const char*, InsertStart> kInsertions[] = {
        {"insert pictures", _DgCmdInsertPicture}, {"insert a movie", _DgCmdInsertMedia},
        {"insert a sound", _DgCmdInsertSound}};
    for (const auto& [name, start] : kInsertions)
        out.push_back({name, false, [start = start](hostsim::Host& host, support::Gesture&) {
                           host.gallery.resourceFolder = walkFolder();
                           walkImage("movie.bmp", 40, 30);
                           walkImage("sound.png", 20, 20);
                           host.fileDialog.fileNames = QStringList{walkImage("a.png", 10, 10), walkImage("b.png", 20, 10)};
                           bool handled = false;
                           start(cmdid::kInsertPicture, cmdopt::kDefault, nullptr, &host, &host.layer, &handled);
                       }});
    // A subordinate added under the chart's leaf; a node not found still makes its (empty) step.
    out.push_back({"add a chart node by command", false,
                   [](hostsim::Host& host, support::Gesture&) {
                       for (const hostsim::Shape& s : host.model.shapes)
                           if (s.frame == kLeaf) host.shapeRef(s.id)->Select(oldapi::kVuxTrue);
                       host.exec(41165);
                   },
                   Extra::OrgChart, true});
    return out;
}

// One run of a walk on a fresh host; the operation fails on its nth call (none for 0).
struct GestureRun {
    explicit GestureRun(const Walk& walk, const QString& op = QString(), int nth = 0) : gesture(host) {
        EXPECT_EQ(0, support::bringUpLayer(host));
        host.view.zoomPercent = 200;  // clear of the edge handles on the corners
        hostsim::Shape a, b;
        a.type = b.type = hostsim::shapetype::kRect;
        a.frame = kFirst;
        if (walk.extra == Extra::Adjustable) a.props = {{"adj0", 5400}, {"tfpoints", QStringLiteral("2500,2500")}};
        if (walk.extra == Extra::Filled) a.props = {{"fill", "red"}};
        if (walk.extra == Extra::Picture) a.type = hostsim::shapetype::kPicture, a.props = {{"image", "100x80"}};
        if (walk.extra == Extra::Freeform)
            a.type = hostsim::shapetype::kFreeform, a.vertices = {{{0, 0}, 0, 1}, {{3000, 0}, 1, 1}, {{3000, 1500}, 1, 1}};
        b.frame = kSecond;
        const int ia = host.model.add(a).id, ib = host.model.add(b).id;
        QVector<int> all{ia, ib};
        if (walk.extra == Extra::OrgChart) {
            hostsim::Shape leaf;
            leaf.frame = kLeaf;
            hostsim::makeDiagram(host.model, {ia, ib, host.model.add(leaf).id}, {0, ia, ia}, 1, hostsim::Shape());
        } else if (walk.extra == Extra::FreeConnector || walk.extra == Extra::GluedConnector) {
            // A connector from the first rectangle's right to the second's left, glued or free.
            hostsim::Shape k;
            k.type = hostsim::shapetype::kConnector;
            k.frame = QRectF(kFirst.right(), kFirst.center().y(), kSecond.left() - kFirst.right(),
                             kSecond.center().y() - kFirst.center().y());
            if (walk.extra == Extra::GluedConnector) {
                k.beginShape = ia;
                k.beginSite = 3;
                k.endShape = ib;
                k.endSite = 1;
                all = {ia, host.model.add(k).id};  // the connector moves with the first, away from the second
            } else {
                all.append(host.model.add(k).id);
            }
        }
        if (walk.extra == Extra::Ink || walk.extra == Extra::InkPair) {
            using namespace drawing::ink;
            hostsim::Shape k;
            k.type = 233;
            k.frame = kInk;
            k.props.insert(QStringLiteral("kind"), QStringLiteral("ink"));
            const Brush cut(10, 10, unit::kLayer, unit::kLayer, drawing::Color::fromRgb(0), 1, 0, true, false, false);
            const Brush kept(10, 10, unit::kLayer, unit::kLayer, drawing::Color::fromRgb(0), 0, 0, true, false, false);
            k.ink.addBrush(QStringLiteral("cut"), cut);
            k.ink.addBrush(QStringLiteral("kept"), kept);
            if (walk.extra == Extra::Ink) {
                k.ink.addTrace(Trace(QStringLiteral("cut"), {{10000, 6500}, {10500, 6500}, {11000, 6500}, {11500, 6500},
                                                             {12000, 6500}}, {1, 2, 3, 4, 5}));
                k.ink.addTrace(Trace(QStringLiteral("kept"), {{10000, 6800}, {12000, 6800}}));
            } else {
                k.ink.addTrace(Trace(QStringLiteral("cut"), {{11000, 6500}, {11400, 6500}}));
            }
            all.append(host.model.add(k).id);
        }
        if (walk.selectAll) host.model.selection = all;
        if (walk.extra == Extra::SmartArt) {
            EXPECT_EQ(0, _dguil_AddUilControlCreators(&host.controlFactory));
            EXPECT_TRUE(host.smartArts.make(ia, 3));
            EXPECT_EQ(0, host.smartArts.activate(ia, 5));
            const QVector<int> nodes = host.smartArts.graphicOf(ia)->nodeIds();
            host.model.find(nodes.first())->props.insert(QStringLiteral("nodesel"), 1);
            // The view's press point is on it already, as after a click on it.
            host.model.find(ia)->props.insert(QStringLiteral("presspoint"), 1);
            host.model.find(nodes.first())->props.insert(QStringLiteral("caret"), 5);
        }
        if (walk.extra == Extra::Chart) {
            EXPECT_EQ(0, _dguil_AddUilControlCreators(&host.controlFactory));
            EXPECT_EQ(0, _chartuil_AddUilControlCreators(&host.controlFactory));
            hostsim::ChartObject* chart = host.charts.make(ia, 2, 3);
            EXPECT_TRUE(chart);
            chart->setState(chart->indexOf(QStringLiteral("legend.entry1")), "hidden", 1);
            chart->setState(chart->indexOf(QStringLiteral("legend.entry2")), "hidden", 1);
            EXPECT_EQ(0, host.charts.activate(ia));
        }
        before = host.model;
        host.faults.clear();
        if (!op.isEmpty()) host.faults.fail(op, nth);
        host.faults.onFail = [this](const QString& failed, int) {
            if (isWrite(failed)) refusedWrite = failed;
        };
        walk.gesture(host, gesture);
        host.faults.onFail = nullptr;
    }
    ~GestureRun() {
        getCmdCreateShape().SetContext(nullptr);
        host.faults.clear();
    }

    hostsim::Host host;
    support::Gesture gesture;
    hostsim::Model before;
    // A write of the gesture the host refused; empty when none was.
    QString refusedWrite;
};

// Held after the gesture: the mouse grab, a tool on the layer's modal
// filters, a co-operative block.
bool holdsAnything(hostsim::Host& host) {
    return host.view.mouseGrabbed || !host.uil.modalFilters().empty() || host.uil.coopBlocked();
}

// The page without what the stand-in keeps of the view in the shapes' props:
// a SmartArt graphic's node selection, text caret and press point, which no
// undo step covers.
QVector<hostsim::Shape> content(const QVector<hostsim::Shape>& shapes) {
    QVector<hostsim::Shape> out = shapes;
    for (hostsim::Shape& s : out)
        for (const char* key : {"nodesel", "caret", "presspoint"}) s.props.remove(QLatin1String(key));
    return out;
}

void expectSound(GestureRun& run, const QString& what, bool emptyStep = false, bool keepsStep = false) {
    SCOPED_TRACE(what.toStdString());
    hostsim::Host& host = run.host;
    host.faults.clear();
    // What the host refused to let go of is asked for again at the next event.
    if (holdsAnything(host)) host.mouse.move({14000, 11000}, 0);
    EXPECT_FALSE(host.view.mouseGrabbed);
    EXPECT_TRUE(host.uil.modalFilters().empty());
    EXPECT_FALSE(host.uil.coopBlocked());
    EXPECT_EQ(0, host.transactions.depth());
    EXPECT_EQ(nullptr, host.uil.localTool());
    EXPECT_FALSE(host.view.viewportCaptured);
    EXPECT_FALSE(host.uil.IsInCaptureState());
    EXPECT_EQ(nullptr, host.painterSource.painterOut());
    EXPECT_EQ(nullptr, host.painterSource.altPainterOut());
    EXPECT_TRUE(host.rubber.drawers().empty());
    const auto& undo = host.transactions.undoStack();
    if (!run.refusedWrite.isEmpty() && !keepsStep) {
        // A refused write means no step, and the page as it was.
        EXPECT_TRUE(undo.isEmpty()) << "a step after the refused " << run.refusedWrite.toStdString();
        EXPECT_TRUE(content(host.model.shapes) == content(run.before.shapes));
        return;
    }
    if (content(host.model.shapes) == content(run.before.shapes)) {
        EXPECT_TRUE(undo.isEmpty() || (emptyStep && undo.size() == 1));
        return;
    }
    // A change is one step, and undoing it gives the page back exactly.
    ASSERT_EQ(1, undo.size());
    const QVector<hostsim::Shape> after = host.model.shapes;
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(content(host.model.shapes) == content(run.before.shapes));
    ASSERT_TRUE(host.transactions.redo());
    EXPECT_TRUE(host.model.shapes == after);
}

class FaultWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(FaultWalk, EachFailingHostCallEndsInOneStepOrNone) {
    const Walk& walk = GetParam();
    std::vector<std::pair<QString, int>> calls;
    {
        // Every operation the clean gesture makes, each of its calls in turn.
        GestureRun clean(walk);
        for (const QString& op : clean.host.faults.operations()) calls.push_back({op, clean.host.faults.calls(op)});
        EXPECT_EQ(1, clean.host.transactions.undoStack().size()) << "the clean gesture makes one step";
        expectSound(clean, QStringLiteral("clean"), walk.emptyStep);
    }
    for (const auto& [op, n] : calls) {
        for (int nth = 1; nth <= n; ++nth) {
            GestureRun faulted(walk, op, nth);
            expectSound(faulted, QStringLiteral("%1 call %2").arg(op).arg(nth), walk.emptyStep,
                        walk.keepsStepAfterRefusedWrite);
        }
    }
}

void PrintTo(const Walk& walk, std::ostream* os) { *os << walk.name; }

std::string walkName(const ::testing::TestParamInfo<Walk>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Gestures, FaultWalk, ::testing::ValuesIn(walks()), walkName);

// Reads that fail where a gesture starts or ends: whichever call of the
// operation fails, the gesture makes no step, or goes on from what it read
// and makes the clean gesture's step; never a step that holds another result.
struct Finding {
    const char* walk;
    const char* operation;
};

const Finding kFindings[] = {
    {"rotate", "GetSelectedShapeRange"},           // turned about the page's origin
    {"free rotate", "GetShapeRect"},               // turned about a pivot never read
    {"crop", "GetShapeRect"},                      // a crop from a rectangle never read
    {"equal-offset duplicate", "MoveShapeTo"},     // the copy left on its source
    {"drag a connector's end", "addRubberDrawer"}, // the end written at the press
    {"draw a freeform", "getOverlayDrawingRect"},  // the freeform ended early
    {"format painter band", "GetShapeRange"},      // the band kept running
    {"draw a curve", "grabMouse"},                 // the grab kept
    {"draw a freeform", "grabMouse"},
    {"draw a scribble", "grabMouse"},
    {"text box drag", "grabMouse"},
    {"crop", "RemoveFilterUil"},                   // the tool kept on the layer
    {"free rotate", "RemoveFilterUil"},
};

class FaultFinding : public ::testing::TestWithParam<Finding> {};

TEST_P(FaultFinding, EndsInNoStepOrTheCleanStep) {
    const Finding& finding = GetParam();
    const std::vector<Walk> all = walks();
    const auto walk = std::find_if(all.begin(), all.end(), [&](const Walk& w) { return std::strcmp(w.name, finding.walk) == 0; });
    ASSERT_NE(all.end(), walk);
    const QString op = QString::fromLatin1(finding.operation);
    QVector<hostsim::Shape> clean;
    int calls = 0;
    {
        GestureRun run(*walk);
        clean = run.host.model.shapes;
        calls = run.host.faults.calls(op);
        ASSERT_FALSE(clean == run.before.shapes) << "the clean gesture changes the page";
    }
    ASSERT_GT(calls, 0) << "the clean gesture calls " << finding.operation;
    for (int nth = 1; nth <= calls; ++nth) {
        GestureRun faulted(*walk, op, nth);
        const QString what = QStringLiteral("%1 call %2").arg(op).arg(nth);
        const bool none = faulted.host.model.shapes == faulted.before.shapes;
        EXPECT_TRUE(none || faulted.host.model.shapes == clean) << what.toStdString() << ": a step of another result";
        expectSound(faulted, what, walk->emptyStep, walk->keepsStepAfterRefusedWrite);
    }
}

INSTANTIATE_TEST_SUITE_P(Findings, FaultFinding, ::testing::ValuesIn(kFindings),
                         [](const ::testing::TestParamInfo<Finding>& info) {
                             std::string name = std::string(info.param.walk) + "_" + info.param.operation;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
