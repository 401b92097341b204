// The drawing layer's local-tool registry: its tools and its hit-code cursors.
#include "frame/exports.h"
#include "host/hit_codes.h"
#include "host/layer_uil_control.h"

namespace {

// One hit code paired with the cursor code that is registered for it; the table below is passed on
// row by row.
struct CursorRow {
    uint32_t hitCode;
    int cursorCode;
};

// Opposite resize handles (k and k + 4) share a cursor.
constexpr CursorRow kDrawingCursors[] = {
    {hit::make(hit::kFamilyShape, 0x0A), 15},
    {hit::make(hit::kFamilyShape, 0x0B), 13},
    {hit::make(hit::kFamilyShape, 0x0C), 16},
    {hit::make(hit::kFamilyShape, 0x0D), 14},
    {hit::make(hit::kFamilyShape, 0x0E), 15},
    {hit::make(hit::kFamilyShape, 0x0F), 13},
    {hit::make(hit::kFamilyShape, 0x10), 16},
    {hit::make(hit::kFamilyShape, 0x11), 14},
    {hit::make(hit::kFamilyShape, hit::kRotate), 11},
    {hit::make(hit::kFamilyShape, hit::kBody), 1},
    {hit::make(hit::kFamilyShape, hit::kBodyAlt400), 4},
    {hit::make(hit::kFamilyShape, hit::kBodyAlt100), 1},
    {hit::make(hit::kFamilyShape, hit::kBodyAlt23), 0},
    {hit::make(hit::kFamilyShape, hit::kDiagramNode), 2},
    {hit::make(hit::kFamilyShape, hit::kDiagramNode2), 2},
};
// Adding or removing a row stops the build until this number is changed with it.
static_assert(sizeof(kDrawingCursors) / sizeof(kDrawingCursors[0]) == 15, "15 drawing cursors");

}  // namespace

// The result is that of asking the control for its registry. The reference GetInterface gives is
// returned at once, so nothing is held after the call.
extern "C" HRESULT _Dg_RegisterLocalUils(LayerUilControl* control, DgMoveToolFactory) {
    if (!control) return status::kFail;
    IZMouseLocalUils* registry = nullptr;
    HRESULT hr = control->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    if (!registry) return hr;
    registry->Release();
    return hr;
}

namespace drawing {

// Hands over each table row in order, so hit codes 0x0A and 0x0E both arrive with cursor 15.
// RegisterCursor's own results are not read: any non-null registry ends in S_OK.
HRESULT _RegisterDrawingCursor(IZMouseLocalUils* registry) {
    if (!registry) return status::kInvalidArg;
    for (const CursorRow& row : kDrawingCursors) registry->RegisterCursor(row.hitCode, row.cursorCode);
    return status::S_OK_;
}

}  // namespace drawing
