/*
 * Keeps the recorder's side of API call recording. OfferRecord queues a record, and FinishRecord
 * takes the newest one off the queue, copies it into plain Qt values, logs it, stores it in
 * `records` and frees the original. The serialiser helper works from the same recorder object and
 * hands out copies of its current object's bytes. The free functions at the end give out
 * process-wide instances and read settings from the Runtime.
 */
#include "inc_recorder.h"

#include <cstdlib>
#include <cstring>

#include "host.h"
#include "recording_painter.h"
#include "runtime.h"

namespace hostsim {

namespace {

// The serialiser helper hands out the bytes the recorder holds for its current object.
class SeriHelper final : public IZIncBackupSeriHelper {
public:
    // Needs both a current object id and held bytes; on failure `out` is left untouched. The bytes
    // are copied into malloc'd memory, so the stream stays valid when currentObjectBytes changes
    // later.
    HRESULT GetCurrentObjectStream(IZIncRecoverFuncProxy* recorder, binary_rw::StreamHolder& out) override {
        auto* own = dynamic_cast<IncRecorder*>(recorder);
        if (!own || own->currentObjectId == 0 || own->currentObjectBytes.isEmpty()) return status::kFail;
        const auto size = uint32_t(own->currentObjectBytes.size());
        auto* data = static_cast<uint8_t*>(std::malloc(size));
        if (!data) return status::kOutOfMemory;
        std::memcpy(data, own->currentObjectBytes.constData(), size);
        out = binary_rw::StreamHolder{data, size, 1};
        return 0;
    }
    // Fallbacks of a serialisation, told apart by their bytes.
    binary_rw::StreamHolder EmptyHolder() override { return _fallback(0); }
    binary_rw::StreamHolder NotImplementedHolder() override { return _fallback(1); }
    binary_rw::StreamHolder FailureHolder() override { return _fallback(2); }

private:
    // The bytes are static because the holder keeps only a pointer to them. `which` indexes the
    // array, so 0 gives 'E', 1 gives 'N' and 2 gives 'F'.
    static binary_rw::StreamHolder _fallback(int which) {
        static uint8_t bytes[3] = {'E', 'N', 'F'};
        return binary_rw::StreamHolder{&bytes[which], 1, 0};
    }
};

// Under this tag a VT_I8 value is the address of a StreamHolder, not a number.
constexpr int32_t kSerializedArgKind = 20;

// Doubles go through the painter's number formatting. An invalid variant gives an empty string, so
// an argument of an unhandled type leaves a blank word in the log line.
QString argText(const QVariant& v) {
    return v.type() == QVariant::Double ? RecordingPainter::num(v.toDouble()) : v.toString();
}

}  // namespace

// Frees records that were accepted but never finished; FinishRecord has already deleted the
// others.
IncRecorder::~IncRecorder() {
    for (Pending& p : m_pending) delete p.record;
}

// `*out` is cleared before the id check, so a refused query leaves null. A successful one adds a
// reference that the caller has to release.
HRESULT IncRecorder::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZIncRecoverFuncProxy) return status::kNoInterface;
    *out = static_cast<IZIncRecoverFuncProxy*>(this);
    AddRef();
    return 0;
}

int32_t IncRecorder::IsRecordEnabled() { return m_host->recorder ? 1 : 0; }

int32_t IncRecorder::IsRecordEnabledQuiet() { return m_host->recorder ? 1 : 0; }

// An enclosing recording is the host recording a call of its own.
int32_t IncRecorder::CheckBlocked(int32_t recording) { return recording ? 1 : 0; }

// A null marker counts as empty text. "Api Calling" with 1 is kept as "Api Calling 1".
HRESULT IncRecorder::NoteMarker(const char* marker, int32_t value) {
    const QString line = QString::fromUtf8(marker ? marker : "") + QLatin1Char(' ') + QString::number(value);
    markers.append(line);
    m_host->log.add(QStringLiteral("record marker ") + line);
    return 0;
}

HRESULT IncRecorder::BeginRecord(int32_t) {
    ++begins;
    return 0;
}

