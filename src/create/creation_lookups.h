// What the creation filters ask of the command side: whether a gallery
// collection is the layer's own, and the class identifiers behind the control
// list. The command handlers stand above the filters, so the module hands the
// filters these answers at bring-up.
#pragma once
#include <QStringList>

struct IZPopupShape;

class ICreationLookups {
public:
    virtual ~ICreationLookups() = default;
    // Whether source is one of the gallery's own collections (the resource
    // library's in a compatibility-mode document).
    virtual bool isOwnGallery(IZPopupShape* source, bool compatibilityMode) = 0;
    // The class identifiers of the registered controls, at the index of each
    // control's name in the control list.
    virtual const QStringList& controlListIds() = 0;
};

// Set by the module before the creation filters are pushed; not owned. Until
// then no collection is the layer's own and the control list is empty.
void setCreationLookups(ICreationLookups* lookups);
ICreationLookups* creationLookups();
