/*
 * Offers the verbs of an embedded OLE object as a menu and runs the one picked. The state query
 * for the menu command finds the object, turns its ProgID into a class and fills two parallel
 * lists, captions and verb numbers. The verb list command then reads its enabled state and
 * captions from these, and Exec maps the picked index back to a verb number. The menu's query
 * therefore has to come first. Both Get and Exec look for an active object before they turn to the
 * selection.
 */
#include "commands/cmd_edit_ole_object.h"

#include <QCoreApplication>

#include "host/bstr.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/usage_collector.h"
#include "host/zrt.h"

namespace {

constexpr cmdtable::Table kRows = cmdtable::table(kEditOleObjectRows);

// The state rule of the command's row; none for another command.
uint8_t _rule(uint32_t id) {
    // Only the low 16 bits name the command, so 0x10005 is looked up as 0x0005.
    const cmdtable::Row* row = kRows.find(id & 0xFFFF);
    return row ? row->rules.enable : verbstate::kNone;
}

// The key under which Exec asks the data pump for the index of the picked verb.
constexpr uint32_t kVerbIndexKey = 0x205A0F6;
// The storage class of the host's drawing program's objects.
constexpr CLSID kDrawingProgramStorage = GUID::parse("{00021A14-0000-0000-C000-000000000046}");
constexpr CLSID kUsageReportedClass = GUID::parse("{0002CE21-0000-0000-C000-000000000046}");

// Gives an empty string when there is no object or no ProgID. The text belongs to this function
// and is freed on each path; SysFreeString accepts null.
QString progIdOf(IZObjectOpr* object) {
    BSTR text = nullptr;
    QString progId;
    if (object && SUCCEEDED(object->getProgID(&text))) progId = qstringFromBstr(text);
    SysFreeString(text);
    return progId;
}

// The single shape of a range, with a reference; null otherwise.
zv_comptr<oldapi::VuxShape> singleShape(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::VuxShape> shape;
    int32_t count = 0;
    if (range && SUCCEEDED(range->get_Count(count)) && count == 1) range->Item(1, shape.put());
    return shape;
}

// Runs verb on the object: through its operation interface while that is
// available, else through the object's own do-verb.
void runVerb(IZObjectOpr* object, IZView* view, int32_t verb) {
    zv_comptr<IZOleObjectOpr> opr;
    if (SUCCEEDED(object->QueryInterface(iids::IZOleObjectOpr, opr.putVoid())) && opr) {
        // The return stands outside this test, so an object that has the interface but is not
        // available runs no verb and does not reach the call below.
        if (opr->isAvailable()) opr->doVerb(view, verb);
        return;
    }
    object->doVerb(view, verb);
}

// Sends a record only if the application name is "hoz" in any letter case, the object's class is
// kUsageReportedClass and a collector exists. Failures end it silently, so Exec's result does not
// depend on it.
void reportUsage(IZApplication* app, IZObjectOpr* object) {
    if (QCoreApplication::applicationName().compare(QLatin1String("hoz"), Qt::CaseInsensitive) != 0) return;
    CLSID clsid;
    if (FAILED(ole::CLSIDFromProgID(progIdOf(object), &clsid)) || clsid != kUsageReportedClass) return;
    zv_comptr<IZUsageCollector> collector;
    if (FAILED(app->getUsageCollector(collector.put())) || !collector) return;
    collector->Send(QStringLiteral("command_click"),
                    {{QStringLiteral("command"),
                      QStringLiteral("ZMenuWidget:OLE Object|ZMenuWidget:EditObject|"
                                     "ZMenuWidgetTriggerItem:ZMRUItemCommand")},
                     {QStringLiteral("component"), QStringLiteral("hoz")},
                     {QStringLiteral("type"), QStringLiteral("1")}});
}

}  // namespace

// Removes one character at most: "&Open" becomes "Open", and the doubled mark in "Cut && Paste"
// leaves "Cut & Paste".
QString stripAmpersand(const QString& text) {
    QString out = text;
    const int at = out.indexOf(QLatin1Char('&'));
    if (at >= 0) out.remove(at, 1);
    return out;
}

QString oleObjectWord() { return zrt::kCachedTr("vux_drawing", "Object", "DRAWINGSTR_OLECONTROL_OBJECT"); }

