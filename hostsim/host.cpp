// The stand-in host application: wiring, commands, settings, rendering, names.
#include "host.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>

#include "../src/host/layer_units.h"
#include "../src/host/shape_events.h"
#include "../src/host/text_to_smartart.h"
#include "com_answers.h"
#include "command_item.h"
#include "data_pump.h"
#include "extra_handles.h"
#include "local_uils.h"
#include "picture_fill.h"
#include "recording_painter.h"
#include "shape.h"
#include "shape_geometry.h"
#include "shape_props.h"
#include "shape_ref.h"
#include "shape_vector.h"
#include "text_services.h"
#include "view.h"
#include "workspace.h"

namespace hostsim {

// The members receive the host's address while the host is still being built, so their
// constructors may store it but must not use host members declared later.
Host::Host()
    : view(this),
      layer(this),
      transactions(this),
      dispatcher(this),
      filterMgr(this),
      uil(this),
      hostLayer(this),
      mouse(this) {}

// Teardown runs from the users of the shape objects down to the objects themselves: controls,
// handlers, drawers, records, and the shape refs last.
Host::~Host() {
    textServices.releaseControls();
    webExtensions.releaseControls();
    smartArts.releaseControls();
    charts.releaseControls();
    // The handlers go first (the library's objects die with their last
    // reference), then the share-info records, then the shape objects.
    uil.releaseAll();
    // A drawer still registered holds its handler, which may hold a record.
    rubber.releaseAll();
    filterMgr.destroyRecords();
    decltype(m_shapeRefs) refs;
    // Swapping the map into a local leaves the member empty, so a release that calls back into the
    // host cannot change the map this loop is walking.
    refs.swap(m_shapeRefs);
    // The table holds the same pointers without references of its own. It is emptied before the
    // releases so that madeShapeRef cannot return an object that is going away.
    m_shapeRefsById.clear();
    for (auto& kv : refs) {
        // detach has to come before Release, because Release may destroy the object. One that
        // somebody else still holds lives on, already detached.
        kv.second->detach();
        kv.second->Release();
    }
}

double Host::unitsPerPixel() const { return view.unitsPerPixel(); }

QPointF Host::pxToLayer(QPointF px) const { return view.deviceToLayer(px); }

// ---- areas and the grid --------------------------------------------------------

static QRectF wholeViewArea(const View& v) { return QRectF(0, 0, v.widthPx * 15.0, v.heightPx * 15.0); }

// A null rectangle (width and height both zero) means not set, and the whole view stands in at 15
// units a pixel whatever the zoom: 800 by 600 pixels give 12000 by 9000. The workspace and the
// grid area follow the same rule.
QRectF Host::page() const { return pageRect.isNull() ? wholeViewArea(view) : pageRect; }
QRectF Host::workspace() const { return workspaceRect.isNull() ? wholeViewArea(view) : workspaceRect; }
QRectF Host::gridArea() const { return gridAreaRect.isNull() ? wholeViewArea(view) : gridAreaRect; }

// Rounds to the nearest multiple of the pitch, counted from the layer's origin and not from the
// corner of gridArea. With a pitch of 100, 149 goes to 100, 150 to 200 and -150 to -200, since
// std::round takes halves away from zero. The pitch check also guards the division.
QPointF Host::snapPoint(QPointF p) const {
    if (!snapToGrid || gridPitch <= 0) return p;
    return QPointF(std::round(p.x() / gridPitch) * gridPitch, std::round(p.y() / gridPitch) * gridPitch);
}

QRectF Host::snapRect(QRectF r) const {
    // The top left corner alone is snapped and the size is kept, so the right and bottom edges may
    // still lie off the grid.
    r.moveTopLeft(snapPoint(r.topLeft()));
    return r;
}

// ---- commands ------------------------------------------------------------------

namespace {

// The command registrations of the active SmartArt graphic's node layer
// (kind 5) while one of its nodes is active; null otherwise.
ICommandDispatcherEx* activeSmartArtNodeDispatcher(SmartArtGraphics& smartArts) {
    // Graphic id 0 means that none is active. The node layer's control is asked for only while the
    // layer has an active child, so otherwise the command passes on to the graphic's own layer.
    const int active = smartArts.activeGraphic();
    SmartArtLayer* layer = active ? smartArts.layerOf(active) : nullptr;
    LayerUilControl* control = layer && layer->activeChild ? smartArts.control(active, 5) : nullptr;
    return control ? control->getCmdDispatch() : nullptr;
}

// The command registrations of the active SmartArt graphic's layer; null when none is active.
ICommandDispatcherEx* activeSmartArtDispatcher(SmartArtGraphics& smartArts) {
    const int active = smartArts.activeGraphic();
    LayerUilControl* control = active ? smartArts.control(active, 4) : nullptr;
    return control ? control->getCmdDispatch() : nullptr;
}

}  // namespace

// Offers a command to a chain of responders. kNotHandled passes it to the next one; another
// result, a failure included, ends the chain and goes back to the caller. The order therefore
// decides who wins when two of them know the same id. state asks in the same order, and the two
// must stay in step, or a button would show the state of one responder and run another.
HRESULT Host::exec(uint32_t id, const QVariant& value, OLECMDEXECOPT opt, uint32_t group, uint32_t kind) {
    DataPump pump;
    // The parameters serve one command. They are cleared before a handler runs, so a command sent
    // from inside a handler does not inherit them.
    pump.params = nextParams;
    nextParams.clear();
    // An invalid QVariant means a command without a value: the pump then gets neither a keyed nor
    // an unnamed one.
    if (value.isValid()) {
        // A string goes under the text key and ignores `kind`. Other values go under the value key
        // or, with a kind, under the kind in the upper 16 bits: kind 3 with id 5 gives 0x30005. An
        // id above 0xFFFF would run into the kind's bits.
        if (value.type() == QVariant::String)
            pump.values.insert(pumpkey::text(id), value);
        else
            pump.values.insert(kind ? (kind << 16) | id : pumpkey::value(id), value);
        // The same value as the pump's unnamed one, typed.
        if (value.type() == QVariant::String)
            pump.unnamed = PumpValue::ofString(value.toString());
        else if (value.type() == QVariant::Double)
            pump.unnamed = PumpValue::ofReal(value.toDouble());
        else
            pump.unnamed = PumpValue::ofInt(value.toInt());
    }
    // Group 0 stands for the host's current command group.
    const GUID sent = group ? cmdgroup::make(group) : commandGroup;
    // Offered like an event first, then to the registered handlers.
    HRESULT hr = uil.OnCommand(sent, id, opt, &pump);
    if (hr != status::kNotHandled) return hr;
    // A web extension being edited answers with its own registrations first.
    if (ICommandDispatcherEx* own = webExtensions.editedDispatcher()) {
        hr = own->Exec(&sent, id, opt, &pump, this);
        if (hr != status::kNotHandled) return hr;
    }
    // An edited chart text frame answers first, then the active chart's layer,
    // each with its own registrations.
    for (LayerUilControl* chartLayer : {charts.editedTextControl(), charts.activeChartControl()})
        if (ICommandDispatcherEx* own = chartLayer ? chartLayer->getCmdDispatch() : nullptr) {
            // Either chart control may be null, and so may its dispatcher; both cases simply move
            // on to the next responder.
            hr = own->Exec(&sent, id, opt, &pump, this);
            if (hr != status::kNotHandled) return hr;
        }
    // So does an active SmartArt graphic's node layer: its text commands format the selected nodes;
    // then the graphic's own layer.
    if (ICommandDispatcherEx* own = activeSmartArtNodeDispatcher(smartArts)) {
        hr = own->Exec(&sent, id, opt, &pump, this);
        if (hr != status::kNotHandled) return hr;
    }
    if (ICommandDispatcherEx* own = activeSmartArtDispatcher(smartArts)) {
        hr = own->Exec(&sent, id, opt, &pump, this);
        if (hr != status::kNotHandled) return hr;
    }
    // The host's own dispatcher is the last stop, so its kNotHandled is what the caller sees for a
    // command nobody took.
    return dispatcher.Exec(&sent, id, opt, &pump, this);
}

// Asks for a command's state along the chain that exec uses. The message handlers answer through a
// raw slot, which is translated into the item here; the dispatchers further down receive the item
// itself. `item` may be null when the caller wants the result code alone.
HRESULT Host::state(uint32_t id, uint32_t kind, CommandItem* item) {
    const uint32_t packed = cmdkind::packed(kind, id);
    // A message handler's Get writes a 32-bit value (a pointer for some
    // kinds) into its out slot.
    uint64_t slot = 0;
    // The slot starts at zero, so a handler that answers without writing reads as unchecked with
    // value 0. The query goes out under commandGroup, as there is no group argument here.
    HRESULT hr = uil.Get(commandGroup, packed, nullptr, &slot);
    // The full 64 bits are kept. For a gallery this is the collection's pointer, whose reference
    // is given back below, so treat it as a number and do not follow it.
    lastStateSlot = slot;
    // Only the low 32 bits become the value, which would cut a 64-bit pointer in half; that is why
    // a gallery's value is replaced by its count.
    int32_t v = int32_t(uint32_t(slot & 0xFFFFFFFFu));
    // A gallery's collection comes with a reference, which is the asker's:
    // the stand-in takes its count as the value and lets it go.
    if (hr != status::kNotHandled && SUCCEEDED(hr) && (kind & 0xFFFFu) == cmdkind::kGallery && slot) {
        auto* collection = reinterpret_cast<IZPopupShapes*>(uintptr_t(slot));
        // Stays 0 if GetCount writes nothing.
        uint32_t count = 0;
        collection->GetCount(&count);
        v = int32_t(count);
        collection->Release();
    }
    if (hr != status::kNotHandled) {
        if (item) {
            item->setVisible(true);
            // A handler that answers with a failure still owns the command: the item is shown but
            // disabled, and the chain stops here.
            item->setEnabled(SUCCEEDED(hr));
            item->setChecked(v != 0);
            item->setValue(v);
        }
        return hr;
    }
    CommandItem scratch;
    // The dispatchers are handed an item to write to, so a caller without one gets a scratch item
    // whose contents are dropped on return.
    ICommandItem* asked = item ? static_cast<ICommandItem*>(item) : &scratch;
    if (ICommandDispatcherEx* own = webExtensions.editedDispatcher()) {
        hr = own->Get(packed, nullptr, this, asked);
        if (hr != status::kNotHandled) return hr;
    }
    for (LayerUilControl* chartLayer : {charts.editedTextControl(), charts.activeChartControl()})
        if (ICommandDispatcherEx* own = chartLayer ? chartLayer->getCmdDispatch() : nullptr) {
            hr = own->Get(packed, nullptr, this, asked);
            if (hr != status::kNotHandled) return hr;
        }
    if (ICommandDispatcherEx* own = activeSmartArtNodeDispatcher(smartArts)) {
        hr = own->Get(packed, nullptr, this, asked);
        if (hr != status::kNotHandled) return hr;
    }
    if (ICommandDispatcherEx* own = activeSmartArtDispatcher(smartArts)) {
        hr = own->Get(packed, nullptr, this, asked);
        if (hr != status::kNotHandled) return hr;
    }
    return dispatcher.Get(packed, nullptr, this, asked);
}

HRESULT Host::strings(uint32_t id, CommandItem* item) {
    CommandItem scratch;
    // String lists are asked of the host's own dispatcher alone; the message handlers and the
    // chart, SmartArt and web extension registrations are not consulted.
    return dispatcher.GetStrings(cmdkind::packed(cmdkind::kStringList, id), nullptr, this, item ? item : &scratch);
}

// ---- rendering -----------------------------------------------------------------

namespace {

// Reads "x,y" pairs separated by blanks. A piece without exactly two parts is dropped, so "0,0
// 100,50 7" gives two points; a part that is not a number reads as 0.
QPolygonF pointsProp(const Shape& s) {
    QPolygonF poly;
    const QStringList pairs = s.props.value(QStringLiteral("points")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& pr : pairs) {
        const QStringList xy = pr.split(QLatin1Char(','));
        if (xy.size() == 2) poly << QPointF(xy[0].toDouble(), xy[1].toDouble());
    }
    return poly;
}

// A shape's `fill` / `line` property naming a colour ("red", "#336699") paints
// it in that colour; anything else keeps the default.
QColor colourProp(const Shape& s, const char* key, const QColor& fallback) {
    const QColor c(s.props.value(QLatin1String(key)).toString());
    return c.isValid() ? c : fallback;
}

// A picture's colour-change effects (type 11, the transparent colour) leave
// the pixels of their `from` colour transparent.
QImage withTransparentColours(QImage img, const Shape& s) {
    for (const QVariant& e : s.props.value(QStringLiteral("effects")).toList()) {
        const QVariantMap effect = e.toMap();
        if (effect.value(QStringLiteral("type")).toInt() != 11) continue;
        // Alpha is masked off here and in the pixel comparison, so 0xFF00FF00 and 0x0000FF00 count
        // as the same colour.
        const QRgb from = QRgb(effect.value(QStringLiteral("from")).toUInt()) & 0xFFFFFFu;
        // The loop below treats a scan line as an array of QRgb, which needs a 32-bit format. It
        // must also be a format without premultiplied alpha, or half-transparent pixels would hold
        // darkened colours and miss the comparison.
        img = img.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y) {
            // The non-const scanLine detaches the image, so the picture it was copied from keeps
            // its pixels.
            QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] & 0xFFFFFFu) == from) line[x] = 0;
        }
    }
    return img;
}

