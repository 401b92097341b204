// A text box (frame 1500,1500 3000x1500; characters 180 wide, lines 450
// high) entered as the shape's own entry does, with keys sent as the host
// sends them: down through the frame layer's control.
#pragma once
#include <gtest/gtest.h>

#include <QStringList>

#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/text_filter_stage.h"
#include "text/text_edit_filter.h"

namespace support {

struct TextKeyStage {
    hostsim::Host host;
    int box = 0;

    HRESULT bringUp() { return bringUpTextBox(host, &box); }
    hostsim::Shape& shape() { return *host.model.find(box); }
    void setText(const QStringList& paras) { shape().text = hostsim::TextStory::fromParagraphs(paras); }
    // Sets the properties of paragraph i from KEY=VALUE words.
    void para(int i, const QStringList& words) {
        int32_t start = 0, length = 0;
        shape().text.paragraphSpan(i, &start, &length);
        shape().text.applyParagraphs(start, length, [&](hostsim::ParaProps& p) {
            for (const QString& w : words) {
                const int eq = w.indexOf(QLatin1Char('='));
                if (!p.set(w.left(eq), w.mid(eq + 1))) ADD_FAILURE() << w.toStdString();
            }
        });
    }
    hostsim::ParaProps props(int i) const { return host.model.find(box)->text.paragraph(i); }
    QString text() { return shape().text.plainText(); }
    hostsim::TextFrameLayer* layer() { return host.textServices.textFrameLayer(box); }
    hostsim::TextSelectionImpl& selection() { return layer()->textSelection(); }
    LayerUilControl* control() { return host.textServices.frameControl(box); }
    drawing::ZTextEditFilter* filter() {
        control();
        return dynamic_cast<drawing::ZTextEditFilter*>(layer()->textEditFilter());
    }
    HRESULT enter() { return host.shapeRef(box)->shapeEx()->EnterTextEdit(nullptr, 0); }
    void at(int ins, int ref) {
        selection().setRange(ins, ref);
        selection().setSelectionType(ins == ref ? TxSel_Caret : TxSel_Range);
    }
    // Text of the paragraphs, entered, with the selection from ins to ref.
    void start(const QStringList& paras, int ins, int ref) {
        setText(paras);
        ASSERT_EQ(0, enter());
        at(ins, ref);
    }
    HRESULT key(uint32_t code, VUX_ShiftState ss = 0) { return control()->OnKeyboard(keyev::kKeyDown, code, ss); }
    int undoCount() { return host.transactions.undoStack().size(); }
    QString lastKey() { return undoCount() ? host.transactions.undoStack().last().key : QString(); }
    QString lastCaption() { return undoCount() ? host.transactions.undoStack().last().text : QString(); }
};

}  // namespace support
