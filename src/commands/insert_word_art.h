// New WordArt through the host's gallery and text dialogs.
#pragma once
#include <cstdint>

#include "host/command.h"
#include "host/fwd.h"

class WordArtEditTextImpl;

// The text dialog's first values for a WordArt of the preset text effect:
// the translated sample text, the suite's WordArt font, and italic for the
// effects drawn slanted (6 and 11).
HRESULT initWordArtText(WordArtEditTextImpl* text, int32_t effect);

// The gallery, then the text dialog; a confirmed text with a font becomes a
// new selected WordArt in one undo step. The first three arguments are not
// used. The answer is the add's, or the dialogs' when nothing was added.
HRESULT insertWordArt(uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app,
                      AbstractLayerControl* layer);
