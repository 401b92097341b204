// The fill-format proxy over several fills, and the core-object base it is
// built on, over small recording fills.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bridges/core_object.h"
#include "bridges/fill_format_proxy.h"

namespace {

using Fill = oldapi::VuxFillFormat;
using Proxy = zbase::ZComObject<ZFillFormatProxy>;
// Short names for the two results the fakes are made to give. kOk is also the answer a fake starts
// with.
constexpr HRESULT kOk = status::S_OK_;
// Has its top bit set, so the cast makes it negative and SUCCEEDED is false for it. Tests compare
// with this exact code to see that a target's own failure comes through unchanged.
constexpr HRESULT kRefused = static_cast<HRESULT>(0x80070005);

// ---- A recording fill ------------------------------------------------------------------

std::string text(int32_t v) { return std::to_string(v); }
// The "s" suffix keeps the argument's width visible in the recorded text: int16_t(-1) becomes
// "-1s" while int32_t -1 becomes "-1". A call passed on with the wrong integer type would
// therefore not match.
std::string text(int16_t v) { return std::to_string(v) + "s"; }
// Streaming gives the short form, so 0.5f becomes "0.5f"; std::to_string would give "0.500000".
// The suffix tells a float from a double.
std::string text(float v) {
    std::ostringstream o;
    o << v << "f";
    return o.str();
}
std::string text(double v) { return std::to_string(v); }
// Writes the address, never what it points to, so tests may pass made-up pointers. The cast to
// const void* makes strings and interface pointers print the same way.
template <class T>
std::string text(T* p) {
    std::ostringstream o;
    o << static_cast<const void*>(p);
    return o.str();
}

// Builds the text that both the fakes and the expectations use, so the two sides match only if
// name, argument types and values agree. callText("oneColorGradient", 1, 2, 0.5f) gives
// "oneColorGradient(1,2,0.5f)". The fold over the comma operator runs left to right, which keeps
// the arguments in order; with no arguments it does nothing and "setSolid()" results.
template <class... A>
std::string callText(const std::string& name, A... args) {
    std::string s = name + "(";
    bool first = true;
    ((s += (first ? "" : ","), s += text(args), first = false), ...);
    return s + ")";
}

// Answers every operation with `answer` after writing it down, prefixed
// with its name, in a journal shared by all fills of a test.
class FakeFillBase : public ZCoreObject<Fill>, public IVuxFillFormatEx {
public:
    // Set by the tests to tell fills apart; it is the part before the colon in the shared journal.
    std::string name;
    // Not owned, and may stay null: fills made directly with make() write only to their own
    // `calls`.
    std::vector<std::string>* journal = nullptr;
    // This fill's calls alone, without the name prefix. Tests use it to count how often one target
    // was asked, while the journal shows the order across targets.
    std::vector<std::string> calls;
    HRESULT answer = kOk;
    // When false, the fill denies its extension to QueryInterface although the class still
    // implements it, which stands for a target without one.
    bool hasEx = true;
    // One value serves all int32_t getters, so a test must look at the recorded name to know which
    // getter was called.
    int32_t value = 0;
    float floatValue = 0.f;
    int16_t shortValue = 0;
    IUnknown* object = nullptr;  // what the IUnknown** getters hand out (not referenced)

    // Hands out an interface pointer without adding a reference here. The explicit casts matter
    // because `out` is untyped: each interface is a different base of the object, and storing
    // plain `this` could give the caller the wrong address.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out) {
        if (iid == iids::IUnknown || iid == iids::VuxFillFormat || iid == iids::IZCoreObject) {
            *out = static_cast<Fill*>(this);
            return kOk;
        }
        // With hasEx off, this falls through to the refusal below, which also nulls the out
        // pointer.
        if (hasEx && iid == iids::IVuxFillFormatEx) {
            *out = static_cast<IVuxFillFormatEx*>(this);
            return kOk;
        }
        *out = nullptr;
        return status::kNoInterface;
    }

    // Each recorded operation goes through here. The call is written down before `answer` is
    // returned, so refused calls appear in the journal too; the tests for setters that go past a
    // failing target depend on that.
    template <class... A>
    HRESULT rec(const char* op, A... args) {
        const std::string c = callText(op, args...);
        calls.push_back(c);
        // Gives entries such as "f1:setPatterned(7)".
        if (journal) journal->push_back(name + ":" + c);
        return answer;
    }
    // Shared body of the getters. The out pointer itself is recorded as an address, so a test can
    // check that the proxy passed on the caller's own pointer. The overload of put() chosen by T
    // decides which field is handed out.
    template <class T>
    HRESULT get(const char* op, T* out) {
        const HRESULT hr = rec(op, out);
        // On failure the out value stays as it was, and the tests for refusing targets check
        // exactly that. A null out pointer is recorded but not written to.
        if (SUCCEEDED(hr) && out) put(out);
        return hr;
    }
    void put(int32_t* out) { *out = value; }
    void put(float* out) { *out = floatValue; }
    void put(int16_t* out) { *out = shortValue; }
    // Adds no reference, so a test that reads `object` through a getter has nothing to release.
    void put(IUnknown** out) { *out = object; }

// The macros turn the method name into the recorded text with #op, so the text cannot drift from
// the method it stands for. FAKE0 takes no argument, FAKE1 takes one by value, and FAKEGET fills
// an out pointer through get(). They are undefined again after the class.
#define FAKE0(op) HRESULT op() override { return rec(#op); }
#define FAKE1(op, T) HRESULT op(T a) override { return rec(#op, a); }
#define FAKEGET(op, T) HRESULT op(T* out) override { return get(#op, out); }
    FAKE0(setBackground)
    HRESULT oneColorGradient(int32_t a, int32_t b, float c) override { return rec("oneColorGradient", a, b, c); }
    FAKE1(setPatterned, int32_t)
    HRESULT presetGradient(int32_t a, int32_t b, int32_t c) override { return rec("presetGradient", a, b, c); }
    FAKE1(presetTextured, int32_t)
    FAKE0(setSolid)
    HRESULT twoColorGradient(int32_t a, int32_t b) override { return rec("twoColorGradient", a, b); }
    FAKE1(userPicture, const char16_t*)
    FAKE1(userTextured, const char16_t*)
    FAKEGET(get_BackColor, IUnknown*)
    FAKE1(put_BackColor, IUnknown*)
    FAKEGET(get_ForeColor, IUnknown*)
    FAKE1(put_ForeColor, IUnknown*)
    FAKEGET(get_GradientColorType, int32_t)
    FAKEGET(get_GradientDegree, float)
    FAKEGET(get_GradientStyle, int32_t)
    FAKEGET(get_GradientVariant, int32_t)
    FAKEGET(get_Pattern, int32_t)
    FAKEGET(get_PresetGradientType, int32_t)
    FAKEGET(get_PresetTexture, int32_t)
    HRESULT get_TextureName(int32_t arg, BSTR* out) override {
        // Built by hand because the result depends on the argument: 3 gives "tex3". The string is
        // newly allocated on each successful call, and the caller frees it with SysFreeString.
        const HRESULT hr = rec("get_TextureName", arg, out);
        if (SUCCEEDED(hr)) *out = SysAllocString((u"tex" + QString::number(arg).toStdU16String()).c_str());
        return hr;
    }
    FAKEGET(get_TextureType, int32_t)
    FAKEGET(get_Transparency, float)
    FAKE1(put_Transparency, float)
    FAKEGET(get_Type, int32_t)
    FAKEGET(get_Visible, int32_t)
    FAKE1(put_Visible, int32_t)
    FAKEGET(get_TextureAlignment, int32_t)
    FAKE1(put_TextureAlignment, int32_t)
    FAKEGET(get_TextureHorizontalScale, float)
    FAKE1(put_TextureHorizontalScale, float)
    FAKEGET(get_TextureVerticalScale, float)
    FAKE1(put_TextureVerticalScale, float)
    FAKEGET(get_TextureOffsetX, float)
    FAKE1(put_TextureOffsetX, float)
    FAKEGET(get_TextureOffsetY, float)
    FAKE1(put_TextureOffsetY, float)
    FAKEGET(get_TextureTile, int32_t)
    FAKE1(put_TextureTile, int32_t)
    FAKEGET(get_RotateWithObject, int32_t)
    FAKE1(put_RotateWithObject, int32_t)
    FAKEGET(get_PictureEffects, IUnknown*)
    FAKEGET(get_GradientAngle, float)
    FAKE1(put_GradientAngle, float)
    FAKEGET(get_GradientStops, IUnknown*)
    FAKEGET(get_TextureObject, IUnknown*)

