/*
 * Makes the layer's shapes for the insert commands and hands them out as counted references.
 * Creators that build the shape here clear the out pointer, ask the fault switches, require an
 * open transaction, add the shape to the model and take a reference on its ShapeRef for the
 * caller. Dummies work in two steps: a shape carrying kDummyProp comes first, and a finishing call
 * removes the mark, after which it is no longer accepted as a dummy. Gallery shapes are made by
 * their source, and pictures, movies and sounds by the host's picture files.
 */
#include "shape_factory.h"

#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <cctype>
#include <cmath>

#include "../src/host/command_ids.h"
#include "../src/host/layer_units.h"
#include "../src/host/ole_control.h"
#include "../src/host/ole_insert.h"
#include "callout_format.h"
#include "freeform_builder.h"
#include "host.h"
#include "picture_files.h"
#include "recording_painter.h"
#include "scripted_answers.h"
#include "shape.h"
#include "shape_range.h"
#include "shape_ref.h"

namespace hostsim {

HRESULT ShapeFactory::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IVuxLayerShapes) {
        *out = static_cast<IVuxLayerShapes*>(this);
        AddRef();
        return 0;
    }
    // IUnknown is answered through the IZShapeFactory base alone. COM callers compare IUnknown
    // pointers for identity, and the two bases would give different ones.
    if (iid != iids::IUnknown && iid != iids::IZShapeFactory) return status::kNoInterface;
    *out = static_cast<IZShapeFactory*>(this);
    AddRef();
    return 0;
}

// Gives the id only while the shape carries the dummy mark. An object that is no shape, a shape
// gone from the model and a dummy already finished all give 0, which is how the finishing calls
// refuse to run twice.
int ShapeFactory::_dummyId(IUnknown* dummy) const {
    const int id = Host::shapeIdOf(dummy);
    const Shape* s = id ? m_host->model.find(id) : nullptr;
    return (s && s->props.contains(QLatin1String(kDummyProp))) ? id : 0;
}

HRESULT ShapeFactory::CreateDummyShape(uint32_t cmdId, IUnknown** dummy) {
    if (!dummy) return status::kPointer;
    *dummy = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("CreateDummyShape"))) return status::kFail;
    // Only inside a transaction: ending it without commit takes the dummy away.
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape s;
    s.type = dummyType;
    // The value is the command that asked for the dummy, but _dummyId tests only that the property
    // is there, so the 0 that other creators store marks a dummy just as well.
    s.props.insert(QLatin1String(kDummyProp), int(cmdId));
    const int id = m_host->model.add(s).id;
    ShapeRef* ref = m_host->shapeRef(id);
    // This reference is the caller's.
    ref->AddRef();
    *dummy = ref->unknown();
    return 0;
}

// Checks that the object is still a dummy and changes nothing. The mark stays, so
// CreateShapeFromDummy can still take the same object afterwards.
HRESULT ShapeFactory::FinishDummyShape(IUnknown* dummy) {
    if (m_host->faults.shouldFail(QStringLiteral("FinishDummyShape"))) return status::kFail;
    return _dummyId(dummy) ? 0 : status::kInvalidArg;
}

HRESULT ShapeFactory::CreateShapeFromDummy(IUnknown* dummy, QRect& frame) {
    const int id = _dummyId(dummy);
    // A frame of zero width or height is accepted; only negative sizes are refused.
    if (!id || frame.width() < 0 || frame.height() < 0) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("CreateShapeFromDummy"))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    // Not tested for null, because _dummyId has just found this id in the model.
    Shape* s = m_host->model.find(id);
    s->frame = QRectF(frame);
    s->props.remove(QLatin1String(kDummyProp));
    // Takes the place of the dummy mark: the shape is no longer a dummy, but ShapeEx::CheckInsert
    // fails until PrepareInsert or Activate removes this property.
    s->props.insert(QLatin1String(kUnpreparedProp), 1);
    return 0;
}