// Draws one shape in its own unrotated coordinates; render has already put the shape's rotation
// and the view scale into the painter. Pen, brush and font are left changed, so whatever is drawn
// next has to set its own.
void drawShape(QPainter& p, const Shape& s, double upp) {
    const QRectF f = s.frame;
    QPen pen(colourProp(s, "line", QColor(40, 40, 40)), 1.5);
    // A cosmetic pen keeps its width in device pixels. Otherwise 1.5 would mean layer units and
    // shrink to about a tenth of a pixel at 15 units a pixel.
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(colourProp(s, "fill", QColor(0xBB, 0xD6, 0xF0)));
    switch (s.type) {
    case shapetype::kEllipse:
        p.drawEllipse(f);
        break;
    case shapetype::kLine:
    case shapetype::kConnector:
        // The frame's sign carries the direction: with a negative width or height the same two
        // corners give the other diagonal or a reversed line.
        p.drawLine(f.topLeft(), f.bottomRight());
        break;
    case shapetype::kFreeform: {
        const QPolygonF poly = pointsProp(s);
        // Stored vertices win over the `points` property, which needs at least two points to make
        // a line. With neither, the diagonal of the frame is drawn, so the shape stays visible.
        if (!s.vertices.isEmpty())
            p.drawPath(vertexPath(s));
        else if (poly.size() >= 2)
            p.drawPolyline(poly);
        else
            p.drawLine(f.topLeft(), f.bottomRight());
        break;
    }
    case shapetype::kPicture:
        // A picture with an image shows the part its source rectangle leaves.
        if (QImage img = PictureFill::croppedImage(PictureFill::imageOf(s), PictureFill::sourceOf(s)); !img.isNull()) {
            p.drawImage(f, withTransparentColours(img, s));
            break;
        }
        // Without a usable image, or when the crop leaves nothing, a hatched box takes the
        // picture's place.
        p.fillRect(f, QColor(0xF4, 0xF4, 0xF4));
        p.setBrush(QBrush(QColor(0x90, 0x90, 0x90), Qt::BDiagPattern));
        p.drawRect(f);
        break;
    case shapetype::kTextbox:
        // An unset fill means white here, not the blue the other shapes fall back to.
        p.setBrush(colourProp(s, "fill", Qt::white));
        p.drawRect(f);
        break;
    case shapetype::kGroup:
        // A group with children draws no body, since the children are entries of model.shapes and
        // get drawn on their own. An empty group would be invisible, so it gets a dashed outline.
        if (s.children.isEmpty()) {
            pen.setStyle(Qt::DashLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(f);
        }
        break;
    default:
        p.drawRect(f);
        break;
    }
    if (!s.text.isEmpty()) {
        QFont font = p.font();
        // At 15 units a pixel this gives 180. The lower bound of 1 is there because Qt rejects a
        // pixel size of zero, which rounding could give at a high zoom.
        font.setPixelSize(qMax(1, qRound(12 * upp)));  // 12 device pixels under the layer scale
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(f, Qt::AlignCenter | Qt::TextWordWrap, s.text.plainText());
    }
}

// Maps the handle points to the device and draws there, so the squares stay 7 pixels wide at each
// zoom and do not turn with the shape. The painter must have its world transform reset first, or
// the points would be transformed twice.
void drawSelection(QPainter& p, const Shape& s, const QTransform& toDevice, double upp) {
    const QTransform t = shapeToLayer(s) * toDevice;
    const QVector<QPointF> pts = shapeHandlePoints(s, upp);
    p.setPen(QPen(QColor(0x20, 0x60, 0xC0), 1));
    p.setBrush(Qt::white);
    // The first eight points are the resize handles, and index 8 is the rotation handle, joined by
    // a line to point 1. handleHitAt relies on the same numbering.
    for (int i = 0; i < 8; ++i) {
        const QPointF d = t.map(pts[i]);
        p.drawRect(QRectF(d.x() - 3.5, d.y() - 3.5, 7, 7));
    }
    const QPointF top = t.map(pts[1]);
    const QPointF rot = t.map(pts[8]);
    p.drawLine(top, rot);
    p.setBrush(QColor(0x60, 0xC0, 0x60));
    p.drawEllipse(rot, 4.5, 4.5);
}

}  // namespace

