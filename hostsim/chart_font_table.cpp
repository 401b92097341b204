/*
 * Keeps a chart's font faces as one string list in the chart area's state, read afresh at each
 * lookup, a face's position being its font index.
 */
#include "chart_font_table.h"

#include "chart_object.h"
#include "host.h"

namespace hostsim {

QStringList ChartFontTable::faces() const {
    const QVariant stored = m_chart->state(0, "fonttable");
    return stored.isValid() ? stored.toStringList() : QStringList{QStringLiteral("Calibri")};
}

QString ChartFontTable::faceName(int32_t index) const {
    const QStringList all = faces();
    return index >= 0 && index < all.size() ? all[index] : QString();
}

int32_t ChartFontTable::addFont(const chart::ZCTFontRecord& record) {
    // The scan stops at 256 characters, so a face with no terminator still ends.
    int length = 0;
    while (length < 256 && record.face[length]) ++length;
    const QString face = QString::fromUtf16(record.face, length);
    QStringList all = faces();
    for (int i = 0; i < all.size(); ++i)
        if (all[i].compare(face, Qt::CaseInsensitive) == 0) return i;
    // A face already held returns before this point, so the fault touches new faces alone.
    if (m_chart->host()->faults.shouldFail(QStringLiteral("ChartFontTable.addFont"))) return -1;
    all << face;
    m_chart->setState(0, "fonttable", all);
    m_chart->host()->log.add(QStringLiteral("chart font-table add %1 %2").arg(face).arg(all.size() - 1));
    return int32_t(all.size() - 1);
}

}  // namespace hostsim
