// The answers the stand-in keeps while its shapes stay as they are (the
// selection's range, each shape's properties, a range's common values) are
// the answers of a plain look-up after every kind of change: properties
// written, shapes removed and added, the selection changed, undo, redo, a
// rollback and a replaced model.
#include <gtest/gtest.h>

#include <functional>

#include "hostsim/hostsim.h"
#include "hostsim/shape_props.h"

namespace {

using hostsim::Host;
using hostsim::Shape;

// The properties asked, with the default each is read with.
struct AskedProp {
    const char* key;
    int def;
};
// Only testp is read with default 1, so a look-up that returned 0 for a missing property would
// show here; the one shape that stores testp as 0 must still answer 0.
constexpr AskedProp kAsked[] = {{"legacy", 0}, {"threed", 0}, {"barcode", 0}, {"testp", 1}, {"lock", 0}};

// expectPlainAnswers works out each expected answer from host.model and compares it with what
// shapeRef and the selection's range give. Asking also leaves answers kept, so a change made
// afterwards has something that could go stale.
class KeptAnswers : public ::testing::Test {
public:
    void SetUp() override {
        // Types and 3-D settings differ along the row, so the full selection starts mixed in both:
        // shape 0 is an ellipse with threed 1, shape 1 a rectangle with threed 0.
        for (int i = 0; i < 40; ++i) {
            Shape s;
            s.type = i % 4 == 0 ? hostsim::shapetype::kEllipse : hostsim::shapetype::kRect;
            s.frame = QRectF(i * 300.0, 100, 200, 200);
            s.props = {{"legacy", 1}, {"threed", i % 3 == 0 ? 1 : 0}, {"threedDepth", 36}};
            if (i == 30) s.props.insert(QStringLiteral("testp"), 0);
            ids.append(host.model.add(s).id);
        }
        host.model.selection = ids;
        // Appended after the selection was set, so this id is asked about but not selected. The
        // change that renumbers shape 5 gives it to a shape.
        ids.append(12345);  // never on the page
        expectPlainAnswers("before");
        expectPlainAnswers("asked again");
    }

    static HRESULT release(IUnknown* p) { return p ? HRESULT(p->Release()) : 0; }

    // Every kept answer is what the shapes give when looked at directly.
    void expectPlainAnswers(const char* when) {
        const hostsim::Model& model = host.model;
        for (int id : ids) {
            // The reference is used without a null check: an id with no shape must still get one,
            // which answers not present, the defaults and an empty kind.
            const hostsim::ShapeRef* ref = host.shapeRef(id);
            const Shape* s = model.find(id);
            EXPECT_EQ(s != nullptr, ref->present()) << when << ": " << id;
            for (const AskedProp& p : kAsked)
                EXPECT_EQ(s ? hostsim::intProp(*s, p.key, p.def) : p.def, ref->propInt(p.key, p.def))
                    << when << ": " << id << " " << p.key;
            EXPECT_EQ(s ? hostsim::kindOf(*s) : QString(), ref->kind()) << when << ": " << id;
        }
        oldapi::VuxShapeRange* range = nullptr;
        ASSERT_EQ(0, host.selection.get_ShapeRange(&range));
        auto* kept = static_cast<hostsim::ShapeRange*>(range);
        QVector<int> present;
        bool barcode = false, legacy = false, mixedVisible = false, anyShape = false;
        int visible = 0, commonType = 0;
        for (int id : model.selection) {
            const Shape* s = model.find(id);
            // A selected id without a shape adds nothing to the range; the others keep the
            // selection's order.
            if (!s) continue;
            present.append(id);
            barcode = barcode || hostsim::intProp(*s, "barcode") != 0;
            legacy = legacy || hostsim::intProp(*s, "legacy") != 0;
            const int mine = hostsim::intProp(*s, "threed") != 0 ? oldapi::kVuxTrue : oldapi::kVuxFalse;
            // Compared before visible and anyShape are updated. The anyShape guard keeps the
            // initial 0 from counting as a shape's value, and once mixed the result stays mixed.
            mixedVisible = mixedVisible || (anyShape && mine != visible);
            if (!mixedVisible) visible = mine;
            int32_t t = 0;
            hostsim::ShapeRef* ref = host.shapeRef(id);
            ref->get_Type(t);
            // The first shape sets the type and a differing one turns it into kAutoShape. It stays
            // so: a later type either differs again or is kAutoShape itself.
            commonType = !anyShape || t == commonType ? t : oldapi::shapetype::kAutoShape;
            anyShape = true;
        }
        EXPECT_EQ(present, kept->ids()) << when;
        EXPECT_EQ(barcode, range->HasDocumentBarcode()) << when;
        zv_comptr<oldapi::IVuxCoreRange> core;
        ASSERT_EQ(0, range->QueryInterface(iids::IVuxCoreRange, core.putVoid()));
        EXPECT_EQ(legacy ? 1 : 0, core->legacyDrawing()) << when;
        int32_t type = -7;
        EXPECT_EQ(0, range->get_Type(type));
        EXPECT_EQ(anyShape ? commonType : int32_t(oldapi::shapetype::kAutoShape), type) << when;
        // A range of no shapes has no host to give its 3-D format.
        IUnknown* part = nullptr;
        if (anyShape) {
            ASSERT_EQ(0, range->get_ThreeD(&part));
            zv_comptr<oldapi::VuxThreeDFormat> threeD;
            ASSERT_EQ(0, part->QueryInterface(iids::VuxThreeDFormat, threeD.putVoid()));
            oldapi::VuxTriState v = 7;
            EXPECT_EQ(0, threeD->get_Visible(v));
            EXPECT_EQ(mixedVisible ? oldapi::kVuxMixed : visible, v) << when;
            // Only the reference from get_ThreeD is given back here; threeD holds its own from
            // QueryInterface until the block ends.
            release(part);
        }
        // Asked again with nothing changed, the host hands out the range it keeps.
        oldapi::VuxShapeRange* again = nullptr;
        ASSERT_EQ(0, host.selection.get_ShapeRange(&again));
        // The first range is still held, so equal addresses mean the same object, not a new one
        // placed in freed memory.
        EXPECT_EQ(range, again) << when;
        release(again);
        release(range);
    }