// Paints the page, the shapes, the selection handles and finally what the handlers draw, each over
// the one before. The size is at least 1 by 1, because QImage gives a null image for an empty size
// and a painter cannot start on that.
QImage Host::render() {
    QImage img(qMax(1, view.widthPx), qMax(1, view.heightPx), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    const QTransform toDevice = view.layerToDeviceTransform();
    // Layer units per device pixel. Text and handles are sized with it to look the same at each
    // zoom; its inverse is the scale given to the handlers' painter.
    const double upp = unitsPerPixel();
    {
        // The block ends this painter before the handlers' turn. Qt lets one painter at a time be
        // active on an image, and the recording painter works on the same one.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        // The page.
        p.setWorldTransform(toDevice);
        QPen border(QColor(0xA0, 0xA0, 0xA0), 1);
        border.setCosmetic(true);
        p.setPen(border);
        p.setBrush(Qt::NoBrush);
        p.drawRect(page());
        // The shapes, bottom first.
        for (const Shape& s : model.shapes) {
            // Qt applies the leftmost transform first: the shape's own rotation, then the step
            // from a node layer to the page, then the view. Changing the order would turn shapes
            // about the wrong point.
            p.setWorldTransform(shapeToLayer(s) * nodeLayerToPage(*this, s) * toDevice);
            drawShape(p, s, upp);
        }
        // Selection handles, in device pixels.
        p.setWorldTransform(QTransform());
        // Handles come after the last shape, so those of a covered shape remain visible. A
        // selected id that is no longer in the model is skipped.
        for (int id : model.selection)
            if (const Shape* s = model.find(id)) drawSelection(p, *s, toDevice, upp);
    }
    // What the handlers paint.
    RecordingPainter rp(&img, toDevice, 1.0 / upp);
    tagVUX_PaintStruct ps;
    ps.right = view.widthPx;
    ps.bottom = view.heightPx;
    uil.OnPaint(&rp, &ps);
    // Copied out here because the recording painter ends with this call.
    lastPaintCalls = rp.calls();
    return img;
}

// ---- request records -------------------------------------------------------------

int64_t Host::recordBytes() const {
    // Sums the sizes of the request logs. The list is kept by hand, so a new log counts only once
    // it is added here; its bytes() must return the same type as the others, as the braced list
    // takes a single element type.
    int64_t n = 0;
    for (int64_t bytes :
         {view.invalidated.bytes(), layer.frameAdjustRequests.bytes(), resize.drags.bytes(),
          resize.layerFrames.bytes(), resize.backupFrames.bytes(), resize.updates.bytes(),
          layerNotifier.posted.bytes(), drag.documentNotifier.posted.bytes(), drag.appNotifier.posted.bytes(),
          eventSink.flagsSet.bytes(), eventSink.events.bytes(), autoTestRecorder.records.bytes(),
          commandBars.shown.bytes(), messages.shown.bytes(), miniToolBars.shown.bytes(), usage.events.bytes(),
          incRecorder.records.bytes(), incRecorder.markers.bytes(), dialogs.runs.bytes(),
          dialogs.handedValues.bytes(), dialogs.mainWindow.notifications.bytes(), shapeFactory.frameWrites.bytes(),
          textToSmartArt.conversions.bytes()})
        n += bytes;
    return n;
}

// ---- class names ---------------------------------------------------------------

QString Host::className(const void*, const std::type_info& ti) {
    int st = 0;
    // The demangler returns a buffer from malloc, or null on failure. The name is copied into a
    // QString before std::free, which accepts null, and a failed demangling falls back to the raw
    // name.
    char* d = abi::__cxa_demangle(ti.name(), nullptr, nullptr, &st);
    const QString name = (st == 0 && d) ? QString::fromLatin1(d) : QString::fromLatin1(ti.name());
    std::free(d);
    return simplifyClassName(name);
}

// Strips the COM wrapper, then the namespaces. "zbase::ZComObject<a::Box<b::C>, 1>" first becomes
// "a::Box<b::C>", cut at the comma outside the inner brackets, and then "Box<b::C>": the inner
// "::" sits at depth 1 and is left alone.
QString Host::simplifyClassName(const QString& demangled) {
    QString s = demangled.trimmed();
    static const QString wrapper = QStringLiteral("zbase::ZComObject<");
    // Repeats for a wrapper inside a wrapper. Each pass removes at least the prefix, so the loop
    // comes to an end.
    while (s.startsWith(wrapper) && s.endsWith(QLatin1Char('>'))) {
        // The first template argument: up to the first comma at depth 0.
        int depth = 0, end = s.size() - 1;
        for (int i = wrapper.size(); i < s.size(); ++i) {
            const QChar c = s[i];
            if (c == QLatin1Char('<') || c == QLatin1Char('(')) ++depth;
            else if (c == QLatin1Char('>') || c == QLatin1Char(')')) {
                // A closing bracket at depth 0 belongs to the wrapper itself, so the argument ends
                // just before it.
                if (depth == 0) { end = i; break; }
                --depth;
            } else if (c == QLatin1Char(',') && depth == 0) {
                end = i;
                break;
            }
        }
        s = s.mid(wrapper.size(), end - wrapper.size()).trimmed();
    }
    // Drop the namespaces: everything up to the last "::" outside brackets.
    int depth = 0, cut = -1;
    // Stopping one short of the end keeps s[i + 1] in range. Round brackets count as depth too, so
    // "(anonymous namespace)::Foo" is cut after the bracket and gives "Foo".
    for (int i = 0; i + 1 < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('<') || c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char('>') || c == QLatin1Char(')')) --depth;
        else if (depth == 0 && c == QLatin1Char(':') && s[i + 1] == QLatin1Char(':')) cut = i + 2;
    }
    return cut >= 0 ? s.mid(cut) : s;
}

