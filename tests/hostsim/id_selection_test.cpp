// The selection answers contains and indexOf from its index exactly as a
// walk over its ids would, through every change, below and above the size
// from which it keeps the index; and the fault table counts a name the same
// whether it comes as a literal or as a string made at run time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "hostsim/hostsim.h"

namespace {

using hostsim::IdSelection;

struct Step {
    const char* name;
    std::function<void(IdSelection&, QVector<int>&, int)> apply;  // the selection, its plain twin, an id
};

const Step kSteps[] = {
    {"append", [](IdSelection& s, QVector<int>& v, int id) { s.append(id), v.append(id); }},
    {"shift in", [](IdSelection& s, QVector<int>& v, int id) { s << id, v << id; }},
    {"remove all", [](IdSelection& s, QVector<int>& v, int id) { EXPECT_EQ(v.removeAll(id), s.removeAll(id)); }},
    {"remove one", [](IdSelection& s, QVector<int>& v, int id) { EXPECT_EQ(v.removeOne(id), s.removeOne(id)); }},
    {"prepend", [](IdSelection& s, QVector<int>& v, int id) { s.prepend(id), v.prepend(id); }},
    {"remove first",
     [](IdSelection& s, QVector<int>& v, int) {
         if (!v.isEmpty()) s.removeAt(0), v.removeAt(0);
     }},
    {"remove odd",
     [](IdSelection& s, QVector<int>& v, int) {
         const auto odd = [](int x) { return x % 2 != 0; };
         v.erase(std::remove_if(v.begin(), v.end(), odd), v.end());
         s.removeIf(odd);
     }},
    {"assign",
     [](IdSelection& s, QVector<int>& v, int id) {
         v = QVector<int>{id, id + 1, id, 3};
         s = v;
     }},
};

// Random steps over a few ids, so that repeats and absent ids both occur;
// after each one every id's answers equal the plain vector's.
TEST(IdSelection, AnswersAsItsIdsDo) {
    for (int size : {4, 40, 400}) {
        std::mt19937 rng{uint32_t(size)};
        IdSelection s;
        QVector<int> v;
        for (int i = 0; i < size; ++i) kSteps[0].apply(s, v, int(rng() % uint32_t(size)));
        for (int round = 0; round < 600; ++round) {
            const Step& step = kSteps[rng() % (sizeof kSteps / sizeof kSteps[0])];
            step.apply(s, v, int(rng() % uint32_t(size + 5)));
            ASSERT_EQ(v, s.ids()) << size << ": " << step.name;
            for (int id = -1; id < size + 6; ++id) {
                ASSERT_EQ(v.indexOf(id), s.indexOf(id)) << size << ": " << step.name << ", id " << id;
                ASSERT_EQ(v.contains(id), s.contains(id)) << size << ": " << step.name << ", id " << id;
            }
        }
    }
}

// A band selects shape after shape, asking before each whether it is in:
// every id appended after a question is found at its place.
TEST(IdSelection, AnIdAppendedAfterAQuestionIsFound) {
    IdSelection s;
    for (int id = 1; id <= 40; ++id) {
        EXPECT_FALSE(s.contains(id)) << id;
        s.append(id);
        EXPECT_TRUE(s.contains(id)) << id;
        EXPECT_EQ(id - 1, s.indexOf(id)) << id;
    }
}

TEST(IdSelection, ComparesAndConvertsAsAVector) {
    IdSelection s{3, 1, 2};
    EXPECT_EQ(QVector<int>({3, 1, 2}), s);
    EXPECT_TRUE(s == QVector<int>({3, 1, 2}));
    const QVector<int>& v = s;
    EXPECT_EQ(3, v.size());
    EXPECT_EQ(3, s.first());
    EXPECT_EQ(2, s.last());
}

TEST(Faults, ALiteralAndAMadeNameShareOneCount) {
    hostsim::Faults faults;
    const QString made = QStringLiteral("Sel") + QStringLiteral("ect");
    EXPECT_FALSE(faults.shouldFail(QStringLiteral("Select")));
    EXPECT_FALSE(faults.shouldFail(made));
    faults.fail(made, 3);
    EXPECT_TRUE(faults.shouldFail(QStringLiteral("Select")));
    EXPECT_FALSE(faults.shouldFail(QStringLiteral("Select")));
    EXPECT_EQ(4, faults.calls(QStringLiteral("Select")));
    faults.fail(QStringLiteral("Delete"));
    EXPECT_EQ(QStringList{QStringLiteral("Select")}, faults.operations());
    faults.clear();
    EXPECT_EQ(0, faults.calls(made));
    EXPECT_FALSE(faults.shouldFail(QStringLiteral("Delete")));
    EXPECT_TRUE(faults.operations() == QStringList{QStringLiteral("Delete")});
}

}  // namespace
