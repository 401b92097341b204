/*
 * Answers the shape-extension calls of one ShapeRef from the model's Shape behind it. Identity,
 * reference counts and deletion go to the owner, so this object has no lifetime of its own.
 * Methods fetch the Shape afresh on each call instead of keeping a pointer, and many ask the
 * host's fault switches before they act. Requests with no effect on the model are recorded in the
 * host's log or resize lists. CheckInsert, PrepareInsert and Activate share the unprepared
 * property, which the shape factory sets when a dummy becomes a shape.
 */
#include "shape_ex.h"

#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "../src/host/hit_codes.h"
#include "../src/host/layer_units.h"
#include "../src/host/painter.h"
#include "../src/host/rubber_record.h"
#include "connection_sites.h"
#include "diagram_node.h"
#include "diagram_nodes.h"
#include "diagram_object.h"
#include "embedded_object.h"
#include "host.h"
#include "layer.h"
#include "picture_change.h"
#include "picture_fill.h"
#include "recording_painter.h"
#include "shape.h"
#include "shape_factory.h"
#include "shape_geometry.h"
#include "shape_props.h"
#include "shape_range.h"
#include "text_frame_layer.h"

namespace hostsim {

HRESULT ShapeEx::QueryInterface(const GUID& iid, void** out) { return m_owner->QueryInterface(iid, out); }

uint32_t ShapeEx::AddRef() { return m_owner->AddRef(); }

uint32_t ShapeEx::Release() { return m_owner->Release(); }

HRESULT ShapeEx::Delete() { return m_owner->Delete(); }

HRESULT ShapeEx::GetHandleRect(double scale, QRect& out) {
    const Shape* s = m_owner->readShape();
    if (!s) return status::kFail;
    out = m_owner->host()->handleRect(*s, scale);
    return 0;
}

// A shape that is gone counts as not displayed, the same answer as a hidden one.
int32_t ShapeEx::IsDisplayed() {
    const Shape* s = m_owner->readShape();
    return (s && intProp(*s, "hidden") == 0) ? 1 : 0;
}

HRESULT ShapeEx::GetTransform(QTransform& out) {
    const Shape* s = m_owner->readShape();
    if (!s) return status::kFail;
    // Qt applies the left factor of a product first, so a point in the shape's own box is moved by
    // the frame's top-left and then taken through shapeToLayer. For a frame at (100,50), local
    // (0,0) reaches shapeToLayer as (100,50).
    out = QTransform::fromTranslate(s->frame.x(), s->frame.y()) * shapeToLayer(*s);
    return 0;
}

int32_t ShapeEx::GetKind() {
    const Shape* s = m_owner->readShape();
    return s ? intProp(*s, "shapekind") : 0;
}

// Only a present shape with a non-zero norotate answers 0. A shape that is gone answers 1, the
// opposite of what IsDisplayed does.
int32_t ShapeEx::CanFreeRotate() {
    const Shape* s = m_owner->readShape();
    return (s && intProp(*s, "norotate") != 0) ? 0 : 1;
}

HRESULT ShapeEx::HitTest(const QPointF& pt, VuxHitTest& out) {
    // Reset before the checks, so a miss returns kFail with an empty record and no values from an
    // earlier test.
    out = VuxHitTest();
    const Shape* s = m_owner->readShape();
    if (!s || !shapeContains(*s, pt)) return status::kFail;
    out.family = uint16_t(hit::kFamilyShape);
    out.handle = uint16_t(hit::kBody);
    out.object = m_owner->unknown();
    // A shape inside another also reports its parent, through the parent's own ShapeRef. With a
    // parent of 0, object2 stays as the reset left it.
    if (s->parent) out.object2 = m_owner->host()->shapeRef(s->parent)->unknown();
    return 0;
}

bool ShapeEx::IsInk() {
    const Shape* s = m_owner->readShape();
    return s && kindOf(*s) == QLatin1String("ink");
}

HRESULT ShapeEx::GetBoundingRect(QRectF& out) {
    const Shape* s = m_owner->readShape();
    if (!s) return status::kFail;
    // mapRect gives the upright box around the mapped corners, so the result can be larger than
    // the frame: a square of 100 turned by 45 degrees needs about 141 by 141.
    out = shapeToLayer(*s).mapRect(s->frame);
    return 0;
}

HRESULT ShapeEx::SetRect(const QRect& rect, int32_t kind) {
    Shape* s = m_owner->shape();
    Host* host = m_owner->host();
    if (!s || host->faults.shouldFail(QStringLiteral("SetRect"))) return status::kFail;
    // The requested rectangle is recorded before the shape moves, and a refused call records
    // nothing. The kind is only recorded; it has no influence on the frame.
    host->shapeFactory.frameWrites.append({s->id, rect, kind});
    const QRectF frame(rect);
    // The position goes through the host as an offset from the old corner: from (100,100) to a
    // rectangle at (130,90) it is (30,-10). The size is not part of the move and is set
    // afterwards.
    host->moveShape(s->id, frame.topLeft() - s->frame.topLeft());
    // Looked up again because moveShape works on the model by id; the pointer taken before the
    // move is not relied on.
    if (Shape* moved = m_owner->shape()) moved->frame.setSize(frame.size());
    return 0;
}

// Passes once the unprepared mark is gone. ShapeFactory::CreateShapeFromDummy sets the mark, and
// PrepareInsert or Activate removes it; a shape that never had it passes at once.
HRESULT ShapeEx::CheckInsert() {
    const Shape* s = m_owner->readShape();
    return (s && !s->props.contains(QLatin1String(ShapeFactory::kUnpreparedProp))) ? 0 : status::kFail;
}

HRESULT ShapeEx::PrepareInsert() {
    Shape* s = m_owner->shape();
    if (!s) return status::kFail;
    // Removing an absent property does nothing, so a repeated call succeeds as well.
    s->props.remove(QLatin1String(ShapeFactory::kUnpreparedProp));
    return 0;
}

HRESULT ShapeEx::FollowUpInsert() {
    const Shape* s = m_owner->readShape();
    if (!s) return status::kFail;
    m_owner->host()->log.add(QStringLiteral("followup %1").arg(s->name));
    return 0;
}

HRESULT ShapeEx::Activate(int32_t on, int32_t option) {
    Shape* s = m_owner->shape();
    if (!s || m_owner->host()->faults.shouldFail(QStringLiteral("Activate"))) return status::kFail;
    // The mark goes whether the shape is being switched on or off, so CheckInsert passes after
    // either call.
    s->props.remove(QLatin1String(ShapeFactory::kUnpreparedProp));
    m_owner->host()->log.add(QStringLiteral("activate %1 %2 %3").arg(s->name).arg(on).arg(option));
    // Only switching on selects the shape, and then the caller gets the result of Select. By that
    // time the mark is removed and the call is logged, even if the selection fails.
    return on ? m_owner->Select(oldapi::kVuxTrue) : 0;
}

// Outlines the frame of the rubber record, not the shape's own frame, which stays as it is during
// the drag. DrawNodeRubber paints the same outline but logs nothing.
HRESULT ShapeEx::DrawDummyRubber(zpt::PainterExt* painter, const VuxRubberStruct& rubber) {
    if (!painter) return status::kPointer;
    const Shape* s = m_owner->readShape();
    if (!s) return status::kFail;
    const QRect& f = rubber.frame;
    m_owner->host()->log.add(
        QStringLiteral("dummy-draw %1 %2,%3,%4,%5").arg(s->name).arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height()));
    painter->save();
    // A pen of width 0 is cosmetic in Qt: it stays one device pixel wide at any painter scale. The
    // save and restore around it keep the pen from reaching later drawing.
    painter->setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter->drawRect(QRectF(f));
    painter->restore();
    return 0;
}

