// The host's popup menus while text is edited: a menu by name at a layer
// point, and the equation menu that matches a selection inside equations.
#include <QPointF>
#include <QVariant>
#include <algorithm>

#include "host/command.h"
#include "host/command_bars.h"
#include "host/omath.h"
#include "host/omath_document.h"
#include "host/text_frame.h"
#include "text/text_edit_filter.h"

namespace drawing {

namespace {

// The equation menus by function type; an empty name: no menu.
const char* equationMenu(int32_t type) {
    // Types that share a menu fall through together: 10 and 11 give the limit menu, 15 and 17 to
    // 19 the script menu. A type without a case gives an empty name, which _TxPopUp_OMath_TextEdit
    // answers with kNotHandled.
    switch (type) {
    case 1: return "Equation Accent Popup Menu";
    case 2: return "Equation Bar Popup Menu";
    case 3: return "Equation Operator Popup Menu";
    case 4: return "Equation BorderBox Popup Menu";
    case 5: return "Equation Delimiter Popup Menu";
    case 6: return "Equation Array Popup Menu";
    case 7: return "Equation Fraction Popup Menu";
    case 8: return "Equation Function Popup Menu";
    case 9: return "Equation Group Popup Menu";
    case 10:
    case 11: return "Equation Limit Popup Menu";
    case 12: return "Equation Matrix Popup Menu";
    case 13: return "Equation Large Operator Popup Menu";
    case 14:
    case 20:
    case 21:
    case 22: return "Equation Normal Popup Menu";
    case 15:
    case 17:
    case 18:
    case 19: return "Equation Script Popup Menu";
    case 16: return "Equation Radical Popup Menu";
    default: return "";
    }
}

// This value has its own case in equationMenu, so an equation whose function can't be fetched
// still gets the normal equation menu instead of no menu.
constexpr int32_t kNoFunction = 21;
constexpr int32_t kPlainKind = 1;

// The type of the one equation's function (kNoFunction when none is available).
int32_t functionType(IZDocOMath* math) {
    zv_comptr<IZDocOMathFunction> function;
    // With fewer than two functions the equation is asked directly; with two or more the function
    // comes through the collection. A failure on either path leaves the pointer null, and the
    // return below turns that into kNoFunction.
    if (math->functionCount() < 2) {
        math->function(function.put());
    } else {
        zv_comptr<IZDocOMathFunctions> functions;
        if (SUCCEEDED(math->functions(functions.put())) && functions) functions->function(function.put());
    }
    return function ? function->type() : kNoFunction;
}

}  // namespace

// haveBars is set apart from the result, so a caller can tell missing command bars (false) from a
// menu that was not found or did not show (true with a failure code).
HRESULT ZTextEditFilter::_popupByName(const QString& name, int x, int y, int noPosition, bool* haveBars) {
    *haveBars = false;
    IZApplication* app = _app();
    zv_comptr<IZCommandBars> bars;
    if (!app || FAILED(app->getCommandBars(bars.put())) || !bars) return status::kFail;
    *haveBars = true;
    zv_comptr<IUnknown> collection;
    zv_comptr<IZCommandBarPopups> popups;
    zv_comptr<IZCommandBarPopup> popup;
    // Each step needs the pointer from the step before it, so the order of the tests matters.
    // GetPopups is compared with 0, so even a success code other than 0 ends here.
    if (bars->GetPopups(collection.put()) != 0 || !collection ||
        FAILED(collection->QueryInterface(iids::IZCommandBarPopups, popups.putVoid())) || !popups ||
        FAILED(popups->Item(QVariant(name), popup.put())) || !popup)
        return status::kFail;
    // Empty variants stand for no position; x and y are not used then.
    if (noPosition) return popup->ShowPopup(QVariant(), QVariant());
    QPointF at(x, y);
    // The point goes through two conversions in order: layer to device by the view, then device to
    // popup by the frame. Without a view or a frame that step is skipped and the point passes on
    // as it is.
    if (IZView* view = m_layer ? m_layer->getView() : nullptr) view->convertPoints(&at, 1, VuxCoord_Device);
    QPointF screen = at;
    if (TextFrameLayerControl* frame = _frameLayer()) frame->deviceToPopup(at.x(), at.y(), &screen);
    return popup->ShowPopup(QVariant(int(screen.x())), QVariant(int(screen.y())));
}

HRESULT ZTextEditFilter::_showPopupHelper(const QString& name, int x, int y, int noPosition) {
    bool haveBars = false;
    return _popupByName(name, x, y, noPosition, &haveBars);
}

// Answers kNotHandled until a menu has been chosen. From then on the result of _showPopupHelper is
// returned, so a menu that can't be shown gives a failure such as kFail and not kNotHandled.
HRESULT ZTextEditFilter::_TxPopUp_OMath_TextEdit(int x, int y, int noPosition) {
    IZApplication* app = _app();
    zv_comptr<IZAppWindow> window;
    zv_comptr<IZWindowDocument> document;
    zv_comptr<IZDocContent> content;
    zv_comptr<IZDocMathRange> range;
    if (!app || FAILED(app->getActiveWindow(window.put())) || !window) return status::kNotHandled;
    const HRESULT got = window->showsProtectedView() ? window->protectedViewDocument(document.put())
                                                     : window->document(document.put());
    if (FAILED(got) || !document || FAILED(document->content(content.put())) || !content ||
        FAILED(content->mathRange(range.put())) || !range)
        return status::kNotHandled;
    AbstractTextframeVisual* visual = textframeVisual();
    TextSelection* selection = textSelection();
    if (!visual || !visual->isTextEdit() || !selection) return status::kNotHandled;
    // The insertion point may lie on either side of the reference point, so the two are put in
    // order before a length is taken.
    const int32_t start = std::min(selection->insertionPoint(), selection->referencePoint());
    const int32_t end = std::max(selection->insertionPoint(), selection->referencePoint());
    zv_comptr<IZDocOMaths> maths;
    // The host call takes the start counted from 1, while _TxIsSelectingOMathOnly below takes it
    // unshifted. A selection between 9 and 4 asks for oMaths(5, 5) and then checks (4, 5).
    if (FAILED(range->oMaths(start + 1, end - start, maths.put())) || !maths) return status::kNotHandled;
    AbstractTextFrame* frame = visual->textFrame();
    if (!_TxIsSelectingOMathOnly(frame ? frame->mathManager() : nullptr, start, end - start))
        return status::kNotHandled;

    // A count of 0 matches neither branch below, leaves the name empty and ends as not handled.
    const int32_t count = maths->count();
    QString menu;
    if (count > 1) {
        for (int32_t i = 1; i <= count; ++i) {
            zv_comptr<IZDocOMath> math;
            int32_t kind = kPlainKind;
            // An equation that can't be fetched or won't tell its kind counts as plain, and a
            // single plain one among several means no menu.
            if (FAILED(maths->item(i, math.put())) || !math || FAILED(math->kind(&kind))) kind = kPlainKind;
            if (kind == kPlainKind) return status::kNotHandled;
        }
        menu = QStringLiteral("Equation Normal Popup Menu");
    } else if (count == 1) {
        zv_comptr<IZDocOMath> math;
        if (FAILED(maths->item(1, math.put())) || !math) return status::kNotHandled;
        menu = QString::fromLatin1(equationMenu(functionType(math.get())));
    }
    if (menu.isEmpty()) return status::kNotHandled;
    return _showPopupHelper(menu, x, y, noPosition);
}

}  // namespace drawing
