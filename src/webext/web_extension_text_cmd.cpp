#include "webext/web_extension_text_cmd.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>
#include <cmath>
#include <limits>

#include "frame/dg_trans_caption.h"
#include "host/layer_uil_control.h"
#include "host/web_extension.h"
#include "text/dg_tx_cmd.h"
#include "webext/osr_msg_handler.h"

static_assert(cmdtable::table(kWebExtensionTextRows).registrations() == 23,
              "the web-extension text command is 23 registrations");

namespace {

using namespace webexttext;

struct KeySet {
    const char* send;        // the JSON key of the command
    const char* capability;  // the switch that enables it
    const char* state;       // its value in the text state; null: none shown
};

constexpr KeySet kKeySets[] = {
    {"bold", "boldSwitch", "bold"},
    {"italic", "italicSwitch", "italic"},
    {"increaseFontSize", "increaseFontSizeSwitch", nullptr},
    {"decreaseFontSize", "decreaseFontSizeSwitch", nullptr},
    {"font", "fontNameSwitch", "font"},
    {"fontSize", "fontSizeSwitch", "fontSize"},
};

const KeySet& _keys(const cmdtable::Row& row) { return kKeySets[row.arg]; }

// A private (online) font may only go to an extension that takes online fonts.
const char* const kOnlineFontSwitch = "onlineFontSwitch";
const char* const kPrivateParam = "isPrivate";

// Result of a font command that had nothing to send.
constexpr HRESULT kNothingSent = 1;

QString _latin(const char* s) { return QString::fromLatin1(s); }

// A number of the extension's: only a numeric value, and finite.
bool _number(const QVariant& v, double* out) {
    switch (v.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        break;
    default:
        return false;
    }
    const double d = v.toDouble();
    if (!std::isfinite(d)) return false;
    *out = d;
    return true;
}

// Reads as the platform's boolean conversion does for the types it takes:
// a bool, or a number other than 0; anything else is off.
bool _flag(const QVariant& v) {
    if (v.userType() == QMetaType::Bool) return v.toBool();
    double d = 0;
    return _number(v, &d) && d != 0;
}

// A JSON number as the 32 bits it stands for: whole values from the signed
// to the unsigned range keep their bits; a fraction is cut, anything outside
// (or not a number) counts as missing.
uint32_t _bits32(const QJsonValue& v) {
    if (!v.isDouble()) return 0;
    const double d = std::trunc(v.toDouble());
    if (!std::isfinite(d) || d < double(std::numeric_limits<int32_t>::min()) ||
        d > double(std::numeric_limits<uint32_t>::max()))
        return 0;
    return uint32_t(int64_t(d));
}

// The "font" state as a JSON object: a map, or JSON text of an object.
QJsonObject _object(const QVariant& v) {
    switch (v.userType()) {
    case QMetaType::QVariantMap: return QJsonObject::fromVariantMap(v.toMap());
    case QMetaType::QJsonObject: return v.toJsonObject();
    case QMetaType::QJsonValue: return v.toJsonValue().toObject();
    case QMetaType::QString: return QJsonDocument::fromJson(v.toString().toUtf8()).object();
    default: return QJsonObject();
    }
}

QVariant _state(IZWebExtension* ext, const char* key) {
    return ext->state(QStringLiteral("text.") + _latin(key));
}

bool _capable(IZWebExtension* ext, const char* key) { return _flag(ext->capability(_latin(key))); }

// Twentieths of a point, as the size box shows them; at least 1.
int32_t _twentieths(const QVariant& size) {
    double points = 0;
    if (!_number(size, &points)) points = 0;
    const double t = std::trunc(points * 20.0);
    if (!(t >= 1.0) || t > double(std::numeric_limits<int32_t>::max())) return 1;
    return int32_t(t);
}

HRESULT _send(IZWebExtension* ext, const QJsonObject& json, const cmdtable::Caption& caption) {
    if (ext->isCaptionMode()) {
        ext->sendCaption(caption.present() ? ZDgTransCaption::tr("vux_dguil", caption.english, caption.key).text()
                                           : QString());
    } else {
        ext->sendCommand(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
    }
    return status::S_OK_;
}

// The font-name command's object; kNothingSent or 0x20001 when it has none to send.
HRESULT _fontObject(const GUID* group, IDataPump* pump, IZWebExtension* ext, QJsonObject* out) {
    if (!pump) return kNothingSent;
    QVariant isPrivate;
    if (pump->GetNamedData(_latin(kPrivateParam), &isPrivate) == status::S_OK_ &&
        isPrivate.userType() == QMetaType::Bool && isPrivate.toBool() && !_capable(ext, kOnlineFontSwitch))
        return status::kNotHandled;
    const ZDgTxCmdBasicFont::FontName font = ZDgTxCmdBasicFont::nameFromPump(group, pump);
    if (font.name.isEmpty()) return kNothingSent;
    const uint32_t number = uint32_t(font.kind);
    QJsonObject inner;
    inner.insert(QStringLiteral("name"), font.name);
    inner.insert(QStringLiteral("nameType"), int(number >> 16));
    inner.insert(QStringLiteral("langType"), int(number & 0xFFFF));
    out->insert(_latin(kKeySets[kFontNameKeys].send), inner);
    return status::S_OK_;
}

double _fontSizePoints(const GUID* group, IDataPump* pump) {
    QVariant value;
    if (!pump || FAILED(pump->GetData(group, pumpkey::value(cmdid::kFontSize), 0, &value))) return 0;
    bool ok = false;
    const int twentieths = value.toInt(&ok);
    return ok ? twentieths / 20.0 : 0;
}

void _fontNameState(IZWebExtension* ext, ICommandItem* item) {
    const QJsonObject font = _object(_state(ext, kKeySets[kFontNameKeys].state));
    const QJsonValue name = font.value(QStringLiteral("name"));
    item->setString(name.isString() ? name.toString() : QString());
    const uint32_t type = _bits32(font.value(QStringLiteral("nameType")));
    const uint32_t lang = _bits32(font.value(QStringLiteral("langType")));
    item->setValue(int32_t((type << 16) | (lang & 0xFFFF)));
}

}  // namespace

IZWebExtension* ZWebExtensionTextCmd::GetWebExtension() const { return drawing::webExtensionOf(m_context); }

HRESULT ZWebExtensionTextCmd::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump* pump, IZApplication*) {
    IZWebExtension* ext = GetWebExtension();
    const cmdtable::Row* row = cmdtable::table(kWebExtensionTextRows).find(id);
    if (!ext || !row) return status::kNotHandled;
    QJsonObject json;
    switch (row->action) {
    case kSwitch: json.insert(_latin(_keys(*row).send), true); break;
    case kFontSize: json.insert(_latin(_keys(*row).send), _fontSizePoints(group, pump)); break;
    case kFontName: {
        const HRESULT hr = _fontObject(group, pump, ext, &json);
        if (hr != status::S_OK_) return hr;
        break;
    }
    default: return status::kNotHandled;
    }
    return _send(ext, json, row->undo);
}

