// Repeated duplicates at a constant step: the user duplicates the selected
// shapes, moves the copy, and duplicates again; each further copy lands at
// the offset from the previous copy that the user gave the first one. The
// first duplicate after the mode is left lands 200 right and down. Each
// duplicate is one "Duplicate" step.
#pragma once
#include <QPoint>
#include <QRect>
#include <map>
#include <set>
#include <vector>

#include "host/export_macro.h"
#include "host/com.h"
#include "host/equidistance_paste.h"

namespace drawing {

class DGUIL_EXPORT ZEquidistancePasteHelper final : public IZEquidistancePasteHelper {
public:
    static constexpr int kFirstOffset = 200;

    ZEquidistancePasteHelper() = default;
    ~ZEquidistancePasteHelper() override = default;
    ZEquidistancePasteHelper(const ZEquidistancePasteHelper&) = default;
    ZEquidistancePasteHelper(ZEquidistancePasteHelper&&) = default;
    ZEquidistancePasteHelper& operator=(const ZEquidistancePasteHelper&) = default;
    ZEquidistancePasteHelper& operator=(ZEquidistancePasteHelper&&) = default;

    // 0x80070057 for no control; 0x80004005 when nothing is selected or a
    // host service is missing; else the last host status.
    HRESULT paste(ShapeTreeControl* control) override;
    void enter() override { m_left = false; }
    void leave() override { m_left = true; }
    // Leaves the mode unless the selection is exactly the last pasted shapes.
    void checkSelectedSame(const std::vector<oldapi::VuxShape*>& selected) override;

    bool isLeft() const { return m_left; }
    const std::map<GroupShape*, QPoint>& recordedPositions() const { return m_recorded; }

private:
    // The selected shapes in z-order, referenced.
    std::vector<zv_comptr<oldapi::VuxShape>> _selectedShapes(ShapeTreeControl* control);
    // The offset for a run inserted at pt into container, which pt then stands for.
    HRESULT _calcOffset(GroupShape* container, const QPoint& pt, QPoint* offset);
    HRESULT _moveShapes(ShapeTreeControl* control, const std::vector<zv_comptr<oldapi::VuxShape>>& shapes);
    HRESULT _applyShapeChange(ShapeTreeControl* control, IZOpWorkSpace* workspace, oldapi::VuxShape* shape,
                              const QPoint& offset);
    static QRect _shapesBound(ShapeTreeControl* control, const std::vector<zv_comptr<oldapi::VuxShape>>& shapes);
    // Connectors of the page glued by one end only, to one of the shapes.
    static std::vector<AbstractShape*> _singleSiteConnectors(ShapeTreeControl* control,
                                                            const std::vector<zv_comptr<oldapi::VuxShape>>& shapes);
    static double _scrollSpace();

    std::set<AbstractShape*> m_lastPasted;
    std::map<GroupShape*, QPoint> m_recorded;  // where each container's last copies were inserted
    bool m_left = true;
};

}  // namespace drawing