// ---- hit testing and the shapes ---------------------------------------------------

VuxHitTest Host::hitTestAt(double x, double y) const {
    VuxHitTest out;
    // The hook for handles is optional and goes first. If it declines, whatever it wrote to `out`
    // is dropped and the body test makes a fresh answer.
    if (handleHitTest && handleHitTest(x, y, &out)) return out;
    return bodyHitAt(x, y);
}

namespace {

// shapeContains for a shape without rotation, inline: the hit test asks it of
// every shape on the page.
inline bool unturnedContains(const QRectF& frame, double x, double y) {
    // A frame may have a negative size, so it is turned round first: x 100 with width -40 becomes
    // left 60, width 40. Points on the four edges count as inside.
    double left = frame.x(), top = frame.y(), w = frame.width(), h = frame.height();
    if (w < 0) {
        left += w;
        w = -w;
    }
    if (h < 0) {
        top += h;
        h = -h;
    }
    return x >= left && x <= left + w && y >= top && y <= top + h;
}

// The topmost top-level shape under the point and, for a group, its
// topmost child there: places in `shapes`, -1 for none. The walk over every
// shape that the page index stands in for.
void bodyHitByWalk(const QVector<Shape>& shapes, QPointF p, int* top, int* child) {
    *top = *child = -1;
    // Later entries lie on top, so the walk runs backwards and stops at the first match.
    for (int i = shapes.size() - 1; i >= 0 && *top < 0; --i) {
        const Shape& s = shapes[i];
        // A child is reached only through its group. Where it sticks out of the group's own area
        // it is not hit.
        if (s.parent != 0) continue;
        if (s.rot == 0.0 ? unturnedContains(s.frame, p.x(), p.y()) : shapeContains(s, p)) *top = i;
    }
    if (*top < 0 || shapes[*top].children.isEmpty()) return;
    const int group = shapes[*top].id;
    for (int j = shapes.size() - 1; j >= 0 && *child < 0; --j)
        if (shapes[j].parent == group && shapeContains(shapes[j], p)) *child = j;
}

}  // namespace