    FAKEGET(get_BlipFormat, int32_t)
    FAKE1(put_BlipFormat, int32_t)
    FAKEGET(get_StretchMode, int32_t)
    FAKE1(put_StretchMode, int32_t)
    FAKEGET(get_FillRect, int32_t)
    FAKE1(put_FillRect, int32_t)
    FAKEGET(get_TileRect, int32_t)
    FAKE1(put_TileRect, int32_t)
    VuxGuid16 getBlipId() override {
        // Returns an id rather than a status, so `answer` has no influence here. The non-zero id
        // differs from the zero id expected of the proxy, which would reveal a forwarded call.
        rec("getBlipId");
        return VuxGuid16{1, 2};
    }
    FAKEGET(get_Flip, int32_t)
    FAKE1(put_Flip, int32_t)
    FAKEGET(get_Dpi, int32_t)
    FAKE1(put_Dpi, int32_t)
    FAKEGET(get_ShadeType, int32_t)
    double getFocus() override {
        // As with getBlipId, `answer` plays no part; 0.5 is simply a value the proxy is not
        // expected to return.
        rec("getFocus");
        return 0.5;
    }
    FAKE1(put_Focus, double)
    FAKEGET(getTextureObject, IUnknown*)
    FAKE1(setTextureObject, IUnknown*)
    FAKE1(setPresetTexture, IUnknown*)
    FAKE1(setPictureObject, IUnknown*)
    FAKE1(setGradientStops, IUnknown*)
    FAKE0(beginEdit)
    FAKE0(endEdit)
    FAKE0(cancelEdit)
    FAKE1(setTileFlag, int16_t)
    FAKEGET(getTileFlag, int16_t)
    FAKE1(setRotateWithShape, int16_t)
    FAKEGET(getRotateWithShape, int16_t)
    FAKEGET(getTransparencyEx, float)
    FAKE1(setTransparencyEx, float)
    FAKEGET(getPreviewObject, IUnknown*)
#undef FAKE0
#undef FAKE1
#undef FAKEGET
};
using FakeFill = zbase::ZComObject<FakeFillBase>;

// Creates an object and takes over the reference that CreateInstance hands out, without adding
// another. The caller's pointer is then the only one, which is the base for the reference counts
// expected below. EXPECT is used because ASSERT cannot be used in a function that returns a value.
template <class T>
zv_comptr<T> make() {
    T* p = nullptr;
    EXPECT_EQ(kOk, T::CreateInstance(&p));
    return zv_comptr<T>::adopt(p);
}

// A proxy over `count` recording fills named f0, f1, ...
struct FillFormatProxy : ::testing::Test {
    // Declared first so that it is destroyed last: the fills keep a raw pointer to it, and members
    // go in reverse order.
    std::vector<std::string> journal;
    // The fixture's own reference to each fill, which keeps the fills reachable after the proxy
    // has let them go.
    std::vector<zv_comptr<FakeFill>> fills;
    zv_comptr<Proxy> proxy = make<Proxy>();

    // toProxy: the fills become the proxy's targets (which hold a reference).
    void addFills(size_t count, bool toProxy = true) {
        // Names follow the size of `fills`, not the loop index, so a second call carries on
        // numbering where the first stopped.
        for (size_t i = 0; i < count; ++i) {
            zv_comptr<FakeFill> f = make<FakeFill>();
            f->name = "f" + std::to_string(fills.size());
            f->journal = &journal;
            if (toProxy) {
                // A failing ASSERT leaves only addFills, not the test that called it.
                ASSERT_EQ(kOk, proxy->AddTarget(f.get()));
            }
            // Copies the pointer; the local one goes at the end of the round. A fill given to the
            // proxy thus ends with two references, one here and one in the proxy.
            fills.push_back(f);
        }
    }
    // Makes one target per value and assigns by index from 0, so `fills` must be empty beforehand;
    // otherwise the values would land on the older fills. Tests that loop clear the fills and
    // renew the proxy first.
    void setValues(const std::vector<int32_t>& values) {
        addFills(values.size());
        for (size_t i = 0; i < values.size(); ++i) fills[i]->value = values[i];
    }
    // asFill and asEx give the two interfaces of the same proxy. Calls through them take the
    // virtual path a client would use.
    Fill* asFill() { return static_cast<Fill*>(proxy.get()); }
    IVuxFillFormatEx* asEx() { return static_cast<IVuxFillFormatEx*>(proxy.get()); }
};

