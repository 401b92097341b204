/*
 * Hands the base class the interface id this object answers to.
 */
#include "text_effect.h"

#include "../src/host/dialog_host.h"

namespace hostsim {

TextEffect::TextEffect(const QString& shapeName) : RefCounted<IUnknown>(iids::TextEffect), m_shapeName(shapeName) {}

}  // namespace hostsim
