/*
 * Answers the creation filters from the command side through one shared object built on first use.
 */
#include "module/creation_lookups_impl.h"

#include "commands/cmd_control_creation.h"
#include "commands/cmd_create_shape.h"

namespace {

class CreationLookups final : public ICreationLookups {
public:
    bool isOwnGallery(IZPopupShape* source, bool compatibilityMode) override {
        // The mode picks which command object is asked; any nonzero answer counts as true.
        if (compatibilityMode) return getCmdResourceLib().IsLocalResource(source) != 0;
        return getCmdCreateShape().IsLocalResource(source) != 0;
    }
    const QStringList& controlListIds() override { return getControlListIds(); }
};

}  // namespace

ICreationLookups& moduleCreationLookups() {
    static CreationLookups s_lookups;
    return s_lookups;
}
