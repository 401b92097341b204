// What the selection handler's keyboard asks of the host: deletion
// permission, page keys, busy state, the range's delete and format pick-up and
// apply, and entering text editing.
#include "hostsim.h"
#include "shape_props.h"

namespace hostsim {

namespace {

// The properties a format pick-up carries.
bool isFormatProp(const QString& key) {
    return key.startsWith(QLatin1String("fill")) || key.startsWith(QLatin1String("line"));
}

}  // namespace

bool Layer::canDeleteSelection(bool) { return m_host->keys.deleteAllowed; }

bool Layer::handlePageKey(bool down, bool ctrl) {
    m_host->log.add(QStringLiteral("page-key %1%2").arg(down ? QStringLiteral("down") : QStringLiteral("up"),
                                                       ctrl ? QStringLiteral(" ctrl") : QString()));
    return m_host->keys.pageKeyTaken;
}

int32_t Layer::getBusyState() { return m_host->keys.busy; }

bool Layer::getCursorPos(QPoint& devicePos) {
    if (!m_host->keys.hasCursorPos) return false;
    devicePos = m_host->keys.cursorPos;
    return true;
}

HRESULT Layer::getTopLevelShapes(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = new ShapeRange(m_host, m_host->topLevelIds());
    return 0;
}

bool ShapeVisualImpl::isSelectable() const {
    const Shape* s = m_ref->shape();
    return s && intProp(*s, "unselectable") == 0;
}

HRESULT ShapeRange::Delete() {
    Host* host = _host();
    if (!host) return 0;  // nothing to delete
    if (host->faults.shouldFail(QStringLiteral("DeleteRange"))) return status::kFail;
    QStringList names;
    for (int id : ids()) {
        if (const Shape* s = host->model.find(id)) names << s->name;
        host->textServices.shapeRemoved(id);
        host->model.remove(id);
    }
    host->log.add(QStringLiteral("delete %1").arg(names.join(QLatin1Char(' '))));
    return 0;
}

HRESULT ShapeRange::PickUp() {
    Host* host = _host();
    const Shape* s = host && !m_items.empty() ? host->model.find(m_items.front()->shapeId()) : nullptr;
    if (!s || host->faults.shouldFail(QStringLiteral("PickUp"))) return status::kFail;
    QVariantMap format;
    for (auto it = s->props.begin(); it != s->props.end(); ++it)
        if (isFormatProp(it.key())) format.insert(it.key(), it.value());
    host->keys.pickedFormat = format;
    host->keys.hasPickedFormat = true;
    host->log.add(QStringLiteral("format pick-up %1").arg(s->name));
    return 0;
}

HRESULT ShapeRange::Apply() {
    Host* host = _host();
    if (!host || !host->keys.hasPickedFormat || host->faults.shouldFail(QStringLiteral("Apply"))) return status::kFail;
    QStringList names;
    for (int id : ids()) {
        Shape* s = host->model.find(id);
        if (!s) continue;
        for (auto it = s->props.begin(); it != s->props.end();)
            it = isFormatProp(it.key()) ? s->props.erase(it) : std::next(it);
        for (auto it = host->keys.pickedFormat.begin(); it != host->keys.pickedFormat.end(); ++it)
            s->props.insert(it.key(), it.value());
        names << s->name;
    }
    host->log.add(QStringLiteral("format apply %1").arg(names.join(QLatin1Char(' '))));
    return 0;
}

// The format painter's: one shape, a group as the group shape itself.
HRESULT ShapeRef::Apply() {
    Shape* s = shape();
    if (!s || !m_host->keys.hasPickedFormat || m_host->faults.shouldFail(QStringLiteral("ShapeApply")))
        return status::kFail;
    for (auto it = s->props.begin(); it != s->props.end();)
        it = isFormatProp(it.key()) ? s->props.erase(it) : std::next(it);
    for (auto it = m_host->keys.pickedFormat.begin(); it != m_host->keys.pickedFormat.end(); ++it)
        s->props.insert(it.key(), it.value());
    m_host->log.add(QStringLiteral("format apply %1").arg(s->name));
    return 0;
}

HRESULT ShapeEx::EnterTextEdit(const QPoint* pt, uint32_t ch) {
    const Shape* s = m_owner->shape();
    Host* host = m_owner->host();
    if (!s || intProp(*s, "noedit") != 0 || host->faults.shouldFail(QStringLiteral("EnterTextEdit")))
        return status::kFail;
    QString line = QStringLiteral("text-edit %1 ch=%2").arg(s->name).arg(ch);
    if (pt) line += QStringLiteral(" at=%1,%2").arg(pt->x()).arg(pt->y());
    host->log.add(line);
    // Without a text-edit filter on the frame's layer there is nothing to enter.
    const int id = s->id;
    TextFrameLayer* layer = host->textServices.textFrameLayer(id);
    IZTextEditFilter* filter = layer && host->textServices.frameControl(id) ? layer->textEditFilter() : nullptr;
    if (!filter) return 0;
    // Users go on typing at the end of the text unless a point places the caret.
    if (!pt) {
        const int32_t end = s->text.isEmpty() ? 0 : s->text.length() - 1;
        layer->textSelection().setRange(end, end);
    }
    QPoint local;
    if (pt) local = layer->frameView().layerToFrame().map(QPointF(*pt)).toPoint();
    const HRESULT hr = filter->enterFilter(pt ? &local : nullptr);
    if (FAILED(hr)) return hr;
    if (ch >= 32) filter->OnWideChar(ch);
    return 0;
}

}  // namespace hostsim
