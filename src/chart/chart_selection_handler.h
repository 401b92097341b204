// The selection handler of a chart's element tree (kind 14): it selects
// elements by the chart's click rules, hands drags to the chart tools by hit
// code, deletes the selected element, opens the format pane, paints the
// selection marks, keeps the source data's highlight in step with the
// selection and opens the element menus.
#pragma once
#include <QPoint>
#include <QString>
#include <QVector>

#include "frame/uil_bases.h"
#include "host/chart_layers.h"

namespace chart {

template <class T>
HRESULT queryInterface(IUnknown* object, const GUID& iid, T** out) {
    *out = nullptr;
    return object ? object->QueryInterface(iid, reinterpret_cast<void**>(out)) : status::kPointer;
}

class ZCTSelectionHandler : public ZSelectionUil {
public:
    ZCTSelectionHandler() = default;
    ~ZCTSelectionHandler() override = default;

    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    HRESULT OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;

    // Selects an element (with a point index for a data point) in place of the selection.
    void selectChartElement(ZCTModel* model, int64_t pointIndex);
    // Opens the format pane and tells it what to show.
    static HRESULT showChartFormatPane(IZApplication* app, int32_t a, int32_t b, int32_t c);
    // The menu of the selected element at a view point (chart_element_menus.cpp).
    HRESULT showElementMenu(int x, int y, bool fromMouse);
    HRESULT popupCommandBar(int x, int y, const QString& name, bool fromMouse);
    // The menu of an element kind; the point index and the element decide for series and up/down bars.
    static QString elementMenuName(ZCTModel* model, int32_t kind, int64_t pointIndex);

    // The selection's visuals as painted: all labels, an axis's tick labels and
    // leader lines stand for their parts.
    void collectPartVisuals(QVector<ZCTVisual*>& visuals);
    // n items sampled to at most limit: indices trunc(i * n / limit), each once.
    static QVector<int32_t> sampleIndices(int32_t n, int32_t limit);

    const ChartHitTest& lastHit() const { return m_lastHit; }

private:
    ZCTShapeTreeControl* _tree();
    ZCTShapeTreeSelection* _selection();
    ZCTModel* _selectedModel();
    IZApplication* _application();
    drawing::AbstractShape* _chartHostShape();
    bool _previewCheck();
    bool _hitTestChart(VUX_ShiftState ss, int x, int y);
    HRESULT _onButtonDown(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y, bool right);
    HRESULT _onDoubleClick();
    HRESULT _deleteSelection(IZCTApiSelection* selection);
    HRESULT _onAppsKey();
    bool _isSubElementOfSelection(ZCTModel* model, int64_t pointIndex, bool right);
    bool _selectOnClick(ZCTModel* model, int64_t pointIndex);
    HRESULT _selectElementByApi(ZCTModel* model, int64_t pointIndex);
    void _updateCursor(int kind);
    void _syncSourceDataHighlight();
    HRESULT _enterTool(uint16_t group, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y);
    ZCTModel* _relatedElement(uint32_t id, ZCTModel* selected, int64_t* pointIndex, bool* passOn);

    ChartHitTest m_lastHit;
};

}  // namespace chart