// Both lists grow together, so a position in one is valid in the other. Verbs 0 "&Edit", 1 without
// a name and 2 "&Open" give the captions Edit, Open and the numbers 0, 2; index 1 then means verb
// 2. The lists are not cleared here.
void appendVerbs(IEnumOLEVERB* verbs, QStringList* captions, std::vector<int32_t>* numbers) {
    OLEVERB verb;
    uint32_t fetched = 0;
    while (verbs->Next(1, &verb, &fetched) == status::S_OK_ && fetched == 1) {
        if (verb.name.isEmpty()) continue;
        *captions << stripAmpersand(verb.name);
        numbers->push_back(verb.lVerb);
    }
}

// Clears out before the first lookup, so a failure after that leaves null. Only the first record
// counts, even if several objects are active.
HRESULT getActiveOleObject(IZApplication* app, IZObjectOpr** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zv_comptr<IUnknown> unknown;
    zv_comptr<IZOleObjectService> service;
    if (!app || !app->getActiveDocument() || FAILED(app->getAppObject(iids::IZOleObjectService, unknown.put())) ||
        !unknown || FAILED(unknown->QueryInterface(iids::IZOleObjectService, service.putVoid())) || !service)
        return status::kFail;
    // The list goes away on return, hence the AddRef that gives the caller a reference of its own.
    QVector<ZOleObjectRecord> records;
    if (FAILED(service->getObjects(olelist::kActiveObjects, &records)) || records.isEmpty() ||
        !records.front().object)
        return status::kFail;
    *out = records.front().object;
    (*out)->AddRef();
    return status::S_OK_;
}

HRESULT getSelectedOleObject(IZApplication* app, IZObjectOpr** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zv_comptr<IZAppSelection> selection;
    if (!app || FAILED(app->getSelection(selection.put())) || !selection) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    // A child range takes precedence, so a shape picked inside another is used rather than the
    // outer one.
    if (SUCCEEDED(selection->get_HasChildShapeRange(hasChildren)) && hasChildren != oldapi::kVuxFalse)
        selection->get_ChildShapeRange(range.put());
    else
        selection->get_ShapeRange(range.put());
    zv_comptr<oldapi::VuxShape> shape = singleShape(range.get());
    zv_comptr<IZObjectOpr> object;
    zv_comptr<IZOleObjectOpr> opr;
    // A shape that is no embedded object is turned down here, because it does not offer this
    // interface.
    if (!shape || FAILED(shape->QueryInterface(iids::IZObjectOpr, object.putVoid())) || !object) return status::kFail;
    // A control is the control menu's.
    if (SUCCEEDED(object->QueryInterface(iids::IZOleObjectOpr, opr.putVoid())) && opr && opr->isControl() != 0)
        return status::kFail;
    *out = object.get();
    (*out)->AddRef();
    return status::S_OK_;
}

HRESULT ZCmdEditOleObject::GetVerbList(const CLSID& clsid) {
    // Emptied before the registry is asked, so a failure cannot leave another class's verbs
    // behind.
    m_verbCaptions.strings().clear();
    m_verbs.clear();
    zv_comptr<IEnumOLEVERB> verbs;
    const HRESULT hr = ole::OleRegEnumVerbs(clsid, verbs.put());
    // Success without an enumerator is turned into kFail. A class whose verbs have no names still
    // succeeds, with empty lists.
    if (FAILED(hr) || !verbs) return FAILED(hr) ? hr : status::kFail;
    appendVerbs(verbs.get(), &m_verbCaptions.strings(), &m_verbs);
    return status::S_OK_;
}

int32_t ZCmdEditOleObject::GetInstallInfo(IZObjectOpr* object, QString* caption) {
    if (!object || !caption) return 0;
    const QString progId = progIdOf(object);
    // The drawing program's ProgID prefix, in any letter case; a translation may name another.
    const QString prefix = zrt::kCachedTr("vux_drawing", "Visio.Drawing", "DRAWINGSTR_DRAWING_PROGRAM_PROGID");
    // An empty prefix would match every ProgID, so it is ruled out first. "visio.drawing" matches
    // the untranslated prefix despite its lower case.
    bool drawing = !prefix.isEmpty() && progId.startsWith(prefix, Qt::CaseInsensitive);
    // Without a ProgID the prefix cannot match, so the class stamped into the object's storage
    // decides instead.
    if (progId.isEmpty()) {
        zv_comptr<IStorage> storage;
        CLSID stamped;
        drawing = SUCCEEDED(object->getStorage(storage.put())) && storage &&
                  SUCCEEDED(ole::ReadClassStg(storage.get(), &stamped)) && stamped == kDrawingProgramStorage;
    }
    if (!drawing) return 0;
    *caption = zrt::kCachedTr("vux_drawing", "Microsoft Visio Drawing", "DRAWINGSTR_DRAWING_PROGRAM_NAME") +
               QLatin1Char(' ') + oleObjectWord();
    return 1;
}

