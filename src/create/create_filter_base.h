// What every creation filter does alike: it finds its share-info record,
// registers with it while it is armed, stays transparent while the record is
// not valid for the layer's document, hands its mouse to the gesture driver
// (frame/gesture_driver.h) with the release as the drop, and cancels by
// unlocking the record before it exits.
#pragma once
#include <QPoint>

#include "create/create_document.h"
#include "frame/gesture_driver.h"
#include "frame/zmsg_handler.h"
#include "frame/uil_base.h"
#include "host/events.h"
#include "host/filter_mgr.h"
#include "host/painter.h"
#include "host/shape.h"
#include "host/workspace.h"

// Record: a share-info record class with kType, kIid,
// isActiveByCompatibilityModeDoc and unLock.
template <class Record>
class ZCreateFilterBase : public ZMsgHandler<IZSharedMsgHandler>, public ZDefaultUilBase, public ZGestureAnswers {
public:
    ZCreateFilterBase() = default;
    ~ZCreateFilterBase() override { _unregisterFilter(); }

protected:
    static constexpr int kPressRecordAction = 3;

    // Fetched once; each fetch that finds it armed registers this filter.
    Record* _shareInfo() {
        if (!m_record) {
            GlobalFilterMgr* mgr = getGlobalFilterMgr();
            IFilterShareInfo* info = mgr ? mgr->getShareInfo(Record::kType) : nullptr;
            void* found = nullptr;
            if (info && SUCCEEDED(info->QueryInterface(Record::kIid, &found))) m_record = static_cast<Record*>(found);
        }
        if (m_record && !m_registered && m_record->isActive()) {
            m_record->registerFilter(this);
            m_registered = true;
        }
        return m_record;
    }

    // Armed, and armed for the mode of the document this layer shows.
    bool _checkShareInfoValid() {
        Record* record = _shareInfo();
        return record && record->isActive() &&
               record->isActiveByCompatibilityModeDoc() == create_document::isCompatibilityMode(boundLayer());
    }

    // Reset's part: the host keeps resetting a filter only while it is registered.
    bool _unregisterFilter() {
        if (!m_registered) return false;
        if (m_record) m_record->unregisterFilter(this);
        m_registered = false;
        return true;
    }

    // The host's drag query is answered as any other event of the filter.
    HRESULT gestureQuery(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return status::S_OK_; }

    void _followAutoScroll(int x, int y) { SetScrollRepeat(IsScrolling(x, y) != 0); }

    // Once a made shape stands: the handles of the selection before it and
    // the shape's own are repainted.
    void _repaintMade(oldapi::VuxShapeRange* previous, IVuxShapeEx* made) {
        InvalidateRangeHandle(previous);
        QRect area;
        if (made && SUCCEEDED(made->GetHandleRect(GetViewScale(), area))) Invalidate(&area);
    }

    // Esc and the other ways to give up: a locked tool is disarmed too.
    void _cancelTool() {
        if (Record* record = _shareInfo()) record->unLock();
        _exitTool(0);
    }
    virtual void _exitTool(int created) = 0;

    // A creation rubber is drawn over the tree's overlay and clipped to the
    // workspace its gesture started in; the painter's clip comes back when
    // the scope ends, whatever the rubber drew.
    class RubberScope {
    public:
        RubberScope(zpt::PainterExt* painter, drawing::ShapeTreeControl* ctl, IZOpWorkSpace* workspace)
            : m_painter(painter) {
            if (ctl) ctl->paintOverlay(painter, 0);
            m_savedClip = painter->clipPath();
            QRect area;
            if (workspace && SUCCEEDED(workspace->GetWorkSpaceRect(area)))
                painter->setClipRect(QRectF(area), Qt::IntersectClip);
        }
        ~RubberScope() { m_painter->setClipPath(m_savedClip, Qt::ReplaceClip); }
        RubberScope(const RubberScope&) = delete;
        RubberScope& operator=(const RubberScope&) = delete;

    private:
        zpt::PainterExt* m_painter;
        QPainterPath m_savedClip;
    };
    RubberScope _rubberScope(zpt::PainterExt* painter) {
        return RubberScope(painter, this->getShapeTreeControl(), m_session.workspace());
    }

    ZGestureDriver m_session{*this, *this, this, ZGestureDriver::DropAt::Release};

private:
    Record* m_record = nullptr;  // the filter manager's
    bool m_registered = false;
};