namespace {

bool kindIs(const Shape& s, const char* kind) {
    return s.props.value(QStringLiteral("kind")).toString() == QLatin1String(kind);
}

// The ink traces of an ink shape, as the `points` property holds them.
QString mirroredPoints(const QString& text, const QRectF& frame, bool horizontal, bool vertical) {
    QStringList out;
    const double cx = frame.center().x(), cy = frame.center().y();
    // Empty parts are skipped, so repeated spaces between pairs do not count as malformed points;
    // the joined result has single spaces.
    for (const QString& pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QLatin1Char(','));
        if (xy.size() != 2) return text;  // not a list of points: left as it is
        double x = xy[0].toDouble(), y = xy[1].toDouble();
        // Mirroring about the centre c turns v into 2c - v: in a frame from 0 to 100, cx is 50 and
        // x = 20 becomes 80. With both flags set the points make a half turn.
        if (horizontal) x = 2 * cx - x;
        if (vertical) y = 2 * cy - y;
        out << RecordingPainter::num(x) + QLatin1Char(',') + RecordingPainter::num(y);
    }
    return out.join(QLatin1Char(' '));
}

}  // namespace

HRESULT ShapeEx::SetRotation(float deg) { return m_owner->put_Rotation(deg); }

// Pair k (present, value) of the block is adjustment k.
HRESULT ShapeEx::SetAdjustValues(const int32_t* values, int32_t count) {
    Shape* s = m_owner->shape();
    if (!s) return status::kFail;
    // A null block is refused even with a count of 0, while a real block with a count of 0
    // succeeds and changes nothing.
    if (!values || count < 0) return status::kInvalidArg;
    if (m_owner->host()->faults.shouldFail(QStringLiteral("SetAdjustValues"))) return status::kFail;
    // Flag and value of pair k sit at 2k and 2k + 1. The block {1, 30, 0, 99} sets adj0 to 30 and
    // leaves adj1 as it was. The bound needs both halves of a pair, so with a count of 5 the last
    // element is ignored.
    for (int32_t k = 0; 2 * k + 1 < count; ++k)
        if (values[2 * k] == 1) s->props.insert(QStringLiteral("adj%1").arg(k), double(values[2 * k + 1]));
    return 0;
}

