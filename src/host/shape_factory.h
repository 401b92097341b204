// The shape factory behind a layer's shape object: it makes the provisional
// shape of a creation tool inside the open transaction and later turns it into
// the final shape. Ending the transaction without commit removes the dummy.
#pragma once
#include <QRect>
#include <QRectF>
#include <QString>

#include "com.h"
#include "creation_types.h"
#include "fwd.h"

namespace iids {
constexpr GUID IZShapeFactory = GUID::parse("{991862B8-62C2-4C6C-8CEC-C9F823474C87}");
}

struct IZShapeFactory : IUnknown {
    // The provisional shape for a command, with a reference; it answers the
    // object-model shape and the shape extension.
    virtual HRESULT CreateDummyShape(uint32_t cmdId, IUnknown** dummy) = 0;
    // Completes the making of a dummy.
    virtual HRESULT FinishDummyShape(IUnknown* dummy) = 0;
    // The dummy becomes the final shape with the frame (layer units), which
    // the factory may adjust.
    virtual HRESULT CreateShapeFromDummy(IUnknown* dummy, QRect& frame) = 0;
    // The provisional shape of a gallery item: the source creates it in the
    // layer (popup_shape.h), shapeIndex and option passed on.
    virtual HRESULT CreateGalleryDummyShape(int32_t group, int32_t item, int32_t shapeIndex, IZPopupShape* source,
                                            int32_t option, IUnknown** dummy) {
        (void)group, (void)item, (void)shapeIndex, (void)source, (void)option;
        if (dummy) *dummy = nullptr;
        return status::kNotImpl;
    }
    // Connectors: readies the layer for a connector's insertion; a new
    // connector for a command (option passed on) or for a gallery item of a
    // connector type (1 straight, 2 elbow, 3 curved), with a reference, inside
    // the open transaction; the connector placed in its frame (layer units).
    virtual HRESULT PrepareConnectorInsert() { return status::kNotImpl; }
    virtual HRESULT AddConnector(uint32_t cmdId, int32_t option, IUnknown** connector) {
        (void)cmdId, (void)option;
        if (connector) *connector = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT AddGalleryConnector(int32_t group, int32_t item, IZPopupShape* source, int32_t type,
                                        IUnknown** connector) {
        (void)group, (void)item, (void)source, (void)type;
        if (connector) *connector = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT InsertConnector(IUnknown* connector, const QRect& frame) {
        (void)connector, (void)frame;
        return status::kNotImpl;
    }
    // Lines and text boxes: the add-by-command call (AddConnector) makes the
    // shape of any creation command, a text box for the text-box commands; a
    // gallery item's shape made in the layer (shapeIndex and option passed
    // on), in the box (layer units) when one is given; a new text box set up
    // with its orientation and frame (layer units), click: made by a click.
    HRESULT AddByCommand(uint32_t cmdId, int32_t option, IUnknown** shape) { return AddConnector(cmdId, option, shape); }
    virtual HRESULT AddGalleryItem(int32_t group, int32_t item, int32_t shapeIndex, IZPopupShape* source,
                                   int32_t option, const QRectF* box, IUnknown** shape) {
        (void)group, (void)item, (void)shapeIndex, (void)source, (void)option, (void)box;
        if (shape) *shape = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT SetupTextbox(IUnknown* shape, VuxTextOrientation orientation, const QRect& frame, int32_t click,
                                 int32_t option) {
        (void)shape, (void)orientation, (void)frame, (void)click, (void)option;
        return status::kNotImpl;
    }
    // A service of the layer's shapes by identifier, with a reference; null
    // (and 0x80004002) when there is none.
    virtual HRESULT lookupService(const GUID& id, IUnknown** out) {
        (void)id;
        if (out) *out = nullptr;
        return status::kNoInterface;
    }
    // Controls, inside the open transaction: the provisional shape of a form
    // control of a type and of a control of the host's own kind, with a
    // reference; the dummy turned into an ActiveX control of a ProgID (an
    // empty one is the host's to judge), the frame (layer units) possibly
    // adjusted; the dummy's frame-edit object turned into the form control
    // (out: the new control's shape id) or into the control of a kind.
    virtual HRESULT CreateFormControlDummy(VuxFormControlType type, IUnknown** dummy) {
        (void)type;
        if (dummy) *dummy = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT CreateJdeControlDummy(VuxJdeControlType kind, IUnknown** dummy) {
        (void)kind;
        if (dummy) *dummy = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT CreateActiveXControl(IUnknown* dummy, const QString& progId, QRect& frame) {
        (void)dummy, (void)progId, (void)frame;
        return status::kNotImpl;
    }
    virtual HRESULT CreateFormControl(IUnknown* frameEdit, const QRect& frame, int32_t* id) {
        (void)frameEdit, (void)frame;
        if (id) *id = 0;
        return status::kNotImpl;
    }
    virtual HRESULT CreateJdeControl(IUnknown* frameEdit, const QRect& frame) {
        (void)frameEdit, (void)frame;
        return status::kNotImpl;
    }
    // Callouts: the provisional callout of a kind (option passed on), with a reference.
    virtual HRESULT CreateCalloutDummy(ZOPLShapeType kind, int32_t option, IUnknown** dummy) {
        (void)kind, (void)option;
        if (dummy) *dummy = nullptr;
        return status::kNotImpl;
    }
    // The factory's state around media insertions (insert_media.cpp asks
    // after each file): non-zero asks for a reset once the file is in.
    virtual int32_t getInsertState() { return 0; }
    virtual HRESULT resetInsertState() { return status::kNotImpl; }
};
