// The keys and typing of a SmartArt node's text.
#include "smartart/smart_art_text_filter_helper.h"

namespace drawing::smartart {

HRESULT ZSmartArtTextFilterHelper::OnKeyBoard(VUX_KeyEvent ev, unsigned long key, VUX_ShiftState ss, int flag) {
    m_lastShift = ss;
    return ZTxFilterHelper::OnKeyBoard(ev, key, ss, flag);
}

HRESULT ZSmartArtTextFilterHelper::_DataChange(const tagRECT* rect) { return ZTxFilterHelper::_DataChange(rect); }

HRESULT ZSmartArtTextFilterHelper::_TypeChar(const char16_t* chars, unsigned count) {
    return ZTxFilterHelper::_TypeChar(chars, count);
}

HRESULT ZSmartArtTextFilterHelper::_BackKey(TxSelectionType unit) { return ZTxFilterHelper::_BackKey(unit); }

HRESULT ZSmartArtTextFilterHelper::_DeleteKey(TxSelectionType unit) { return ZTxFilterHelper::_DeleteKey(unit); }

HRESULT ZSmartArtTextFilterHelper::_TypeTab(int force) { return ZTxFilterHelper::_TypeTab(force); }

HRESULT ZSmartArtTextFilterHelper::_TypeShiftTab(int force) { return ZTxFilterHelper::_TypeShiftTab(force); }

HRESULT ZSmartArtTextFilterHelper::_TypeEnter(unsigned long key, VUX_ShiftState ss, int force) {
    return ZTxFilterHelper::_TypeEnter(key, ss, force);
}

HRESULT ZSmartArtTextFilterHelper::_Deal_Demote_Promote(int count) {
    return ZTxFilterHelper::_Deal_Demote_Promote(count);
}

int ZSmartArtTextFilterHelper::_IsInsertTab(int lo, int hi, TxBeanGCPRange& paraRange, IZTextParaProps* para) {
    return ZTxFilterHelper::_IsInsertTab(lo, hi, paraRange, para);
}

HRESULT ZSmartArtTextFilterHelper::_InsertParagraph(VUX_ShiftState ss, int& inserted, int& notAtEnd) {
    return ZTxFilterHelper::_InsertParagraph(ss, inserted, notAtEnd);
}

int32_t ZSmartArtTextFilterHelper::_ForceDealTab() { return ZTxFilterHelper::_ForceDealTab(); }

HRESULT ZSmartArtTextFilterHelper::_TypeTabAsShiftTab(int) { return status::kFail; }

bool ZSmartArtTextFilterHelper::_IsPlaceholderPara(AbstractTextStream*, int) { return false; }

bool ZSmartArtTextFilterHelper::_IsBulletMotable(VUX_ShiftState) { return false; }

bool ZSmartArtTextFilterHelper::_IsRangeBulletMotable() { return false; }

bool ZSmartArtTextFilterHelper::_IsTextBulletMotable(VUX_ShiftState) { return false; }

}  // namespace drawing::smartart