// Mirrors the stored ink points inside the frame and leaves the frame itself alone. An ink shape
// without points succeeds unchanged; any other kind of shape fails.
HRESULT ShapeEx::flipTraceVec(bool horizontal, bool vertical) {
    Shape* s = m_owner->shape();
    if (!s || !kindIs(*s, "ink")) return status::kFail;
    if (m_owner->host()->faults.shouldFail(QStringLiteral("flipTraceVec"))) return status::kFail;
    const QString key = QStringLiteral("points");
    if (s->props.contains(key))
        s->props.insert(key, mirroredPoints(s->props.value(key).toString(), s->frame, horizontal, vertical));
    return 0;
}

HRESULT ShapeEx::NoteBackupFrame(const QRect& frame) {
    const Shape* s = m_owner->readShape();
    if (!s) return status::kFail;
    // Appended, not replaced, so repeated calls for one shape keep all their frames in call order.
    // The shape's own frame is not touched.
    m_owner->host()->resize.backupFrames.append({s->id, frame});
    return 0;
}

// Both arguments are ignored; the id is noted so that the order of updates can be read back later.
HRESULT ShapeEx::UpdateShape(int32_t, int32_t) {
    const Shape* s = m_owner->readShape();
    if (!s) return status::kFail;
    m_owner->host()->resize.updates.append(s->id);
    return 0;
}

// Standing alone is the default: only a present shape whose property is 0 answers 0, and a shape
// that is gone answers 1.
int32_t ShapeEx::IsStandalone() {
    const Shape* s = m_owner->readShape();
    return (s && intProp(*s, "standalone", 1) == 0) ? 0 : 1;
}

// The stand-in shows no selection inside a shape.
HRESULT ShapeEx::HideInnerSelection() { return m_owner->shape() ? 0 : status::kFail; }

bool ShapeEx::RefusesDragOut() {
    // Presence is asked first, so a shape that is gone refuses nothing, whatever its property
    // said.
    return m_owner->present() && m_owner->propInt("nodragout") != 0;
}

namespace {

bool isOle(const Shape& s) { return kindOf(s) == QLatin1String("ole"); }

}  // namespace

// On failure verb keeps the caller's value. An OLE shape without the defverb property gives verb
// 0.
HRESULT ShapeEx::GetDefaultVerb(int32_t& verb) {
    const Shape* s = m_owner->readShape();
    if (!s || !isOle(*s)) return status::kFail;
    verb = s->props.value(QStringLiteral("defverb"), 0).toInt();
    return 0;
}