HRESULT ShapeFactory::CreateGalleryDummyShape(int32_t group, int32_t item, int32_t shapeIndex, IZPopupShape* source,
                                              int32_t option, IUnknown** dummy) {
    if (!dummy) return status::kPointer;
    *dummy = nullptr;
    if (!source) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("CreateGalleryDummyShape"))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    zv_comptr<IZPopupShapeImpEx> ext;
    if (FAILED(source->QueryInterface(iids::IZPopupShapeImpEx, ext.putVoid())) || !ext) return status::kNoInterface;
    // The source makes the shape in the layer's container.
    IUnknown* made = nullptr;
    HRESULT hr = ext->CreateShape(group, item, shapeIndex, m_host->gallery.shapeContainer(), option, &made);
    // Adopting takes over the reference from CreateShape without adding one. The early returns
    // below then release it, and detach passes it to the caller on success.
    zv_comptr<IUnknown> shape = zv_comptr<IUnknown>::adopt(made);
    if (FAILED(hr)) return hr;
    const int id = Host::shapeIdOf(shape.get());
    Shape* s = id ? m_host->model.find(id) : nullptr;
    // A source may report success with an object that is no shape of this host's model, which
    // counts as a failure here.
    if (!s) return status::kFail;
    // Marked only after the source has made the shape, so that the finishing calls accept it like
    // the other dummies.
    s->props.insert(QLatin1String(kDummyProp), 0);
    *dummy = shape.detach();
    return 0;
}

HRESULT ShapeFactory::lookupService(const GUID& id, IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // An unknown id and a host without a texture source look the same to the caller.
    if (id != iids::IVuxTextureSource || !m_host->dialogs.hasTextureSource) return status::kNoInterface;
    if (m_host->faults.shouldFail(QStringLiteral("lookupService"))) return status::kFail;
    // The texture source is a member of the host's dialogs and is not made per call, so callers
    // share one object.
    m_host->dialogs.textures.AddRef();
    *out = &m_host->dialogs.textures;
    return 0;
}

namespace {

// Connector types of the gallery, by the style the stand-in routes them in.
constexpr const char* kRouteOfType[] = {"straight", "elbow", "curved"};

// The dummies and controls carry what they are as stand-in properties.
constexpr const char* kFormControlProp = "formcontrol";

constexpr const char* kJdeControlProp = "jdecontrol";

constexpr const char* kProgIdProp = "progid";

constexpr uint32_t kInsertObjectDialog = 20489;

constexpr uint32_t kConvertToSmartArt = 20597;

// What a confirmed dialog writes into the record handed to it.
void fillInsertRecord(Host&, IUnknown* param, IUnknown*, const ScriptedAnswer& a) {
    // Only an answer in state 1 fills the record; in other states it stays as the caller made it.
    if (a.state != 1 || !param) return;
    zv_comptr<IZOleInsertUi> record;
    if (FAILED(param->QueryInterface(iids::IZOleInsertUi, record.putVoid())) || !record) return;
    GUID classId{};
    const QString clsid = a.text(QStringLiteral("clsid"));
    // The pattern takes hex groups of 8-4-4-4-12 digits, with or without braces, and is built
    // once, on the first call.
    static const QRegularExpression kGuid(QStringLiteral(
        "^\\{?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}?$"));
    const bool hasClassId = a.has(QStringLiteral("clsid"));
    // An absent clsid is passed to the record as null. A malformed one is listed as rejected and
    // leaves classId all zero.
    if (hasClassId) {
        if (kGuid.match(clsid).hasMatch())
            classId = GUID::parse(clsid.toLatin1().constData());
        else
            a.rejected << QStringLiteral("clsid=") + clsid;
    }
    // Flags are narrowed to 16 bits, the width this helper hands to the record.
    auto flag = [&](const char* key) { return int16_t(a.integer(QLatin1String(key))); };
    auto str = [&](const char* key) { return a.text(QLatin1String(key)); };
    // Held in named locals that outlive the call to set, so pointers taken from them remain usable
    // while it runs.
    const QString file = str("file"), cls = str("class"), iconFile = str("iconfile"), label = str("iconlabel");
    // An absent key is passed as null and a present one as its text, even if that text is empty.
    auto orNull = [&](const char* key, const QString& s) { return a.has(QLatin1String(key)) ? utf16Of(s) : nullptr; };
    record->set(flag("flag1"), flag("flag2"), flag("flag3"), flag("flag4"), orNull("file", file),
                orNull("class", cls), hasClassId ? &classId : nullptr, orNull("iconfile", iconFile),
                orNull("iconlabel", label), a.integer(QStringLiteral("iconindex")));
}

// Registration happens as a side effect of initializing this constant. The list names exactly the
// keys that fillInsertRecord reads, so the two have to change together. The second registration
// runs only if the first returns true.
const bool kRegistered =
    ScriptedAnswers::registerApplier(kInsertObjectDialog,
                                     {QStringLiteral("flag1"), QStringLiteral("flag2"), QStringLiteral("flag3"),
                                      QStringLiteral("flag4"), QStringLiteral("file"), QStringLiteral("class"),
                                      QStringLiteral("clsid"), QStringLiteral("iconfile"), QStringLiteral("iconlabel"),
                                      QStringLiteral("iconindex")},
                                     fillInsertRecord) &&
    ScriptedAnswers::registerApplier(kConvertToSmartArt, {}, nullptr);

constexpr int32_t kWordArtType = 15;

// The highest preset accepted, itself included, so AddTextEffect takes 0 to 29.
constexpr int32_t kLastPresetTextEffect = 29;

// Positions come in points and frames are stored in twentieths of a point: 72 points become 1440.
constexpr double kTwipsPerPoint = 20.0;

// Where the host puts a WordArt given no position, and its size: layer units.
constexpr double kDefaultLeft = 1500, kDefaultTop = 1500, kWordArtWidth = 6000, kWordArtHeight = 1500;

}  // namespace

