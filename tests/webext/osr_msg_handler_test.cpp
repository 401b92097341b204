// The web-extension layer's message handler, reached through the layer's
// control: what the extension is sent, in its own pixels, and what the
// handler answers.
#include <gtest/gtest.h>

#include "host/uil_capture.h"
#include "webext/osr_share_info.h"
#include "webext_fixture.h"

using webexttest::WebExtLayer;

namespace {

constexpr HRESULT kNotHandled = status::kNotHandled;

// The list is compared whole with what take() returns, so a missing, extra or reordered call fails
// a test just as a wrong one does.
QStringList lines(std::initializer_list<const char*> l) {
    QStringList out;
    for (const char* s : l) out << QString::fromUtf8(s);
    return out;
}

// ---- the mouse ------------------------------------------------------------------------

struct PressCase {
    const char* name;
    // These are set on the extension before the press.
    bool active, focused, keyboard, editLock;
    // The visual's editing flag and the control's capture, both read once the press has been
    // answered.
    bool editAfter, capturedAfter;
    HRESULT result;
    std::initializer_list<const char*> sent;
};

// A press at 100,50 is expected at 50,25, half of each coordinate. The capture depends on the
// extension being active and not focused; edit state needs keyboard input and no edit lock on top
// of that. When active and focused, the extension gets press, release and a move marked as a leave
// in one go, and the host still hears kNotHandled.
const PressCase kPresses[] = {
    {"a first click enters edit state and captures", true, false, true, false, true, true, 0,
     {"webext w mouse 0x101 0x0 50,25"}},
    {"a focused extension gets the whole click and a leave", true, true, true, false, false, false, kNotHandled,
     {"webext w mouse 0x101 0x0 50,25", "webext w mouse 0x102 0x0 50,25", "webext w mouse 0xffff0103 0x0 50,25 leave"}},
    {"an edit lock keeps edit state out, not the capture", true, false, true, true, false, true, 0,
     {"webext w mouse 0x101 0x0 50,25"}},
    {"no keyboard input: no edit state", true, false, false, false, false, true, 0,
     {"webext w mouse 0x101 0x0 50,25"}},
    {"an inactive extension is only sent the press", false, false, true, false, false, false, 0,
     {"webext w mouse 0x101 0x0 50,25"}},
    {"focus without activity is no focus", false, true, true, false, false, false, 0,
     {"webext w mouse 0x101 0x0 50,25"}},
};

// The rows share one layer, so each begins by undoing what the one before may have left behind:
// edit state first, then the capture.
TEST_F(WebExtLayer, APressIsScaledIntoTheExtensionsPixels) {
    for (const PressCase& c : kPresses) {
        layer.visual.editing = false;
        // Without this, the capture taken by the first row would still be held when the second
        // row, which expects none, begins.
        if (captured()) {
            zv_comptr<IZUilCapture> capture;
            control->GetInterface(iids::IZUilCapture, capture.putVoid());
            capture->ReleaseCaptureUil(1);
        }
        ext().active = c.active;
        ext().focused = c.focused;
        ext().keyboard = c.keyboard;
        ext().editLock = c.editLock;
        // The counter runs on across the rows, so only its growth is checked: one preparation for
        // each press, including the press that is answered kNotHandled.
        const int prepared = layer.visual.prepared;
        EXPECT_EQ(c.result, control->OnMouse(mouse::kLButtonDown, 0, 100, 50)) << c.name;
        EXPECT_EQ(lines(c.sent), take()) << c.name;
        EXPECT_EQ(c.editAfter, layer.visual.editing) << c.name;
        EXPECT_EQ(c.capturedAfter, captured()) << c.name;
        EXPECT_EQ(prepared + 1, layer.visual.prepared) << c.name;
        EXPECT_EQ(0, layer.visual.lastOption) << c.name;
    }
}

// A move in between keeps the capture; only the button's release ends it. Odd coordinates are cut
// when halved: 399,199 arrives as 199,99 and 101,51 as 50,25. The shift state travels along as
// 0x1.
TEST_F(WebExtLayer, TheReleaseLetsThePointerGo) {
    ASSERT_EQ(0, control->OnMouse(mouse::kLButtonDown, 0, 100, 50));
    ASSERT_TRUE(captured());
    EXPECT_EQ(0, control->OnMouse(mouse::kMove, shift::kShift, 399, 199));
    EXPECT_TRUE(captured());
    EXPECT_EQ(0, control->OnMouse(mouse::kLButtonUp, 0, 101, 51));
    EXPECT_FALSE(captured());
    EXPECT_EQ(lines({"webext w mouse 0x101 0x0 50,25", "webext w mouse 0xffff0103 0x1 199,99",
                     "webext w mouse 0x102 0x0 50,25"}),
              take());
}

struct ScaleCase {
    // The size of the layer's visual, which mouse positions are measured against.
    QRect view;
    // The extension's own area; its width and height are the differences of its edges.
    RECT pixels;
    int x, y;
    const char* sent;  // null: nothing sent, 0x20001
};

// Each coordinate is multiplied by the extension's size and divided by the view's: 299 * 100 / 300
// gives 99, and 1 * 100 / 300 gives 0. In the third row the area is 300 by 200, so 50,50 becomes
// 150,100, and its origin of 10,10 is not added. Negative positions pass through unclamped.
const ScaleCase kScales[] = {
    {QRect(0, 0, 400, 200), {0, 0, 200, 100}, 100, 50, "webext w mouse 0xffff0103 0x0 50,25"},
    {QRect(0, 0, 300, 300), {0, 0, 100, 100}, 299, 1, "webext w mouse 0xffff0103 0x0 99,0"},  // cut, not rounded
    {QRect(0, 0, 100, 100), {10, 10, 310, 210}, 50, 50, "webext w mouse 0xffff0103 0x0 150,100"},
    {QRect(0, 0, 100, 100), {0, 0, 100, 100}, -7, -3, "webext w mouse 0xffff0103 0x0 -7,-3"},
    {QRect(0, 0, 0, 200), {0, 0, 200, 100}, 10, 10, nullptr},
    {QRect(0, 0, 400, 200), {0, 0, 0, 100}, 10, 10, nullptr},
    {QRect(0, 0, 400, 200), {50, 0, 40, 100}, 10, 10, nullptr},  // an inverted size is none
};

// An empty width on either side leaves no scale to work with, so the move is not sent and goes
// back to the host.
TEST_F(WebExtLayer, MovesAreScaledAndNeedBothSizes) {
    for (const ScaleCase& c : kScales) {
        layer.visual.rect = c.view;
        ext().pixels = c.pixels;
        const HRESULT hr = control->OnMouse(mouse::kMove, 0, c.x, c.y);
        if (c.sent) {
            EXPECT_EQ(0, hr) << c.sent;
            EXPECT_EQ(QStringList{QString::fromUtf8(c.sent)}, take());
        } else {
            EXPECT_EQ(kNotHandled, hr);
            EXPECT_TRUE(take().isEmpty());
        }
    }
}

// A failure from the extension comes back to the caller unchanged, neither turned into 0 nor into
// kNotHandled.
TEST_F(WebExtLayer, TheExtensionsOwnMouseAnswerStands) {
    ext().mouseResult = status::kFail;
    EXPECT_EQ(status::kFail, control->OnMouse(mouse::kMove, 0, 10, 10));
}

// The extension can be offered a wheel in two ways: as a wheel call with the position as it came,
// or, when that is refused or fails, as an ordinary mouse message with the position scaled.
TEST_F(WebExtLayer, AWheelTheExtensionTakesGoesOnToTheHostToo) {
    ext().wheel = true;
    // The press is here to take the capture, so that the wheel can be seen to drop it.
    ASSERT_EQ(0, control->OnMouse(mouse::kLButtonDown, 0, 100, 50));
    take();
    // The extension has taken the wheel, yet the answer is kNotHandled, which lets the host act on
    // it as well.
    EXPECT_EQ(kNotHandled, control->OnMouse(0x10A, shift::kCtrl, 100, 50));
    EXPECT_EQ(QStringList{"webext w wheel 0x10a 0x4 100,50"}, take());  // unscaled
    EXPECT_FALSE(captured());

    ext().wheelResult = status::kFail;  // a failed wheel goes the mouse's way
    EXPECT_EQ(0, control->OnMouse(0x10A, 0, 100, 50));
    EXPECT_EQ(lines({"webext w wheel 0x10a 0x0 100,50", "webext w mouse 0x10a 0x0 50,25"}), take());

    // An extension that takes no wheel gets no wheel call at all, only the mouse message.
    ext().wheel = false;
    EXPECT_EQ(0, control->OnMouse(0x10A, 0, 100, 50));
    EXPECT_EQ(QStringList{"webext w mouse 0x10a 0x0 50,25"}, take());
}

// One gesture becomes a press and a release at the same scaled point, both with state 0x208.
// Because the pair is complete, no capture stays behind.
TEST_F(WebExtLayer, ATapIsAClickFromTouch) {
    tagVUX_TouchGesture tap;
    tap.kind = 1;
    tap.phase = 1;
    tap.x = 100;
    tap.y = 50;
    EXPECT_EQ(0, control->OnTouchGesture(tap));
    EXPECT_EQ(lines({"webext w mouse 0x101 0x208 50,25", "webext w mouse 0x102 0x208 50,25"}), take());
    EXPECT_FALSE(captured());

    ext().mouseResult = status::kFail;  // a failed press is not followed by its release
    EXPECT_EQ(status::kFail, control->OnTouchGesture(tap));
    EXPECT_EQ(QStringList{"webext w mouse 0x101 0x208 50,25"}, take());

    // Of these kinds and phases only kind 1 in phase 1 counts as a tap; the rest go back to the
    // host, and the check at the end shows that none of them sent anything.
    for (uint32_t kind : {0u, 2u, 3u}) {
        tagVUX_TouchGesture other = tap;
        other.kind = kind;
        EXPECT_EQ(kNotHandled, control->OnTouchGesture(other)) << kind;
    }
    tagVUX_TouchGesture later = tap;
    later.phase = 3;
    EXPECT_EQ(kNotHandled, control->OnTouchGesture(later));
    EXPECT_TRUE(take().isEmpty());
}

// ---- keys, characters, commands and notifications -----------------------------------------

struct KeyCase {
    bool edit;
    uint32_t key;
    VUX_ShiftState ss;
    bool sent;
};

// Outside edit state, F12 needs Alt, and Shift may be held as well; Alt with another key is not
// enough. In edit state F12 needs no Alt.
const KeyCase kKeys[] = {
    {false, 123, shift::kAlt, true},   // F12 with Alt gets through outside edit state
    {false, 123, shift::kAlt | shift::kShift, true},
    {false, 123, 0, false},
    {false, 123, shift::kCtrl, false},
    {false, 'A', shift::kAlt, false},
    {true, 'A', 0, true},
    {true, 123, 0, true},
};

TEST_F(WebExtLayer, KeysNeedEditStateExceptF12WithAlt) {
    for (const KeyCase& c : kKeys) {
        // Only the visual's half of edit state is set here; the extension's keyboard input stays
        // as the fixture made it.
        layer.visual.editing = c.edit;
        const HRESULT hr = control->OnKeyboard(keyev::kKeyDown, c.key, c.ss);
        EXPECT_EQ(c.sent ? 0 : kNotHandled, hr) << c.key << " " << c.ss;
        // The key is written in decimal and the shift state in hex, so 'A' with no shift is
        // expected as "webext w key 0x201 65 0x0".
        const QStringList want =
            c.sent ? QStringList{QStringLiteral("webext w key 0x201 %1 0x%2").arg(c.key).arg(c.ss, 0, 16)}
                   : QStringList();
        EXPECT_EQ(want, take()) << c.key << " " << c.ss;
    }
    layer.visual.editing = true;
    ext().keyResult = status::kFail;
    EXPECT_EQ(status::kFail, control->OnKeyboard(keyev::kKeyUp, 'B', 0));
}

struct EditCommand {
    uint32_t id;
    uint32_t key;  // 0: not an edit command
};

// The keys are the codes of capital letters: 90 is Z, 89 Y, 88 X, 67 C, 86 V and 65 A. Two ids
// lead to Z and two to Y.
const EditCommand kEditCommands[] = {
    {42013, 90}, {42029, 90}, {42014, 89}, {42030, 89}, {43000, 88}, {43001, 67}, {43002, 86}, {43003, 65},
    {42015, 0},  {42023, 0},  {43004, 0},
};

TEST_F(WebExtLayer, EditCommandsBecomeCtrlKeysInEditStateOnly) {
    const GUID group = cmdgroup::make(1);
    for (const EditCommand& c : kEditCommands) {
        // The row before leaves edit state on, so it is switched off again to see the command
        // refused first.
        layer.visual.editing = false;
        EXPECT_EQ(kNotHandled, control->OnCommand(group, c.id, 0, nullptr)) << c.id;
        EXPECT_TRUE(take().isEmpty()) << c.id;
        enterEdit();
        EXPECT_EQ(c.key ? 0 : kNotHandled, control->OnCommand(group, c.id, 0, nullptr)) << c.id;
        // The command arrives as a key-down with shift state 0x4, which is Ctrl, though no key was
        // pressed.
        const QStringList want =
            c.key ? QStringList{QStringLiteral("webext w key 0x201 %1 0x4").arg(c.key)} : QStringList();
        EXPECT_EQ(want, take()) << c.id;
    }
    // Edit state is the visual's and the extension's keyboard input together.
    layer.visual.editing = true;
    // With only the extension's half missing, a command that was sent in the loop above is now
    // refused, and so is a character.
    ext().keyboard = false;
    EXPECT_EQ(kNotHandled, control->OnCommand(group, 42013, 0, nullptr));
    EXPECT_EQ(kNotHandled, control->OnWideChar('a'));
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(WebExtLayer, CharactersNeedEditState) {
    EXPECT_EQ(kNotHandled, control->OnWideChar('a'));
    EXPECT_TRUE(take().isEmpty());
    enterEdit();
    // The character is sent as its decimal code: 0x4E2D is 20013.
    EXPECT_EQ(0, control->OnWideChar(0x4E2D));
    EXPECT_EQ(QStringList{"webext w char 20013"}, take());
}

struct NotifyCase {
    int code;
    HRESULT result;
    std::initializer_list<const char*> sent;
};

// An answer of 1 and an answer of 0 both mean handled, but they are not interchangeable: 810 must
// give 1, while 813 and 814 must give 0. Only 813 makes a call to the extension.
const NotifyCase kNotifies[] = {
    {810, 1, {}}, {813, 0, {"webext w ime-end"}}, {814, 0, {}}, {809, kNotHandled, {}}, {816, kNotHandled, {}},
};

TEST_F(WebExtLayer, NotificationsInEditState) {
    for (const NotifyCase& c : kNotifies) {
        layer.visual.editing = false;
        // The calls are not taken here, so anything wrongly sent outside edit state would turn up
        // in the comparison below.
        EXPECT_EQ(kNotHandled, control->OnNotify(c.code, 0, 0)) << c.code;
        enterEdit();
        EXPECT_EQ(c.result, control->OnNotify(c.code, 0, 0)) << c.code;
        EXPECT_EQ(lines(c.sent), take()) << c.code;
    }
}

// Edit state is on as well, so the capture alone explains why nothing is sent. Both codes are
// answered 1, including 813, which gives 0 when the pointer is free.
TEST_F(WebExtLayer, WhileThePointerIsHeldCompositionsWait) {
    ASSERT_EQ(0, control->OnMouse(mouse::kLButtonDown, 0, 100, 50));
    ASSERT_TRUE(captured());
    ASSERT_TRUE(layer.visual.editing);
    take();
    EXPECT_EQ(1, control->OnNotify(812, 0, 0x8));
    EXPECT_EQ(1, control->OnNotify(813, 0, 0));
    EXPECT_TRUE(take().isEmpty());
}

struct CompositionCase {
    const char* name;
    const char16_t* composition;
    const char16_t* result;
    // One entry for each character of the composition, or none.
    std::vector<uint8_t> attributes;
    // The third argument of the notification: 0x8 is in each row, the row with attributes adds
    // 0x10 and the row with a result adds 0x800.
    int64_t flags;
    std::initializer_list<const char*> sent;
};

// A clause is written as start:length:flag. Neighbours with the same attribute form one clause, so
// 0,1,1,0 gives 0:1:f, 1:2:t and 3:1:f, where t marks the target.
const CompositionCase kCompositions[] = {
    {"without attributes one thin clause", u"abcd", u"", {}, 0x8, {"webext w ime-comp \"abcd\" 0,4 0:4:f"}},
    {"the target clause by its attributes", u"abcd", u"", {0, 1, 1, 0}, 0x18,
     {"webext w ime-comp \"abcd\" 0,4 0:1:f 1:2:t 3:1:f"}},
    {"a result, then the composition", u"xy", u"R", {}, 0x808,
     {"webext w ime-result \"R\"", "webext w ime-comp \"xy\" 0,2 0:2:f"}},
    {"no composition string ends it", u"", u"", {}, 0x8, {"webext w ime-end"}},
};

TEST_F(WebExtLayer, CompositionsReachTheExtensionWithTheirClauses) {
    for (const CompositionCase& c : kCompositions) {
        enterEdit();
        // Each row overwrites these three fields, so no text or attribute carries over from the
        // row before.
        layer.ime.composition = c.composition;
        layer.ime.result = c.result;
        layer.ime.attributes = c.attributes;
        EXPECT_EQ(1, control->OnNotify(812, 0, c.flags)) << c.name;
        EXPECT_EQ(lines(c.sent), take()) << c.name;
    }
}

// ---- the lock, the missing parts and focus ------------------------------------------------

TEST_F(WebExtLayer, ALockedLayerLeavesEveryInputToTheHost) {
    // Edit state is on and the key below is F12 with Alt, so only the lock can be the reason for a
    // refusal.
    enterEdit();
    ext().locked = true;
    const GUID group = cmdgroup::make(1);
    tagVUX_TouchGesture tap;
    tap.kind = tap.phase = 1;
    EXPECT_EQ(kNotHandled, control->OnMouse(mouse::kLButtonDown, 0, 100, 50));
    EXPECT_EQ(kNotHandled, control->OnMouse(mouse::kMove, 0, 100, 50));
    EXPECT_EQ(kNotHandled, control->OnKeyboard(keyev::kKeyDown, 123, shift::kAlt));
    EXPECT_EQ(kNotHandled, control->OnWideChar('a'));
    EXPECT_EQ(kNotHandled, control->OnCommand(group, 42013, 0, nullptr));
    EXPECT_EQ(kNotHandled, control->OnNotify(810, 0, 0));
    EXPECT_EQ(kNotHandled, control->OnTouchGesture(tap));
    EXPECT_TRUE(take().isEmpty());
    EXPECT_FALSE(captured());
    // The lock is honoured before the visual is prepared for a press, not merely before the
    // sending.
    EXPECT_EQ(0, layer.visual.prepared);
}

TEST_F(WebExtLayer, WithoutExtensionOrVisualNothingIsHandled) {
    enterEdit();
    // The two parts are taken away one at a time, so each is shown to be needed by itself.
    ext().hasExtension = false;
    EXPECT_EQ(kNotHandled, control->OnMouse(mouse::kLButtonDown, 0, 100, 50));
    EXPECT_EQ(kNotHandled, control->OnKeyboard(keyev::kKeyDown, 123, shift::kAlt));
    EXPECT_EQ(kNotHandled, control->OnWideChar('a'));
    ext().hasExtension = true;
    layer.hasVisual = false;
    EXPECT_EQ(kNotHandled, control->OnMouse(mouse::kLButtonDown, 0, 100, 50));
    EXPECT_EQ(kNotHandled, control->OnWideChar('a'));
    control->OnFocusLeave();  // nothing to leave
    layer.hasVisual = true;
    // The focus call came while the visual was away, so its edit state must still be as
    // enterEdit() set it.
    EXPECT_TRUE(layer.visual.editing);
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(WebExtLayer, LosingTheFocusLeavesEditState) {
    ASSERT_EQ(0, control->OnMouse(mouse::kLButtonDown, 0, 100, 50));
    ASSERT_TRUE(layer.visual.editing);
    control->OnFocusLeave();
    EXPECT_FALSE(layer.visual.editing);
}

// ---- the share-info record -------------------------------------------------------------

TEST_F(WebExtLayer, TheShareInfoRecordIsTheManagersOne) {
    IFilterShareInfo* info = host.filterMgr.getShareInfo(OsrShareInfo::kType);
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(0xB0000u, info->type());
    // Both calls answer 1, so the record keeps no moving count: a counted one could not give the
    // same number after going up and then down.
    EXPECT_EQ(1u, info->AddRef());
    EXPECT_EQ(1u, info->Release());
    void* found = nullptr;
    ASSERT_EQ(0, info->QueryInterface(OsrShareInfo::kIid, &found));
    // A void pointer has to be cast back to the type it was made from before it is converted to
    // the base; casting it straight to the interface could give a wrong address.
    EXPECT_EQ(info, static_cast<IFilterShareInfo*>(static_cast<OsrShareInfo*>(found)));
    EXPECT_EQ(info, host.filterMgr.getShareInfo(OsrShareInfo::kType));

    OsrShareInfo copy;
    auto* record = static_cast<OsrShareInfo*>(found);
    record->setActive(true);
    record->setCaptureState(true);
    // Assignment carries both flags over to a record that the manager does not hold.
    copy = *record;
    EXPECT_TRUE(copy.isActive());
    EXPECT_TRUE(copy.hasEnterCaptureState());
    copy = copy;  // a record assigned to itself keeps its state
    EXPECT_TRUE(copy.isActive());
}

}  // namespace