HRESULT ShapeEx::DoVerb(int32_t verb) {
    const Shape* s = m_owner->readShape();
    if (!s || !isOle(*s)) return status::kFail;
    m_owner->host()->log.add(QStringLiteral("verb %1 %2").arg(s->name).arg(verb));
    // No verb is carried out. The result is the number in the shape's verb property, so a shape
    // can be set up to answer with a failure code; without the property the call succeeds.
    return HRESULT(s->props.value(QStringLiteral("verb"), 0).toInt());
}

// Logs the request only; text editing is opened by EnterTextEdit.
HRESULT ShapeEx::StartTextEntry(int32_t mode, int32_t option) {
    const Shape* s = m_owner->readShape();
    Host* host = m_owner->host();
    if (!s || host->faults.shouldFail(QStringLiteral("StartTextEntry"))) return status::kFail;
    host->log.add(QStringLiteral("text-entry %1 %2 %3").arg(s->name).arg(mode).arg(option));
    return 0;
}

HRESULT ShapeEx::GetNativeSize(float& width, float& height) {
    // Zeroed before any check, so a caller that ignores the result reads 0 by 0.
    width = height = 0;
    const Shape* s = m_owner->readShape();
    if (!s || m_owner->host()->faults.shouldFail(QStringLiteral("GetNativeSize"))) return status::kFail;
    const QVariant w = s->props.value(QStringLiteral("nativew")), h = s->props.value(QStringLiteral("nativeh"));
    // The size needs both properties. With one alone the call fails and neither output is filled.
    if (!w.isValid() || !h.isValid()) return status::kFail;
    width = w.toFloat();
    height = h.toFloat();
    return 0;
}

// Moves no connector: the log line is the whole effect.
HRESULT ShapeEx::UpdateConnections() {
    const Shape* s = m_owner->readShape();
    Host* host = m_owner->host();
    if (!s || host->faults.shouldFail(QStringLiteral("UpdateConnections"))) return status::kFail;
    host->log.add(QStringLiteral("connections %1").arg(s->name));
    return 0;
}

int32_t ShapeEx::GetCapability(int32_t which) {
    // The capabilities the library asks are named by literals, so their
    // answers are kept; any other is read from the shape as it is.
    static constexpr const char* kNamed[] = {"cap0", "cap1", "cap2", "cap3", "cap4", "cap5", "cap6", "cap7",
                                             "cap8", "cap9", "cap10", "cap11", "cap12", "cap13", "cap14", "cap15"};
    // Values 0 to 15 index the literal names. Negative values must not reach the array, so they
    // take the path below and read names such as cap-1.
    if (which >= 0 && which < int32_t(std::size(kNamed))) return m_owner->propInt(kNamed[which]);
    const Shape* s = m_owner->readShape();
    // The built name lives only until the end of this expression, which suits a direct read but
    // not propInt, whose kept answers rely on literal names.
    return s ? intProp(*s, QStringLiteral("cap%1").arg(which).toLatin1().constData()) : 0;
}

// This and the next two answers default to 1, so a shape without the property says true, while a
// shape that is gone says false.
bool ShapeEx::TextEditVisible() {
    return m_owner->present() && m_owner->propInt("texteditvisible", 1) != 0;
}

bool ShapeEx::TextEditEnabled() {
    return m_owner->present() && m_owner->propInt("texteditenabled", 1) != 0;
}

bool ShapeEx::CanAddText() {
    return m_owner->present() && m_owner->propInt("addtext", 1) != 0;
}

HRESULT ShapeEx::GetShapeRect(QRect& out) {
    out = QRect();
    const Shape* s = m_owner->readShape();
    if (!s || m_owner->host()->faults.shouldFail(QStringLiteral("GetShapeRect"))) return status::kFail;
    // Normalizing turns a frame with negative width or height into the same area with positive
    // ones. The frame is taken without shapeToLayer, unlike in GetBoundingRect.
    out = drawing::QRectF2Rect(s->frame.normalized());
    return 0;
}

