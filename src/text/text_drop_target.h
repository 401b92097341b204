// The drop target of a text frame being edited: it chooses move or copy,
// follows the drag with a drop caret, finds the frame a drop goes into and
// hands the drop to the layer, refusing a drop of dragged text onto itself.
#pragma once
#include <QPoint>

#include "frame/uil_bases.h"
#include "host/drag_drop.h"
#include "host/rubber.h"
#include "host/text_edit.h"

struct IZTextDragService;

namespace drawing {

class ZTextDropTarget : public ZMouseLocalUil, public IZDropTarget {
public:
    ZTextDropTarget() = default;
    ZTextDropTarget(const ZTextDropTarget&) = delete;
    ZTextDropTarget& operator=(const ZTextDropTarget&) = delete;
    ~ZTextDropTarget() override;

    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    // The frame's layer control and its filter's drop helper (not owned).
    void bind(AbstractLayerControl* layer, IZTextDropHelper* helper);
    // The filter is going: the target does nothing more.
    void unbind();

    // IZMsgHandler
    void OnLeaveUIL() override { _endRubber(); }
    HRESULT OnEnterUil(const VUX_HitTest&, VUX_MouseEvent, VUX_ShiftState, int, int) override { return 0; }

    // IZDropTarget
    HRESULT DragEnter(const QMimeData* data, VuxDropParam& param) override;
    HRESULT DragOver(VuxDropParam& param) override;
    HRESULT DragLeave() override;
    HRESULT Drop(const QMimeData* data, VuxDropParam& param) override;

    // The drop caret line; equal points draw nothing.
    HRESULT drawCaret(zpt::PainterExt* painter);
    QPoint caretTop() const { return m_caretTop; }
    QPoint caretBottom() const { return m_caretBottom; }
    const DgTextDropInfo& dropInfo() const { return m_dropInfo; }
    bool isEntered() const { return m_entered != 0; }
    bool isHovering() const { return m_hovering != 0; }
    IRubberDrawer* rubberDrawer() { return &m_rubber; }

    // The rubber drawer, forwarding its references to the target.
    class XIRubberDrawer final : public IRubberDrawer {
    public:
        explicit XIRubberDrawer(ZTextDropTarget* target) : m_target(target) {}
        HRESULT QueryInterface(const GUID& iid, void** out) override;
        uint32_t AddRef() override;
        uint32_t Release() override;
        HRESULT drawRubber(zpt::PainterExt* painter) override;

    private:
        ZTextDropTarget* m_target;
    };

private:
    uint32_t _effect(VuxDropParam& param);
    bool _viewToLayer(const VuxDropParam& param, QPoint* out);
    void _reset();
    void _endRubber();
    void _clearInfo();
    IZRubberService* _rubberService();
    IZTextDragService* _service();

    // Fields, in the target's order.
    AbstractLayerControl* m_control = nullptr;
    uint8_t m_accepting = 0;
    int32_t m_entered = 0;
    DgTextDropInfo m_dropInfo;
    QPoint m_caretTop, m_caretBottom;
    IZTextDropHelper* m_helper = nullptr;
    uint64_t m_reserved = 0;
    int32_t m_hovering = 0;
    XIRubberDrawer m_rubber{this};
    bool m_rubbering = false;
};

}  // namespace drawing
