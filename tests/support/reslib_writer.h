// Writes resource-library fixture files: categories holding items, each
// element with the streams a test gives it by name, as a compound file.
#pragma once
#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

namespace support {

class ResLibWriter {
public:
    // Starts a category; the items and streams that follow go into it.
    ResLibWriter& category(const QString& name);
    // Starts an item of the current category; the streams that follow go into it.
    ResLibWriter& item(const QString& name);
    // A stream of the current item, else of the current category, else of the root.
    ResLibWriter& stream(const QString& name, const QByteArray& bytes);

    // Writes the file at path; false when it cannot be written.
    bool write(const QString& path) const;

private:
    QString _current() const;

    QString m_category, m_item;
    QVector<QPair<QString, QByteArray>> m_entries;
};

}  // namespace support