// Finds the same two places as bodyHitByWalk, but through the page index. The first test given to
// the index picks the level, the second decides whether the point is inside. Both must stay equal
// to the walk's tests, or debug builds stop at the comparison below. The results are positions in
// model.shapes, so they hold only until that list changes.
void Host::bodyHitPlaces(QPointF p, int* top, int* child) const {
    const ShapeVector& shapes = model.shapes;
    *top = m_pageIndex.topmostAt(
        shapes, p, [](const Shape& s) { return s.parent == 0; },
        [&](const Shape& s) {
            return s.rot == 0.0 ? unturnedContains(s.frame, p.x(), p.y()) : shapeContains(s, p);
        });
    *child = -1;
    if (*top >= 0 && !shapes[*top].children.isEmpty()) {
        const int group = shapes[*top].id;
        *child = m_pageIndex.topmostAt(
            shapes, p, [group](const Shape& s) { return s.parent == group; },
            [&](const Shape& s) { return shapeContains(s, p); });
    }
#ifndef NDEBUG
    // Debug builds check every answer against the walk over the page: a
    // write the shape vector did not see shows up here, not as a missed hit.
    int walkTop = -1, walkChild = -1;
    bodyHitByWalk(shapes, p, &walkTop, &walkChild);
    if (walkTop != *top || walkChild != *child)
        qFatal("page index: hit at (%g, %g) gave places %d/%d, the walk %d/%d", p.x(), p.y(), *top, *child, walkTop,
               walkChild);
#endif
}

// Turns the places found into a hit record. A plain shape is the first object with no second one;
// inside a group the child takes the first slot and the group moves to the second. The family is
// taken from the top-level shape, even when a child was hit.
VuxHitTest Host::bodyHitAt(double x, double y) const {
    VuxHitTest out;
    int top = -1, child = -1;
    bodyHitPlaces(QPointF(x, y), &top, &child);
    if (top < 0) return out;  // empty page: family 0, handle 0, no object
    const Shape& s = model.shapes[top];
    // A web extension's body is its own family: the pointer goes into it.
    out.family = uint16_t(kindOf(s) == QLatin1String("webext") ? hit::kFamilyWebExtension : hit::kFamilyShape);
    out.handle = uint16_t(hit::kBody);
    out.object = shapeRef(s.id)->unknown();
    // A group: the topmost child under the point is the object, the group the second one.
    if (child >= 0) {
        const Shape& c = model.shapes[child];
        out.object = shapeRef(c.id)->unknown();
        out.object2 = shapeRef(s.id)->unknown();
        // A diagram's node body carries the node handle.
        if (intProp(s, "diagram"))
            out.handle = uint16_t(intProp(c, "nodehit2") ? hit::kDiagramNode2 : hit::kDiagramNode);
    }
    return out;
}

