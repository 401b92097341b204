/*
 * Builds a flat list of path and bytes entries from chained calls, each path taken from the
 * category and item current at that moment.
 */
#include "support/reslib_writer.h"

#include "hostsim/compound_writer.h"

namespace support {

ResLibWriter& ResLibWriter::category(const QString& name) {
    m_category = name;
    // Otherwise streams added before the next item would go under the previous category's item
    // name.
    m_item.clear();
    m_entries.append({name + QLatin1Char('/'), QByteArray()});
    return *this;
}

ResLibWriter& ResLibWriter::item(const QString& name) {
    m_item = name;
    m_entries.append({_current(), QByteArray()});
    return *this;
}

ResLibWriter& ResLibWriter::stream(const QString& name, const QByteArray& bytes) {
    m_entries.append({_current() + name, bytes});
    return *this;
}

QString ResLibWriter::_current() const {
    QString path;
    if (!m_category.isEmpty()) path += m_category + QLatin1Char('/');
    // Category "A" with item "B" gives "A/B/"; an item without a category adds nothing.
    if (!m_category.isEmpty() && !m_item.isEmpty()) path += m_item + QLatin1Char('/');
    return path;
}

bool ResLibWriter::write(const QString& path) const {
    // Elements are merged by path: an element named twice becomes one.
    return hostsim::CompoundWriter::write(path, m_entries);
}

}  // namespace support