// Finishes the record offered last, so nested calls finish innermost first: after offers A and B,
// the first finish keeps B. The finish is counted even when nothing is pending.
HRESULT IncRecorder::FinishRecord(int32_t) {
    ++finishes;
    if (m_pending.empty()) return 0;
    const Pending p = m_pending.back();
    m_pending.pop_back();
    // `r` refers into the record deleted below, so everything kept has to be a deep copy made
    // before that.
    const IncApiCallRecord& r = *p.record;
    Record kept;
    kept.className = QString::fromUtf8(r.className ? r.className : "");
    kept.method = QString::fromUtf8(r.method ? r.method : "");
    if (r.signature && r.signatureLength > 0)
        kept.signature = QString::fromUtf8(r.signature, int(r.signatureLength));
    for (const IncApiCallArg& a : r.args) {
        kept.kinds.append(a.kind);
        switch (a.value.vt) {
        case VT_R4: kept.args.append(double(a.value.fltVal)); break;
        case VT_I4: kept.args.append(a.value.lVal); break;
        case VT_I8:
            if (a.kind == kSerializedArgKind) {
                // The value is the address of one of the record's own streams: its bytes, by tag and count.
                const binary_rw::StreamHolder* held = nullptr;
                // The address is only compared with those of the record's own streams. One that
                // matches none is never dereferenced and is kept as empty bytes with count 0.
                for (const binary_rw::StreamHolder& h : r.streams)
                    if (reinterpret_cast<intptr_t>(&h) == intptr_t(a.value.llVal)) held = &h;
                const QByteArray bytes = held && held->data ? QByteArray(reinterpret_cast<const char*>(held->data),
                                                                         int(held->size))
                                                            : QByteArray();
                kept.argBytes.append(bytes);
                // A signature "s" with a 12-byte stream gives "s:12".
                kept.args.append(QStringLiteral("%1:%2").arg(kept.signature).arg(held ? held->size : 0u));
                break;
            }
            kept.args.append(qlonglong(a.value.llVal));
            break;
        // The invalid placeholder keeps `args` in step with `kinds`, index for index.
        default: kept.args.append(QVariant()); break;
        }
    }
    if (r.stream.data && r.stream.size)
        kept.bytes = QByteArray(reinterpret_cast<const char*>(r.stream.data), int(r.stream.size));
    kept.shapeId = p.shapeId;
    kept.recordFlag = p.recordFlag;
    delete p.record;

    QStringList words{QStringLiteral("record"), kept.className + QLatin1Char('.') + kept.method};
    for (const QVariant& v : kept.args) words.append(argText(v));
    m_host->log.add(words.join(QLatin1Char(' ')));
    records.append(kept);
    return 0;
}

// The id may outlive its shape, so the model is asked as well; a deleted shape gives null, like id
// 0.
IUnknown* IncRecorder::GetCurrentObject() {
    if (currentObjectId == 0 || !m_host->model.find(currentObjectId)) return nullptr;
    return static_cast<oldapi::VuxShape*>(m_host->shapeRef(currentObjectId));
}

// Answering 0 takes ownership of the record, which is then freed by FinishRecord or the
// destructor. Answering 1 keeps nothing. Only the shape's id is stored, so the shape itself need
// not live until the finish.
int32_t IncRecorder::OfferRecord(IncApiCallRecord* record, oldapi::VuxShape* shape, bool recordFlag) {
    if (!record || declineRecords) return 1;
    m_pending.push_back(Pending{record, Host::shapeIdOf(shape), recordFlag});
    return 0;
}

}  // namespace hostsim

IZIncBackupSeriHelper* _vux_GetIncbackupSeriHelper() {
    static hostsim::SeriHelper helper;
    return &helper;
}

ZIncRecordState* _vux_Get_ZIncRecordStateInstance() {
    static ZIncRecordState state;
    return &state;
}

// Looks up "section/value" and writes `out` only on success. A stored text "12" yields 12, while
// "abc" or a missing entry fails and leaves the caller's value as it was.
HRESULT _vux_RegQueryValueI(int32_t, const char* section, const char* value, int32_t& out) {
    if (!section || !value) return status::kInvalidArg;
    const QVariant v = hostsim::Runtime::instance().settings.value(QString::fromUtf8(section) + QLatin1Char('/') +
                                                                   QString::fromUtf8(value));
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!v.isValid() || !ok) return status::kFail;
    out = n;
    return 0;
}

// Unlike the integer query, this fails only when the entry is missing; whatever valid value is
// stored is converted to text.
HRESULT _vux_RegQueryValue(int32_t, const char* section, const char* value, QString* out, int32_t) {
    if (!section || !value || !out) return status::kInvalidArg;
    const QVariant v = hostsim::Runtime::instance().settings.value(QString::fromUtf8(section) + QLatin1Char('/') +
                                                                   QString::fromUtf8(value));
    if (!v.isValid()) return status::kFail;
    *out = v.toString();
    return 0;
}