HRESULT ShapeEx::GetConnectionSites(QVector<QPointF>& points) {
    points.clear();
    const Shape* s = m_owner->readShape();
    if (!s) return status::kFail;
    // A type without sites is no error: the call succeeds with the list left empty.
    if (!hasConnectionSites(s->type)) return 0;
    // The sites are relative to the shape's own corner, so a frame at (300,200) of 100 by 50 is
    // passed on as (0,0) with 100 by 50.
    points = frameConnectionSitePoints(QRectF(QPointF(0, 0), s->frame.normalized().size()));
    return 0;
}

HRESULT ShapeEx::GetConnectionSiteAngles(QVector<int32_t>& angles) {
    angles.clear();
    const Shape* s = m_owner->readShape();
    if (!s) return status::kFail;
    // The same type test as in GetConnectionSites, so for a type without sites both lists are
    // empty together. The angles do not depend on the frame.
    if (hasConnectionSites(s->type)) angles = frameConnectionSiteAngles();
    return 0;
}

HRESULT ShapeEx::CompleteChange() {
    const Shape* s = m_owner->readShape();
    if (!s) return status::kFail;
    m_owner->host()->log.add(QStringLiteral("change-complete %1").arg(s->name));
    return 0;
}

HRESULT ShapeEx::DrawNodeRubber(zpt::PainterExt* painter, const VuxRubberStruct& rubber) {
    if (!painter) return status::kPointer;
    if (!m_owner->readShape()) return status::kFail;
    painter->save();
    painter->setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter->drawRect(QRectF(rubber.frame));
    painter->restore();
    return 0;
}

HRESULT ShapeEx::RunAction() {
    const Shape* s = m_owner->readShape();
    if (!s) return status::kFail;
    if (m_owner->host()->faults.shouldFail(QStringLiteral("RunAction"))) return status::kFail;
    m_owner->host()->log.add(QStringLiteral("shape-action %1").arg(s->name));
    return 0;
}

// Where the shape paints at the scale, its handles included.
HRESULT ShapeEx::GetBoundsAtScale(double scale, QRect& out) {
    const Shape* s = m_owner->readShape();
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!s || !(scale > 0)) return status::kFail;
    out = m_owner->host()->handleRect(*s, scale);
    return 0;
}

bool ShapeEx::IsFormControl() {
    return m_owner->present() && m_owner->propInt("formcontrol") != 0;
}

HRESULT ShapeEx::GetGroupMembers(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = m_owner->host();
    const Shape* s = m_owner->readShape();
    if (!s || host->faults.shouldFail(QStringLiteral("GetGroupMembers"))) return status::kFail;
    // Other types fail instead of giving an empty range; a group without children still gets a
    // range.
    if (s->type != shapetype::kGroup) return status::kFail;
    *out = new ShapeRange(host, s->children);
    return 0;
}

int32_t ShapeEx::isTextEditing() {
    const Shape* s = m_owner->readShape();
    return s && m_owner->host()->textServices.editingShape() == s->id ? 1 : 0;
}

HRESULT ShapeEx::EnterTextEdit(const QPoint* pt, uint32_t ch) {
    const Shape* s = m_owner->readShape();
    Host* host = m_owner->host();
    if (!s || intProp(*s, "noedit") != 0 || host->faults.shouldFail(QStringLiteral("EnterTextEdit")))
        return status::kFail;
    // Logged before looking for a filter, so the request shows even when there is nothing to
    // enter. Character 65 at (10,20) on a shape named Box gives "text-edit Box ch=65 at=10,20".
    QString line = QStringLiteral("text-edit %1 ch=%2").arg(s->name).arg(ch);
    if (pt) line += QStringLiteral(" at=%1,%2").arg(pt->x()).arg(pt->y());
    host->log.add(line);
    // Without a text-edit filter on the frame's layer there is nothing to enter.
    const int id = s->id;
    TextFrameLayer* layer = host->textServices.textFrameLayer(id);
    // The layer is tested first because the filter is asked of it, and the frame control must
    // exist as well.
    IZTextEditFilter* filter = layer && host->textServices.frameControl(id) ? layer->textEditFilter() : nullptr;
    if (!filter) return 0;
    // Users go on typing at the end of the text unless a point places the caret.
    if (!pt) {
        // The caret goes one position before the text's full length, so a length of 6 gives 5.
        // Empty text is handled apart, or the position would be -1.
        const int32_t end = s->text.isEmpty() ? 0 : s->text.length() - 1;
        layer->textSelection().setRange(end, end);
    }
    QPoint local;
    // The point arrives in layer coordinates and the filter is given frame coordinates, rounded to
    // whole units.
    if (pt) local = layer->frameView().layerToFrame().map(QPointF(*pt)).toPoint();
    const HRESULT hr = filter->enterFilter(pt ? &local : nullptr);
    if (FAILED(hr)) return hr;
    // The character is sent only after the filter has been entered. Codes below 32 are control
    // characters and are not typed: 13 only opens editing, while 65 also types an A.
    if (ch >= 32) filter->OnWideChar(ch);
    return 0;
}