HRESULT ShapeFactory::Range(const QVariant& index, oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Only an invalid QVariant, meaning no index, is accepted, and it gives all top-level shapes.
    // Picking single shapes by an index is refused.
    if (index.isValid()) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("LayerShapes.Range"))) return status::kFail;
    *out = new ShapeRange(m_host, m_host->topLevelIds());
    return 0;
}

// Touches nothing in the model; it succeeds unless a fault is set for it.
HRESULT ShapeFactory::PrepareConnectorInsert() {
    return m_host->faults.shouldFail(QStringLiteral("PrepareConnectorInsert")) ? status::kFail : 0;
}

// The name in op selects the fault switch, so the plain and the gallery call can be made to fail
// separately. The new connector gets no frame here; InsertConnector sets it later.
HRESULT ShapeFactory::_addConnector(const char* op, const QString& route, IUnknown** connector) {
    if (!connector) return status::kPointer;
    *connector = nullptr;
    if (m_host->faults.shouldFail(QLatin1String(op))) return status::kFail;
    // Only inside a transaction: ending it without commit takes the connector away.
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape s;
    s.type = shapetype::kConnector;
    s.props.insert(QStringLiteral("route"), route);
    const int id = m_host->model.add(s).id;
    ShapeRef* ref = m_host->shapeRef(id);
    ref->AddRef();
    *connector = ref->unknown();
    return 0;
}

HRESULT ShapeFactory::AddConnector(uint32_t cmdId, int32_t, IUnknown** connector) {
    // The add-by-command call: the text-box commands make a text box.
    if (cmdId == cmdid::kInsertTextboxHorizontal || cmdId == cmdid::kInsertTextboxVertical)
        return _addTextbox(connector);
    // Commands other than the two text-box ones get a straight connector.
    return _addConnector("AddConnector", QStringLiteral("straight"), connector);
}

HRESULT ShapeFactory::AddGalleryConnector(int32_t, int32_t, IZPopupShape* source, int32_t type,
                                          IUnknown** connector) {
    // A null out pointer is let through here and reported by _addConnector, so a bad source or
    // type is reported before it.
    if (connector) *connector = nullptr;
    // Types count from 1: 1 is straight, 2 elbow and 3 curved. 0 and 4 are refused here, before
    // type - 1 is used as an index.
    if (!source || type < 1 || type > int32_t(std::size(kRouteOfType))) return status::kInvalidArg;
    return _addConnector("AddGalleryConnector", QLatin1String(kRouteOfType[type - 1]), connector);
}

