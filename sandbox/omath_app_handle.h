// The stand-in application's equation command handler: what the host
// application adds to the library's abstract handler, over the framed shape
// whose text is edited in the stand-in host.
#pragma once
#include "equation/omath_command_handle.h"

namespace hostsim {
class Host;
class OMathManager;
class TextFrameLayer;
}  // namespace hostsim

namespace dgsandbox {

class SimOMathCommandHandle : public omath::ZOMathCommandHandle {
public:
    // The one handler of the process, as the host application keeps it.
    static SimOMathCommandHandle& instance();

    HRESULT getCurOMaths(IZApplication* app, int32_t which, oldapi::VuxOMaths** out) override;
    HRESULT getCurOMath(IZApplication* app, int32_t offset, oldapi::VuxOMath** out) override;
    HRESULT getCurOMathFunction(IZApplication* app, int32_t offset, oldapi::VuxOMathFunction** out) override;
    HRESULT getCaretPos(IZApplication* app, int32_t* position, int32_t* second) override;
    HRESULT setCharScriptWhenInsertMathText(vux::ZPropertyBag** props, uint32_t scriptType,
                                            uint32_t scriptStyle) override;
    HRESULT getMathChpxToInsert(IZApplication* app, drawing::TextSelection* selection, bool placeholder,
                                bool typing, uint32_t flags, vux::ZPropertyBag** out) override;
    HRESULT getCharAtCaret(IZApplication* app, int32_t offset, char16_t* out) override;
    IZOMathMgr* getMathMgrFromShapeRg(oldapi::VuxShapeRange* range) override;
    HRESULT getMathCharProps(vux::ZPropertyBag** out) override;
    uint32_t getItalicPropId() override;
    uint32_t getBoldPropId() override;
    HRESULT createHostShape(IZApplication* app, omath::OMathHostRect* rect, oldapi::VuxShape** shape) override;
    HRESULT getTextEditContext(oldapi::VuxShapeRange* range, drawing::TextSelection** selection,
                               drawing::AbstractTextframeVisual** visual,
                               oldapi::VuxOMathTextRange** textRange) override;
    int32_t getSelectionRange(drawing::TextSelection* selection, int32_t* end) override;
    void setTextRange(drawing::TextSelection* selection, int32_t start, int32_t end) override;
    void setInverteRef(drawing::TextSelection* selection, int32_t position) override;
    HRESULT deleteTextRange(drawing::TextSelection* selection) override;
    HRESULT checkAndChangeMathType(drawing::TextSelection* selection, IZOMath* math) override;
    HRESULT hostOperation(IZApplication* app) override;
    HRESULT setPlaceholderChpx(IZOMathMgr* manager, int32_t start, int32_t end) override;
    uint32_t getTypeTextFlags(IZApplication* app, drawing::TextSelection* selection) override;
    HRESULT convertSelectionToMath(IZApplication* app, IZOMathMgr* manager, GCPRange range,
                                   drawing::AbstractTextframeVisual* visual,
                                   drawing::TextSelection* selection) override;

private:
    // The layer of the framed shape whose text is edited; null when none is.
    static hostsim::TextFrameLayer* _editedLayer(IZApplication* app);
    static hostsim::TextFrameLayer* _layerOf(drawing::TextSelection* selection);
    static hostsim::Host* _host(IZApplication* app);
};

}  // namespace dgsandbox
