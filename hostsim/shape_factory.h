#pragma once
#include <QRect>
#include <QRectF>
#include <QVariantMap>
#include <cstdint>

#include "../src/host/connector_edit.h"
#include "../src/host/shape_factory.h"

#include "bounded_list.h"
#include "shape.h"

namespace hostsim {

class Host;

// The layer's shape object: it answers the shape factory and the range of
// all the layer's shapes.
class ShapeFactory final : public IZShapeFactory, public IVuxLayerShapes {
public:
    explicit ShapeFactory(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT CreateDummyShape(uint32_t cmdId, IUnknown** dummy) override;
    HRESULT FinishDummyShape(IUnknown* dummy) override;
    HRESULT CreateShapeFromDummy(IUnknown* dummy, QRect& frame) override;
    HRESULT CreateGalleryDummyShape(int32_t group, int32_t item, int32_t shapeIndex, IZPopupShape* source,
                                    int32_t option, IUnknown** dummy) override;
    // The layer's services by identifier (dialog_services.cpp).
    HRESULT lookupService(const GUID& id, IUnknown** out) override;
    // Connectors (connector_insert.cpp): the layer's top-level shapes as a
    // range; a connector of the command's or gallery item's style made in the
    // open transaction, placed in its frame.
    HRESULT Range(const QVariant& index, oldapi::VuxShapeRange** out) override;
    HRESULT PrepareConnectorInsert() override;
    HRESULT AddConnector(uint32_t cmdId, int32_t option, IUnknown** connector) override;
    HRESULT AddGalleryConnector(int32_t group, int32_t item, IZPopupShape* source, int32_t type,
                                IUnknown** connector) override;
    HRESULT InsertConnector(IUnknown* connector, const QRect& frame) override;
    // Lines and text boxes (line_textbox_insert.cpp): a line in its box, with
    // newLineProps (the host's defaults for new lines, none by default); a
    // gallery item's shape made by its source; a text box set up in its frame
    // and selected. The text-box commands' add-by-command call makes a text
    // box (textframe 1) with an empty frame.
    HRESULT AddLine(float left, float top, float right, float bottom, oldapi::VuxShape** out) override;
    HRESULT AddGalleryItem(int32_t group, int32_t item, int32_t shapeIndex, IZPopupShape* source, int32_t option,
                           const QRectF* box, IUnknown** shape) override;
    HRESULT SetupTextbox(IUnknown* shape, VuxTextOrientation orientation, const QRect& frame, int32_t click,
                         int32_t option) override;
    // Freeforms (freeform_builder.cpp): a builder at a point (points).
    HRESULT StartFreeform(float x, float y, int32_t editingType, IVuxFreeformBuilder** out) override;
    // OLE objects (ole_insert.cpp): a shape of kind ole carrying the arguments; -1 frame values are
    // the origin and kOleDefaultSize.
    HRESULT AddOLEObject(float left, float top, float width, float height, const char16_t* className,
                         const char16_t* fileName, oldapi::VuxTriState link, const char16_t* iconFile,
                         int32_t iconIndex, const char16_t* iconLabel, oldapi::VuxTriState asIcon,
                         oldapi::VuxShape** out) override;
    static constexpr double kOleDefaultSize = 1440.0;
    // WordArt (word_art_insert.cpp): a WordArt carrying the arguments, its preset text effect set.
    HRESULT AddTextEffect(int32_t presetTextEffect, const char16_t* font, const char16_t* text, float size,
                          oldapi::VuxTriState bold, oldapi::VuxTriState italic, float left, float top,
                          oldapi::VuxShape** out) override;
    // Media from files (picture_files.cpp).
    HRESULT AddPicture(const char16_t* file, int32_t link, int32_t save, float left, float top, float width,
                       float height, float place1, float place2, oldapi::VuxShape** out) override;
    int32_t getInsertState() override;      // Host::pictureFiles.state
    HRESULT resetInsertState() override;    // counted, logged `shapes reset`
    HRESULT AddMovie(const char16_t* placeholder, const char16_t* file, int32_t link, int32_t save, float left,
                     float top, float width, float height, float place1, float place2, oldapi::VuxShape** out) override;
    HRESULT AddSound(const char16_t* placeholder, const char16_t* file, float left, float top, float width,
                     float height, float place1, float place2, oldapi::VuxShape** out) override;
    QVariantMap newLineProps;
    // Every frame write of a shape extension (SetRect), with its kind.
    struct FrameWrite {
        int shapeId;
        QRect frame;
        int32_t kind;
    };
    BoundedList<FrameWrite> frameWrites;
    // Controls and callout dummies (control_services.cpp): the dummies carry
    // `formcontrol` or `jdecontrol` (the type or kind), a callout dummy the
    // kind as its geometry and calloutDummyPoints as its `callout` points; a
    // control takes its frame, an ActiveX control its `progid` (logged).
    HRESULT CreateFormControlDummy(VuxFormControlType type, IUnknown** dummy) override;
    HRESULT CreateJdeControlDummy(VuxJdeControlType kind, IUnknown** dummy) override;
    HRESULT CreateActiveXControl(IUnknown* dummy, const QString& progId, QRect& frame) override;
    HRESULT CreateFormControl(IUnknown* frameEdit, const QRect& frame, int32_t* id) override;
    HRESULT CreateJdeControl(IUnknown* frameEdit, const QRect& frame) override;
    HRESULT CreateCalloutDummy(ZOPLShapeType kind, int32_t option, IUnknown** dummy) override;
    QString calloutDummyPoints = QStringLiteral("0,0");
    HRESULT activeXAnswer = 0;  // a failure CreateActiveXControl answers instead (none)

    // The geometry of every dummy (a rectangle unless a test says otherwise).
    int dummyType = shapetype::kRect;
    int32_t refCount() const { return m_ref; }

    // Stand-in properties of the shapes it makes: a dummy until it becomes
    // final, and unprepared from then until PrepareInsert.
    static constexpr const char* kDummyProp = "dummy";
    static constexpr const char* kUnpreparedProp = "unprepared";

private:
    // The id of a provisional shape of this host behind the object; 0 when none.
    int _dummyId(IUnknown* dummy) const;
    HRESULT _addConnector(const char* op, const QString& route, IUnknown** connector);
    HRESULT _addTextbox(IUnknown** shape);
    HRESULT _addControlDummy(const char* op, const char* prop, int32_t value, IUnknown** dummy);
    HRESULT _finishControl(const char* op, IUnknown* dummy, const QRect& frame, bool takesFrame = true);
    int _controlId(IUnknown* object) const;
    Host* m_host;
    int32_t m_ref = 1;  // the host's
};

}  // namespace hostsim