using IntGetter = HRESULT (Fill::*)(int32_t*);
// Pairs a getter with its name, so one loop can run every getter and still say in a failure
// message which one was at fault.
struct NamedIntGetter {
    const char* name;
    IntGetter op;
};
// The getters that compare all targets. An entry added here is covered by the tests for mixed
// values, failing targets, a single target and no target. get_GradientVariant is left out because
// it asks the first target only.
const NamedIntGetter kCommonGetters[] = {
    {"get_GradientColorType", &Fill::get_GradientColorType},
    {"get_GradientStyle", &Fill::get_GradientStyle},
    {"get_Pattern", &Fill::get_Pattern},
    {"get_PresetGradientType", &Fill::get_PresetGradientType},
    {"get_PresetTexture", &Fill::get_PresetTexture},
    {"get_TextureType", &Fill::get_TextureType},
    {"get_Type", &Fill::get_Type},
    {"get_Visible", &Fill::get_Visible},
};

// ---- Common-value getters --------------------------------------------------------------

TEST_F(FillFormatProxy, ACommonValueGetterReportsTheValueOnlyWhenEveryTargetHasTheFirstOnes) {
    struct Case {
        std::vector<int32_t> values;
        int32_t expected;
    };
    // The difference is placed last, second and in the middle. {3, 4, 3} shows that equal first
    // and last values do not hide a different one between them, and {-1, -1} that a negative value
    // is reported like any other.
    const Case cases[] = {
        {{5, 5, 7}, fillvalue::kMixed}, {{5, 5, 5}, 5}, {{3, 4, 4}, fillvalue::kMixed},
        {{3, 4, 3}, fillvalue::kMixed}, {{9}, 9},       {{-1, -1}, -1},
    };
    for (const Case& c : cases) {
        for (const NamedIntGetter& g : kCommonGetters) {
            // Starts each round afresh: the journal is emptied, the old fills and proxy are let
            // go, and the new fills are again named from f0.
            journal.clear();
            fills.clear();
            proxy = make<Proxy>();
            setValues(c.values);
            // A value found in none of the cases, so an out parameter left unwritten would show.
            int32_t out = 12345;
            EXPECT_EQ(kOk, (asFill()->*g.op)(&out)) << g.name;
            EXPECT_EQ(c.expected, out) << g.name << " over " << c.values.size();
            // The colon and the bracket pin the whole name: ":get_Type(" does not match an entry
            // for get_TextureType.
            for (const std::string& call : journal)  // each its own operation
                EXPECT_NE(std::string::npos, call.find(std::string(":") + g.name + "(")) << call;
            // The first target is asked once however many others follow, so its value must be kept
            // for the comparisons.
            EXPECT_EQ(1u, fills[0]->calls.size()) << g.name;
        }
    }
}

TEST_F(FillFormatProxy, ACommonValueGetterStopsAtTheFirstDifference) {
    // The second value already differs, so f1 is the last target to be asked; f2 and f3 would
    // agree with f0 but must see no call.
    setValues({5, 7, 5, 5});
    int32_t out = 0;
    EXPECT_EQ(kOk, asFill()->get_Pattern(&out));
    EXPECT_EQ(fillvalue::kMixed, out);
    EXPECT_EQ(1u, fills[1]->calls.size());
    EXPECT_TRUE(fills[2]->calls.empty());
    EXPECT_TRUE(fills[3]->calls.empty());
}

// A target that cannot tell its value must not pass for one that agrees.
TEST_F(FillFormatProxy, ACommonValueGetterReadsALaterTargetThatFailsAsMixedAndAFailingFirstAsTheFailure) {
    for (const NamedIntGetter& g : kCommonGetters) {
        journal.clear();
        fills.clear();
        proxy = make<Proxy>();
        setValues({5, 5});
        // f1 still holds 5, the same as f0, but refuses to tell. The proxy must answer mixed with
        // success instead of taking the silence for agreement.
        fills[1]->answer = kRefused;
        int32_t out = 0;
        EXPECT_EQ(kOk, (asFill()->*g.op)(&out)) << g.name;
        EXPECT_EQ(fillvalue::kMixed, out) << g.name;

        // Now the roles are swapped. Without a first value there is nothing to compare, so the
        // first target's own code comes back and the 77 stays in place.
        fills[1]->answer = kOk;
        fills[0]->answer = kRefused;
        out = 77;
        EXPECT_EQ(kRefused, (asFill()->*g.op)(&out)) << g.name;
        EXPECT_EQ(77, out) << g.name;
    }
}

// ---- First-target getters --------------------------------------------------------------

TEST_F(FillFormatProxy, AFirstTargetGetterAsksOnlyTheFirstTargetWithTheCallersArguments) {
    // The two fills differ in both number fields, so an answer taken from the second would be
    // noticed.
    setValues({5, 7});
    fills[0]->floatValue = 0.25f;
    fills[1]->floatValue = 0.75f;
    // f1's own interface pointer merely serves as a recognisable address; no colour operation is
    // called on it.
    IUnknown* color = static_cast<Fill*>(fills[1].get());
    fills[0]->object = color;

    int32_t variant = 0;
    EXPECT_EQ(kOk, asFill()->get_GradientVariant(&variant));
    EXPECT_EQ(5, variant);
    float degree = 0, transparency = 0;
    EXPECT_EQ(kOk, asFill()->get_GradientDegree(&degree));
    EXPECT_EQ(kOk, asFill()->get_Transparency(&transparency));
    EXPECT_EQ(0.25f, degree);
    EXPECT_EQ(0.25f, transparency);
    IUnknown* back = nullptr;
    IUnknown* fore = nullptr;
    EXPECT_EQ(kOk, asFill()->get_BackColor(&back));
    EXPECT_EQ(kOk, asFill()->get_ForeColor(&fore));
    EXPECT_EQ(color, back);
    EXPECT_EQ(color, fore);
    BSTR name = nullptr;
    EXPECT_EQ(kOk, asFill()->get_TextureName(3, &name));
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(std::u16string(u"tex3"), std::u16string(name));
    SysFreeString(name);
    // The recorded text holds the address of `name`, so this proves that both the index and the
    // caller's own out pointer reached the target.
    EXPECT_EQ(callText("get_TextureName", 3, &name), fills[0]->calls.back());

    // Variant, degree, transparency, the two colours and the texture name: one call each, none
    // repeated.
    EXPECT_EQ(6u, fills[0]->calls.size());
    EXPECT_TRUE(fills[1]->calls.empty());
}

