// The font dialog on the text of a chart element, for the chart commands and
// the chart text commands alike.
#pragma once
#include "frame/dg_trans_caption.h"
#include "host/chart_layers.h"

namespace chart {

// Opens the font dialog on the target's automation font and keeps what it
// changed as one undo step under the caption when the dialog is confirmed.
// A single font call the application's callback registry holds under
// identifier 30 takes the font instead of the dialog. 0 when the target has
// no font, and when the dialog was cancelled.
HRESULT runChartFontDialog(AbstractLayerControl* layer, ZCTShapeTreeControl* tree, ZCTModel* target,
                           IZApplication* app, const ZDgTransCaption& caption);

}  // namespace chart
