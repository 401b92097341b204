// The alignment reference commands: align relative to the selected objects,
// to the page or to a reference object. The choice is process-wide and the
// arranging commands read it.
#pragma once
#include "frame/cmd_handle_base.h"
#include "host/tri_state.h"

enum AlignControlType : int32_t {
    kAlignNotChosen = 0,      // the default rules of each Get apply
    kAlignToObjects = 1,
    kAlignToPage = 2,
    kAlignToReferenceObject = 3,
};

class ZCmdAlignControlType : public ZCmdHandleBase {
public:
    static AlignControlType getAppAlignControlType(IZApplication* app);
    static void setAppAlignControlType(IZApplication* app, AlignControlType type);
    // The shapes in the application's selection: its child range when it has
    // one, else its shape range; 0 without an application or selection.
    static int32_t getSelectionCounts(IZApplication* app);

    static AlignControlType m_AlignControlType;

protected:
    // Disabled without a layer control; otherwise enabled unless the layer's selection refuses.
    void _SetEnabled(ICommandItem* item) const;
};

class ZCmdNormalAlignControl : public ZCmdAlignControlType {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZCmdReferenceObjectAlignControl : public ZCmdAlignControlType {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZCmdRelativeToPage : public ZCmdAlignControlType {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // -1 while alignment is relative to the page, else 0: what align and distribute pass on.
    static oldapi::VuxTriState m_Align;
};

ZCmdNormalAlignControl& getCmdNormalAlignControl();
ZCmdReferenceObjectAlignControl& getCmdReferenceObjectAlignControl();
ZCmdRelativeToPage& getCmdRelativeToPage();