namespace {

// Ids below this are kept in a table by id.
constexpr int kShapeRefsById = 1 << 20;

}  // namespace

// Looks up a ref without making one. An id inside the table is answered from its slot, null if not
// made yet. An id past the table's end but below 1048576 cannot have been made, so the map is not
// searched. Negative and larger ids are found in the map alone.
ShapeRef* Host::madeShapeRef(int shapeId) const {
    if (shapeId >= 0 && shapeId < int(m_shapeRefsById.size())) return m_shapeRefsById[size_t(shapeId)];
    if (shapeId >= 0 && shapeId < kShapeRefsById) return nullptr;
    auto it = m_shapeRefs.find(shapeId);
    return it != m_shapeRefs.end() ? it->second : nullptr;
}

// Gives the ref for an id, making it on first use, which is why this const method casts const
// away. The id is not checked against the model. The host keeps the reference that its destructor
// releases.
ShapeRef* Host::shapeRef(int shapeId) const {
    if (ShapeRef* made = madeShapeRef(shapeId)) return made;
    auto* r = new ShapeRef(const_cast<Host*>(this), shapeId);
    // The map is what the destructor walks, so each ref must go in here; the table below merely
    // speeds up the lookup.
    m_shapeRefs.emplace(shapeId, r);
    if (shapeId >= 0 && shapeId < kShapeRefsById) {
        // Grows the table just far enough, filling the gap with nulls that read as not made: id 7
        // in an empty table gives 8 slots.
        if (shapeId >= int(m_shapeRefsById.size())) m_shapeRefsById.resize(size_t(shapeId) + 1, nullptr);
        m_shapeRefsById[size_t(shapeId)] = r;
    }
    return r;
}

// Recognises the host's own shape objects by a private interface id; null and foreign objects give
// 0. The cast relies on the query handing back a ShapeRef pointer for that id. The query also adds
// a reference, which is returned once the id is read.
int Host::shapeIdOf(IUnknown* object) {
    if (!object) return 0;
    void* p = nullptr;
    if (FAILED(object->QueryInterface(kShapeRefIID, &p)) || !p) return 0;
    auto* ref = static_cast<ShapeRef*>(p);
    const int id = ref->shapeId();
    ref->Release();
    return id;
}

namespace {

// Layer units per device pixel at a view scale (zoom / 100).
double unitsPerPixelAt(double scale) { return 15.0 / (scale > 0 ? scale : 1.0); }

// A marker's half-size across and along its gap, device pixels.
constexpr double kMarkerHalfAcrossPx = 4.0, kMarkerHalfAlongPx = 20.0;

}  // namespace

// The ids come in model order, bottom shape first.
QVector<int> Host::topLevelIds() const {
    QVector<int> ids;
    ids.reserve(model.shapes.size());
    for (const Shape& s : model.shapes)
        if (s.parent == 0) ids.append(s.id);
    return ids;
}

// Children keep their frames in the same coordinates as their parent, so each descendant must be
// moved by the same distance. An unknown id is ignored. The parent links must not form a circle,
// or the recursion would not end.
void Host::moveShape(int id, QPointF d) {
    Shape* s = model.find(id);
    if (!s) return;
    s->frame.translate(d);
    // The list is held as a copy, so the loop does not depend on `s` while the nested calls work
    // on the model.
    const QVector<int> kids = s->children;
    for (int k : kids) moveShape(k, d);
}

// The layer area that the shape's handles cover at a given scale. The handle centres are turned
// with the shape, boxed, widened by half a handle and rounded outwards, so 100.2 to 200.7 becomes
// 100 to 201. Handles have a fixed pixel size, so the margin grows in layer units as the view
// zooms out.
QRect Host::handleRect(const Shape& s, double scale) const {
    const double upp = unitsPerPixelAt(scale);
    const QTransform t = shapeToLayer(s);
    QPolygonF pts;
    for (const QPointF& p : shapeHandlePoints(s, upp)) pts << t.map(p);
    const double h = kHandleHalfPx * upp;
    return pts.boundingRect().adjusted(-h, -h, h, h).toAlignedRect();
}

// Looks for a handle under the point among the given shapes. Spacing markers go first, then the
// shapes from the top down; within a shape the extra handles precede the resize and rotation ones.
// The first match wins, even if another handle is nearer.
VuxHitTest Host::handleHitAt(QPointF p, const QVector<int>& ids, double scale) const {
    // Topmost first: the ids in descending z-order (each id's place looked up
    // once, not at every comparison: a band leaves thousands selected).
    std::vector<std::pair<int, int>> placed;  // place, id
    placed.reserve(size_t(ids.size()));
    for (int id : ids) placed.emplace_back(model.indexOf(id), id);
    std::sort(placed.begin(), placed.end(),
              [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first > b.first; });
    QVector<int> order;
    order.reserve(ids.size());
    for (const auto& p : placed) order.append(p.second);
    const double upp = unitsPerPixelAt(scale);
    const double h = kHandleHalfPx * upp;
    // Markers are looked for only once the equidistant tool is registered. Family 0 means no
    // marker was hit, and the search goes on with the shapes.
    if (spacingMarkers) {
        const VuxHitTest marker = spacingMarkerHit(p, ids, scale);
        if (marker.family != 0) return marker;
    }
    for (int id : order) {
        const Shape* s = model.find(id);
        if (!s) continue;
        bool invertible = false;
        // Bringing the point back into the shape's unrotated coordinates turns the test for a
        // rotated handle into a plain comparison in x and y. A transform that cannot be inverted
        // has no such point, so the shape is skipped.
        const QPointF local = shapeToLayer(*s).inverted(&invertible).map(p);
        if (!invertible) continue;
        // Connector ends and adjustment handles win where they lie on another handle (handle_hit_test.cpp).
        for (const ExtraHandle& e : extraHandlePoints(*s)) {
            if (qAbs(local.x() - e.point.x()) > h || qAbs(local.y() - e.point.y()) > h) continue;
            VuxHitTest out;
            out.family = uint16_t(hit::kFamilyShape);
            out.handle = e.handle;
            out.object = shapeRef(id)->unknown();
            // For a handle the second object is the workspace's container, not a group as in a
            // body hit.
            out.object2 = const_cast<Workspace&>(workspaceObject).container();
            return out;
        }
        const QVector<QPointF> pts = shapeHandlePoints(*s, upp);
        for (int i = 0; i < pts.size(); ++i) {
            if (qAbs(local.x() - pts[i].x()) > h || qAbs(local.y() - pts[i].y()) > h) continue;
            VuxHitTest out;
            out.family = uint16_t(hit::kFamilyShape);
            // Indexes 0 to 7 count up from kResizeFirst, so index 3 gives kResizeFirst + 3, and
            // index 8 is the rotation handle. On a tiny shape, where handles overlap, the lower
            // index wins.
            out.handle = uint16_t(i < 8 ? hit::kResizeFirst + uint32_t(i) : hit::kRotate);
            out.object = shapeRef(id)->unknown();
            out.object2 = const_cast<Workspace&>(workspaceObject).container();
            return out;
        }
    }
    return VuxHitTest();
}