HRESULT ShapeFactory::InsertConnector(IUnknown* connector, const QRect& frame) {
    const int id = Host::shapeIdOf(connector);
    Shape* s = id ? m_host->model.find(id) : nullptr;
    // The type test also refuses a text box, which AddConnector can return as well; SetupTextbox
    // places those.
    if (!s || s->type != shapetype::kConnector || frame.width() < 0 || frame.height() < 0) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("InsertConnector"))) return status::kFail;
    s->frame = QRectF(frame);
    return 0;
}

// The shared start of the control and callout dummies: op names the fault switch, and prop with
// value records what the dummy stands for. That property outlasts the dummy mark, since
// _finishControl removes only the mark.
HRESULT ShapeFactory::_addControlDummy(const char* op, const char* prop, int32_t value, IUnknown** dummy) {
    if (!dummy) return status::kPointer;
    *dummy = nullptr;
    if (m_host->faults.shouldFail(QString::fromLatin1(op))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape s;
    s.type = dummyType;
    s.props.insert(QLatin1String(kDummyProp), 0);
    s.props.insert(QLatin1String(prop), value);
    const int id = m_host->model.add(s).id;
    ShapeRef* ref = m_host->shapeRef(id);
    ref->AddRef();
    *dummy = ref->unknown();
    return 0;
}

HRESULT ShapeFactory::CreateFormControlDummy(VuxFormControlType type, IUnknown** dummy) {
    return _addControlDummy("CreateFormControlDummy", kFormControlProp, type, dummy);
}

HRESULT ShapeFactory::CreateJdeControlDummy(VuxJdeControlType kind, IUnknown** dummy) {
    return _addControlDummy("CreateJdeControlDummy", kJdeControlProp, kind, dummy);
}

HRESULT ShapeFactory::CreateCalloutDummy(ZOPLShapeType kind, int32_t option, IUnknown** dummy) {
    // Tested before the out pointer is touched, so a refused kind leaves the caller's pointer as
    // it was.
    if (!isCalloutGeometry(kind)) return status::kInvalidArg;
    const HRESULT hr = _addControlDummy("CreateCalloutDummy", "calloutdummy", option, dummy);
    if (FAILED(hr)) return hr;
    // The helper has just added this shape, so it is in the model. The property it wrote is
    // replaced by the callout points, while the dummy mark stays for the finishing call.
    Shape* s = m_host->model.find(Host::shapeIdOf(*dummy));
    s->type = kind;
    s->props.remove(QStringLiteral("calloutdummy"));
    s->props.insert(QStringLiteral("callout"), calloutDummyPoints);
    return 0;
}

// With takesFrame false the shape keeps the frame it has, although the given size is still
// checked. After success the object is no dummy any more, and a second finishing call gets
// kInvalidArg.
HRESULT ShapeFactory::_finishControl(const char* op, IUnknown* dummy, const QRect& frame, bool takesFrame) {
    const int id = _dummyId(dummy);
    if (!id || frame.width() < 0 || frame.height() < 0) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QString::fromLatin1(op))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape* s = m_host->model.find(id);
    if (takesFrame) s->frame = QRectF(frame);
    s->props.remove(QLatin1String(kDummyProp));
    return 0;
}

HRESULT ShapeFactory::CreateActiveXControl(IUnknown* dummy, const QString& progId, QRect& frame) {
    // A failure set in advance is returned before the dummy is looked at, so the dummy keeps its
    // mark and can be used again.
    if (FAILED(activeXAnswer)) return activeXAnswer;
    const HRESULT hr = _finishControl("CreateActiveXControl", dummy, frame);
    if (FAILED(hr)) return hr;
    // The dummy mark is gone by now, so _dummyId would give 0; _controlId finds the shape without
    // asking for the mark.
    Shape* s = m_host->model.find(_controlId(dummy));
    s->props.insert(QLatin1String(kProgIdProp), progId);
    m_host->log.add(QStringLiteral("activex \"%1\" %2,%3,%4,%5")
                        .arg(progId)
                        .arg(frame.x())
                        .arg(frame.y())
                        .arg(frame.width())
                        .arg(frame.height()));
    return 0;
}

