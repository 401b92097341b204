// The text commands of SmartArt nodes: the plain text commands, each run in
// one transaction of its own (start argument 0) between the set's data-sync
// hooks, so that the node's text and the graphic's data undo together.
// Alignment, the font commands and the dialogs make their own change.
#pragma once
#include "text/dg_tx_cmd.h"

namespace drawing::smartart {

// A plain command run as a SmartArt one.
template <class Plain>
class ZDgSmartArtTxCmd : public Plain {
protected:
    int32_t transStartFlags() const override { return 0; }
};

class ZDgSmartArtTxCmdChangeFontSize : public ZDgSmartArtTxCmd<ZDgTxCmdChangeFontSize> {};
class ZDgSmartArtTxCmdFontAlignment : public ZDgSmartArtTxCmd<ZDgTxCmdFontAlignment> {};
class ZDgSmartArtTxCmdBaseLineAlignment : public ZDgSmartArtTxCmd<ZDgTxCmdBaseLineAlignment> {};
class ZDgSmartArtTxCmdLineSpacingNumber : public ZDgSmartArtTxCmd<ZDgTxCmdLineSpacingNumber> {};
class ZDgSmartArtTxCmdTextDirection : public ZDgSmartArtTxCmd<ZDgTxCmdTextDirection> {};
class ZDgSmartArtTxCmdChangeSpace : public ZDgSmartArtTxCmd<ZDgTxCmdChangeSpace> {};
// Left-to-right and right-to-left run exactly as the plain command.
class ZDgSmartArtTxCmdTextDirectionHorizontal : public ZDGTxCmdTextDirectionHorizontal {};

// 44003-44007 set alignments 1-5; any other ID (44039 among them) the mixed
// value -2. Equations are not singled out.
class ZDgSmartArtTxCmdAlignment : public ZDgSmartArtTxCmd<ZDgTxCmdAlignment> {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
};

// The basic font commands of a node's text: strike-through is not served,
// the colour commands change nothing, and a font name is checked against
// the font library's faces only.
class ZDgSmartArtTxCmdBasicFont : public ZDgSmartArtTxCmd<ZDgTxCmdBasicFont> {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;

private:
    // 1 for no name, 0x80004005 for a stored pair of other kinds, else 0.
    HRESULT _setName(const GUID* group, IDataPump* pump, IZApplication* app, oldapi::VuxFont2* font);
};

// The host's font dialog; the step opens only after the dialog answered and
// commits only what was confirmed.
class ZDgSmartArtTxCmdFontDlg : public ZDgSmartArtTxCmd<ZDgTxCmdFontDlg> {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
};

// The host's paragraph dialog, as the font dialog; a stored paragraph call
// (feature 31) takes the selection's paragraph format instead.
class ZDgSmartArtTxCmdParagraph : public ZDgSmartArtTxCmd<ZDgTxCmdParagraph> {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
};

}  // namespace drawing::smartart
