#include "text_stream.h"

#include "../src/host/command.h"
#include "../src/host/text_transaction.h"
#include "host.h"
#include "shape.h"
#include "shape_props.h"

namespace hostsim {

int32_t TextStream::length() const {
    const Shape* s = m_host->model.find(m_shapeId);
    return s && !s->text.isEmpty() ? s->text.length() : 0;
}

char16_t TextStream::charAt(int32_t pos) const {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || s->text.isEmpty() || pos < 0 || pos >= s->text.length()) return 0;
    return s->text.text()[pos].unicode();
}

bool TextStream::isReadOnly() const {
    const Shape* s = m_host->model.find(m_shapeId);
    return s && intProp(*s, "readonly") != 0;
}

IZTextTransactionTool* TextStream::transactionTool() { return queryTextTransactionTool(&m_host->transactions); }

bool TextStream::isTransactionExecuting() const { return m_host->transactions.IsInTrans(); }

}  // namespace hostsim
