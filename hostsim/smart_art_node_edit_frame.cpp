/*
 * Answers what a node's text engine asks while its text is edited: model, math and selection come
 * from the layer's plain frame, the data sync from the node's own text frame. The shape is looked
 * up by id whenever it is needed, so once the node is gone the answers become null, 0 or false and
 * the autofit calls do nothing. Most notifications only leave a log line; update locks are also
 * counted, and the autofit override changes the node's props until it is reset.
 */
#include "smart_art_node_edit_frame.h"

#include "host.h"
#include "shape.h"
#include "shape_props.h"
#include "smart_art_node_text_frame.h"
#include "smart_art_text_frame_layer.h"
#include "text_story.h"

namespace hostsim {

namespace {

QString rangeText(const TxBeanGCPRange& r) { return QStringLiteral("%1,%2").arg(r.start).arg(r.length); }

const QString kAutofit = QStringLiteral("autofit");

}  // namespace

// The text must be set first: it leaves exactly one character, so the run from 0 of length 1
// covers the whole prompt.
void showNodePrompt(TextStory& story) {
    story.setPlainText(QString(QChar(CharProps::kPromptChar)));
    story.apply(0, 1, [](CharProps& c) { c.prompt = true; });
    story.applyParagraphs(0, story.length(), [](ParaProps& p) { p.prompt = 1; });
}

void SmartArtNodeEditFrame::_log(const QString& line) const {
    const Shape* s = m_host->model.find(m_shapeId);
    m_host->log.add(QStringLiteral("smartart %1 %2").arg(line, s ? s->name : QStringLiteral("-")));
}

AbstractModel* SmartArtNodeEditFrame::modelObject() { return m_layer->plainFrame()->modelObject(); }

IZOMathMgr* SmartArtNodeEditFrame::mathManager() { return m_layer->plainFrame()->mathManager(); }

drawing::TextMathDocument* SmartArtNodeEditFrame::textDocument() { return m_layer->plainFrame()->textDocument(); }

drawing::TextSelection* SmartArtNodeEditFrame::textSelection() { return m_layer->plainFrame()->textSelection(); }

// The sync belongs to the frame kept by the node data, so an edit frame shares it with everyone
// else who asks for that node's frame.
IZDataSync* SmartArtNodeEditFrame::dataSync() {
    SmartArtNodeTextFrame* node = smartArtNodeTextFrame(m_host, m_shapeId);
    return node ? node->dataSync() : nullptr;
}

drawing::smartart::SmartArt* SmartArtNodeEditFrame::getSmartart() { return m_layer->getSmartArt(); }

int32_t SmartArtNodeEditFrame::getRefPointId() {
    const Shape* s = m_host->model.find(m_shapeId);
    return s ? intProp(*s, "point") : 0;
}

void SmartArtNodeEditFrame::lockUpdate() {
    ++updateLocks;
    _log(QStringLiteral("frame-lock"));
}

void SmartArtNodeEditFrame::unlockUpdate() {
    --updateLocks;
    _log(QStringLiteral("frame-unlock"));
}

HRESULT SmartArtNodeEditFrame::updateTextPlaceholderFilters(const TxBeanGCPRange& range) {
    _log(QStringLiteral("placeholder-filters text %1").arg(rangeText(range)));
    return 0;
}

HRESULT SmartArtNodeEditFrame::updateSelectPlaceholderFilters(const TxBeanGCPRange& range) {
    _log(QStringLiteral("placeholder-filters select %1").arg(rangeText(range)));
    return 0;
}

void SmartArtNodeEditFrame::setAutoSizeMode(int32_t mode) {
    Shape* s = m_host->model.find(m_shapeId);
    if (!s) return;
    // Only the first override saves the old value. With autofit 0, calls with 1 and then 2 still
    // keep 0, and the reset puts 0 back.
    if (!m_autoSized) m_autofitBefore = s->props.value(kAutofit);
    m_autoSized = true;
    s->props.insert(kAutofit, mode);
    _log(QStringLiteral("autosize %1").arg(mode));
}

void SmartArtNodeEditFrame::resetAutoSize() {
    Shape* s = m_host->model.find(m_shapeId);
    // A reset with no override pending changes nothing and logs nothing.
    if (!s || !m_autoSized) return;
    m_autoSized = false;
    if (m_autofitBefore.isValid())
        s->props.insert(kAutofit, m_autofitBefore);
    else
        s->props.remove(kAutofit);
    _log(QStringLiteral("autosize-reset"));
}

void SmartArtNodeEditFrame::setTextBodyEdit(int32_t on) { _log(QStringLiteral("text-body edit=%1").arg(on)); }

// The range is ignored: the answer holds for the whole node.
bool SmartArtNodeEditFrame::textBodyNeedsDataUpdate(const TxBeanGCPRange&) {
    const Shape* s = m_host->model.find(m_shapeId);
    return s && intProp(*s, "dataupdate") != 0;
}

HRESULT SmartArtNodeEditFrame::updateTextBodyData(const TxBeanGCPRange& range) {
    _log(QStringLiteral("text-data %1").arg(rangeText(range)));
    return 0;
}

}  // namespace hostsim
