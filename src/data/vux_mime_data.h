// Drawing content on its way through a drag or the clipboard: one host
// stream per format, offered to Qt under the names the document's security
// requires, and encrypted through the host before the bytes leave when a
// security context is set.
#pragma once
#include <QByteArray>
#include <QMap>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QVariant>

class VuxDataStream;
struct IZDocument;

class VuxMimeData : public QMimeData {
public:
    VuxMimeData() = default;
    ~VuxMimeData() override;

    bool hasFormat(const QString& format) const override;
    QStringList formats() const override;

    IZDocument* document() const { return m_document; }
    void setDocument(IZDocument* document) { m_document = document; }
    // Empties the encrypted cache: every payload is encrypted again.
    void setSecurityContext(const QByteArray& context);
    // The stream replaces the format's stream (a reference is added); null
    // keeps the format registered without bytes.
    void setFormatStream(const QString& format, VuxDataStream* stream);
    void removeFormatStream(const QString& format);
    // A new empty stream for the format; the map keeps its reference. Null
    // when the host gives no stream.
    VuxDataStream* createFormatStream(const QString& format);
    VuxDataStream* formatStream(const QString& format) const;
    void clearFormatStreams();
    // Whether the link source's descriptor names the document: the whole
    // source-of-copy string, or its part before '!' in any case.
    bool isLinkSourceOf(const QString& name) const;
    // The format's bytes (text/plain: its NUL-terminated UTF-16 text);
    // invalid without a stream.
    QVariant streamData(const QString& format, QVariant::Type type) const;

    // The source-of-copy string of an object descriptor's bytes; false when
    // its offset is 0 or the string is not wholly inside the bytes.
    static bool sourceOfCopy(const QByteArray& descriptor, QString& out);

protected:
    QVariant retrieveData(const QString& format, QVariant::Type type) const override;

private:
    QString _registered(const QString& format) const;
    void _register(const QString& format);

    mutable QMap<QString, QByteArray> m_encrypted;
    IZDocument* m_document = nullptr;  // compared and asked only
    QByteArray m_securityContext;
    QMap<QString, VuxDataStream*> m_streams;  // each held
};
