// The font commands of a web extension, through its layer's dispatcher: the
// JSON the extension is handed, its captions, and the controls' state from
// its capabilities and its (untrusted) text state.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

#include "hostsim/command_item.h"
#include "hostsim/data_pump.h"
#include "webext/web_extension_text_cmd.h"
#include "webext_fixture.h"

using webexttest::WebExtLayer;

namespace {

constexpr HRESULT kNotHandled = status::kNotHandled;

// Commands go through the control's dispatcher, the way the host sends them, and the effects are
// read from the extension's calls or from the item that was filled in.
struct TextCmd : WebExtLayer {
    const GUID group = cmdgroup::make(1);
    // The pump carries the command's arguments and may be null; the tests use that to see the
    // defaults.
    HRESULT exec(uint32_t id, IDataPump* pump) { return control->getCmdDispatch()->Exec(&group, id, 0, pump, &host); }
    HRESULT get(uint32_t id, uint32_t kind, hostsim::CommandItem* item) {
        // The kind and the id travel packed in one number, so the handler has to take the id out
        // again.
        return control->getCmdDispatch()->Get(cmdkind::packed(kind, id), nullptr, &host, item);
    }
};

struct SwitchCase {
    uint32_t id;
    const char* json;
};

// The 44016 and 4044 ids lead to the same JSON, and so do 44017 and 4045. These commands need no
// arguments, so they are run with a null pump.
const SwitchCase kSwitches[] = {
    {42025, R"({"bold":true})"},
    {42026, R"({"italic":true})"},
    {44016, R"({"increaseFontSize":true})"},
    {4044, R"({"increaseFontSize":true})"},
    {44017, R"({"decreaseFontSize":true})"},
    {4045, R"({"decreaseFontSize":true})"},
};

TEST_F(TextCmd, SwitchesAreSentAsCompactJsonOrAsNoCaption) {
    for (const SwitchCase& c : kSwitches) {
        // The second half of the row before leaves caption mode on, so it has to be cleared here.
        ext().captionMode = false;
        EXPECT_EQ(0, exec(c.id, nullptr)) << c.id;
        EXPECT_EQ(QStringList{QStringLiteral("webext w command ") + QString::fromUtf8(c.json)}, take()) << c.id;
        // In caption mode the same command sends no JSON; the extension gets a caption call
        // instead, recorded as "-" for these commands.
        ext().captionMode = true;
        EXPECT_EQ(0, exec(c.id, nullptr)) << c.id;
        EXPECT_EQ(QStringList{"webext w caption -"}, take()) << c.id;
    }
}

// Running these ids is refused, although asking for their state is answered with a disabled
// control, as kEnables shows.
TEST_F(TextCmd, OtherCommandsAndAMissingExtensionAreLeftToOthers) {
    for (uint32_t id : {42027u, 4026u, 4042u, 4114u}) {
        EXPECT_EQ(kNotHandled, exec(id, nullptr)) << id;
    }
    ext().hasExtension = false;
    EXPECT_EQ(kNotHandled, exec(42025, nullptr));
    hostsim::CommandItem item;
    EXPECT_EQ(kNotHandled, get(42025, cmdkind::kToggle, &item));
    // A refused query must leave the item untouched, so that another handler can still fill it in.
    EXPECT_FALSE(item.enabledSet);
    EXPECT_TRUE(take().isEmpty());
}

// The pump holds twentieths of a point: 240 / 20 is sent as 12 and 210 / 20 as 10.5.
TEST_F(TextCmd, AFontSizeInTwentiethsIsSentInPoints) {
    hostsim::DataPump pump;
    pump.values.insert(pumpkey::value(42024), 240);
    EXPECT_EQ(0, exec(42024, &pump));
    EXPECT_EQ(QStringList{"webext w command {\"fontSize\":12}"}, take());
    pump.values.insert(pumpkey::value(42024), 210);
    EXPECT_EQ(0, exec(42024, &pump));
    const QStringList sent = take();
    ASSERT_EQ(1, sent.size());
    // The fraction is read back as a number, so the test does not depend on how the JSON writes
    // it.
    const QJsonObject json =
        QJsonDocument::fromJson(sent[0].mid(QStringLiteral("webext w command ").size()).toUtf8()).object();
    EXPECT_DOUBLE_EQ(10.5, json.value(QStringLiteral("fontSize")).toDouble());
    // A missing pump still sends a command here, unlike the font name, where it gives 1 and sends
    // nothing.
    EXPECT_EQ(0, exec(42024, nullptr));  // no bag: 0
    EXPECT_EQ(QStringList{"webext w command {\"fontSize\":0}"}, take());
    // The pump still holds 210, but in caption mode the size is not sent, only the caption.
    ext().captionMode = true;
    EXPECT_EQ(0, exec(42024, &pump));
    EXPECT_EQ(QStringList{"webext w caption Font Size"}, take());
}

struct FontCase {
    const char* name;
    QVariant text;      // the text parameter; invalid: none
    QVariant isPrivate; // invalid: not given
    bool online;        // the extension's onlineFontSwitch
    HRESULT result;
    const char* sent;   // null: nothing
};

// The number packs two halves: 2 * 65536 + 1033 is split into nameType 2 and langType 1033.
// 0xFFFF0409 is negative as an int32_t, yet its top half must come out as 65535 and not -1. A
// missing or empty name gives 1, whereas a private font without the online switch gives
// kNotHandled, which leaves it to others. Only a real boolean true makes a font private.
const FontCase kFonts[] = {
    {"a name with its number", QVariantList{2 * 65536 + 1033, QStringLiteral("Arial")}, QVariant(), false, 0,
     R"(webext w command {"font":{"langType":1033,"name":"Arial","nameType":2}})"},
    {"a name alone", QStringLiteral("Song"), QVariant(), false, 0,
     R"(webext w command {"font":{"langType":0,"name":"Song","nameType":0}})"},
    {"a number's top half is unsigned", QVariantList{int32_t(0xFFFF0409u), QStringLiteral("X")}, QVariant(), false,
     0, R"(webext w command {"font":{"langType":1033,"name":"X","nameType":65535}})"},
    {"no name", QVariant(), QVariant(), false, 1, nullptr},
    {"an empty name", QStringLiteral(""), QVariant(), false, 1, nullptr},
    {"a private font without online fonts", QStringLiteral("Cloud"), true, false, kNotHandled, nullptr},
    {"a private font with online fonts", QStringLiteral("Cloud"), true, true, 0,
     R"(webext w command {"font":{"langType":0,"name":"Cloud","nameType":0}})"},
    {"not private", QStringLiteral("Cloud"), false, false, 0,
     R"(webext w command {"font":{"langType":0,"name":"Cloud","nameType":0}})"},
    {"a private flag that is no boolean is none", QStringLiteral("Cloud"), 1, false, 0,
     R"(webext w command {"font":{"langType":0,"name":"Cloud","nameType":0}})"},
};

TEST_F(TextCmd, TheFontNameGoesWithItsNumberAndPrivacyRule) {
    for (const FontCase& c : kFonts) {
        hostsim::DataPump pump;
        // An invalid variant is left out of the pump altogether, so the row tests an absent
        // parameter and not an empty one.
        if (c.text.isValid()) pump.values.insert(pumpkey::text(42023), c.text);
        if (c.isPrivate.isValid()) pump.named.insert(QStringLiteral("isPrivate"), c.isPrivate);
        // Inserting replaces the value of the row before, so the switch follows each row.
        ext().capabilities.insert(QStringLiteral("onlineFontSwitch"), c.online);
        EXPECT_EQ(c.result, exec(42023, &pump)) << c.name;
        EXPECT_EQ(c.sent ? QStringList{QString::fromUtf8(c.sent)} : QStringList(), take()) << c.name;
    }
    EXPECT_EQ(1, exec(42023, nullptr));  // no bag
    EXPECT_TRUE(take().isEmpty());
}

// The caption is the command's own, "Font"; the chosen name "Arial" does not reach the extension.
TEST_F(TextCmd, InCaptionModeTheFontCommandHandsOverItsCaptionOnly) {
    ext().captionMode = true;
    hostsim::DataPump pump;
    pump.values.insert(pumpkey::text(42023), QStringLiteral("Arial"));
    EXPECT_EQ(0, exec(42023, &pump));
    EXPECT_EQ(QStringList{"webext w caption Font"}, take());
}

// ---- state ------------------------------------------------------------------------------

struct SizeCase {
    QVariant size;
    int32_t shown;
};

// The size in points times 20 is shown, so 10.5 gives 210. Whatever cannot be shown falls back to
// 1: 0.01 * 20 is 0.2, which is cut to 0 and raised. At the upper end 107374182 * 20 is 2147483640
// and still fits an int32_t, while 107374183 * 20 is 2147483660 and does not.
const SizeCase kSizes[] = {
    {10.5, 210},
    {12, 240},
    {0, 1},
    {-3.0, 1},
    {0.01, 1},
    {QVariant(), 1},                                          // missing
    {QStringLiteral("12"), 1},                                // not a number
    {true, 1},                                                // not a number
    {std::numeric_limits<double>::quiet_NaN(), 1},            // not finite
    {std::numeric_limits<double>::infinity(), 1},
    {1e300, 1},                                               // beyond the item's range
    {107374182.0, 2147483640},                                // near the item's largest
    {107374183.0, 1},                                         // just past it
};

TEST_F(TextCmd, TheSizeBoxShowsTwentiethsAtLeastOne) {
    ext().capabilities.insert(QStringLiteral("fontSizeSwitch"), true);
    for (const SizeCase& c : kSizes) {
        ext().states.insert(QStringLiteral("text.fontSize"), c.size);
        hostsim::CommandItem item;
        EXPECT_EQ(0, get(42024, cmdkind::kValue, &item)) << c.size.toString().toStdString();
        // The box stays enabled even when the size is unusable, because that depends on the
        // capability alone.
        EXPECT_TRUE(item.enabled);
        EXPECT_EQ(c.shown, item.value) << c.size.toString().toStdString();
    }
}

struct NameStateCase {
    const char* name;
    QVariant font;
    const char* shownName;
    int32_t shownValue;
};

// Turns a row's pairs into the map an extension would report as its font; a key given twice keeps
// the later value.
QVariantMap _map(std::initializer_list<std::pair<const char*, QVariant>> l) {
    QVariantMap m;
    for (const auto& kv : l) m.insert(QString::fromLatin1(kv.first), kv.second);
    return m;
}

// The shown value packs the two numbers the way the font command unpacks them: (2 << 16) | 1033.
// Only the low 16 bits of each survive, so 0x12345 gives 0x2345 and type 0x10003 gives 3 << 16.
// Each field is judged by itself: a name that is no text is shown empty while its type 1 is kept.
const NameStateCase kNameStates[] = {
    {"an object", _map({{"name", QStringLiteral("Arial")}, {"nameType", 2}, {"langType", 1033}}), "Arial",
     (2 << 16) | 1033},
    {"JSON text of an object", QStringLiteral(R"({"name":"Song","nameType":1,"langType":2052})"), "Song",
     (1 << 16) | 2052},
    {"missing numbers are 0", _map({{"name", QStringLiteral("A")}}), "A", 0},
    {"the language keeps its low half", _map({{"name", QStringLiteral("A")}, {"langType", 0x12345}}), "A", 0x2345},
    {"the type's top bits fall off", _map({{"name", QStringLiteral("A")}, {"nameType", 0x10003}}), "A", 3 << 16},
    {"a negative type keeps its bits", _map({{"name", QStringLiteral("A")}, {"nameType", -1}}), "A",
     int32_t(0xFFFF0000u)},
    {"fractions are cut", _map({{"name", QStringLiteral("A")}, {"nameType", 2.9}, {"langType", 7.5}}), "A",
     (2 << 16) | 7},
    {"numbers beyond 32 bits count as missing", _map({{"name", QStringLiteral("A")}, {"nameType", 1e12}}), "A", 0},
    {"numbers of the wrong type count as missing",
     _map({{"name", QStringLiteral("A")}, {"nameType", QStringLiteral("2")}, {"langType", true}}), "A", 0},
    {"a name that is not text counts as missing", _map({{"name", 5}, {"nameType", 1}}), "", 1 << 16},
    {"a font that is not an object counts as missing", QStringLiteral("[1,2]"), "", 0},
    {"a number for a font counts as missing", 12, "", 0},
    {"JSON text that is no JSON", QStringLiteral("{name"), "", 0},
    {"no font", QVariant(), "", 0},
};

TEST_F(TextCmd, TheFontBoxShowsTheNameAndItsNumber) {
    ext().capabilities.insert(QStringLiteral("fontNameSwitch"), true);
    for (const NameStateCase& c : kNameStates) {
        ext().states.insert(QStringLiteral("text.font"), c.font);
        hostsim::CommandItem item;
        // A malformed font is still answered with 0 and an enabled box; only the name and number
        // fall back to empty and 0.
        EXPECT_EQ(0, get(42023, cmdkind::kState, &item)) << c.name;
        EXPECT_TRUE(item.enabled) << c.name;
        EXPECT_EQ(QString::fromUtf8(c.shownName), item.string) << c.name;
        EXPECT_EQ(c.shownValue, item.value) << c.name;
    }
}

struct EnableCase {
    uint32_t id;
    uint32_t kind;
    const char* capability;  // null: always disabled
    const char* checkState;  // null: no check
};

// The rows without a capability are ids the handler knows but keeps disabled; they are answered
// with 0, not refused.
const EnableCase kEnables[] = {
    {42023, cmdkind::kState, "fontNameSwitch", nullptr},
    {42024, cmdkind::kState, "fontSizeSwitch", nullptr},
    {42025, cmdkind::kToggle, "boldSwitch", "text.bold"},
    {42026, cmdkind::kToggle, "italicSwitch", "text.italic"},
    {44016, cmdkind::kExec, "increaseFontSizeSwitch", nullptr},
    {4044, cmdkind::kExec, "increaseFontSizeSwitch", nullptr},
    {44017, cmdkind::kExec, "decreaseFontSizeSwitch", nullptr},
    {4045, cmdkind::kExec, "decreaseFontSizeSwitch", nullptr},
    {42027, cmdkind::kExec, nullptr, nullptr},
    {4026, cmdkind::kExec, nullptr, nullptr},
    {4042, cmdkind::kExec, nullptr, nullptr},
    {4043, cmdkind::kExec, nullptr, nullptr},
    {4046, cmdkind::kExec, nullptr, nullptr},
    {4047, cmdkind::kExec, nullptr, nullptr},
    {4051, cmdkind::kExec, nullptr, nullptr},
    {4114, cmdkind::kExec, nullptr, nullptr},
};

TEST_F(TextCmd, ControlsAreEnabledByTheirCapabilityAndCheckedByTheState) {
    for (const EnableCase& c : kEnables) {
        for (bool on : {false, true}) {
            // Both maps are emptied so that a switch from an earlier row cannot enable this one.
            ext().capabilities.clear();
            ext().states.clear();
            if (c.capability) ext().capabilities.insert(QString::fromLatin1(c.capability), on);
            // The state is true even when the capability is off, which shows that a disabled
            // control is not checked whatever the state says.
            if (c.checkState) ext().states.insert(QString::fromLatin1(c.checkState), true);
            hostsim::CommandItem item;
            EXPECT_EQ(0, get(c.id, c.kind, &item)) << c.id;
            EXPECT_TRUE(item.enabledSet) << c.id;
            EXPECT_EQ(c.capability != nullptr && on, item.enabled) << c.id;
            EXPECT_EQ(c.checkState != nullptr && on, item.checked) << c.id;
            // With the capability off, the check is not merely false: it is never set on the item.
            EXPECT_EQ(c.checkState != nullptr && on, item.checkedSet) << c.id;
        }
    }
}

TEST_F(TextCmd, CapabilitiesAndCheckStatesReadAsBooleans) {
    struct Case {
        QVariant capability, bold;
        bool enabled, checked;
    };
    // The two are read by different rules. A capability may be a boolean or a finite number, so 1
    // switches it on, while NaN counts as 0 although C++ would convert it to true. The check state
    // must be a boolean, so 1 leaves the control unchecked.
    const Case cases[] = {
        {1, true, true, true},                          // a number other than 0 is on
        {0.0, true, false, false},
        {std::numeric_limits<double>::quiet_NaN(), true, false, false},  // not finite: 0
        {-std::numeric_limits<double>::infinity(), true, false, false},
        {QStringLiteral("true"), true, false, false},   // text is no switch
        {QVariant(), true, false, false},
        {true, 1, true, false},                         // the state is a boolean or nothing
        {true, QStringLiteral("true"), true, false},
        {true, false, true, false},
    };
    for (const Case& c : cases) {
        ext().capabilities.insert(QStringLiteral("boldSwitch"), c.capability);
        ext().states.insert(QStringLiteral("text.bold"), c.bold);
        hostsim::CommandItem item;
        EXPECT_EQ(0, get(42025, cmdkind::kToggle, &item));
        EXPECT_EQ(c.enabled, item.enabled) << c.capability.toString().toStdString();
        EXPECT_EQ(c.checked, item.checked) << c.bold.toString().toStdString();
    }
}

TEST_F(TextCmd, OtherIdsAreNotAnswered) {
    hostsim::CommandItem item;
    // Registered kinds only reach the handler; the handler itself answers by id.
    ZWebExtensionTextCmd direct;
    // The handler finds its extension through this layer; used directly, it gets ids that the
    // dispatcher might have held back.
    direct.SetContext(&layer);
    for (uint32_t id : {42028u, 43001u, 1u}) EXPECT_EQ(kNotHandled, direct.Get(id, nullptr, &host, &item)) << id;
    // The same handler does answer an id it knows, even when it comes packed with a kind.
    EXPECT_EQ(0, direct.Get(cmdkind::packed(cmdkind::kValue, 42024), nullptr, &host, &item));
    EXPECT_EQ(&ext(), static_cast<hostsim::WebExtensionObject*>(direct.GetWebExtension()));
    // Clearing the context must drop the extension too, so that no pointer to the old layer's
    // object is handed out.
    direct.SetContext(nullptr);
    EXPECT_EQ(nullptr, direct.GetWebExtension());
}

}  // namespace