    Host host;
    // The first forty follow the order the shapes were added, so ids[6] belongs to the seventh. A
    // change that adds a shape must append its id here to have it checked.
    QVector<int> ids;
};

struct KeptChange {
    const char* name;
    std::function<void(KeptAnswers&)> apply;
};

// Asks once the step is committed, so that answers for the changed page are kept when the caller
// then undoes it.
void commitStep(KeptAnswers& t, const std::function<void()>& edit) {
    t.host.transactions.StartTrans(0);
    edit();
    t.host.transactions.CommitTrans(QStringLiteral("K"), QStringLiteral("T"), VuxCommitTrans_Normal);
    t.expectPlainAnswers("after the step");
}

// Each change runs on a fresh fixture whose answers SetUp has already asked for twice.
const KeptChange kKeptChanges[] = {
    {"property written", [](KeptAnswers& t) { t.host.model.shapes[4].props.insert(QStringLiteral("barcode"), 1); }},
    {"property removed", [](KeptAnswers& t) { t.host.model.shapes[0].props.remove(QStringLiteral("threed")); }},
    {"3-D made common",
     [](KeptAnswers& t) {
         for (Shape& s : t.host.model.shapes.edit()) s.props.insert(QStringLiteral("threed"), 1);
     }},
    {"kind given", [](KeptAnswers& t) { t.host.model.shapes[9].props.insert(QStringLiteral("kind"), QStringLiteral("ole")); }},
    {"type changed", [](KeptAnswers& t) { t.host.model.shapes[1].type = hostsim::shapetype::kEllipse; }},
    {"removed", [](KeptAnswers& t) { t.host.model.remove(t.ids[6]); }},
    {"added and selected",
     [](KeptAnswers& t) {
         Shape s;
         s.props = {{"barcode", 1}};
         t.ids.append(t.host.model.add(s).id);
         t.host.model.selection.append(t.ids.last());
     }},
    {"selection narrowed", [](KeptAnswers& t) { t.host.model.selection.removeAll(t.ids[0]); }},
    {"selection emptied", [](KeptAnswers& t) { t.host.model.selection.clear(); }},
    {"renumbered in place", [](KeptAnswers& t) { t.host.model.shapes[5].id = 12345; }},
    {"replaced", [](KeptAnswers& t) { t.host.model = hostsim::Model(); }},
    {"rolled back",
     [](KeptAnswers& t) {
         t.host.transactions.StartTrans(0);
         t.host.model.shapes[2].props.insert(QStringLiteral("barcode"), 1);
         t.host.shapeRef(t.ids[3])->Delete();
         // Asked with the transaction still open, so answers showing the barcode and the deleted
         // shape are kept before the rollback takes both back.
         t.expectPlainAnswers("inside");
         t.host.transactions.RollbackTrans();
     }},
    {"undone",
     [](KeptAnswers& t) {
         commitStep(t, [&t] {
             t.host.model.shapes[8].props.insert(QStringLiteral("barcode"), 1);
             t.host.shapeRef(t.ids[20])->Delete();
         });
         t.host.transactions.undo();
     }},
    {"redone",
     [](KeptAnswers& t) {
         // The other shapes still have legacy 1, so the range's answer stays 1 and only shape 8's
         // own answer shows the step, its undo and its redo.
         commitStep(t, [&t] { t.host.model.shapes[8].props.insert(QStringLiteral("legacy"), 0); });
         t.host.transactions.undo();
         t.expectPlainAnswers("undone");
         t.host.transactions.redo();
     }},
};

// KeptAnswers already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class KeptAnswersChange : public KeptAnswers, public ::testing::WithParamInterface<KeptChange> {};

TEST_P(KeptAnswersChange, AnswerAsAPlainLookUp) {
    GetParam().apply(*this);
    expectPlainAnswers(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptAnswersChange, ::testing::ValuesIn(kKeptChanges),
                         [](const ::testing::TestParamInfo<KeptChange>& info) {
                             // GoogleTest takes only letters, digits and underscores here, so "3-D
                             // made common" becomes "3_D_made_common". Names in the table must
                             // stay distinct after this replacement.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