HRESULT ZWebExtensionTextCmd::Get(uint32_t id, void*, IZApplication*, ICommandItem* item) {
    IZWebExtension* ext = GetWebExtension();
    const cmdtable::Row* row = cmdtable::table(kWebExtensionTextRows).find(id & 0xFFFF);
    if (!ext || !row) return status::kNotHandled;
    if (!item) return status::S_OK_;
    if (row->rules.enable == kGreyed) {
        item->setEnabled(false);
        return status::S_OK_;
    }
    const KeySet& keys = _keys(*row);
    const bool enabled = _capable(ext, keys.capability);
    item->setEnabled(enabled);
    if (!enabled) return status::S_OK_;
    if (row->rules.check == kByState) {
        const QVariant on = _state(ext, keys.state);
        item->setChecked(on.userType() == QMetaType::Bool && on.toBool());
    }
    if (row->action == kFontSize) item->setValue(_twentieths(_state(ext, keys.state)));
    if (row->action == kFontName) _fontNameState(ext, item);
    return status::S_OK_;
}

void ZWebExtensionTextCmd::RegisterTo(LayerUilControl* control) {
    ICommandDispatcher* dispatcher = control ? control->getCmdDispatch() : nullptr;
    if (dispatcher) cmdtable::registerRows(dispatcher, this, cmdtable::table(kWebExtensionTextRows));
}
