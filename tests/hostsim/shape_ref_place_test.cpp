// A shape object finds its shape at the place it found it last while the
// shapes keep their places; after every kind of change that moves, removes,
// replaces or renumbers shapes its answers are the model's own look-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "hostsim/hostsim.h"

namespace {

using hostsim::Host;
using hostsim::Shape;

// The members are public because the changes in the table below are plain lambdas that reach into
// the host, the ids and the check.
class ShapeRefPlace : public ::testing::Test {
public:
    void SetUp() override {
        for (int i = 0; i < 40; ++i) {
            Shape s;
            s.frame = QRectF(i * 300.0, 100, 200, 200);
            ids.append(host.model.add(s).id);
        }
        // The model finds nothing under this id at first. The renumbering case later gives it to
        // an existing shape, so an object that found nothing must start to find one.
        ids.append(12345);  // never on the page
        // This first pass lets each shape object find its shape once, so that it has a place to
        // remember before the change under test. Without it a stale place could not show.
        expectModelsAnswers("before");
    }
    // Every shape object, read and written, gives the shape the model finds.
    void expectModelsAnswers(const char* when) {
        for (int id : ids) {
            hostsim::ShapeRef* ref = host.shapeRef(id);
            // Addresses are compared, not contents, so a neighbour or an old copy with equal
            // fields would not pass.
            const Shape* expected = static_cast<const hostsim::Model&>(host.model).find(id);
            EXPECT_EQ(expected, ref->readShape()) << when << ": " << id;
            EXPECT_EQ(expected, ref->shape()) << when << ": " << id;
        }
    }

    Host host;
    QVector<int> ids;
};

struct PlaceChange {
    const char* name;
    std::function<void(ShapeRefPlace&)> apply;
};

const PlaceChange kPlaceChanges[] = {
    {"removed below", [](ShapeRefPlace& t) { t.host.model.remove(t.ids[3]); }},
    {"removed topmost", [](ShapeRefPlace& t) { t.host.model.remove(t.ids[39]); }},
    {"added on top", [](ShapeRefPlace& t) { t.ids.append(t.host.model.add(Shape()).id); }},
    {"reversed",
     [](ShapeRefPlace& t) {
         // Reversal keeps the count and the ids, so neither can tell a shape object that its place
         // is out of date.
         QVector<Shape>& shapes = t.host.model.shapes.edit();
         std::reverse(shapes.begin(), shapes.end());
     }},
    {"renumbered in place", [](ShapeRefPlace& t) { t.host.model.shapes[5].id = 12345; }},
    {"two swapped in place", [](ShapeRefPlace& t) { std::swap(t.host.model.shapes[7].id, t.host.model.shapes[8].id); }},
    {"replaced", [](ShapeRefPlace& t) { t.host.model = hostsim::Model(); }},
    {"rolled back",
     [](ShapeRefPlace& t) {
         // The check inside the transaction makes the objects find their places in the changed
         // list, just before the rollback changes it again. The added id stays in the list and
         // must then find nothing, while the deleted one is found again.
         t.host.transactions.StartTrans(0);
         t.host.shapeRef(t.ids[1])->Delete();
         t.ids.append(t.host.model.add(Shape()).id);
         t.expectModelsAnswers("inside");
         t.host.transactions.RollbackTrans();
     }},
    {"undone",
     [](ShapeRefPlace& t) {
         t.host.transactions.StartTrans(0);
         t.host.shapeRef(t.ids[20])->Delete();
         t.host.transactions.CommitTrans(QStringLiteral("K"), QStringLiteral("T"), VuxCommitTrans_Normal);
         // Here too the places are looked up after the delete, so that undo, which puts the shape
         // back, makes them stale.
         t.expectModelsAnswers("after the step");
         t.host.transactions.undo();
     }},
};

class ShapeRefPlaceChange : public ShapeRefPlace, public ::testing::WithParamInterface<PlaceChange> {};

TEST_P(ShapeRefPlaceChange, AnswersAsTheModelsLookUp) {
    GetParam().apply(*this);
    expectModelsAnswers(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Changes, ShapeRefPlaceChange, ::testing::ValuesIn(kPlaceChanges),
                         [](const ::testing::TestParamInfo<PlaceChange>& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // so "removed below" becomes "removed_below". The cast is needed
                             // because isalnum is undefined for negative char values.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