HRESULT ShapeFactory::CreateFormControl(IUnknown* frameEdit, const QRect& frame, int32_t* id) {
    // Zeroed first, so a failed call gives id 0. The pointer itself may be null when the caller
    // does not need the id.
    if (id) *id = 0;
    // A form control keeps the frame its dummy took through its object interface.
    const HRESULT hr = _finishControl("CreateFormControl", frameEdit, frame, false);
    if (FAILED(hr)) return hr;
    if (id) *id = _controlId(frameEdit);
    return 0;
}

HRESULT ShapeFactory::CreateJdeControl(IUnknown* frameEdit, const QRect& frame) {
    return _finishControl("CreateJdeControl", frameEdit, frame);
}

int ShapeFactory::_controlId(IUnknown* object) const { return Host::shapeIdOf(object); }

HRESULT ShapeFactory::StartFreeform(float x, float y, int32_t editingType, IVuxFreeformBuilder** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // NaN and infinity are refused before they can become the start point of an outline.
    if (!std::isfinite(x) || !std::isfinite(y) || (editingType != freeform::kAuto && editingType != freeform::kCorner))
        return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("StartFreeform"))) return status::kFail;
    // Only the start is logged: no shape is added to the model yet and no open transaction is
    // needed. The point and editing type go on to the builder.
    m_host->log.add(QStringLiteral("freeform start %1 %2").arg(RecordingPainter::point(QPointF(x, y))).arg(editingType));
    *out = new FreeformBuilder(m_host, QPointF(x, y), editingType);
    return 0;
}

HRESULT ShapeFactory::AddLine(float left, float top, float right, float bottom, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Negated comparisons also refuse NaN. Equal edges pass, so a level line from (10,20) to
    // (90,20), which has no height, is accepted.
    if (!(right >= left) || !(bottom >= top)) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("AddLine"))) return status::kFail;
    // Only inside a transaction: ending it without commit takes the line away.
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape s;
    s.type = shapetype::kLine;
    s.frame = QRectF(QPointF(left, top), QPointF(right, bottom));
    // The defaults are copied into the line as it is made, so a later change to newLineProps
    // leaves existing lines alone.
    for (auto it = newLineProps.cbegin(); it != newLineProps.cend(); ++it) s.props.insert(it.key(), it.value());
    ShapeRef* ref = m_host->shapeRef(m_host->model.add(s).id);
    ref->AddRef();
    *out = ref;
    return 0;
}

// Takes the same route through the source as CreateGalleryDummyShape, but sets no dummy mark, so
// the result needs no finishing call.
HRESULT ShapeFactory::AddGalleryItem(int32_t group, int32_t item, int32_t shapeIndex, IZPopupShape* source,
                                     int32_t option, const QRectF* box, IUnknown** shape) {
    if (!shape) return status::kPointer;
    *shape = nullptr;
    // The box is optional. If given, its sizes may be zero but not negative or NaN.
    if (!source || (box && !(box->width() >= 0 && box->height() >= 0))) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("AddGalleryItem"))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    zv_comptr<IZPopupShapeImpEx> ext;
    if (FAILED(source->QueryInterface(iids::IZPopupShapeImpEx, ext.putVoid())) || !ext) return status::kNoInterface;
    // The source makes the shape in the layer's container.
    IUnknown* made = nullptr;
    const HRESULT hr = ext->CreateShape(group, item, shapeIndex, m_host->gallery.shapeContainer(), option, &made);
    // The early returns below release the source's reference through this pointer, and detach
    // hands it on unchanged.
    zv_comptr<IUnknown> result = zv_comptr<IUnknown>::adopt(made);
    if (FAILED(hr)) return hr;
    const int id = Host::shapeIdOf(result.get());
    Shape* s = id ? m_host->model.find(id) : nullptr;
    if (!s) return status::kFail;
    // Without a box the shape keeps the frame its source gave it.
    if (box) s->frame = *box;
    *shape = result.detach();
    return 0;
}