// ---- the services it hands out ------------------------------------------------------

IZShellService* Host::getShellService() { return dialogs.hasShellService ? &dialogs.shell : nullptr; }

uint32_t Host::getAppKindCode() { return dialogs.appKindCode; }

HRESULT Host::getAppObject(const GUID& id, IUnknown** out) {
    // `out` is nulled right after this check, so the failing returns below leave the caller with
    // null.
    if (!out) return status::kPointer;
    *out = nullptr;
    if (id == iids::IZOleObjectService) {  // ole_object_service.h
        if (!oleObjects.hasService) return status::kNoInterface;
        *out = &oleObjects;
        return 0;
    }
    if (id != iids::IZAppObject || !dialogs.hasAppObject) return status::kNoInterface;
    // A simulated failure is asked for only when the request would otherwise succeed.
    if (faults.shouldFail(QStringLiteral("getAppObject"))) return status::kFail;
    // This reference belongs to the caller, who has to release it.
    dialogs.appObject.AddRef();
    *out = &dialogs.appObject;
    return 0;
}

IZMainWindow* Host::getMainWindow() { return dialogs.hasMainWindow ? &dialogs.mainWindow : nullptr; }

IZResizeObserver* Host::getResizeObserver() { return resize.observer; }

HRESULT Host::getPopupNameOverride(int32_t request, QString* out) {
    if (!out) return status::kPointer;
    *out = request == 0 || request == 1 ? popupNameOverride : QString();
    return 0;
}

HRESULT Host::getCommandBars(IZCommandBars** out) {
    return handOut<IZCommandBars>(hasCommandBars, &commandBars, out, status::kFail);
}

HRESULT Host::getMiniToolBarService(IZMiniToolBarService** out) {
    return handOut<IZMiniToolBarService>(hasMiniToolBars, &miniToolBars, out, status::kFail);
}

HRESULT Host::getActiveWindow(IZAppWindow** out) {
    return handOut<IZAppWindow>(hasActiveWindow, &activeWindow, out, status::kFail);
}

HRESULT Host::getEventSink(IZAppEventSink** out) {
    return handOut<IZAppEventSink>(hasEventSink, &eventSink, out, status::kFail);
}

HRESULT Host::getAutoTestRecorder(IZAutoTestRecorder** out) {
    return handOut<IZAutoTestRecorder>(hasAutoTestRecorder, &autoTestRecorder, out, status::kFail);
}

IZNotifier* Host::getNotifier() { return &drag.appNotifier; }

bool Host::hasPendingState() { return drag.pendingState; }

HRESULT Host::resolvePendingState() {
    // With nothing pending this reports S_FALSE and counts nothing, so a second call in a row does
    // not raise the counter.
    if (!drag.pendingState) return status::S_FALSE_;
    drag.pendingState = false;
    ++drag.pendingResolved;
    return 0;
}

HRESULT Host::getMessageService(IZMessageService** out) {
    return handOut<IZMessageService>(hasMessageService, &messages, out, status::kNotImpl);
}

HRESULT Host::getSelection(IZAppSelection** out) {
    return handOut<IZAppSelection>(hasAppSelection, &appSelection, out, status::kNotImpl);
}

HRESULT Host::getUsageCollector(IZUsageCollector** out) {
    return handOut<IZUsageCollector>(hasUsageCollector, &usage, out, status::kNotImpl);
}

int32_t Host::getShapeEventHandlerCount() { return int32_t(shapeEventHandlers.size()); }

IZShapeEventHandler* Host::getShapeEventHandler(int32_t index) {
    // An index out of range gives null, so a caller that read the count before the list became
    // shorter gets null and not a stale entry.
    if (index < 0 || index >= int32_t(shapeEventHandlers.size())) return nullptr;
    return shapeEventHandlers[size_t(index)];
}

bool Host::isPreviewOpen() { return previewOpen; }

HRESULT Host::closePreview() {
    if (!previewOpen) return status::S_FALSE_;
    // A simulated failure returns before the state changes: the preview stays open and nothing is
    // logged.
    if (faults.shouldFail(QStringLiteral("closePreview"))) return status::kFail;
    previewOpen = false;
    log.add(QStringLiteral("preview closed"));
    return 0;
}

// Opens nothing: the request is written to the log and reported as done, as in the three methods
// after it.
HRESULT Host::showPropertySheet(int32_t what) {
    log.add(QStringLiteral("property-sheet %1").arg(what));
    return 0;
}

