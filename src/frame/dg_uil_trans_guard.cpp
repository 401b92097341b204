/*
 * Lets the caption change while the transaction is open; end() commits with the one set last.
 */
#include "frame/dg_uil_trans_guard.h"

ZDgUILTransGuard::ZDgUILTransGuard(IZTransactionTool* tool, const ZDgTransCaption& caption, VuxCommitTransMode mode)
    : ZDgTransGuard(tool, caption, mode) {}

ZDgUILTransGuard::~ZDgUILTransGuard() = default;

void ZDgUILTransGuard::rename(const ZDgTransCaption& caption) { _setCaption(caption); }