HRESULT ShapeFactory::_addTextbox(IUnknown** shape) {
    if (!shape) return status::kPointer;
    *shape = nullptr;
    // The switch has the name of the public call that leads here, so a fault set for AddConnector
    // stops text boxes as well as connectors.
    if (m_host->faults.shouldFail(QStringLiteral("AddConnector"))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape s;
    s.type = shapetype::kTextbox;
    s.props.insert(QStringLiteral("textframe"), 1);
    ShapeRef* ref = m_host->shapeRef(m_host->model.add(s).id);
    ref->AddRef();
    *shape = ref->unknown();
    return 0;
}

HRESULT ShapeFactory::SetupTextbox(IUnknown* shape, VuxTextOrientation orientation, const QRect& frame, int32_t click,
                                   int32_t) {
    const int id = Host::shapeIdOf(shape);
    Shape* s = id ? m_host->model.find(id) : nullptr;
    if (!s || frame.width() < 0 || frame.height() < 0) return status::kInvalidArg;
    if (orientation != textorientation::kHorizontal && orientation != textorientation::kVertical)
        return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("SetupTextbox"))) return status::kFail;
    s->frame = QRectF(frame);
    s->props.insert(QStringLiteral("orientation"), orientation);
    // Stored only for a non-zero click; otherwise no such property is written, not even a 0.
    if (click) s->props.insert(QStringLiteral("click"), 1);
    // The result is that of Select. Frame and orientation are already written by then and stay
    // even if selecting fails.
    return m_host->shapeRef(id)->Select(oldapi::kVuxTrue);
}

HRESULT ShapeFactory::AddOLEObject(float left, float top, float width, float height, const char16_t* className,
                                   const char16_t* fileName, oldapi::VuxTriState link, const char16_t* iconFile,
                                   int32_t iconIndex, const char16_t* iconLabel, oldapi::VuxTriState asIcon,
                                   oldapi::VuxShape** out) {
    (void)kRegistered;
    if (!out) return status::kPointer;
    *out = nullptr;
    const QString cls = qstringFromBstr(className), file = qstringFromBstr(fileName);
    // Nothing names what to make.
    if (cls.isEmpty() && file.isEmpty()) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("AddOLEObject"))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    // -1 leaves a value to the host: the object goes to the layer's origin at its default size.
    Shape s;
    // Each value is tested on its own: left -1, top 300, width -1 and height 200 give a frame at
    // (0,300) with the default width and a height of 200. Comparing with == works because -1 is
    // exact in a float.
    s.frame = QRectF(left == -1.0f ? 0.0 : left, top == -1.0f ? 0.0 : top, width == -1.0f ? kOleDefaultSize : width,
                     height == -1.0f ? kOleDefaultSize : height);
    s.props.insert(QStringLiteral("kind"), QStringLiteral("ole"));
    s.props.insert(QStringLiteral("oleclass"), cls);
    // Written only if a file name was passed, so its absence tells an object made from a class
    // alone. The class is stored in both cases, empty if none was given.
    if (fileName) s.props.insert(QStringLiteral("olefile"), file);
    s.props.insert(QStringLiteral("olelink"), link);
    s.props.insert(QStringLiteral("oleicon"), asIcon);
    s.props.insert(QStringLiteral("oleiconfile"), qstringFromBstr(iconFile));
    s.props.insert(QStringLiteral("oleiconindex"), iconIndex);
    s.props.insert(QStringLiteral("oleiconlabel"), qstringFromBstr(iconLabel));
    const int id = m_host->model.add(s).id;
    // A dash stands for an empty class or a null file name, which keeps the number of fields in
    // the line constant.
    m_host->log.add(QStringLiteral("ole add %1 %2").arg(cls.isEmpty() ? QStringLiteral("-") : cls,
                                                        fileName ? file : QStringLiteral("-")));
    ShapeRef* ref = m_host->shapeRef(id);
    ref->AddRef();
    *out = ref;
    return 0;
}