TEST_F(FillFormatProxy, WithOneTargetEveryGetterAnswersAsThatTarget) {
    // Kept apart from kCommonGetters, which would expect mixed values from it over several
    // targets. Over a single target both kinds must behave alike.
    const IntGetter firstTarget[] = {&Fill::get_GradientVariant};
    for (HRESULT answer : {kOk, kRefused}) {
        journal.clear();
        fills.clear();
        proxy = make<Proxy>();
        setValues({-7});
        fills[0]->answer = answer;
        std::vector<IntGetter> getters(std::begin(firstTarget), std::end(firstTarget));
        for (const NamedIntGetter& g : kCommonGetters) getters.push_back(g.op);
        for (IntGetter op : getters) {
            // Equal starting values let one comparison cover both rounds: on success both become
            // -7, and on refusal both stay 1.
            int32_t direct = 1, viaProxy = 1;
            const HRESULT expected = (static_cast<Fill*>(fills[0].get())->*op)(&direct);
            EXPECT_EQ(expected, (asFill()->*op)(&viaProxy));
            EXPECT_EQ(direct, viaProxy);
        }
    }
}

// ---- Fan-out setters -------------------------------------------------------------------

struct SetterCase {
    // `call` runs one setter, and `expected` is the text a fake records for it, without the "f0:"
    // prefix. The interface is a parameter so the same list works on a proxy with or without
    // targets.
    std::function<HRESULT(Fill*)> call;
    std::string expected;
};

// One entry for each setter of the main interface that the proxy passes on. The arguments differ
// within a call, as in oneColorGradient(1, 2, 0.5f), so swapped arguments would change the text.
std::vector<SetterCase> setterCases() {
    // Static, because the lambdas run after this function has returned and can use static locals
    // without capturing them. The expected texts hold the same addresses.
    static const char16_t* file = u"a.png";
    // An invented address that must never be dereferenced; the fakes only print it.
    static IUnknown* const color = reinterpret_cast<IUnknown*>(0x1000);
    return {
        {[](Fill* f) { return f->setBackground(); }, callText("setBackground")},
        {[](Fill* f) { return f->oneColorGradient(1, 2, 0.5f); }, callText("oneColorGradient", 1, 2, 0.5f)},
        {[](Fill* f) { return f->setPatterned(7); }, callText("setPatterned", 7)},
        {[](Fill* f) { return f->presetGradient(1, 2, 3); }, callText("presetGradient", 1, 2, 3)},
        {[](Fill* f) { return f->presetTextured(4); }, callText("presetTextured", 4)},
        {[](Fill* f) { return f->setSolid(); }, callText("setSolid")},
        {[](Fill* f) { return f->twoColorGradient(5, 6); }, callText("twoColorGradient", 5, 6)},
        {[](Fill* f) { return f->userPicture(file); }, callText("userPicture", file)},
        {[](Fill* f) { return f->userTextured(file); }, callText("userTextured", file)},
        {[](Fill* f) { return f->put_BackColor(color); }, callText("put_BackColor", color)},
        {[](Fill* f) { return f->put_ForeColor(color); }, callText("put_ForeColor", color)},
        {[](Fill* f) { return f->put_Transparency(0.3f); }, callText("put_Transparency", 0.3f)},
        {[](Fill* f) { return f->put_Visible(-1); }, callText("put_Visible", -1)},
    };
}

TEST_F(FillFormatProxy, ASetterGoesToEveryTargetInOrderEvenPastAFailingOne) {
    addFills(3);
    // The middle target refuses, so the test sees both that the loop goes on to f2 and that the
    // refusal does not reach the caller.
    fills[1]->answer = kRefused;
    for (const SetterCase& c : setterCases()) {
        journal.clear();
        EXPECT_EQ(kOk, c.call(asFill())) << c.expected;
        EXPECT_EQ((std::vector<std::string>{"f0:" + c.expected, "f1:" + c.expected, "f2:" + c.expected}), journal);
    }
}

// ---- Operations the proxy does not offer -------------------------------------------------

TEST_F(FillFormatProxy, TheOperationsTheProxyDoesNotOfferReachNoTarget) {
    // Two willing targets are present, so the refusals below come from the proxy itself and not
    // from a lack of targets.
    addFills(2);
    int32_t i = 0;
    float f = 0;
    IUnknown* u = nullptr;
    Fill* p = asFill();
    // The main interface's operations that must answer kNotImpl. The journal is checked once at
    // the end, after both lists and the single calls have run.
    const std::function<HRESULT()> fillOps[] = {
        [&] { return p->get_TextureAlignment(&i); }, [&] { return p->put_TextureAlignment(1); },
        [&] { return p->get_TextureHorizontalScale(&f); }, [&] { return p->put_TextureHorizontalScale(1); },
        [&] { return p->get_TextureVerticalScale(&f); }, [&] { return p->put_TextureVerticalScale(1); },
        [&] { return p->get_TextureOffsetX(&f); }, [&] { return p->put_TextureOffsetX(1); },
        [&] { return p->get_TextureOffsetY(&f); }, [&] { return p->put_TextureOffsetY(1); },
        [&] { return p->get_TextureTile(&i); }, [&] { return p->put_TextureTile(1); },
        [&] { return p->get_RotateWithObject(&i); }, [&] { return p->put_RotateWithObject(1); },
        [&] { return p->get_PictureEffects(&u); }, [&] { return p->get_GradientAngle(&f); },
        [&] { return p->put_GradientAngle(1); }, [&] { return p->get_GradientStops(&u); },
        [&] { return p->get_TextureObject(&u); },
    };
    for (const auto& op : fillOps) EXPECT_EQ(status::kNotImpl, op());

    IVuxFillFormatEx* x = asEx();
    // The same check for the extension. The operations whose result is not kNotImpl follow one by
    // one.
    const std::function<HRESULT()> exNotImpl[] = {
        [&] { return x->get_BlipFormat(&i); }, [&] { return x->put_BlipFormat(1); },
        [&] { return x->get_StretchMode(&i); }, [&] { return x->put_StretchMode(1); },
        [&] { return x->get_FillRect(&i); }, [&] { return x->put_FillRect(1); },
        [&] { return x->get_TileRect(&i); }, [&] { return x->put_TileRect(1); },
        [&] { return x->get_Flip(&i); }, [&] { return x->put_Flip(1); },
        [&] { return x->get_Dpi(&i); }, [&] { return x->put_Dpi(1); },
        [&] { return x->get_ShadeType(&i); }, [&] { return x->put_Focus(1.0); },
    };
    for (const auto& op : exNotImpl) EXPECT_EQ(status::kNotImpl, op());
    // The return type has no room for a status, so a zero id is the proxy's answer; a fake would
    // have given {1, 2}.
    const VuxGuid16 id = x->getBlipId();
    EXPECT_EQ(0u, id.lo);
    EXPECT_EQ(0u, id.hi);
    // Here too the result is a plain number and not a status. The exact value is part of the
    // expected behaviour and differs from the 0.5 of a fake.
    EXPECT_EQ(-2147467263.0, x->getFocus());
    // The edit calls report success although no target hears of them, unlike the other operations
    // in this test.
    EXPECT_EQ(kOk, x->beginEdit());
    EXPECT_EQ(kOk, x->endEdit());
    EXPECT_EQ(kOk, x->cancelEdit());
    // A marker that is compared but never dereferenced. It shows that getPreviewObject fails
    // without touching the out pointer.
    u = reinterpret_cast<IUnknown*>(0x1);
    EXPECT_EQ(status::kFail, x->getPreviewObject(&u));
    EXPECT_EQ(reinterpret_cast<IUnknown*>(0x1), u);

    EXPECT_TRUE(journal.empty());
}