bool ShapeEx::CanChangePicture() {
    const Shape* s = m_owner->readShape();
    return s && s->type == shapetype::kPicture && !intProp(*s, "nochange");
}

HRESULT ShapeEx::ChangePicture(const char16_t* file) {
    Shape* s = m_owner->shape();
    if (!s || !file) return status::kFail;
    // The text must end with a zero character, since fromUtf16 gets no length and reads up to it.
    return m_owner->host()->pictureChange.change(*s, QString::fromUtf16(file));
}

HRESULT ShapeEx::GetCropState(int32_t& state) {
    const Shape* s = m_owner->readShape();
    state = s ? intProp(*s, "cropstate") : 0;
    return s ? 0 : status::kFail;
}

HRESULT ShapeEx::GetPictureCrop(int32_t& can) {
    can = 0;
    const Shape* s = m_owner->readShape();
    if (!s || s->type != shapetype::kPicture) return status::kFail;
    // A picture can be cropped unless nocrop is set. Other types have already failed, with can at
    // 0.
    can = intProp(*s, "nocrop") ? 0 : 1;
    return 0;
}

int32_t ShapeEx::CanRecolor() {
    const Shape* s = m_owner->readShape();
    return (s && s->type == shapetype::kPicture && !intProp(*s, "norecolor")) ? 1 : 0;
}

HRESULT ShapeEx::GetLineKind(int32_t& kind) {
    kind = -1;
    const Shape* s = m_owner->readShape();
    if (!s || m_owner->host()->faults.shouldFail(QStringLiteral("GetLineKind"))) return status::kFail;
    // -1 is given both for a shape without the property and on failure; only the result code tells
    // them apart.
    kind = intProp(*s, "linekind", -1);
    return 0;
}

// The two flags are ignored, so the same handles are painted whether or not the shape is the
// single or last one.
HRESULT ShapeEx::DrawHandles(zpt::PainterExt* painter, bool, bool) {
    const Shape* s = m_owner->readShape();
    if (!s || !painter) return status::kFail;
    painter->save();
    drawHandles(painter, *s);
    painter->restore();
    return 0;
}

HRESULT ShapeEx::AfterRotation() {
    const Shape* s = m_owner->readShape();
    Host* host = m_owner->host();
    if (!s || host->faults.shouldFail(QStringLiteral("AfterRotation"))) return status::kFail;
    host->log.add(QStringLiteral("after-rotation %1").arg(s->name));
    return 0;
}

bool ShapeEx::IsOleObject() {
    const Shape* s = m_owner->readShape();
    return s && kindOf(*s) == QLatin1String("ole");
}

bool ShapeEx::HasText() {
    const Shape* s = m_owner->readShape();
    return s && !s->text.isEmpty();
}

HRESULT ShapeEx::GetTextFrameState(bool& editable) {
    // Cleared first, so a failed call reads as not editable.
    editable = false;
    const Shape* s = m_owner->readShape();
    if (!s || m_owner->host()->faults.shouldFail(QStringLiteral("GetTextFrameState"))) return status::kFail;
    editable = intProp(*s, "tapedit") != 0;
    return 0;
}

}  // namespace hostsim