HRESULT Host::leaveCurrentMode(int32_t a, int32_t b, int32_t c) {
    log.add(QStringLiteral("leave-mode %1 %2 %3").arg(a).arg(b).arg(c));
    return 0;
}

HRESULT Host::openMacroEditor() {
    log.add(QStringLiteral("macro-editor"));
    return 0;
}

HRESULT Host::showScriptEditor(int32_t show) {
    log.add(QStringLiteral("script-editor %1").arg(show));
    return 0;
}

HRESULT Host::duplicate() {
    if (!pasteHelper) return status::kFail;
    return pasteHelper->paste(&layer);
}

// Hands the selected shapes to the paste helper in selection order. The list holds plain pointers
// without adding references; the host's own references keep the objects alive during the call.
void Host::checkPasteSelection() {
    if (!pasteHelper) return;
    std::vector<oldapi::VuxShape*> selected;
    for (int id : model.selection) selected.push_back(shapeRef(id));
    pasteHelper->checkSelectedSame(selected);
}

HRESULT Host::registerEquidistantTool(IZMsgHandler* tool) {
    // The tool arrives as a message handler but must also be a local mouse handler. A null tool
    // casts to null and is refused in the same way.
    IZMouseLocalUil* local = dynamic_cast<IZMouseLocalUil*>(tool);
    LocalUils* registry = uil.localUils();
    if (!local || !registry) return status::kInvalidArg;
    for (uint32_t handle : {hit::kEqualSpacingRow, hit::kEqualSpacingColumn}) {
        const HRESULT hr = registry->RegisterLocalUil(hit::make(hit::kFamilyShape, handle), local);
        if (FAILED(hr)) return hr;
    }
    // Set only after both handles are registered, because from then on handleHitAt reports marker
    // hits that the tool has to answer. If the second registration fails, the first one stays and
    // the markers remain off.
    spacingMarkers = true;
    return 0;
}

// Two or more shapes whose bounds follow one another without overlapping
// along x form a row (along y a column); each gap has its marker at its
// centre, where the tool puts it.
VuxHitTest Host::spacingMarkerHit(QPointF p, const QVector<int>& ids, double scale) const {
    std::vector<std::pair<int, QRectF>> frames;
    // Uses the upright box around the rotated frame. Ids missing from the model are left out, and
    // fewer than two boxes have no gap to mark.
    for (int id : ids)
        if (const Shape* s = model.find(id)) frames.push_back({id, shapeToLayer(*s).mapRect(s->frame)});
    if (frames.size() < 2) return VuxHitTest();
    const double upp = 15.0 / (scale > 0 ? scale : 1.0);
    for (bool row : {true, false}) {
        // Each pass sorts the list again for its own axis. Shapes in a diagonal staircase can form
        // both a row and a column; the row's markers are then tried first.
        std::sort(frames.begin(), frames.end(), [row](const auto& a, const auto& b) {
            return row ? a.second.left() < b.second.left() : a.second.top() < b.second.top();
        });
        bool lined = true;
        // The comparison is strict, so boxes that merely touch do not line up, and one such pair
        // rules out the whole row or column.
        for (size_t k = 0; k + 1 < frames.size() && lined; ++k)
            lined = row ? frames[k].second.right() < frames[k + 1].second.left()
                        : frames[k].second.bottom() < frames[k + 1].second.top();
        if (!lined) continue;
        for (size_t k = 0; k + 1 < frames.size(); ++k) {
            const QRectF a = frames[k].second, b = frames[k + 1].second;
            // For a row with boxes x 0 to 100, y 0 to 80 and x 200 to 300, y 50 to 150, the
            // marker's centre is x (100 + 200) / 2 = 150 and y (0 + 150) / 2 = 75. The fraction is
            // cut off.
            const QPointF c = row ? QPointF(int((a.right() + b.left()) / 2),
                                            int((std::min(a.top(), b.top()) + std::max(a.bottom(), b.bottom())) / 2))
                                  : QPointF(int((std::min(a.left(), b.left()) + std::max(a.right(), b.right())) / 2),
                                            int((a.bottom() + b.top()) / 2));
            // The marker is long across the line of shapes and thin along it. At 15 units a pixel
            // a row's marker reaches 60 units to either side and 300 up and down; for a column the
            // two are exchanged.
            const double hx = (row ? kMarkerHalfAcrossPx : kMarkerHalfAlongPx) * upp;
            const double hy = (row ? kMarkerHalfAlongPx : kMarkerHalfAcrossPx) * upp;
            if (qAbs(p.x() - c.x()) > hx || qAbs(p.y() - c.y()) > hy) continue;
            VuxHitTest out;
            out.family = uint16_t(hit::kFamilyShape);
            out.handle = uint16_t(row ? hit::kEqualSpacingRow : hit::kEqualSpacingColumn);
            // The object is the shape before the gap: the left one in a row, the upper one in a
            // column.
            out.object = shapeRef(frames[k].first)->unknown();
            out.object2 = const_cast<Workspace&>(workspaceObject).container();
            return out;
        }
    }
    return VuxHitTest();
}

HRESULT Host::getHostMenuName(int32_t index, QString* out) {
    if (!out) return status::kPointer;
    *out = menus.nameOf(index);
    return 0;
}

IZRepeatRecorder* Host::getRepeatRecorder() { return hasRepeatRecorder ? &repeatRecorder : nullptr; }

IZCommandParamStore* Host::getCommandParamStore() {
    return textServices.hasParamStore ? &textServices.paramStore : nullptr;
}

void Host::setTouchNodeDrag(bool on) { log.add(QStringLiteral("app touch-node-drag %1").arg(on ? 1 : 0)); }

}  // namespace hostsim