HRESULT ZCmdEditOleObject::Get(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    const uint8_t rule = _rule(id);
    if (rule == verbstate::kVerbList) {
        // Reports what the last query of the menu command found; the object is not looked up
        // again.
        if (item) item->setEnabled(m_verbsAvailable != 0);
        return status::S_OK_;
    }
    if (rule != verbstate::kMenu || !item) return status::S_OK_;
    // Starts disabled and hidden, so the early returns below need no clean-up.
    item->setEnabled(false);
    item->setVisible(false);
    // The verbs listed are always the current object's: none until it lists its own.
    m_verbsAvailable = 0;
    m_verbCaptions.strings().clear();
    m_verbs.clear();
    zv_comptr<IZObjectOpr> object;
    // The selection is asked only when there is no active object.
    if (FAILED(getActiveOleObject(app, object.put())) && FAILED(getSelectedOleObject(app, object.put())))
        return status::S_OK_;
    CLSID clsid;
    // The ProgID names no class registered here, so verbs cannot be listed. Only a drawing
    // recognised by GetInstallInfo still gets a visible entry.
    if (FAILED(ole::CLSIDFromProgID(progIdOf(object.get()), &clsid))) {
        QString caption;
        if (GetInstallInfo(object.get(), &caption)) {
            item->setText(caption);
            // The verb lists are still empty in this case, so Exec rejects whatever index arrives.
            m_verbsAvailable = 1;
            item->setEnabled(true);
            item->setVisible(true);
        }
        return status::S_OK_;
    }
    QString shortType;
    ole::OleRegGetUserType(clsid, ole::kUserTypeShort, &shortType);
    // With an untranslated word, the short type "Bitmap" gives "Bitmap Object". The mark is
    // removed after joining, so it may come from either part.
    item->setText(stripAmpersand(QStringLiteral("%1 %2").arg(shortType, oleObjectWord())));
    if (SUCCEEDED(GetVerbList(clsid))) {
        item->setEnabled(true);
        item->setVisible(true);
        m_verbsAvailable = 1;
    }
    return status::S_OK_;
}

HRESULT ZCmdEditOleObject::GetStrings(uint32_t id, void*, IZApplication*, ICommandItem* item) {
    // The item gets the address of the handler's own list, which the next query of the menu
    // command clears and refills.
    if (_rule(id) == verbstate::kVerbList && m_verbsAvailable && item) item->setStrings(&m_verbCaptions);
    return status::S_OK_;
}

HRESULT ZCmdEditOleObject::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump* pump, IZApplication* app) {
    const cmdtable::Row* row = kRows.find(id);
    if (!row || row->action != verbact::kRunVerb) return status::S_OK_;
    // Stays -1 when there is no pump or it supplies no value, and the range test below then
    // refuses it.
    QVariant value(-1);
    if (pump) pump->GetData(group, kVerbIndexKey, 0, &value);
    zv_comptr<IZAppSelection> selection;
    if (!app || FAILED(app->getSelection(selection.put())) || !selection) return status::S_OK_;
    // The index is the host's: it must name one of the listed verbs.
    bool ok = false;
    const qlonglong index = value.toLongLong(&ok);
    // With three verbs the indexes 0 to 2 pass, while 3, -1 and text that is no number give
    // kInvalidArg. This keeps the access to m_verbs in bounds.
    if (!m_verbsAvailable || !ok || index < 0 || index >= qlonglong(m_verbs.size())) return status::kInvalidArg;
    zv_comptr<IZObjectOpr> object;
    if (FAILED(getActiveOleObject(app, object.put())) && FAILED(getSelectedOleObject(app, object.put())))
        return status::S_OK_;
    // The position becomes the OLE verb number here; the two differ once an unnamed verb was
    // skipped.
    runVerb(object.get(), app->getActiveView(), m_verbs[size_t(index)]);
    reportUsage(app, object.get());
    return status::S_OK_;
}

// One instance serves all callers, which is how the lists filled by Get reach GetStrings and Exec.
ZCmdEditOleObject& getCmdEditOleObject() {
    static ZCmdEditOleObject s_handler;
    return s_handler;
}