// ---- The extension ---------------------------------------------------------------------

TEST_F(FillFormatProxy, ExtensionSettersReachEveryTargetThatHasOneAndLetItGoAfterEachCall) {
    addFills(3);
    // f1 has no extension and must be skipped without an error, while f2 has one but refuses.
    // Together they show that neither case stops the loop or changes the result.
    fills[1]->hasEx = false;
    fills[2]->answer = kRefused;
    IUnknown* texture = static_cast<Fill*>(fills[0].get());
    // Asking a target for its extension adds a reference. The counts are compared after every
    // call, so one that is not given back is tied to the setter that kept it.
    const int32_t refsBefore[] = {fills[0]->refCount(), fills[1]->refCount(), fills[2]->refCount()};
    IVuxFillFormatEx* x = asEx();
    // The lambdas ignore their Fill argument, since these setters belong to the extension and go
    // through `x`. That is why the loop passes nullptr.
    const SetterCase cases[] = {
        {[&](Fill*) { return x->setTextureObject(texture); }, callText("setTextureObject", texture)},
        {[&](Fill*) { return x->setPresetTexture(texture); }, callText("setPresetTexture", texture)},
        {[&](Fill*) { return x->setPictureObject(texture); }, callText("setPictureObject", texture)},
        {[&](Fill*) { return x->setGradientStops(texture); }, callText("setGradientStops", texture)},
        {[&](Fill*) { return x->setTileFlag(int16_t(-1)); }, callText("setTileFlag", int16_t(-1))},
        {[&](Fill*) { return x->setRotateWithShape(int16_t(1)); }, callText("setRotateWithShape", int16_t(1))},
        {[&](Fill*) { return x->setTransparencyEx(0.5f); }, callText("setTransparencyEx", 0.5f)},
    };
    for (const SetterCase& c : cases) {
        journal.clear();
        EXPECT_EQ(kOk, c.call(nullptr)) << c.expected;
        EXPECT_EQ((std::vector<std::string>{"f0:" + c.expected, "f2:" + c.expected}), journal);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(refsBefore[i], fills[i]->refCount()) << c.expected;
    }
}

TEST_F(FillFormatProxy, ExtensionGettersAnswerAsTheFirstTargetsExtension) {
    addFills(2);
    fills[0]->shortValue = -1;
    fills[0]->floatValue = 0.4f;
    fills[0]->object = static_cast<Fill*>(fills[1].get());
    // Compared after four getter calls, so each extension reference taken on the way must have
    // been released.
    const int32_t refs = fills[0]->refCount();
    IVuxFillFormatEx* x = asEx();
    int16_t tile = 0, rotate = 0;
    float transparency = 0;
    IUnknown* texture = nullptr;
    EXPECT_EQ(kOk, x->getTileFlag(&tile));
    EXPECT_EQ(kOk, x->getRotateWithShape(&rotate));
    EXPECT_EQ(kOk, x->getTransparencyEx(&transparency));
    EXPECT_EQ(kOk, x->getTextureObject(&texture));
    EXPECT_EQ(-1, tile);
    EXPECT_EQ(-1, rotate);
    EXPECT_EQ(0.4f, transparency);
    EXPECT_EQ(fills[0]->object, texture);
    EXPECT_EQ(refs, fills[0]->refCount());
    EXPECT_TRUE(fills[1]->calls.empty());

    // A refusal from the first target's extension is passed on as it is.
    fills[0]->answer = kRefused;
    EXPECT_EQ(kRefused, x->getTileFlag(&tile));
    // Without an extension on the first target the getter fails. It does not turn to f1, which has
    // one, and the 9 stays in place.
    fills[0]->hasEx = false;
    tile = 9;
    EXPECT_EQ(status::kFail, x->getTileFlag(&tile));
    EXPECT_EQ(9, tile);
    EXPECT_TRUE(fills[1]->calls.empty());
}

// ---- No target -------------------------------------------------------------------------

TEST_F(FillFormatProxy, WithoutTargetsGettersFailLeavingTheOutValueAndSettersSucceed) {
    // Each out value starts at something recognisable and is checked after all the getters have
    // failed, so one that wrote before failing would be caught.
    int32_t i = 42;
    for (const NamedIntGetter& g : kCommonGetters) EXPECT_EQ(status::kFail, (asFill()->*g.op)(&i)) << g.name;
    EXPECT_EQ(status::kFail, asFill()->get_GradientVariant(&i));
    float f = 4.f;
    EXPECT_EQ(status::kFail, asFill()->get_Transparency(&f));
    BSTR name = nullptr;
    EXPECT_EQ(status::kFail, asFill()->get_TextureName(1, &name));
    int16_t s = 3;
    EXPECT_EQ(status::kFail, asEx()->getTileFlag(&s));
    IUnknown* u = nullptr;
    EXPECT_EQ(status::kFail, asEx()->getTextureObject(&u));
    EXPECT_EQ(42, i);
    EXPECT_EQ(4.f, f);
    EXPECT_EQ(nullptr, name);
    EXPECT_EQ(3, s);

    // With no targets there is nothing to pass the call to, and the setters still report success,
    // just as they do when targets refuse.
    for (const SetterCase& c : setterCases()) EXPECT_EQ(kOk, c.call(asFill())) << c.expected;
    EXPECT_EQ(kOk, asEx()->setTileFlag(1));
    EXPECT_EQ(kOk, asEx()->setTextureObject(nullptr));
}

// ---- Identity and lifetime -------------------------------------------------------------