int32_t ShapeFactory::getInsertState() { return m_host->pictureFiles.state; }

HRESULT ShapeFactory::resetInsertState() {
    // Counts the call only; the state that getInsertState reports is not changed here.
    ++m_host->pictureFiles.resets;
    m_host->log.add(QStringLiteral("shapes reset"));
    return 0;
}

// Uses the file and the two place values and ignores the unnamed arguments. Checks and result are
// those of pictureFiles.add, which gets a null placeholder for a picture.
HRESULT ShapeFactory::AddPicture(const char16_t* file, int32_t, int32_t, float, float, float, float, float place1,
                                 float place2, oldapi::VuxShape** out) {
    return m_host->pictureFiles.add(QStringLiteral("picture"), file, nullptr, place1, place2, out);
}

// The placeholder comes first here but after the file in pictureFiles.add, so the two change
// places in the call. AddSound does the same.
HRESULT ShapeFactory::AddMovie(const char16_t* placeholder, const char16_t* file, int32_t, int32_t, float, float,
                               float, float, float place1, float place2, oldapi::VuxShape** out) {
    return m_host->pictureFiles.add(QStringLiteral("movie"), file, placeholder, place1, place2, out);
}

HRESULT ShapeFactory::AddSound(const char16_t* placeholder, const char16_t* file, float, float, float, float,
                               float place1, float place2, oldapi::VuxShape** out) {
    return m_host->pictureFiles.add(QStringLiteral("sound"), file, placeholder, place1, place2, out);
}

HRESULT ShapeFactory::AddTextEffect(int32_t presetTextEffect, const char16_t* font, const char16_t* text, float size,
                                    oldapi::VuxTriState bold, oldapi::VuxTriState italic, float left, float top,
                                    oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Font and text must be given but may be empty. The negated size test refuses NaN as well as
    // zero and negative sizes.
    if (!font || !text || presetTextEffect < 0 || presetTextEffect > kLastPresetTextEffect || !(size > 0.0f))
        return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("AddTextEffect"))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape s;
    s.type = shapetype::kRect;
    // Each negative coordinate falls back to its default on its own: left 72 gives 1440, while
    // left -1 gives 1500. Width and height are fixed and do not follow the font size.
    s.frame = QRectF(left < 0 ? kDefaultLeft : left * kTwipsPerPoint, top < 0 ? kDefaultTop : top * kTwipsPerPoint,
                     kWordArtWidth, kWordArtHeight);
    s.text.setPlainText(QString::fromUtf16(text));
    s.props.insert(QStringLiteral("omtype"), kWordArtType);
    s.props.insert(QStringLiteral("waFont"), QString::fromUtf16(font));
    s.props.insert(QStringLiteral("waSize"), double(size));
    s.props.insert(QStringLiteral("waBold"), bold);
    s.props.insert(QStringLiteral("waItalic"), italic);
    // The name and id used below are read from the model's shape, not from the local s.
    const Shape& added = m_host->model.add(s);
    m_host->log.add(QStringLiteral("wordart add %1 %2 \"%3\" \"%4\" %5 %6 %7")
                        .arg(added.name)
                        .arg(presetTextEffect)
                        .arg(added.text.plainText(), QString::fromUtf16(font))
                        .arg(double(size))
                        .arg(bold)
                        .arg(italic));
    ShapeRef* ref = m_host->shapeRef(added.id);
    zv_comptr<IUnknown> part;
    zv_comptr<oldapi::VuxTextEffectFormat> effect;
    // The preset is set through the shape's own text-effect interface, so the shape must already
    // be in the model. If a step of this chain fails, the WordArt is still returned, without the
    // preset applied here.
    if (SUCCEEDED(ref->get_TextEffect(part.put())) && part &&
        SUCCEEDED(part->QueryInterface(iids::TextEffect, effect.putVoid())) && effect)
        effect->put_PresetTextEffect(presetTextEffect);
    ref->AddRef();
    *out = ref;
    return 0;
}

}  // namespace hostsim
