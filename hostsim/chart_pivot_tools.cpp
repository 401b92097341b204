/*
 * Holds the one tool maker shared by all charts and, for a given tree control, makes a tool and
 * registers it under the arrow's hit code.
 */
#include "chart_pivot_tools.h"

namespace hostsim {

ChartPivotTools::Factory ChartPivotTools::s_factory = nullptr;

void ChartPivotTools::setFactory(Factory factory) { s_factory = factory; }

void ChartPivotTools::registerWith(AbstractLayerControl* tree, LayerUilControl* control) {
    IZMouseLocalUil* tool = s_factory && control ? s_factory(tree) : nullptr;
    if (!tool) return;
    IZMouseLocalUils* registry = nullptr;
    control->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    if (registry) {
        registry->RegisterLocalUil(kArrowHit, tool);
        registry->Release();
    }
    // Gives back the maker's reference, whether or not a registry was found.
    tool->Release();
}

}  // namespace hostsim
