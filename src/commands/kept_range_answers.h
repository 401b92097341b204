// Answers about the selection's active range that a refresh of the command
// states asks in many of its queries (and every refresh asks again), kept
// while the host's change stamp says neither what is selected nor any shape
// has changed. A host that gives no stamp (0) has every question worked out
// afresh. Only answers that depend on nothing but the selected shapes are
// kept: a question that also reads the document or the application is asked
// of the host each time.
#pragma once
#include <cstdint>
#include <vector>

#include "commands/cmd_shape_selection_state.h"

class KeptRangeAnswers {
public:
    enum Question : uint8_t {
        kShadowGroup,
        kShapesWithEmptyPart,  // countRangeShapesWithEmptyPart
        kUnlocked,             // countUnlockedShapes; detail: 1 resize, 2 move
        kHasDiagramShape,
        kDiagramElement,
        kHasTable,
        kHasCanvas,            // selectionHasShapeType20
        kCapability,           // getRangeShapeExProperty; detail: the capability
        kFirstOn,              // getRangeShapeStateFirstOn: the status, 1 when on
        kAllPassTestP,         // detail: 1 of the top-level range
        kCanRotate,
        kCanFreeRotate,
        kScale,                // isScaleCommandEnabled; detail: the command
    };

    // The answer to QUESTION (with DETAIL) about STATE's selection, as ASK
    // works it out; ASK is called only when nothing is kept for it.
    template <class Ask>
    int64_t get(const ZCmdShapeSelectionState& state, Question question, uint32_t detail, Ask ask) {
        if (state.stamp == 0 || !state.selection) return ask();
        if (state.stamp != m_stamp || state.selection.get() != m_selection || state.childSelection != m_child) {
            m_answers.clear();
            m_stamp = state.stamp;
            m_selection = state.selection.get();
            m_child = state.childSelection;
        }
        for (const Kept& k : m_answers)
            if (k.question == question && k.detail == detail) {
#ifndef NDEBUG
                // A change the host's stamp did not mark shows up here, not as
                // a stale command state.
                _checkStale(question, detail, k.value, ask());
#endif
                return k.value;
            }
        const int64_t value = ask();
        m_answers.push_back(Kept{question, detail, value});
        return value;
    }

private:
    static void _checkStale(Question question, uint32_t detail, int64_t kept, int64_t now);
    struct Kept {
        Question question;
        uint32_t detail;
        int64_t value;
    };
    const IZSelection* m_selection = nullptr;
    uint64_t m_stamp = 0;
    bool m_child = false;
    std::vector<Kept> m_answers;
};
