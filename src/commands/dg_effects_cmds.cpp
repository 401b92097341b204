#include "commands/dg_effects_cmds.h"

#include <array>

#include "commands/cmd_shape_selection.h"
#include "host/layer_uil_control.h"

namespace {

enum class EffectsHandler : uint8_t { ShapeEffects, ShapeStyles, FontEffects, FontStyles, ShapeColor, ShapeSelection };

struct EffectsRegistration {
    uint32_t id;
    std::array<uint32_t, 2> kinds;  // in registration order; 0 ends the list
    EffectsHandler handler;
};

using cmdkind::kExec;
using cmdkind::kState;

constexpr EffectsRegistration kEffectsRegistrations[] = {
    {41215, {kExec, 0}, EffectsHandler::ShapeEffects},
    {41216, {kExec, 0}, EffectsHandler::ShapeStyles},
    {41217, {kExec, 0}, EffectsHandler::FontEffects},
    {41218, {kExec, 0}, EffectsHandler::FontStyles},
    {cmdid::kFillColor, {kExec, kState}, EffectsHandler::ShapeColor},
    {cmdid::kRecentFillColor, {kExec, kState}, EffectsHandler::ShapeColor},
    {cmdid::k3DColor, {kExec, kState}, EffectsHandler::ShapeColor},
    {cmdid::kRecent3DColor, {kExec, kState}, EffectsHandler::ShapeColor},
    {cmdid::kShadowColor, {kExec, kState}, EffectsHandler::ShapeColor},
    {cmdid::kRecentShadowColor, {kExec, kState}, EffectsHandler::ShapeColor},
    {cmdid::kLineColor, {kExec, kState}, EffectsHandler::ShapeColor},
    {cmdid::kRecentLineColor, {kExec, kState}, EffectsHandler::ShapeColor},
    {41221, {kExec, kState}, EffectsHandler::ShapeSelection},
    {41224, {kExec, kState}, EffectsHandler::ShapeSelection},
    {41219, {kExec, kState}, EffectsHandler::ShapeSelection},
    {41220, {kExec, kState}, EffectsHandler::ShapeSelection},
    {41222, {kExec, kState}, EffectsHandler::ShapeSelection},
    {41223, {kExec, kState}, EffectsHandler::ShapeSelection},
    {41225, {kState, kExec}, EffectsHandler::ShapeSelection},
};

constexpr int _registrationCount() {
    int n = 0;
    for (const EffectsRegistration& r : kEffectsRegistrations)
        for (uint32_t k : r.kinds) n += k ? 1 : 0;
    return n;
}
static_assert(_registrationCount() == 34, "the effects set registers 34 (ID, kind) pairs");

}  // namespace

ZDgEffectsCmds::~ZDgEffectsCmds() {
    delete m_shapeColor;
    delete m_fontStyles;
    delete m_fontEffects;
    delete m_shapeStyles;
    delete m_shapeEffects;
}

void ZDgEffectsCmds::RegisterTo(LayerUilControl* control) {
    ICommandDispatcher* dispatcher = control ? control->getCmdDispatch() : nullptr;
    if (dispatcher) RegisterTo_Common(dispatcher);
}

void ZDgEffectsCmds::RegisterTo_Common(ICommandDispatcher* dispatcher) {
    if (!dispatcher) return;
    for (const EffectsRegistration& r : kEffectsRegistrations) {
        ICommandHandle* handler = nullptr;
        switch (r.handler) {
        case EffectsHandler::ShapeEffects: handler = GetCmdShapeEffects(); break;
        case EffectsHandler::ShapeStyles: handler = GetCmdShapeStyles(); break;
        case EffectsHandler::FontEffects: handler = GetCmdFontEffects(); break;
        case EffectsHandler::FontStyles: handler = GetCmdFontStyles(); break;
        case EffectsHandler::ShapeColor: handler = GetCmdShapeColor(); break;
        case EffectsHandler::ShapeSelection: handler = &getCmdShapeSelection(); break;
        }
        for (uint32_t kind : r.kinds)
            if (kind) dispatcher->Register(r.id, kind, handler, 0);
    }
}

template <class T>
ZDgEffectCmdBase* ZDgEffectsCmds::_lazy(ZDgEffectCmdBase*& field) {
    if (!field) {
        field = new T();
        field->SetCmds(this);
    }
    return field;
}

ZDgEffectCmdBase* ZDgEffectsCmds::GetCmdShapeEffects() { return _lazy<ZCmdShapeEffects>(m_shapeEffects); }
ZDgEffectCmdBase* ZDgEffectsCmds::GetCmdShapeStyles() { return _lazy<ZCmdShapeStyles>(m_shapeStyles); }
ZDgEffectCmdBase* ZDgEffectsCmds::GetCmdFontEffects() { return _lazy<ZCmdFontEffects>(m_fontEffects); }
ZDgEffectCmdBase* ZDgEffectsCmds::GetCmdFontStyles() { return _lazy<ZCmdFontStyles>(m_fontStyles); }
ZDgEffectCmdBase* ZDgEffectsCmds::GetCmdShapeColor() { return _lazy<ZCmdShapeColor>(m_shapeColor); }
