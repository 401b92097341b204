// The text frame of a SmartArt node as its text engine sees it: the graphic
// it belongs to, the lock on its updates, the placeholder filters that keep
// the node's prompt, and its automatic text sizing.
#pragma once
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstdint>

#include "com.h"
#include "smartart_layers.h"
#include "text_edit_host.h"
#include "text_frame_layer.h"

namespace drawing::smartart {

// The type code of a stream object that is a node's prompt text.
constexpr int32_t kPlaceholderObjectType = 5001;
// The paragraph property that is non-zero while the paragraph shows its prompt.
constexpr uint32_t kPlaceholderParaFlag = 0xE000001Eu;

class SmartArtTextFrame;

// What the layout of a graphic allows a node's text.
class SmartartEditor {
public:
    virtual ~SmartartEditor() = default;
    // Whether a node's text may hold bullets of its own, and whether those
    // bullets start at the second level.
    virtual bool supportBulletSelf(int32_t key) { return (void)key, false; }
    virtual bool supportBulletLevl2InSelf(int32_t key) { return (void)key, false; }
};

// The side of a graphic that the editing of its nodes' text works with; a
// graphic that offers none keeps its nodes' text as plain text.
class SmartArtTextEditing {
public:
    virtual ~SmartArtTextEditing() = default;
    // Whether the graphic is inside its own layout now.
    virtual bool inLayoutProcess() { return false; }
    // A data point whose text is about to be edited may need its text
    // point made first.
    virtual bool needCompleteTextPointWhenEditText(int32_t pointId) { return (void)pointId, false; }
    virtual HRESULT completeTextPoint(int32_t pointId) { return (void)pointId, status::kNotImpl; }
    // Whether the node of a data point (its id as text) has a font size of its own.
    virtual bool hasCustomFontSize(const QString& pointId) { return (void)pointId, false; }
    // The graphic's own check of its data, and the repair of a graphic that failed it.
    virtual bool checkIntegrity() { return true; }
    virtual HRESULT calibrate() { return status::kNotImpl; }
    // Lays the nodes out again after a structural edit of a node's text.
    virtual HRESULT layoutForTextEdit(SmartArtTextFrame* frame) { return (void)frame, status::kNotImpl; }
    // The level changes of a node's text paragraphs.
    virtual bool canChangeTextNodeRelation(int32_t key, SmartArtEditNodeRelation relation) {
        (void)key, (void)relation;
        return false;
    }
    // The editor of the graphic's nodes; null when none. Not owned.
    virtual SmartartEditor* getEditor() { return nullptr; }
    // Whether a view holds a selection of the graphic; the bounds of the
    // graphic's visual, and the repaint of a rectangle of that view (flag 1: at once).
    virtual bool hasViewSelection() { return false; }
    virtual QRectF visualBoundingRect() { return QRectF(); }
    virtual void invalidateView(const QRect& rect, int32_t flag) { (void)rect, (void)flag; }
};

// The text-editing side of a graphic; null when it offers none.
inline SmartArtTextEditing* textEditingOf(SmartArt* smartArt) { return dynamic_cast<SmartArtTextEditing*>(smartArt); }

class SmartArtTextFrame : public AbstractTextFrame {
public:
    // The graphic whose node owns the frame; null when none.
    virtual SmartArt* getSmartart() = 0;
    // The data point of the frame's node; 0 when none.
    virtual int32_t getRefPointId() { return 0; }
    // Holds the frame's updates back while the engine changes its text.
    virtual void lockUpdate() {}
    virtual void unlockUpdate() {}
    // The prompt filters over a range: those of text that replaces a prompt,
    // and those of a prompt that stays selected.
    virtual HRESULT updateTextPlaceholderFilters(const TxBeanGCPRange& range) {
        (void)range;
        return status::kNotImpl;
    }
    virtual HRESULT updateSelectPlaceholderFilters(const TxBeanGCPRange& range) {
        (void)range;
        return status::kNotImpl;
    }
    // The frame's automatic text sizing (2: the text shrinks to fit), and its reset.
    virtual void setAutoSizeMode(int32_t mode) { (void)mode; }
    virtual void resetAutoSize() {}
    // The text body that owns the frame's stream: its edit switch, whether
    // the data of a range must be brought up to date, and bringing it.
    virtual void setTextBodyEdit(int32_t on) { (void)on; }
    virtual bool textBodyNeedsDataUpdate(const TxBeanGCPRange& range) { return (void)range, false; }
    virtual HRESULT updateTextBodyData(const TxBeanGCPRange& range) {
        (void)range;
        return status::kNotImpl;
    }
};

// An object standing between a node's characters.
struct SmartArtTextObject : IUnknown {
    // Its type code (kPlaceholderObjectType: a prompt).
    virtual int32_t objectType() const = 0;
    // The object's own state query; a prompt that answers true is one its
    // node keeps while it holds nothing else.
    virtual bool objectState() const = 0;
};

// The objects a node's text stream holds between its characters (a text
// stream that holds none does not offer it).
class SmartArtTextObjects {
public:
    virtual ~SmartArtTextObjects() = default;
    // The type code of the object standing at pos; 0 when none.
    virtual int32_t objectTypeAt(int32_t pos) const = 0;
    // The object standing at pos, with a reference for the caller; S_FALSE
    // and null when none stands there.
    virtual HRESULT objectAt(int32_t pos, SmartArtTextObject** out) const {
        (void)pos;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Puts an object into the stream at pos (flag 0: as text of the
    // paragraph there); the text from pos on moves one place on.
    virtual HRESULT insertObject(int32_t pos, SmartArtTextObject* object, int32_t flag) {
        (void)pos, (void)object, (void)flag;
        return status::kNotImpl;
    }
};

// Whether the stream holds a node's prompt text at pos.
inline bool isSaTxtPlaceHolder(const AbstractTextStream* stream, int32_t pos) {
    auto* objects = dynamic_cast<const SmartArtTextObjects*>(stream);
    return objects && objects->objectTypeAt(pos) == kPlaceholderObjectType;
}

}  // namespace drawing::smartart