TEST_F(FillFormatProxy, QueryInterfaceAnswersTheFillTheCoreObjectAndTheExtension) {
    struct Case {
        GUID iid;
        void* expected;
    };
    // Kept as void* because the test is about addresses: IUnknown, the fill and the core object
    // must all give this one pointer, while the extension has its own.
    void* primary = asFill();
    const Case cases[] = {
        {iids::IUnknown, primary},
        {iids::VuxFillFormat, primary},
        {iids::IZCoreObject, primary},
        {iids::IVuxFillFormatEx, static_cast<void*>(asEx())},
        {GUID::parse("{000C0317-FFFF-0000-C000-000000000046}"), nullptr},
    };
    for (const Case& c : cases) {
        const int32_t before = proxy->refCount();
        // Not null to begin with, so the unknown interface must clear it actively; expecting
        // nullptr would prove nothing otherwise.
        void* out = reinterpret_cast<void*>(0x1);
        const HRESULT hr = proxy->QueryInterface(c.iid, &out);
        EXPECT_EQ(c.expected, out);
        if (c.expected) {
            EXPECT_EQ(kOk, hr);
            // Each successful query adds exactly one reference, and the Release below returns it
            // so the next case starts from the same count.
            EXPECT_EQ(before + 1, proxy->refCount());
            proxy->Release();
        } else {
            EXPECT_EQ(status::kNoInterface, hr);
            EXPECT_EQ(before, proxy->refCount());
        }
    }
    // The extension's IUnknown is the same object.
    void* back = nullptr;
    // Going back from the extension to the fill must give the same pointer as before, as COM
    // identity asks. The query added a reference, which is released afterwards through the proxy.
    ASSERT_EQ(kOk, asEx()->QueryInterface(iids::VuxFillFormat, &back));
    EXPECT_EQ(primary, back);
    proxy->Release();
}

TEST_F(FillFormatProxy, TheProxyHoldsEachTargetUntilItGoes) {
    addFills(2);
    // One reference from the fixture and one from the proxy.
    EXPECT_EQ(2, fills[0]->refCount());
    // A null target is turned away and not stored, so the count checked next stays at 2.
    EXPECT_EQ(status::kInvalidArg, proxy->AddTarget(nullptr));
    EXPECT_EQ(2u, proxy->targetCount());
    // The only reference to the proxy goes, and with it the proxy's hold on the fills; the
    // fixture's references remain.
    proxy.reset();
    EXPECT_EQ(1, fills[0]->refCount());
    EXPECT_EQ(1, fills[1]->refCount());
}

// ---- The core-object base --------------------------------------------------------------

struct Listener : IZCoreObjectListener {
    std::string name;
    std::vector<std::string>* journal = nullptr;
    // What onNotify returns. True claims the notification and ends the offer to the listeners
    // after this one.
    bool takes = false;
    explicit Listener(std::string n, std::vector<std::string>* j, bool t = false)
        : name(std::move(n)), journal(j), takes(t) {}
    void note(const std::string& s) {
        if (journal) journal->push_back(name + ":" + s);
    }
    // The casts back to the fake are unchecked, so this listener may be notified only about
    // FakeFill objects, not about the proxy. The same holds for Receiver.
    bool onNotify(IZCoreObject* object, const vuxNotify& n, void*) override {
        note("notify " + std::to_string(n.code()) + " " +
             static_cast<FakeFillBase*>(static_cast<Fill*>(object))->name);
        return takes;
    }
    void onInserted(IZCoreObject*) override { note("inserted"); }
    void onRemoved(IZCoreObject*) override { note("removed"); }
    void onChanged(IZCoreObject*) override { note("changed"); }
    void onReordered(IZCoreObject*) override { note("reordered"); }
};

