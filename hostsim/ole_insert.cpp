// The insertion of OLE objects: the insert-object dialog (host command 20489)
// playing a scripted answer, the layer's add operation, the notification
// after inserted data, and the convert-to-SmartArt command (20597), which
// takes a state alone.
#include <QRegularExpression>

#include "hostsim.h"

#include "../src/host/ole_insert.h"

namespace hostsim {

namespace {

constexpr uint32_t kInsertObjectDialog = 20489;
constexpr uint32_t kConvertToSmartArt = 20597;

// What a confirmed dialog writes into the record handed to it.
void fillInsertRecord(Host&, IUnknown* param, IUnknown*, const ScriptedAnswer& a) {
    // Any state but 1 leaves the record as the caller filled it.
    if (a.state != 1 || !param) return;
    zv_comptr<IZOleInsertUi> record;
    if (FAILED(param->QueryInterface(iids::IZOleInsertUi, record.putVoid())) || !record) return;
    GUID classId{};
    const QString clsid = a.text(QStringLiteral("clsid"));
    static const QRegularExpression kGuid(QStringLiteral(
        "^\\{?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}?$"));
    const bool hasClassId = a.has(QStringLiteral("clsid"));
    if (hasClassId) {
        // The text is matched before it is parsed. One of the wrong form goes to the answer's
        // rejected list and classId stays zeroed.
        if (kGuid.match(clsid).hasMatch())
            classId = GUID::parse(clsid.toLatin1().constData());
        else
            a.rejected << QStringLiteral("clsid=") + clsid;
    }
    // Values are narrowed to 16 bits: -1 stays -1, but 65536 would become 0.
    auto flag = [&](const char* key) { return int16_t(a.integer(QLatin1String(key))); };
    auto str = [&](const char* key) { return a.text(QLatin1String(key)); };
    // Named locals keep these strings alive until set() returns, so any pointer taken into them
    // holds for the call.
    const QString file = str("file"), cls = str("class"), iconFile = str("iconfile"), label = str("iconlabel");
    // A key the answer lacks goes in as null, while one given with empty text still goes through
    // utf16Of.
    auto orNull = [&](const char* key, const QString& s) { return a.has(QLatin1String(key)) ? utf16Of(s) : nullptr; };
    record->set(flag("flag1"), flag("flag2"), flag("flag3"), flag("flag4"), orNull("file", file),
                orNull("class", cls), hasClassId ? &classId : nullptr, orNull("iconfile", iconFile),
                orNull("iconlabel", label), a.integer(QStringLiteral("iconindex")));
}

// Registration happens as a side effect of initialising this constant, before any dialog can be
// played through it. The listed names are the keys fillInsertRecord reads, so keep the two in
// step. The second command has no keys and no applier.
const bool kRegistered =
    ScriptedAnswers::registerApplier(kInsertObjectDialog,
                                     {QStringLiteral("flag1"), QStringLiteral("flag2"), QStringLiteral("flag3"),
                                      QStringLiteral("flag4"), QStringLiteral("file"), QStringLiteral("class"),
                                      QStringLiteral("clsid"), QStringLiteral("iconfile"), QStringLiteral("iconlabel"),
                                      QStringLiteral("iconindex")},
                                     fillInsertRecord) &&
    ScriptedAnswers::registerApplier(kConvertToSmartArt, {}, nullptr);

}  // namespace

// Adds a shape of kind "ole" and hands it back with a reference for the caller. All refusals come
// before the model is touched, so a failed call leaves no shape behind and *out null.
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
    // The shape may only be added inside an open transaction.
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    // -1 leaves a value to the host: the object goes to the layer's origin at its default size.
    Shape s;
    // Each value is tested by itself: left 10, top -1, width -1, height 50 gives a frame at (10,
    // 0), kOleDefaultSize wide and 50 high. The exact float comparison works since -1 has an exact
    // representation; other negative values are taken as they are.
    s.frame = QRectF(left == -1.0f ? 0.0 : left, top == -1.0f ? 0.0 : top, width == -1.0f ? kOleDefaultSize : width,
                     height == -1.0f ? kOleDefaultSize : height);
    s.props.insert(QStringLiteral("kind"), QStringLiteral("ole"));
    s.props.insert(QStringLiteral("oleclass"), cls);
    // Without a file name the property is absent, not empty.
    if (fileName) s.props.insert(QStringLiteral("olefile"), file);
    s.props.insert(QStringLiteral("olelink"), link);
    s.props.insert(QStringLiteral("oleicon"), asIcon);
    s.props.insert(QStringLiteral("oleiconfile"), qstringFromBstr(iconFile));
    s.props.insert(QStringLiteral("oleiconindex"), iconIndex);
    s.props.insert(QStringLiteral("oleiconlabel"), qstringFromBstr(iconLabel));
    const int id = m_host->model.add(s).id;
    // A class "Demo.Doc" with a null file name logs "ole add Demo.Doc -".
    m_host->log.add(QStringLiteral("ole add %1 %2").arg(cls.isEmpty() ? QStringLiteral("-") : cls,
                                                        fileName ? file : QStringLiteral("-")));
    ShapeRef* ref = m_host->shapeRef(id);
    // This reference is the caller's to release.
    ref->AddRef();
    *out = ref;
    return 0;
}

HRESULT View::notifyDataInserted(int32_t kind, const QString& text) {
    if (m_host->faults.shouldFail(QStringLiteral("_NotifyDataInserted"))) return status::kFail;
    // The quotes keep an empty text visible in the log.
    m_host->log.add(QStringLiteral("data inserted %1 \"%2\"").arg(kind).arg(text));
    return 0;
}

}  // namespace hostsim

HRESULT _NotifyDataInserted(IZView* view, int32_t kind, const char16_t* text) {
    // The cast gives null for a null view and for views of another implementation; both end as
    // kInvalidArg.
    auto* v = dynamic_cast<hostsim::View*>(view);
    return v ? v->notifyDataInserted(kind, qstringFromBstr(text)) : status::kInvalidArg;
}
