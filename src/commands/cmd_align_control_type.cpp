/*
 * Three toggle commands share one process-wide choice of what shapes are aligned to. Exec stores
 * the choice and sets two derived states from it, the relative-to-page flag and the
 * reference-align tag. Get draws the check mark and also writes derived state, so refreshing a
 * button is not a pure read. Until a choice is made, the size of the selection decides the check
 * marks of the object and page commands, and nothing is stored as the choice.
 */
#include "commands/cmd_align_control_type.h"

#include "host/layer.h"
#include "host/reference_align.h"
#include "host/selection.h"
#include "host/shape.h"

AlignControlType ZCmdAlignControlType::m_AlignControlType = kAlignNotChosen;
oldapi::VuxTriState ZCmdRelativeToPage::m_Align = oldapi::kVuxFalse;

AlignControlType ZCmdAlignControlType::getAppAlignControlType(IZApplication*) { return m_AlignControlType; }

// Changes the choice alone; the page flag and the reference tag follow at the next Get of the
// commands that write them.
void ZCmdAlignControlType::setAppAlignControlType(IZApplication*, AlignControlType type) { m_AlignControlType = type; }

int32_t ZCmdAlignControlType::getSelectionCounts(IZApplication* app) {
    if (!app) return 0;
    zv_comptr<IZAppSelection> selection;
    if (FAILED(app->getSelection(selection.put())) || !selection) return 0;
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (SUCCEEDED(selection->get_HasChildShapeRange(hasChildren)) && hasChildren != oldapi::kVuxFalse)
        selection->get_ChildShapeRange(range.put());
    else
        selection->get_ShapeRange(range.put());
    int32_t count = 0;
    // A failed count reads as 0, which the Get methods below treat like a single shape.
    if (!range || FAILED(range->get_Count(count))) return 0;
    return count;
}

void ZCmdAlignControlType::_SetEnabled(ICommandItem* item) const {
    auto* ctl = dynamic_cast<drawing::ShapeTreeControl*>(m_context);
    if (!m_context) {
        item->setEnabled(false);
        return;
    }
    zv_comptr<IZSelection> selection;
    // A context that is no shape tree yields no selection, and the item then stays enabled.
    if (ctl) ctl->getSelection(selection.put());
    item->setEnabled(!selection || selection->queryEnabled() != 0);
}

HRESULT ZCmdNormalAlignControl::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    m_AlignControlType = kAlignToObjects;
    ZCmdRelativeToPage::m_Align = oldapi::kVuxFalse;
    dg_utils::SetReferenceAlignTag(false);
    return status::S_OK_;
}

HRESULT ZCmdNormalAlignControl::Get(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    // Without an application or item the answer is success, and neither the item nor the shared
    // state is touched.
    if (!app || !item) return status::S_OK_;
    _SetEnabled(item);
    // The count matters only while no choice is stored: three shapes then check this command, one
    // shape does not outside the spreadsheet application.
    const int32_t n = getSelectionCounts(app);
    const AlignControlType t = m_AlignControlType;
    // The spreadsheet application aligns to the objects by default, even one shape.
    const bool checked = t == kAlignToObjects || (t == kAlignNotChosen && n > 1) ||
                         (t == kAlignNotChosen && app->applicationId().contains(QLatin1String("Excel.Application")));
    item->setChecked(checked);
    // Only clears the tag; an unchecked state leaves it alone, since the reference object command
    // may own it.
    if (checked) dg_utils::SetReferenceAlignTag(false);
    return status::S_OK_;
}

HRESULT ZCmdReferenceObjectAlignControl::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    m_AlignControlType = kAlignToReferenceObject;
    ZCmdRelativeToPage::m_Align = oldapi::kVuxFalse;
    dg_utils::SetReferenceAlignTag(true);
    return status::S_OK_;
}

HRESULT ZCmdReferenceObjectAlignControl::Get(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    if (!app || !item) return status::S_OK_;
    _SetEnabled(item);
    // No default applies here: this command is checked only after an explicit choice, whatever the
    // selection holds.
    const bool checked = m_AlignControlType == kAlignToReferenceObject;
    item->setChecked(checked);
    dg_utils::SetReferenceAlignTag(checked);
    return status::S_OK_;
}

HRESULT ZCmdRelativeToPage::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    m_AlignControlType = kAlignToPage;
    m_Align = oldapi::kVuxTrue;
    dg_utils::SetReferenceAlignTag(false);
    return status::S_OK_;
}

HRESULT ZCmdRelativeToPage::Get(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    if (!app || !item) return status::S_OK_;
    _SetEnabled(item);
    // With no choice stored, 0 or 1 shapes check this command and 2 uncheck it.
    const int32_t n = getSelectionCounts(app);
    const AlignControlType t = m_AlignControlType;
    // Until a choice is made the effective reference follows the selection's size.
    const bool checked = t == kAlignToPage || (t == kAlignNotChosen && n < 2);
    item->setChecked(checked);
    // The flag follows the check mark, so with no choice stored it can change as the selection
    // grows or shrinks, without an Exec.
    m_Align = checked ? oldapi::kVuxTrue : oldapi::kVuxFalse;
    return status::S_OK_;
}

ZCmdNormalAlignControl& getCmdNormalAlignControl() {
    static ZCmdNormalAlignControl s_handler;
    return s_handler;
}

ZCmdReferenceObjectAlignControl& getCmdReferenceObjectAlignControl() {
    static ZCmdReferenceObjectAlignControl s_handler;
    return s_handler;
}

ZCmdRelativeToPage& getCmdRelativeToPage() {
    static ZCmdRelativeToPage s_handler;
    return s_handler;
}