// A receiver that writes down what it hears. Answering 1 lets the dispatch go on to the next
// receiver, and 0 ends it.
struct Receiver : IZNotifyReceiver {
    std::string name;
    std::vector<std::string>* journal;
    int32_t answer = 1;
    // Runs inside onNotify, after the entry is written, so a test can change the receiver list in
    // the middle of a dispatch.
    std::function<void()> during;
    Receiver(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    int32_t onNotify(IZCoreObject* sender, const vuxNotify& n, void*) override {
        journal->push_back(name + ":" + std::to_string(n.code()) + " " +
                           static_cast<FakeFillBase*>(static_cast<Fill*>(sender))->name);
        if (during) during();
        return answer;
    }
};

using CoreObject = FillFormatProxy;

TEST_F(CoreObject, AListenerRegisteredTwiceUnderOneKeyKeepsTheFirst) {
    Listener a("a", &journal), b("b", &journal);
    IZCoreObject* o = asFill();
    // The result is 1 when the listener was taken and 0 when the key already had one.
    EXPECT_EQ(1, o->registerListener(5, &a, nullptr));
    EXPECT_EQ(0, o->registerListener(5, &b, nullptr));
    EXPECT_EQ(&a, o->getListener(5));
    // Removal needs both the key and the listener registered under it. Naming the wrong one
    // returns null and leaves the entry alone.
    EXPECT_EQ(nullptr, o->removeListener(5, &b));
    EXPECT_EQ(&a, o->getListener(5));
    EXPECT_EQ(&a, o->removeListener(5, &a));
    EXPECT_EQ(nullptr, o->getListener(5));
    // An empty entry made by the lookup takes a listener.
    EXPECT_EQ(nullptr, o->getListener(6));
    EXPECT_EQ(1, o->registerListener(6, &b, nullptr));
}

TEST_F(CoreObject, ReceiversHearAnEventInOrderUntilOneAnswersZero) {
    addFills(1, false);
    IZCoreObject* o = fills[0].get();
    Receiver a("a", &journal), b("b", &journal), c("c", &journal);
    EXPECT_EQ(1, o->addNotifyReceiver(&a, nullptr));
    EXPECT_EQ(1, o->addNotifyReceiver(&b, nullptr));
    EXPECT_EQ(1, o->addNotifyReceiver(&c, nullptr));
    // A receiver already in the list is refused with 0. The journal below shows b only once per
    // event.
    EXPECT_EQ(0, o->addNotifyReceiver(&b, nullptr));
    EXPECT_EQ(1, o->dispatchToReceivers(vuxObjectNotify(3, o)));
    EXPECT_EQ((std::vector<std::string>{"a:3 f0", "b:3 f0", "c:3 f0"}), journal);
    journal.clear();
    // b itself still hears event 4, but c after it does not, and the dispatch returns 0 to report
    // that it was cut short.
    b.answer = 0;
    EXPECT_EQ(0, o->dispatchToReceivers(vuxObjectNotify(4, o)));
    EXPECT_EQ((std::vector<std::string>{"a:4 f0", "b:4 f0"}), journal);
}

TEST_F(CoreObject, ARemovalDuringADispatchTakesEffectWhenTheDispatchEnds) {
    addFills(1, false);
    IZCoreObject* o = fills[0].get();
    Receiver a("a", &journal), b("b", &journal), c("c", &journal);
    o->addNotifyReceiver(&a, nullptr);
    o->addNotifyReceiver(&b, nullptr);
    o->addNotifyReceiver(&c, nullptr);
    // Starts at -1, which is neither of the two results, so a callback that never ran would be
    // noticed.
    int32_t removedSelf = -1, removedLater = -1;
    a.during = [&] {
        removedSelf = o->removeNotifyReceiver(&a);
        removedLater = o->removeNotifyReceiver(&c);
        a.during = nullptr;
    };
    o->dispatchToReceivers(vuxObjectNotify(1, o));
    // Both removals report success at once, although the dispatch is still under way.
    EXPECT_EQ(1, removedSelf);
    EXPECT_EQ(1, removedLater);
    // b is still reached after a took itself out, so the running loop does not skip an entry. c
    // was registered when the dispatch began but is not called any more.
    EXPECT_EQ((std::vector<std::string>{"a:1 f0", "b:1 f0"}), journal);
    journal.clear();
    o->dispatchToReceivers(vuxObjectNotify(2, o));
    EXPECT_EQ((std::vector<std::string>{"b:2 f0"}), journal);
    // The removal is complete by now: removing a again finds nothing, and adding it again is not
    // refused as a duplicate.
    EXPECT_EQ(0, o->removeNotifyReceiver(&a));
    EXPECT_EQ(1, o->addNotifyReceiver(&a, nullptr));
}

// A holder that records its notifications. `offered` is the listener it gives out, and `agrees`
// decides how it answers a request for a scope change.
struct Holder : IZReferenceHolder {
    std::vector<std::string>* journal;
    Listener* offered = nullptr;
    bool agrees = false;
    explicit Holder(std::vector<std::string>* j) : journal(j) {}
    void onObjectNotify(IZCoreObject*, const vuxNotify& n) override {
        journal->push_back("holder " + std::to_string(n.code()));
    }
    void onDetached(IZCoreObject*) override { journal->push_back("detached"); }
    bool onScopeRequest(IZCoreObject*, ZScopeChange, ZScopeAnswer* answer) override {
        // The answer is filled in only on agreement, so the 7 in a result shows that it came from
        // an agreeing holder.
        if (agrees) answer->value = 7;
        return agrees;
    }
    IZCoreObjectListener* listener() override { return offered; }
};

// A parent f0 with children f1, f2 and a grandchild f3 under f1.
struct CoreObjectTree : FillFormatProxy {
    // The fills are not given to the proxy, so the counts in the tree tests consist of the test's
    // reference plus the parent's.
    void SetUp() override {
        addFills(4, false);
        fills[1]->setParent(fills[0].get());
        fills[2]->setParent(fills[0].get());
        fills[3]->setParent(fills[1].get());
    }
};

TEST_F(CoreObjectTree, SetParentMovesTheObjectAndItsReference) {
    EXPECT_EQ(2, fills[0]->childCount());
    EXPECT_EQ(fills[0].get(), fills[1]->parent());
    EXPECT_EQ(2, fills[3]->refCount());  // the test's and f1's
    fills[3]->setParent(fills[2].get());
    EXPECT_EQ(0, fills[1]->childCount());
    EXPECT_EQ(1, fills[2]->childCount());
    // Still 2: f2 took a reference and f1 gave its own back.
    EXPECT_EQ(2, fills[3]->refCount());
    fills[3]->setParent(nullptr);
    EXPECT_EQ(1, fills[3]->refCount());
    EXPECT_EQ(nullptr, fills[3]->parent());
}

TEST_F(CoreObjectTree, ClosingASubtreeTellsTheDescendantsLastFirstAndReleasesTheChildren) {
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (auto& f : fills) {
        receivers.push_back(std::make_unique<Receiver>("r", &journal));
        f->addNotifyReceiver(receivers.back().get(), nullptr);
    }
    // One holder sits on the root and one on the deepest object, to show that holders are told at
    // both ends of the tree.
    Holder ofRoot(&journal), ofGrandchild(&journal);
    fills[0]->addHolder(&ofRoot);
    fills[3]->addHolder(&ofGrandchild);
    EXPECT_EQ(kOk, fills[0]->closeSubtree());
    // Both holders hear of it before any receiver does. Then the receivers follow from the last
    // child backwards, each object after its own descendants: f2, then f3, then its parent f1.
    // There is no entry for f0, although it has a receiver as well.
    EXPECT_EQ((std::vector<std::string>{"holder 17", "holder 17", "r:17 f2", "r:17 f3", "r:17 f1"}), journal);
    // The holders are still registered after the close and each keeps a reference. Taking them out
    // is what brings f0 down to the single reference expected at the end.
    fills[0]->removeHolder(&ofRoot, false);
    fills[3]->removeHolder(&ofGrandchild, false);
    for (auto& f : fills) EXPECT_TRUE(f->isBeingDestroyed()) << f->name;
    EXPECT_EQ(0, fills[0]->childCount());
    EXPECT_EQ(nullptr, fills[1]->parent());
    EXPECT_EQ(1, fills[1]->refCount());
    EXPECT_EQ(1, fills[2]->refCount());
    EXPECT_EQ(1, fills[0]->refCount());
}

// The last release of an owned object closes its subtree; an object without
// an owner still gives its children back and leaves them no parent to point to.
TEST_F(CoreObjectTree, AnObjectThatGoesLetsItsChildrenGoWithOrWithoutAnOwner) {
    // Both rounds must release the child and clear its parent; only the owned one sends event 17
    // first.
    for (bool owned : {true, false}) {
        journal.clear();
        auto parent = make<FakeFill>();
        parent->name = "p";
        auto owner = make<FakeFill>();
        if (owned) parent->setOwner(owner.get());
        Receiver r("r", &journal);
        fills[1]->addNotifyReceiver(&r, nullptr);
        fills[1]->setParent(parent.get());
        EXPECT_EQ(2, fills[1]->refCount());  // the test's and p's (f0 gave its back)
        // Drops the only reference to the parent, so its end happens here, while the owner is
        // still alive.
        parent.reset();
        EXPECT_EQ(1, fills[1]->refCount()) << owned;
        EXPECT_EQ(nullptr, fills[1]->parent()) << owned;
        EXPECT_EQ(owned ? std::vector<std::string>{"r:17 f1"} : std::vector<std::string>{}, journal);
        // The receiver lives only for this round, but f1 lives on, so it must be taken out before
        // it goes out of scope.
        fills[1]->removeNotifyReceiver(&r);
    }
}

TEST_F(CoreObjectTree, NotifyingTheSubtreeOffersEachChildToTheListenersUnderKeysZeroToTwo) {
    // Only the listener under key 1 takes the notification, so "k2" on the root must stay silent
    // for both children.
    Listener first("k0", &journal), taker("k1", &journal, true), last("k2", &journal);
    fills[0]->registerListener(0, &first, nullptr);
    fills[0]->registerListener(1, &taker, nullptr);
    fills[0]->registerListener(2, &last, nullptr);
    // Sits on f1 and so hears only of f1's child f3. Its entry falls between those for f1 and f2,
    // because each child's own subtree is walked before the next child. Being taken at f1 does not
    // stop the walk from going below it.
    Listener below("k2'", &journal);
    fills[1]->registerListener(2, &below, nullptr);
    EXPECT_EQ(kOk, fills[0]->notifySubtree());
    EXPECT_EQ((std::vector<std::string>{"k0:notify 14 f1", "k1:notify 14 f1", "k2':notify 14 f3",
                                        "k0:notify 14 f2", "k1:notify 14 f2"}),
              journal);
}


TEST_F(CoreObject, AHolderKeepsTheObjectUntilItIsTakenOutOrDetached) {
    addFills(1, false);
    FakeFill* o = fills[0].get();
    Holder h1(&journal), h2(&journal);
    EXPECT_EQ(kOk, o->addHolder(&h1));
    EXPECT_EQ(kOk, o->addHolder(&h2));
    // The test's reference plus one for each holder.
    EXPECT_EQ(3, o->refCount());
    EXPECT_EQ(2, o->holderCount());
    // Holders are indexed in the order they were added. An index past the end or below zero gives
    // null.
    EXPECT_EQ(&h2, o->holderAt(1));
    EXPECT_EQ(nullptr, o->holderAt(2));
    EXPECT_EQ(nullptr, o->holderAt(-1));
    EXPECT_FALSE(o->hasNoHolders());
    // With false as second argument h1 leaves without being told. The single "detached" expected
    // at the end is h2's, from detachAll.
    EXPECT_EQ(kOk, o->removeHolder(&h1, false));
    EXPECT_EQ(2, o->refCount());
    o->detachAll();
    EXPECT_EQ(1, o->refCount());
    EXPECT_TRUE(o->hasNoHolders());
    EXPECT_EQ((std::vector<std::string>{"detached"}), journal);
}

TEST_F(CoreObject, AgreedScopeChangesArePublishedToTheirHolders) {
    addFills(1, false);
    FakeFill* o = fills[0].get();
    Listener l("l", &journal);
    Holder agrees(&journal), refuses(&journal);
    agrees.agrees = true;
    agrees.offered = &l;
    o->addHolder(&agrees);
    o->addHolder(&refuses);

    ZScopeAnswer answer;
    // One agreeing holder is enough for the request to succeed, even though the other one refuses.
    EXPECT_TRUE(o->requestScopeChange(ZScopeChange::Changed, &answer));
    EXPECT_EQ(7, answer.value);
    // Requested after Changed but published before it, as the journal shows, so the order of
    // publishing is not the order of the requests.
    EXPECT_TRUE(o->requestScopeChange(ZScopeChange::Inserted, &answer));
    EXPECT_TRUE(o->publishChanges());
    // For each change the holder's listener is told first and the holder after it. The refusing
    // holder gets no entry.
    EXPECT_EQ((std::vector<std::string>{"l:inserted", "holder 22", "l:changed", "holder 24"}), journal);
    // Publishing used up the pending changes, so a second call finds nothing and returns false.
    EXPECT_FALSE(o->publishChanges());

    // Now no holder agrees. The request fails and also empties the answer, so the 3 put there
    // beforehand does not survive.
    agrees.agrees = false;
    answer.value = 3;
    EXPECT_FALSE(o->requestScopeChange(ZScopeChange::Removed, &answer));
    EXPECT_TRUE(answer.empty());
    // The holders are local to the test while the object lives in the fixture, so they are
    // detached before they go.
    o->detachAll();
}

// A parent that offers a service to its children.
struct ServiceParentBase : FakeFillBase, IZObjectService {
    // Off at first, so the same parent can be tried without and then with the service.
    bool offers = false;
    std::vector<int64_t> served;
    // Answers for the service only while it is offered, and leaves every other interface to the
    // base fake.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out) {
        if (offers && iid == iids::IZObjectService) {
            *out = static_cast<IZObjectService*>(this);
            return kOk;
        }
        return FakeFillBase::_InternalQueryInterface(iid, out);
    }
    HRESULT invokeService(int32_t op, int64_t arg, void*) override {
        // Packs both arguments into one number, so operation 3 with argument 4 is stored as 304.
        // The 5 returned is checked by the test to show that the result reaches the child.
        served.push_back(op * 100 + arg);
        return 5;
    }
};

