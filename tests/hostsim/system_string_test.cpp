// System strings carry UTF-16: text outside the basic plane survives the trip
// through them and through the host, and lengths count UTF-16 units.
#include <gtest/gtest.h>

#include "host/bstr.h"
#include "hostsim/hostsim.h"
#include "support/shape_host_test.h"

namespace {

// The expected length is in UTF-16 units, where a character outside the basic plane counts as two:
// three letters and two such characters make 7.
struct Case {
    const char* name;
    QString text;
    uint32_t units;
};

const Case kCases[] = {
    {"empty", QString(), 0},
    {"basic plane", QStringLiteral("Grüße"), 5},
    {"a pair alone", QString::fromUcs4(U"\U0001F600"), 2},
    {"pairs inside text", QString::fromUcs4(U"a\U0001F600b\U00020BB7c"), 7},
    {"pair at the end", QString::fromUcs4(U"x\U0010FFFF"), 3},
};

TEST(SystemString, RoundTripsUtf16AndCountsUnits) {
    for (const Case& c : kCases) {
        BSTR s = bstrFromQString(c.text);
        // Empty text must still give a real string with length 0; a null pointer would read back
        // as a null QString.
        ASSERT_NE(nullptr, s) << c.name;
        EXPECT_EQ(c.units, SysStringLen(s)) << c.name;
        EXPECT_EQ(c.units * 2, SysStringByteLen(s)) << c.name;
        // The terminator follows the last unit but is in neither length. u16len needs it, since it
        // finds the length by scanning.
        EXPECT_EQ(u'\0', s[c.units]) << c.name;
        EXPECT_EQ(c.units, u16len(s)) << c.name;
        const QString back = qstringFromBstr(s);
        EXPECT_EQ(c.text, back) << c.name;
        EXPECT_EQ(c.text.toUcs4(), back.toUcs4()) << c.name;
        // The conversion allocates the string and the caller owns it, so each one is freed here.
        SysFreeString(s);
    }
    EXPECT_EQ(0u, SysStringLen(nullptr));
    EXPECT_TRUE(qstringFromBstr(nullptr).isNull());
}

TEST(SystemString, ComparesByUnits) {
    struct Cmp { const char16_t* a; const char16_t* b; int sign; };
    const Cmp cases[] = {
        {u"pane1", u"pane1", 0}, {u"pane", u"pane1", -1}, {u"pane1", u"Pane1", 1},
        {u"\U0001F600", u"\U0001F601", -1}, {nullptr, nullptr, 0}, {nullptr, u"", -1}, {u"", nullptr, 1},
    };
    for (const Cmp& c : cases) {
        const int r = u16cmp(c.a, c.b);
        // Only the sign of the result is compared, reduced to -1, 0 or 1, since its size carries
        // no promise. A null string sorts before an empty one and equals another null.
        EXPECT_EQ(c.sign, (r > 0) - (r < 0)) << qstringFromBstr(c.a).toStdString() << " / "
                                              << qstringFromBstr(c.b).toStdString();
    }
}

class SystemStringHost : public support::ShapeHostTest {};

// A name handed to the host as a system string comes back whole.
TEST_F(SystemStringHost, AShapeNameKeepsCharactersOutsideTheBasicPlane) {
    const int id = add(hostsim::shapetype::kRect, QRectF(0, 0, 100, 100));
    const QString name = QString::fromUcs4(U"grin \U0001F600 \U00020BB7");
    BSTR text = bstrFromQString(name);
    ASSERT_EQ(0, host.shapeRef(id)->put_Name(text));
    // Freed before the name is read back, so the host must have made its own copy during put_Name.
    SysFreeString(text);
    EXPECT_EQ(name, host.model.find(id)->name);
    QString read;
    ASSERT_EQ(0, host.shapeRef(id)->get_Name(read));
    EXPECT_EQ(name, read);
}

}  // namespace
