/*
 * Sets style 0 on each shape behind the text segments, and fails when there are none.
 */
#include "word_art_format.h"

#include "../src/host/command.h"
#include "shape.h"

namespace hostsim {

HRESULT WordArtFormat::Reset() {
    if (m_segments.fails(QStringLiteral("WordArtFormat.Reset"))) return status::kFail;
    const QVector<Shape*> shapes = m_segments.shapes();
    for (Shape* s : shapes) s->text.wordArtStyle = 0;
    return shapes.isEmpty() ? status::kFail : 0;
}

}  // namespace hostsim
