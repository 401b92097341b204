/*
 * Holds one counted stream per format and lists each format with Qt under an empty payload, so
 * that Qt knows the name while the bytes come from the stream on request. The stream map is keyed
 * by the name the caller gave, but Qt's list gets the encrypted name when the document needs it.
 * The document should therefore be set before formats are registered, since names already listed
 * are not redone. On a request without a security context the stream's bytes go out as they are;
 * with one, the name is decrypted, the bytes are encrypted through the host, and the result is
 * cached until the context is set again.
 */
#include "data/vux_mime_data.h"

#include "host/drag_drop.h"
#include "data/vux_data_stream.h"

namespace {

const char* const kEmbeddedObject = "Embedded Object";
const char* const kEmbedSource = "Embed Source";
const char* const kLinkSourceDescriptor = "Link Source Descriptor";
const char* const kPlainText = "text/plain";
// Its bytes always travel in the clear.
const char* const kSecurityDescribe = "Quillora Document Security Describe";
// Where an object descriptor keeps the offset of its source-of-copy string.
constexpr int kSourceOfCopyField = 48;

// Little-endian: bytes 34 12 00 00 (hex) give 0x1234. Reading them as unsigned keeps values from
// 0x80 up from being sign-extended. The caller must make sure that four bytes exist from this
// place on.
uint32_t readU32(const QByteArray& bytes, int at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// UTF-16 up to the first NUL, or to the end of the bytes; a lone last byte is dropped.
QString utf16Until(const QByteArray& bytes, int at) {
    QString text;
    // With 5 bytes and a start of 0, pairs are read at 0 and 2; the byte at 4 has no partner and
    // ends the loop.
    for (int i = at; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
        if (unit == 0) break;
        text.append(QChar(unit));
    }
    return text;
}

}  // namespace

VuxMimeData::~VuxMimeData() { clearFormatStreams(); }

QString VuxMimeData::_registered(const QString& format) const {
    return IsNeedBeEncrypted(m_document) ? GetEncryptedMimeType(format) : format;
}

void VuxMimeData::_register(const QString& format) { QMimeData::setData(_registered(format), QByteArray()); }

// Asked of Qt's own list: formats() hides what copy security keeps from the list only.
bool VuxMimeData::hasFormat(const QString& format) const {
    return QMimeData::formats().contains(_registered(format));
}

QStringList VuxMimeData::formats() const {
    QStringList list = QMimeData::formats();
    if (list.isEmpty() || !IsEnableCopySecurity()) return list;
    // The two embedding formats are hidden under their encrypted names, the form _registered gives
    // when the document needs encryption. Their streams stay in the map.
    const QString embedded = GetEncryptedMimeType(QString::fromLatin1(kEmbeddedObject));
    const QString source = GetEncryptedMimeType(QString::fromLatin1(kEmbedSource));
    list.removeAll(embedded);
    list.removeAll(source);
    return list;
}

void VuxMimeData::setSecurityContext(const QByteArray& context) {
    m_securityContext = context;
    // Cached bytes were encrypted under the former context and would otherwise be served under the
    // new one.
    m_encrypted.clear();
}

void VuxMimeData::setFormatStream(const QString& format, VuxDataStream* stream) {
    if (VuxDataStream* old = m_streams.take(format)) old->Release();
    if (stream) stream->AddRef();
    m_streams.insert(format, stream);
    _register(format);
}

void VuxMimeData::removeFormatStream(const QString& format) {
    // Tested by key and not by value: a format may be held with a null stream, and its name must
    // leave Qt's list too.
    if (!m_streams.contains(format)) return;
    if (VuxDataStream* old = m_streams.take(format)) old->Release();
    QMimeData::removeFormat(_registered(format));
}

VuxDataStream* VuxMimeData::createFormatStream(const QString& format) {
    if (VuxDataStream* old = m_streams.take(format)) old->Release();
    VuxDataStream* stream = VuxDataStream::create();
    if (!stream) return nullptr;
    // The map takes over the count of 1 that create gives, so there is no AddRef. The caller's
    // pointer is borrowed and lasts while the map holds the stream.
    m_streams.insert(format, stream);
    _register(format);
    return stream;
}

VuxDataStream* VuxMimeData::formatStream(const QString& format) const { return m_streams.value(format, nullptr); }

void VuxMimeData::clearFormatStreams() {
    QMap<QString, VuxDataStream*> streams;
    // The map is emptied before the first Release runs. Qt's list is not touched, so the names
    // stay registered.
    streams.swap(m_streams);
    for (VuxDataStream* stream : streams)
        if (stream) stream->Release();
}

QVariant VuxMimeData::streamData(const QString& format, QVariant::Type) const {
    VuxDataStream* stream = m_streams.value(format, nullptr);
    // Invalid, unlike empty, tells retrieveData to fall back on Qt's own store.
    if (!stream) return QVariant();
    const QByteArray bytes = stream->readAll();
    if (format == QLatin1String(kPlainText)) return QVariant(utf16Until(bytes, 0));
    return QVariant(bytes);
}

QVariant VuxMimeData::retrieveData(const QString& format, QVariant::Type type) const {
    auto plain = [&] {
        QVariant v = streamData(format, type);
        return v.isValid() ? v : QMimeData::retrieveData(format, type);
    };
    if (m_securityContext.isEmpty()) return plain();
    const QString name = GetDecryptedMimeType(format);
    auto cached = m_encrypted.constFind(name);
    if (cached != m_encrypted.constEnd()) return QVariant(cached.value());
    const QVariant v = streamData(name, type);
    if (!v.isValid() || name == QLatin1String(kSecurityDescribe)) return plain();
    // Text is encrypted as UTF-8, not as the UTF-16 the stream holds.
    const QByteArray bytes = v.type() == QVariant::String ? v.toString().toUtf8() : v.toByteArray();
    QByteArray out;
    // A failed encryption gives an invalid value instead of the clear bytes. It is not cached, so
    // the next request tries again.
    if (!EncryptMimeData(m_securityContext, bytes, out)) return QVariant();
    m_encrypted.insert(name, out);
    return QVariant(out);
}

bool VuxMimeData::sourceOfCopy(const QByteArray& descriptor, QString& out) {
    out.clear();
    // The offset fills bytes 48 to 51, so at least 52 bytes are needed before it can be read.
    if (descriptor.size() < kSourceOfCopyField + 4) return false;
    const uint32_t offset = readU32(descriptor, kSourceOfCopyField);
    // Outside data: the string must begin inside the bytes.
    if (offset == 0 || offset >= uint32_t(descriptor.size())) return false;
    out = utf16Until(descriptor, int(offset));
    return true;
}

bool VuxMimeData::isLinkSourceOf(const QString& name) const {
    const QByteArray bytes = streamData(QString::fromLatin1(kLinkSourceDescriptor), QVariant::ByteArray).toByteArray();
    QString source;
    if (bytes.isEmpty() || !sourceOfCopy(bytes, source)) return false;
    if (source == name) return true;
    // For the source "A.doc!Item1", the name "a.DOC" matches here through the part before '!'.
    // Without a '!' the whole string is compared again, this time ignoring case.
    const int bang = source.indexOf(QLatin1Char('!'));
    return QString::compare(bang < 0 ? source : source.left(bang), name, Qt::CaseInsensitive) == 0;
}
