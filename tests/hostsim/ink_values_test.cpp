// The stand-in ink's brush table: a name keeps its place when it is stored
// again, in the ink and in its copies.
#include <gtest/gtest.h>

#include "host/ink.h"

namespace {

using drawing::ink::Brush;
using drawing::ink::Ink;

Brush brushOfTip(int32_t tip) {
    return Brush(10, 10, drawing::ink::unit::kLayer, drawing::ink::unit::kLayer, drawing::Color::fromRgb(0), tip, 0,
                 true, false, false);
}

QStringList names(const Ink& ink) {
    QStringList out;
    for (const auto& b : ink.brushes()) out << b.first;
    return out;
}

TEST(InkBrushes, AStoredNameIsReplacedInItsPlaceAlsoInACopy) {
    Ink ink;
    ink.addBrush(QStringLiteral("a"), brushOfTip(0));
    ink.addBrush(QStringLiteral("b"), brushOfTip(0));
    ink.addBrush(QStringLiteral("a"), brushOfTip(1));
    EXPECT_EQ(names(ink), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(ink.brushes()[0].second.tip(), 1);

    Ink copy = ink;
    copy.addBrush(QStringLiteral("b"), brushOfTip(1));
    copy.addBrush(QStringLiteral("c"), brushOfTip(0));
    EXPECT_EQ(names(copy), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(copy.brushes()[1].second.tip(), 1);
    EXPECT_EQ(ink.brushes()[1].second.tip(), 0);
}

}  // namespace