TEST_F(CoreObject, AChildReachesItsParentsServiceForOneCall) {
    addFills(1, false);
    // Fails in the same way with no parent at all as with a parent that lacks the service.
    EXPECT_EQ(status::kFail, fills[0]->invokeParentService(1, 2, nullptr));
    auto parent = make<zbase::ZComObject<ServiceParentBase>>();
    fills[0]->setParent(parent.get());
    EXPECT_EQ(status::kFail, fills[0]->invokeParentService(1, 2, nullptr));
    parent->offers = true;
    const int32_t refs = parent->refCount();
    EXPECT_EQ(5, fills[0]->invokeParentService(3, 4, nullptr));
    EXPECT_EQ(std::vector<int64_t>{304}, parent->served);
    // The service is asked for anew and released within the call, so the parent's count is
    // unchanged.
    EXPECT_EQ(refs, parent->refCount());
    // Undoes the link while the parent still exists, so the parent's reference to f0 is given
    // back.
    fills[0]->setParent(nullptr);
}

TEST_F(CoreObject, TheObjectAnswersItsClassCodesAndOwner) {
    IZCoreObject* o = asFill();
    EXPECT_EQ(0x8000000Fu, o->classCode());
    EXPECT_EQ(0x80000011u, o->familyCode());
    EXPECT_EQ(1, o->isModelObject());
    EXPECT_EQ(nullptr, o->owner());
    EXPECT_FALSE(proxy->hasOwner());
    auto owner = make<FakeFill>();
    proxy->setOwner(owner.get());
    EXPECT_EQ(owner.get(), o->owner());
    EXPECT_TRUE(proxy->hasOwner());
    // The proxy belongs to the fixture and outlasts the local `owner`, so the link is cleared
    // first.
    proxy->setOwner(nullptr);
    // With no parent and no children, both calls still succeed.
    EXPECT_TRUE(o->checkWithParent());
    EXPECT_EQ(kOk, o->visitSubtree());
}

}  // namespace
