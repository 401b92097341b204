// A property read without a key string made answers as the map's own look-up
// does, for names before, between, after and like the stored keys.
#include <gtest/gtest.h>

#include <QStringList>

#include "hostsim/shape_props.h"

using namespace hostsim;

namespace {

TEST(ShapePropsLookup, AnswersAsTheMapsOwnLookUp) {
    const QStringList stored = {"cap4", "cap9", "legacy", "threed", "threedDepth", "Kind", "kind", "k", "omtype2", "z"};
    const char* asked[] = {"cap4", "cap", "cap40", "cap9", "legacy", "threed", "threedDepth", "threedD", "kind",
                           "Kind", "kinD", "k", "omtype", "omtype2", "z", "zz", "", "a", "~"};
    // A map short enough to be stepped through, and one long enough to be searched.
    for (int extra : {0, 40}) {
        Shape s;
        int n = 0;
        for (const QString& key : stored) s.props.insert(key, ++n);
        for (int i = 0; i < extra; ++i) s.props.insert(QStringLiteral("x%1").arg(i), 1000 + i);
        for (const char* name : asked) {
            const QVariant expected = s.props.value(QString::fromLatin1(name));
            const QVariant* found = findProp(s, name);
            EXPECT_EQ(expected.isValid(), found != nullptr) << name << " among " << s.props.size();
            if (found) {
                EXPECT_EQ(expected, *found) << name;
            }
            EXPECT_EQ(expected.isValid() ? expected.toInt() : -7, intProp(s, name, -7)) << name;
        }
    }
    EXPECT_EQ(nullptr, findProp(Shape(), "kind"));
}

}  // namespace
