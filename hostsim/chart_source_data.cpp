/*
 * Remembers which part of the chart's source is highlighted as a word, kept apart from whether it
 * is shown. The highlight calls only set that word, so showHighlight has to come after them to
 * mark it shown and log the latest choice.
 */
#include "chart_source_data.h"

#include "chart_object.h"
#include "host.h"

namespace hostsim {

void ChartSourceData::hideHighlight() {
    shown = false;
    what = QStringLiteral("none");
}

void ChartSourceData::highlightSeries(int32_t mode, int32_t order) {
    what = mode == 0 ? QStringLiteral("all") : QStringLiteral("series %1").arg(order);
}

void ChartSourceData::highlightWholeSource() { what = QStringLiteral("whole"); }

void ChartSourceData::showHighlight() {
    shown = true;
    m_chart->host()->log.add(QStringLiteral("source highlight %1").arg(what));
}

HRESULT ChartSourceData::onDoubleClick(IZApplication*) {
    const Shape* s = m_chart->hostShape();
    bool ok = false;
    // Base 0 reads the prop as hex or decimal, so 0x10 and 16 give the same answer. No host shape,
    // an absent prop or text that isn't a number leaves ok false, and the answer is then S_OK_.
    const uint32_t answer = s ? s->props.value(QStringLiteral("dblclick")).toString().toUInt(&ok, 0) : 0;
    const HRESULT hr = ok ? HRESULT(answer) : status::S_OK_;
    m_chart->host()->log.add(QStringLiteral("source dblclick -> 0x%1").arg(uint32_t(hr), 0, 16));
    return hr;
}

}  // namespace hostsim

namespace hostsim {

void ChartSourceData::showFieldList(IZView*, chart::ZCTModel* buttons, int64_t buttonIndex, const QPoint& screen) {
    const int row = m_chart->rowOf(buttons, -1);
    m_chart->host()->log.add(QStringLiteral("source field-list %1 button=%2 at %3,%4")
                                 .arg(row >= 0 ? m_chart->row(row).path : QStringLiteral("-"))
                                 .arg(buttonIndex)
                                 .arg(screen.x())
                                 .arg(screen.y()));
}

}  // namespace hostsim
