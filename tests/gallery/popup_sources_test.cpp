// The popup-shape sources: the source lists, the built-in gallery (items,
// tooltips, icons, creation through the shape factory) and the online shape
// item, against a recording container and the stand-in's own container.
//
// The gallery's name and tooltip tables and its icon lists are process-wide
// and filled once; each case runs in a process of its own under ctest, and the
// cases that depend on the first fill come first in this file.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gallery/create_ol_shape_impl.h"
#include "gallery/gallery_icons.h"
#include "gallery/popup_shapes.h"
#include "host/file_stream.h"
#include "host/resource_path.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"

namespace {

using hostsim::Runtime;

// The AddRef and Release pair leaves the count as it was, and Release reports it. The caller must
// already hold a reference, or this Release would be the last one and end the object.
uint32_t refs(IUnknown* p) {
    p->AddRef();
    return p->Release();
}

// A host shape the recording factory hands out.
class FakeShape final : public IUnknown {
public:
    // Succeeds for IUnknown alone and adds a reference for the caller; any other interface id
    // clears the out pointer and fails.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        *out = iid == iids::IUnknown ? this : nullptr;
        if (*out) AddRef();
        return *out ? 0 : status::kNoInterface;
    }
    // The count is kept but nothing is deleted at zero, so a test can put the shape on the stack
    // and still read the count after the last Release.
    uint32_t AddRef() override { return uint32_t(++ref); }
    uint32_t Release() override { return uint32_t(--ref); }
    // Starts at 0 rather than 1: the test's own variable counts for nothing, so a value of 1 after
    // a creation means exactly one reference was handed out. It is signed, so a surplus Release
    // shows up as a negative number.
    int32_t ref = 0;
};

// What one factory call received: the operation (1..8, 10) and its arguments.
struct Call {
    int op = 0;
    // The -2 defaults mark arguments that the operation did not receive. No expected type or
    // reserved value is -2, so a recorded 0 can be told from an argument that was absent.
    int32_t type = -2;
    bool option = false;
    int32_t reserved = -2;
    // Compares the reserved argument too, so a text box call recorded with 0 differs from a call
    // of another operation, where the field stays at -2.
    bool operator==(const Call& o) const {
        return op == o.op && type == o.type && option == o.option && reserved == o.reserved;
    }
};
// GoogleTest prints a mismatch through this operator: a text box call with type 4 reads "op7(4, 1,
// 0)".
std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << "op" << c.op << "(" << c.type << ", " << c.option << ", " << c.reserved << ")";
}

// A container whose factories record their calls and answer `shape` (with a
// reference added), or null.
class RecordingContainer final : public IZShapeContainer {
public:
    // Each creation method records its own operation number, so a test sees which method was
    // chosen as well as the arguments it got.
    class Factory final : public ShapeFactory {
    public:
        explicit Factory(RecordingContainer* c) : m_c(c) {}
        // Counts into the container, so the container has to outlive its factories. Comparing this
        // count with `made` shows whether the code under test disposed of each factory it asked
        // for.
        ~Factory() override { ++m_c->deleted; }
        IUnknown* createLine(int32_t t, bool o) override { return _rec({1, t, o}); }
        IUnknown* createArrow(int32_t t, bool o) override { return _rec({2, t, o}); }
        IUnknown* createDoubleArrow(int32_t t, bool o) override { return _rec({3, t, o}); }
        IUnknown* createPreset(int32_t t, bool o) override { return _rec({4, t, o}); }
        IUnknown* createArc(int32_t t, bool o) override { return _rec({5, t, o}); }
        IUnknown* createFreeform(int32_t t, bool o) override { return _rec({6, t, o}); }
        // The one operation with a third argument; the others leave `reserved` at its default.
        IUnknown* createTextBox(int32_t t, bool o, int32_t r) override { return _rec({7, t, o, r}); }
        IUnknown* createPresetEx(int32_t t, bool o) override { return _rec({8, t, o}); }
        IUnknown* createFromRecords(const void*, uint32_t) override { return _rec({9}); }
        IUnknown* createFromStream(IUnknown*) override { return _rec({10}); }

    private:
        // The call is recorded even when there is no shape to return, so a refused creation can
        // still be told from one that was not attempted. The added reference belongs to whoever
        // receives the pointer.
        IUnknown* _rec(Call c) {
            m_c->calls.push_back(c);
            if (m_c->shape) m_c->shape->AddRef();
            return m_c->shape;
        }
        RecordingContainer* m_c;
    };

    // Offers no other interface, so code under test can reach the factory through newShapeFactory
    // alone.
    HRESULT QueryInterface(const GUID&, void** out) override {
        *out = nullptr;
        return status::kNoInterface;
    }
    // Fixed answers, because the container lives on the test's stack and must not be deleted by
    // counting.
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }
    // Ownership passes to the caller, who has to delete the factory; nothing here keeps the
    // pointer.
    ShapeFactory* newShapeFactory() override {
        ++made;
        return new Factory(this);
    }

    std::vector<Call> calls;
    // Borrowed from the test. Setting it to null turns the factories into ones that make nothing.
    IUnknown* shape = nullptr;
    int made = 0, deleted = 0;
};

// Adopting takes over the reference that creation returned without adding another, so a new
// gallery has a count of one. The check is an EXPECT because ASSERT macros return without a value
// and cannot be used in a function that returns one.
zv_comptr<IZPopupShape> newGallery() {
    IZPopupShape* g = nullptr;
    EXPECT_EQ(0, createPopupShapeImpl(&g));
    return zv_comptr<IZPopupShape>::adopt(g);
}

// QueryInterface hands back a counted reference, which the returned pointer owns and releases.
// While it lives, the source's count is one higher, which matters to tests that compare counts.
zv_comptr<IZPopupShapeImpEx> extOf(IZPopupShape* source) {
    zv_comptr<IZPopupShapeImpEx> ext;
    EXPECT_EQ(0, source->QueryInterface(iids::IZPopupShapeImpEx, ext.putVoid()));
    return ext;
}

// ---- the gallery's translated names (first fill of the process-wide tables) --------

void checkGalleryTexts() {
    // The reset and all translations have to come before the first text request: the tables are
    // filled once, and a translation set after that would not reach them.
    Runtime::instance().reset();
    Runtime& rt = Runtime::instance();
    rt.setTranslation("vux_drawing", "DRAWING2_SHAPE_GROUPTYPE_ARROW", "Pfeile");
    // Shared keys and the one whole key that does not follow the prefix rule.
    rt.setTranslation("vux_drawing", "DRAWING2_TOOLTIP_ELBOW_ARROW_CONNECTOR", "Gewinkelt");
    // The keys do not follow the item names: item 2 of group 0 shows this text, while items 3 and
    // 4 both show the one set just before.
    rt.setTranslation("vux_drawing", "DRAWING2_TOOLTIP_ELBOW_CONNECTOR", "Doppelpfeil");
    // The doubled D at the start belongs to the key. The log checks at the end confirm that the
    // spelling with a single D is not requested.
    rt.setTranslation("vux_drawing", "DDRAWING2_TOOLTIP_ROUNDED_RECTANGULAR_CALLOUT", "Abgerundet");
    zv_comptr<IZPopupShape> gallery = newGallery();

    uint32_t count = 0, style = 0;
    EXPECT_EQ(0, gallery->GetGroupCount(&count));
    EXPECT_EQ(9u, count);
    EXPECT_EQ(0, gallery->GetStyleCode(&style));
    EXPECT_EQ(3u, style);
    // Just the fourth name has a translation, so the other eight show the English source text that
    // is used when a key has none.
    const char* kNames[] = {"Line",    "Rectangle",     "Base Shape", "Pfeile",       "Formula",
                            "Process", "Star And Flag", "Callout",    "Action Button"};
    for (int32_t g = 0; g < 9; ++g) {
        PopupShapeGroupInfo info;
        EXPECT_EQ(0, gallery->GetGroupInfo(g, &info));
        EXPECT_EQ(QString::fromUtf8(kNames[g]), info.name) << g;
        EXPECT_EQ(info.name, info.tip);
        EXPECT_EQ(g, info.groupType);
    }

    struct Tip {
        int32_t group, item;
        const char* text;
    };
    // Mixes translated and untranslated texts, and includes the last item of the last group (8,
    // 11), so a table that is shifted or too short gives a wrong text here.
    const Tip kTips[] = {
        {0, 0, "Line"},        {0, 1, "Arrow"},      {0, 2, "Doppelpfeil"},  {0, 3, "Gewinkelt"},
        {0, 4, "Gewinkelt"},   {7, 1, "Abgerundet"}, {2, 19, "L-Shape"},     {5, 13, "Flowchart: Off-Page Connector"},
        {6, 15, "Lordosis Bending Strip"},           {8, 11, "Action Button: Custom"},
    };
    for (const Tip& t : kTips) {
        PopupShapeItemInfo info;
        // A recognisable value set beforehand, to show that the call leaves the field alone
        // instead of writing a default.
        info.id = 77;
        EXPECT_EQ(0, gallery->GetItemInfo(t.group, t.item, &info));
        EXPECT_EQ(QString::fromUtf8(t.text), info.name) << t.group << "," << t.item;
        EXPECT_EQ(77, info.id);  // the gallery's items carry no id
    }
    // The first request filled all nine tables at once, each text with its key.
    EXPECT_EQ(1, rt.trLog.count("tr vux_drawing DDRAWING2_TOOLTIP_ROUNDED_RECTANGULAR_CALLOUT"));
    EXPECT_EQ(2, rt.trLog.count("tr vux_drawing DRAWING2_TOOLTIP_ELBOW_ARROW_CONNECTOR"));
    EXPECT_EQ(0, rt.trLog.count("tr vux_drawing DRAWING2_TOOLTIP_ROUNDED_RECTANGULAR_CALLOUT"));
}

// The texts are translated once per process, so this runs in a process of its own.
TEST(GalleryTexts, GroupNamesAndTooltipsComeTranslatedByTheirKeys) {
    // In this style the child process runs the test binary afresh instead of continuing from a
    // fork, so it starts with unfilled tables even if an earlier test in the parent has already
    // filled them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failures recorded in the child do not reach the parent by themselves. They are turned into
    // exit code 1, which the expected code 0 then rejects.
    EXPECT_EXIT(
        {
            checkGalleryTexts();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// ---- icons (first build of the process-wide lists) -------------------------------

void writeSvg(const QTemporaryDir& dir, const QString& relative, int w, int h, const char* colour) {
    // The relative path contains folders that do not exist yet, so they are created before the
    // file is opened. A failed ASSERT leaves just this helper; the calling test goes on.
    const QString path = dir.filePath(relative);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each arg call replaces every occurrence of its marker, so one width fills the size, the view
    // box and the rectangle. The colour therefore covers the whole view box, and the painted area
    // equals the fitted rectangle.
    f.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                           "<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"%3\"/></svg>")
                .arg(w)
                .arg(h)
                .arg(QLatin1String(colour))
                .toUtf8());
}

// The bounding box of the painted pixels and the colour of its centre.
struct Painted {
    // Stays empty when nothing was painted, which is how a missing icon is recognised.
    QRect box;
    QRgb centre = 0;
};
// Draws one item into a transparent 32 x 32 image and measures the result from the pixels, so the
// check does not depend on how the gallery stores its icons. The call's result goes out through
// `hr` for the caller to judge.
Painted paintItem(IZPopupShape* gallery, int32_t group, int32_t item, int32_t dark, HRESULT* hr) {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    // A new image has undefined contents; without the fill, leftover pixels would count as
    // painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Left, top, right and bottom edges, not a position with a size.
    const int32_t rect[4] = {0, 0, 32, 32};
    *hr = gallery->DrawItem(&painter, rect, group, item, dark);
    // Both hints must still be set on the painter after the call, and this also runs for items
    // whose file is missing, so they cannot depend on an icon being found.
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
    // The painter has to finish before the image's pixels are read.
    painter.end();
    Painted p;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) p.box |= QRect(x, y, 1, 1);
    // The mask drops the alpha byte, so an opaque red pixel 0xffff0000 compares equal to 0xff0000.
    if (!p.box.isEmpty()) p.centre = image.pixel(p.box.center()) & 0xFFFFFF;
    return p;
}

// The files and the resource folder are set up before the first draw, because the icon lists are
// built once from what is on disk then. The light and dark files differ in shape and colour, so a
// mixed-up variant fails on both the box and the centre.
TEST(GalleryIcons, PaintsTheChosenVariantFittedAndNothingForAMissingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeSvg(dir, "tempRes/line/line-1.svg", 10, 20, "#ff0000");
    writeSvg(dir, "tempResDark/line/line-1.svg", 20, 10, "#0000ff");
    writeSvg(dir, "tempRes/actionButton/ab-12.svg", 20, 10, "#00ff00");
    hostsim::Host host;
    host.gallery.resourceFolder = dir.path();
    zv_comptr<IZPopupShape> gallery = newGallery();

    struct Case {
        int32_t group, item, dark;
        QRect box;  // empty: nothing painted
        QRgb colour;
    };
    const Case kCases[] = {
        {0, 0, 0, QRect(8, 0, 16, 32), 0xff0000},     // 10 x 20 into 32 x 32
        {0, 0, 1, QRect(0, 8, 32, 16), 0x0000ff},     // any non-zero flag is dark; 20 x 10
        {0, 0, -5, QRect(0, 8, 32, 16), 0x0000ff},
        {8, 11, 0, QRect(0, 8, 32, 16), 0x00ff00},    // the last item of the last group
        {8, 11, 1, QRect(), 0},                       // its dark file is missing
        {0, 1, 0, QRect(), 0},
    };
    // A missing file is not an error: the call still returns 0 and leaves the image untouched.
    for (const Case& c : kCases) {
        HRESULT hr = -1;
        const Painted p = paintItem(gallery.get(), c.group, c.item, c.dark, &hr);
        EXPECT_EQ(0, hr);
        EXPECT_EQ(c.box, p.box) << c.group << "," << c.item << " dark " << c.dark;
        EXPECT_EQ(c.colour, p.centre) << c.group << "," << c.item << " dark " << c.dark;
    }
    // Loaded once: a file that appears later is not seen.
    writeSvg(dir, "tempRes/line/line-2.svg", 10, 10, "#ff0000");
    // Item 1 was already requested while its file was absent, and that result is kept for the rest
    // of the process.
    HRESULT hr = -1;
    EXPECT_TRUE(paintItem(gallery.get(), 0, 1, 0, &hr).box.isEmpty());

    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const int32_t rect[4] = {0, 0, 8, 8};
    // Indexes one past the end: group 0 has items 0 to 11 and the groups run from 0 to 8. Bad
    // indexes and null pointers give different error codes.
    EXPECT_EQ(status::kInvalidArg, gallery->DrawItem(&painter, rect, 0, 12, 0));
    EXPECT_EQ(status::kInvalidArg, gallery->DrawItem(&painter, rect, 9, 0, 0));
    EXPECT_EQ(status::kPointer, gallery->DrawItem(nullptr, rect, 0, 0, 0));
    EXPECT_EQ(status::kPointer, gallery->DrawItem(&painter, nullptr, 0, 0, 0));
}

TEST(GalleryIcons, FittingKeepsTheAspectAndTruncates) {
    struct Case {
        QSizeF viewBox;
        int32_t rect[4];
        QRectF fitted;
    };
    // For a tall view box the width lost is the rectangle's width times (1 - w/h), half of it on
    // each side. With 10 x 20 in 100..132 that is 32 - 16 = 16, so the left edge is 108 and the
    // width 16, while the height of 20 stays. An empty view box has no usable ratio, hence the
    // unchanged rectangle.
    const Case kCases[] = {
        {{10, 20}, {0, 0, 32, 32}, {8, 0, 16, 32}},
        {{20, 10}, {0, 0, 32, 32}, {0, 8, 32, 16}},
        {{10, 10}, {4, 6, 36, 22}, {4, 6, 32, 16}},       // square: d = 0
        {{3, 7}, {0, 0, 32, 32}, {9, 0, 13, 32}},         // d = 18.29: left 9.14 -> 9, width 13.71 -> 13
        {{10, 20}, {100, 50, 132, 70}, {108, 50, 16, 20}},
        {{0, 20}, {0, 0, 32, 32}, {0, 0, 32, 32}},        // an empty view box leaves the rectangle
        {{0, 0}, {0, 0, 32, 32}, {0, 0, 32, 32}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.fitted, gallery_icons::fitIconRect(c.viewBox, c.rect[0], c.rect[1], c.rect[2], c.rect[3]))
            << c.viewBox.width() << "x" << c.viewBox.height();
    // File numbers start at one while items start at zero, so item 42 of group 2 is bs-43. Item 43
    // is past the end and gives an empty path; the dark flag changes just the top folder.
    EXPECT_EQ(QStringLiteral("tempRes/line/line-1.svg"), gallery_icons::iconPath(0, 0, false));
    EXPECT_EQ(QStringLiteral("tempResDark/actionButton/ab-12.svg"), gallery_icons::iconPath(8, 11, true));
    EXPECT_EQ(QStringLiteral("tempRes/BasicShape/bs-43.svg"), gallery_icons::iconPath(2, 42, false));
    EXPECT_TRUE(gallery_icons::iconPath(2, 43, false).isEmpty());
}

// ---- the stand-in's resource paths ---------------------------------------------------

TEST(GalleryResourcePath, ResolvesKindFourAndNeverWritesPastTheBuffer) {
    hostsim::Host host;
    host.gallery.resourceFolder = QStringLiteral("/res");
    const std::u16string rel = u"tempRes/a.svg";  // "/res/tempRes/a.svg": 18 characters
    char16_t buffer[32];

    // The filler makes every character written by the call visible, including one beyond the size
    // passed in.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // The size counts the terminator: 18 characters plus one make 19, so index 18 holds the
    // terminator and index 19 must keep its filler.
    EXPECT_EQ(0, _vux_GetFilePath(4, rel.c_str(), buffer, 19));
    EXPECT_EQ(u"/res/tempRes/a.svg", std::u16string(buffer));
    EXPECT_EQ(u'#', buffer[19]);

    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // One short is a failure, not a truncated path. The buffer becomes an empty string, and
    // nothing after its first character is touched.
    EXPECT_EQ(status::kFail, _vux_GetFilePath(4, rel.c_str(), buffer, 18));  // no room for the terminator
    EXPECT_EQ(u'\0', buffer[0]);
    EXPECT_EQ(u'#', buffer[1]);

    // An unsupported kind is a plain failure, while an empty or null path and a zero size are
    // invalid arguments.
    EXPECT_EQ(status::kFail, _vux_GetFilePath(3, rel.c_str(), buffer, 32));
    EXPECT_EQ(status::kInvalidArg, _vux_GetFilePath(4, u"", buffer, 32));
    EXPECT_EQ(status::kInvalidArg, _vux_GetFilePath(4, nullptr, buffer, 32));
    EXPECT_EQ(status::kInvalidArg, _vux_GetFilePath(4, rel.c_str(), buffer, 0));
}

// ---- the source lists ------------------------------------------------------------------

struct ListKind {
    // Both list classes have creation functions with the same signature, so one test body can hold
    // them to the same behaviour.
    HRESULT (*create)(IZPopupShapes**);
    const char* className;
};
const ListKind kListKinds[] = {{createResLibsImpl, "ZDgResLibs"}, {createPopupShapesImpl, "ZCreateShapesImpl"}};

TEST(PopupShapeLists, HoldTheirEntriesAndBoundGetItem) {
    for (const ListKind& kind : kListKinds) {
        SCOPED_TRACE(kind.className);
        // New galleries for each list kind, so the counts start from one again and a leak in the
        // first round cannot hide in the second.
        zv_comptr<IZPopupShape> a = newGallery(), b = newGallery();
        {
            IZPopupShapes* raw = nullptr;
            ASSERT_EQ(0, kind.create(&raw));
            // Declared in an inner block so that the list is gone before the final counts of its
            // entries are read.
            zv_comptr<IZPopupShapes> list = zv_comptr<IZPopupShapes>::adopt(raw);
            EXPECT_EQ(QString::fromLatin1(kind.className), hostsim::classNameOf(raw));
            EXPECT_EQ(1u, refs(raw));
            uint32_t count = 9;
            EXPECT_EQ(0, list->GetCount(&count));
            EXPECT_EQ(0u, count);

            // Add returns the new entry's index, and -1 for null, which is not stored: the count
            // afterwards is three.
            EXPECT_EQ(0, list->Add(a.get()));
            EXPECT_EQ(1, list->Add(b.get()));
            EXPECT_EQ(2, list->Add(a.get()));  // a second time: a second entry
            EXPECT_EQ(-1, list->Add(nullptr));
            EXPECT_EQ(0, list->GetCount(&count));
            EXPECT_EQ(3u, count);
            // The test's own reference plus one for each of the two entries.
            EXPECT_EQ(3u, refs(a.get()));
            // With entries at 0 and 2 the search reports the first.
            EXPECT_EQ(0, list->IndexOf(a.get()));
            EXPECT_EQ(1, list->IndexOf(b.get()));
            EXPECT_EQ(-1, list->IndexOf(nullptr));

            // The indexes just outside 0..2. The out pointer starts non-null to show that it is
            // cleared; it is a borrowed pointer, so the call must not release the old value. The
            // result is 1, a positive code that a test for negative errors would not catch.
            for (int32_t bad : {-1, 3}) {
                IZPopupShape* out = a.get();
                EXPECT_EQ(1, list->GetItem(bad, &out)) << bad;
                EXPECT_EQ(nullptr, out);
            }
            IZPopupShape* out = nullptr;
            EXPECT_EQ(0, list->GetItem(1, &out));
            EXPECT_EQ(b.get(), out);
            // The test's reference, the list's entry and the one GetItem added for `out`, which
            // the next line gives back.
            EXPECT_EQ(3u, refs(b.get()));
            out->Release();

            void* q = nullptr;
            EXPECT_EQ(0, raw->QueryInterface(iids::IZPopupShapes, &q));
            EXPECT_EQ(static_cast<void*>(raw), q);
            static_cast<IUnknown*>(q)->Release();
            // The list holds popup shapes but does not answer for one itself, and a refused query
            // clears the pointer left by the successful one.
            EXPECT_EQ(status::kNoInterface, raw->QueryInterface(iids::IZPopupShape, &q));
            EXPECT_EQ(nullptr, q);
        }
        // The list released its entries with itself.
        EXPECT_EQ(1u, refs(a.get()));
        EXPECT_EQ(1u, refs(b.get()));
    }
}

// ---- the gallery's items ---------------------------------------------------------------

// Items across the groups as the gallery lists them: creation operation,
// shape type and kind, and the default size.
struct ItemCase {
    int32_t group, item;
    // Uses the numbering of the recording factory: 1 is a line, 7 a text box, 8 the extended
    // preset.
    int op;
    int32_t type, kind;
    uint32_t w, h;
};
// Most entries pass their type straight to the factory. Two stand out by kind: (0, 11) is a
// freeform of kind 3 and (2, 1) a text box of kind 5. The sizes include items that differ from the
// usual 1440 x 1440, such as the narrow 113 x 1440 of (2, 39).
const ItemCase kItems[] = {
    {0, 0, 1, 0, 0, 1440, 1440},      {0, 2, 3, 95, 0, 1440, 1440},      {0, 4, 2, 97, 0, 1440, 1440},
    {0, 8, 3, 101, 0, 1440, 1440},    {0, 11, 6, 231, 3, 1440, 1440},    {1, 6, 4, 26, 0, 1440, 1440},
    {2, 1, 7, 4, 5, 1440, 1440},      {2, 3, 4, 2, 0, 1672, 1440},       {2, 14, 8, 39, 0, 1440, 1440},
    {2, 24, 4, 72, 0, 1916, 1916},    {2, 34, 4, 77, 0, 720, 1440},      {2, 39, 5, 89, 0, 113, 1440},
    {2, 42, 5, 92, 0, 243, 1440},     {3, 0, 4, 43, 0, 1542, 765},       {3, 9, 8, 63, 0, 1394, 1383},
    {3, 26, 8, 64, 0, 1542, 1542},    {4, 5, 8, 180, 0, 1440, 1440},     {5, 8, 4, 138, 0, 1440, 476},
    {5, 18, 8, 147, 0, 720, 1440},    {5, 26, 4, 155, 0, 1440, 1082},    {6, 11, 4, 24, 0, 1440, 1440},
    {6, 17, 4, 127, 0, 1627, 1803},   {7, 1, 4, 117, 0, 1440, 963},      {7, 13, 4, 113, 0, 1440, 963},
    {8, 11, 4, 160, 0, 1644, 1644},
};

TEST(GalleryItems, ItemsCreateThroughTheirFactoryOperation) {
    zv_comptr<IZPopupShape> gallery = newGallery();
    zv_comptr<IZPopupShapeImpEx> ext = extOf(gallery.get());
    FakeShape shape;
    RecordingContainer container;
    container.shape = &shape;
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(testing::Message() << c.group << "," << c.item);
        EXPECT_EQ(c.type, ext->GetShapeType(c.group, c.item, 0));
        EXPECT_EQ(c.kind, ext->GetItemKind(c.group, c.item));
        uint32_t w = 0, h = 0;
        EXPECT_EQ(0, ext->GetShapeSize(c.group, c.item, 0, &w, &h));
        EXPECT_EQ(c.w, w);
        EXPECT_EQ(c.h, h);

        // Calls from the previous item are dropped so that exactly one call can be expected for
        // each.
        container.calls.clear();
        IUnknown* out = nullptr;
        // The caller's option and shape index do not reach the factory.
        EXPECT_EQ(0, ext->CreateShape(c.group, c.item, 5, &container, 0, &out));
        // A freeform reports type 231 but its factory call gets 0, and a text box call carries an
        // extra 0. So (0, 11) expects {6, 0, true}, (2, 1) expects {7, 4, true, 0}, and (1, 6)
        // expects {4, 26, true}.
        const Call expected = c.op == 6   ? Call{6, 0, true}
                              : c.op == 7 ? Call{7, c.type, true, 0}
                                          : Call{c.op, c.type, true};
        // Fatal on failure, because the next line reads the first element and would be out of
        // bounds in an empty list.
        ASSERT_EQ(1u, container.calls.size());
        EXPECT_EQ(expected, container.calls[0]);
        EXPECT_EQ(&shape, out);
        EXPECT_EQ(1, shape.ref);  // the factory's reference, now the caller's
        out->Release();
        // The factory has to be deleted before CreateShape returns, also on success; the shape
        // outlives it.
        EXPECT_EQ(container.made, container.deleted);
    }
    uint32_t count = 0;
    // The last valid item is one less than the count, for example 42 in group 2.
    const uint32_t kCounts[] = {12, 9, 43, 27, 6, 28, 20, 16, 12};
    for (int32_t g = 0; g < 9; ++g) {
        EXPECT_EQ(0, gallery->GetItemCount(g, &count));
        EXPECT_EQ(kCounts[g], count) << g;
    }
    // An unknown group is not an error but has no items. `count` still holds 12 from the last
    // group, so the zero must come from this call.
    EXPECT_EQ(0, gallery->GetItemCount(9, &count));
    EXPECT_EQ(0u, count);
    EXPECT_EQ(0, gallery->GetItemCount(-1, &count));
    EXPECT_EQ(0u, count);
}

TEST(GalleryItems, OutsideTheGalleryNothingIsCreated) {
    zv_comptr<IZPopupShape> gallery = newGallery();
    zv_comptr<IZPopupShapeImpEx> ext = extOf(gallery.get());
    FakeShape shape;
    RecordingContainer container;
    container.shape = &shape;
    struct Bad {
        int32_t group, item;
    };
    // Each pair is just outside one bound: an item after the last, an item before the first, and
    // the same for groups.
    for (const Bad b : {Bad{0, 12}, Bad{0, -1}, Bad{9, 0}, Bad{-1, 0}, Bad{8, 12}}) {
        SCOPED_TRACE(testing::Message() << b.group << "," << b.item);
        EXPECT_EQ(-1, ext->GetShapeType(b.group, b.item, 0));
        EXPECT_EQ(0, ext->GetItemKind(b.group, b.item));
        // Set to 1 to show that the default size is written even though the call fails.
        uint32_t w = 1, h = 1;
        EXPECT_EQ(status::kFail, ext->GetShapeSize(b.group, b.item, 0, &w, &h));
        EXPECT_EQ(1440u, w);
        EXPECT_EQ(1440u, h);
        // Starts non-null so that a failed creation has to clear it; a caller could otherwise
        // release a pointer it does not own.
        IUnknown* out = &shape;
        EXPECT_EQ(status::kFail, ext->CreateShape(b.group, b.item, 0, &container, 1, &out));
        EXPECT_EQ(nullptr, out);
        PopupShapeItemInfo info;
        info.name = QStringLiteral("kept");
        // In contrast to the size and the shape pointer, the item's info is left as it was on
        // failure.
        EXPECT_EQ(status::kInvalidArg, gallery->GetItemInfo(b.group, b.item, &info));
        EXPECT_EQ(QStringLiteral("kept"), info.name);
    }
    EXPECT_TRUE(container.calls.empty());
    // One factory for each of the five bad pairs, although none was asked to create: the factory
    // is obtained before the item is rejected, so that path has to delete it as well.
    EXPECT_EQ(5, container.made);
    EXPECT_EQ(5, container.deleted);

    // A factory that makes nothing: a failure, and the factory is gone too.
    container.shape = nullptr;
    IUnknown* out = nullptr;
    // The item is valid here, so the failure can come just from the factory's null answer.
    EXPECT_EQ(status::kFail, ext->CreateShape(1, 0, 0, &container, 1, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(container.made, container.deleted);

    PopupShapeGroupInfo info;
    EXPECT_EQ(status::kInvalidArg, gallery->GetGroupInfo(9, &info));
    EXPECT_EQ(-1, info.groupType);
    float ratio = 2.5f;
    // No ratio is available even for a valid item, and the caller's value stays.
    EXPECT_EQ(status::kFail, ext->GetAspectRatio(0, 0, &ratio));
    EXPECT_EQ(2.5f, ratio);
    uint16_t gp = 0, ip = 0;
    EXPECT_EQ(status::kNotImpl, gallery->FindItemById(1, &gp, &ip));
    // The indexes do not need to be inspected to see the rule: one shape is reported for this
    // item.
    EXPECT_EQ(1, ext->GetShapeCount(3, 4));
}

TEST(GalleryItems, AnswersBothInterfacesFromOneObject) {
    zv_comptr<IZPopupShape> gallery = newGallery();
    void* unk = nullptr;
    void* ext = nullptr;
    ASSERT_EQ(0, gallery->QueryInterface(iids::IUnknown, &unk));
    ASSERT_EQ(0, gallery->QueryInterface(iids::IZPopupShapeImpEx, &ext));
    // Asking for IUnknown must give the object's one identity pointer, here the same address as
    // the first interface.
    EXPECT_EQ(static_cast<void*>(gallery.get()), unk);
    // The second interface has its own address inside the object, so a void pointer from this
    // query may be cast to that interface type and to nothing else.
    EXPECT_NE(unk, ext);
    // The gallery pointer, `unk` and `ext` share one count, whichever interface added the
    // reference.
    EXPECT_EQ(3u, refs(gallery.get()));
    // Back from the second interface to the first.
    void* back = nullptr;
    ASSERT_EQ(0, static_cast<IZPopupShapeImpEx*>(ext)->QueryInterface(iids::IZPopupShape, &back));
    EXPECT_EQ(unk, back);
    // The three queried references are given back by hand because they are raw pointers, leaving
    // the one the gallery pointer holds.
    static_cast<IUnknown*>(back)->Release();
    static_cast<IUnknown*>(unk)->Release();
    static_cast<IZPopupShapeImpEx*>(ext)->Release();
    EXPECT_EQ(1u, refs(gallery.get()));
}

// ---- creation in the stand-in host -------------------------------------------------------

class GalleryInHost : public ::testing::Test {
protected:
    // Creates (group, item) of source inside an open transaction; the shape's id or 0.
    int create(IZPopupShape* source, int32_t group, int32_t item, HRESULT* hr = nullptr) {
        // Takes the same route as the recording tests but with the host's container. The id is
        // read while the reference is still held, and the reference is then dropped, so the host's
        // model alone keeps the shape for the caller to look up. The optional `hr` tells a failure
        // code apart from an id of 0.
        zv_comptr<IZPopupShapeImpEx> ext = extOf(source);
        IUnknown* out = nullptr;
        const HRESULT r = ext->CreateShape(group, item, 0, host.gallery.shapeContainer(), 1, &out);
        if (hr) *hr = r;
        const int id = out ? hostsim::Host::shapeIdOf(out) : 0;
        if (out) out->Release();
        return id;
    }
    // GoogleTest builds a new fixture for each test, so every test starts with its own host, model
    // and log.
    hostsim::Host host;
};

TEST_F(GalleryInHost, MakesTheItemsShapeInTheOpenTransaction) {
    zv_comptr<IZPopupShape> gallery = newGallery();
    struct Case {
        int32_t group, item;
        int type;
        QVariantMap props;
        const char* log;
    };
    // The whole property map is compared, so an extra property fails as well. The single arrow (0,
    // 1) has just an end arrow, while (0, 5) has arrows at both ends with preset 97; the freeform
    // (0, 10) records preset 0.
    const Case kCases[] = {
        {1, 0, hostsim::shapetype::kRect, {{"createOp", 4}, {"preset", 4}}, "gallery create 4 4"},
        {2, 2, hostsim::shapetype::kEllipse, {{"createOp", 4}, {"preset", 34}}, "gallery create 4 34"},
        {0, 0, hostsim::shapetype::kLine, {{"createOp", 1}, {"preset", 0}}, "gallery create 1 0"},
        {0, 1, hostsim::shapetype::kConnector, {{"createOp", 2}, {"preset", 95}, {"endArrow", 1}},
         "gallery create 2 95"},
        {0, 5, hostsim::shapetype::kConnector,
         {{"createOp", 3}, {"preset", 97}, {"beginArrow", 1}, {"endArrow", 1}}, "gallery create 3 97"},
        {0, 10, hostsim::shapetype::kFreeform, {{"createOp", 6}, {"preset", 0}}, "gallery create 6 0"},
        {2, 1, hostsim::shapetype::kTextbox, {{"createOp", 7}, {"preset", 4}}, "gallery create 7 4"},
        {2, 14, hostsim::shapetype::kRect, {{"createOp", 8}, {"preset", 39}}, "gallery create 8 39"},
        {2, 40, hostsim::shapetype::kRect, {{"createOp", 5}, {"preset", 90}}, "gallery create 5 90"},
    };
    ASSERT_EQ(0, host.transactions.StartTrans(0));
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.group << "," << c.item);
        HRESULT hr = -1;
        const int id = create(gallery.get(), c.group, c.item, &hr);
        EXPECT_EQ(0, hr);
        const hostsim::Shape* s = host.model.find(id);
        // Fatal, because the following checks dereference the shape.
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(c.type, s->type);
        EXPECT_EQ(c.props, s->props);
        // Taking the log also empties it, so each round sees the one entry its own creation wrote.
        EXPECT_EQ(QStringList{QString::fromLatin1(c.log)}, host.log.take());
    }
    EXPECT_EQ(host.gallery.factoriesMade, host.gallery.factoriesDeleted);
    // Rolled back, the shapes go with the transaction.
    EXPECT_EQ(0, host.transactions.RollbackTrans());
    EXPECT_TRUE(host.model.shapes.isEmpty());
}

TEST_F(GalleryInHost, NothingIsMadeOutsideATransactionOrWithoutAFactory) {
    zv_comptr<IZPopupShape> gallery = newGallery();
    HRESULT hr = 0;
    // No transaction is open yet, which alone makes the creation fail.
    EXPECT_EQ(0, create(gallery.get(), 1, 0, &hr));
    EXPECT_EQ(status::kFail, hr);
    ASSERT_EQ(0, host.transactions.StartTrans(0));
    // The transaction is open now, so the failure can be put down to the container giving no
    // factory.
    host.faults.fail("newShapeFactory");
    EXPECT_EQ(0, create(gallery.get(), 1, 0, &hr));
    EXPECT_EQ(status::kFail, hr);
    EXPECT_TRUE(host.model.shapes.isEmpty());
    EXPECT_EQ(0, host.log.count("gallery create"));
    EXPECT_EQ(host.gallery.factoriesMade, host.gallery.factoriesDeleted);
}

// ---- the online shape item -------------------------------------------------------------

// A parameter bag with named values that records every named read: the name
// and the integer the value went in with.
class NamedBag final : public IDataPump {
public:
    HRESULT GetData(const GUID*, uint32_t, uint32_t, QVariant*) override { return status::S_FALSE_; }
    HRESULT SetData(const GUID*, uint32_t, const QVariant&) override { return status::kNotImpl; }
    // The value works in both directions: it goes in holding the item's code and comes out holding
    // the answer.
    HRESULT GetNamedData(const QString& name, QVariant* value) override {
        // Recorded before any check, so refused and unanswered reads are listed too. The code is
        // written as eight hex digits, for example 65538 as 0x00010002.
        reads.append(QStringLiteral("%1 0x%2").arg(name).arg(value->toUInt(), 8, 16, QLatin1Char('0')));
        // The code must arrive as a signed int; an unsigned or empty variant is refused.
        if (value->type() != QVariant::Int) return status::kInvalidArg;
        // An absent value returns S_FALSE and leaves the code in place, so a caller that ignores
        // the result would take its own code for the answer.
        if (!values.contains(name)) return status::S_FALSE_;
        *value = values.value(name);
        return status::S_OK_;
    }
    QMap<QString, QVariant> values;
    QStringList reads;
};

class OnlineItem : public GalleryInHost {
protected:
    void SetUp() override {
        IZPopupShape* raw = nullptr;
        ASSERT_EQ(0, createOLPopupShapeImpl(&raw));
        item = zv_comptr<IZPopupShape>::adopt(raw);
        // The parameter bag is set on the concrete class, not through the interface, so the object
        // is also kept under its own type. This pointer adds no reference and is valid as long as
        // `item` is.
        online = static_cast<ZCreateOLShapeImpl*>(raw);
        ASSERT_TRUE(dir.isValid());
    }
    // The file is closed when the local QFile goes out of scope, so its content is on disk before
    // the path is returned.
    QString writeFile(const QString& name, const QByteArray& data) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }
    zv_comptr<IZPopupShape> item;
    ZCreateOLShapeImpl* online = nullptr;
    NamedBag bag;
    QTemporaryDir dir;
};

TEST_F(OnlineItem, ReadsTheItemsNameByItsCode) {
    PopupShapeItemInfo info;
    info.id = 5;
    info.name = QStringLiteral("before");
    EXPECT_EQ(0, item->GetItemInfo(1, 2, &info));  // no bag yet
    EXPECT_EQ(QStringLiteral("before"), info.name);

    // The item reads the test's own bag object, so later changes to `values` are seen without
    // setting it again.
    online->setParamBag(&bag);
    EXPECT_EQ(0, item->GetItemInfo(1, 2, &info));  // no such value
    EXPECT_EQ(QStringLiteral("before"), info.name);
    bag.values["itemShapeName"] = 42;  // not a string
    EXPECT_EQ(0, item->GetItemInfo(1, 2, &info));
    EXPECT_EQ(QStringLiteral("before"), info.name);
    bag.values["itemShapeName"] = QStringLiteral("Wolke");
    EXPECT_EQ(0, item->GetItemInfo(1, 2, &info));
    EXPECT_EQ(QStringLiteral("Wolke"), info.name);
    EXPECT_EQ(5, info.id);
    // The group goes into the high 16 bits and the item into the low ones: 1 shifted by 16, plus
    // 2, gives 0x00010002. Three reads are expected from four calls, because the first had no bag
    // to ask.
    const QString read = QStringLiteral("itemShapeName 0x00010002");
    EXPECT_EQ((QStringList{read, read, read}), bag.reads);

    bag.reads.clear();
    // 0x12345 is cut to 0x2345 before the group is added; uncut, its top bit would spill into the
    // group's half of the code.
    EXPECT_EQ(0, item->GetItemInfo(3, 0x12345, &info));  // the item keeps its low 16 bits
    EXPECT_EQ(QStringList{QStringLiteral("itemShapeName 0x00032345")}, bag.reads);
}

TEST_F(OnlineItem, AnswersTheSameWhateverTheIndexes) {
    zv_comptr<IZPopupShapeImpEx> ext = extOf(item.get());
    // Includes a negative group, which is answered like the others instead of being rejected.
    for (int32_t g : {0, 3, -1}) {
        EXPECT_EQ(231, ext->GetShapeType(g, 7, 0));
        EXPECT_EQ(0, ext->GetItemKind(g, 7));
        EXPECT_EQ(1, ext->GetShapeCount(g, 7));
        uint32_t w = 0, h = 0;
        EXPECT_EQ(0, ext->GetShapeSize(g, 7, 2, &w, &h));
        EXPECT_EQ(1440u, w);
        EXPECT_EQ(1440u, h);
    }
    uint32_t n = 0;
    EXPECT_EQ(0, item->GetGroupCount(&n));
    EXPECT_EQ(1u, n);
    // The online item stands for one shape, so it reports one group but implements no style code,
    // item count or group info.
    EXPECT_EQ(status::kNotImpl, item->GetStyleCode(&n));
    EXPECT_EQ(status::kNotImpl, item->GetItemCount(0, &n));
    PopupShapeGroupInfo group;
    EXPECT_EQ(status::kNotImpl, item->GetGroupInfo(0, &group));
    // Null arguments bring the same kNotImpl, with no pointer error ahead of it.
    EXPECT_EQ(status::kNotImpl, item->DrawItem(nullptr, nullptr, 0, 0, 0));
    float ratio = 1.5f;
    EXPECT_EQ(status::kFail, ext->GetAspectRatio(0, 0, &ratio));
    EXPECT_EQ(1.5f, ratio);
}

TEST_F(OnlineItem, CreatesTheShapeOfTheDownloadedFile) {
    online->setParamBag(&bag);
    // The file is one text line giving a kind, a width and a height; the shape comes out at the
    // origin with that size.
    bag.values["itemSourcePath"] = writeFile("cloud.dgs", "shape ellipse 300 200\n");
    ASSERT_EQ(0, host.transactions.StartTrans(0));
    HRESULT hr = -1;
    const int id = create(item.get(), 2, 1, &hr);
    EXPECT_EQ(0, hr);
    const hostsim::Shape* s = host.model.find(id);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(hostsim::shapetype::kEllipse, s->type);
    EXPECT_EQ(QRectF(0, 0, 300, 200), s->frame);
    // Operation 10 is creation from a stream, in contrast to the gallery's items, which use
    // operations 1 to 8.
    EXPECT_EQ(10, s->props.value("createOp").toInt());
    // One read, with group 2 and item 1 packed as 0x00020001.
    EXPECT_EQ(QStringList{QStringLiteral("itemSourcePath 0x00020001")}, bag.reads);
    EXPECT_EQ(QStringList{QStringLiteral("gallery create 10 ellipse")}, host.log.take());
    EXPECT_EQ(1, host.gallery.factoriesDeleted);
}

TEST_F(OnlineItem, MissingOrUnusableFilesCreateNothing) {
    // Padding that takes an otherwise well-formed line past the length the reader accepts.
    const QByteArray big(5000, 'x');
    struct Case {
        const char* what;
        QVariant path;  // invalid: no value in the bag
    };
    // The path with an embedded terminator begins with the name of a good file, so cutting it at
    // the null character would wrongly succeed. In the nul byte case the text has 16 characters
    // and the length 17 keeps the zero byte in the file. An empty path is a value in the bag,
    // unlike the invalid variant, which means no value at all.
    const Case kCases[] = {
        {"missing file", dir.filePath("gone.dgs")},
        {"a folder", dir.path()},
        {"empty path", QString()},
        {"no value", QVariant()},
        {"not a string", 17},
        {"embedded terminator", writeFile("ok.dgs", "shape rect 10 10") + QChar(0) + QStringLiteral("x")},
        {"empty file", writeFile("empty.dgs", "")},
        {"unknown kind", writeFile("kind.dgs", "shape blob 10 10")},
        {"zero side", writeFile("zero.dgs", "shape rect 0 10")},
        {"negative side", writeFile("neg.dgs", "shape rect -3 10")},
        {"side too large", writeFile("huge.dgs", "shape rect 99999999999 10")},
        {"missing side", writeFile("short.dgs", "shape rect 10")},
        {"second line", writeFile("two.dgs", "shape rect 10 10\nshape rect 5 5\n")},
        {"nul byte", writeFile("nul.dgs", QByteArray("shape rect 10 10\0", 17))},
        {"too long", writeFile("big.dgs", "shape rect 10 10 " + big)},
    };
    online->setParamBag(&bag);
    // Open for all the cases, so each failure comes from the path or the file and not from a
    // missing transaction.
    ASSERT_EQ(0, host.transactions.StartTrans(0));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The bag is shared by all rounds, so the case without a value has to remove the previous
        // path.
        if (c.path.isValid())
            bag.values["itemSourcePath"] = c.path;
        else
            bag.values.remove("itemSourcePath");
        HRESULT hr = 0;
        EXPECT_EQ(0, create(item.get(), 0, 0, &hr));
        EXPECT_EQ(status::kFail, hr);
    }
    EXPECT_TRUE(host.model.shapes.isEmpty());
    // Each case made one factory, even those without a usable path, so the early exits have to
    // delete it too.
    EXPECT_EQ(int(std::size(kCases)), host.gallery.factoriesMade);
    EXPECT_EQ(host.gallery.factoriesMade, host.gallery.factoriesDeleted);

    // No bag at all, and a file outside a transaction.
    online->setParamBag(nullptr);
    HRESULT hr = 0;
    EXPECT_EQ(0, create(item.get(), 0, 0, &hr));
    EXPECT_EQ(status::kFail, hr);
    online->setParamBag(&bag);
    bag.values["itemSourcePath"] = writeFile("fine.dgs", "shape rect 10 10");
    // Ends the transaction, leaving a good file and a bag in place; the missing transaction is
    // then the one reason to fail.
    EXPECT_EQ(0, host.transactions.RollbackTrans());
    EXPECT_EQ(0, create(item.get(), 0, 0, &hr));
    EXPECT_EQ(status::kFail, hr);
    EXPECT_EQ(host.gallery.factoriesMade, host.gallery.factoriesDeleted);
}

TEST(GalleryFileStream, ReadsTheFileAndEndsWithOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("data.bin");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("abcde");
    }
    IUnknown* unk = nullptr;
    // utf16 returns a terminated string owned by `path`, which must stay alive and unchanged
    // during the call.
    ASSERT_EQ(0, _XCreateStreamOnFile(reinterpret_cast<const char16_t*>(path.utf16()), 0, &unk));
    zv_comptr<IUnknown> stream = zv_comptr<IUnknown>::adopt(unk);
    zv_comptr<IZReadStream> reader;
    ASSERT_EQ(0, unk->QueryInterface(iids::IZReadStream, reader.putVoid()));
    // Zero-filled and longer than the data, so the five bytes read are followed by a terminator
    // for the string comparison.
    char buffer[8] = {};
    uint32_t read = 0;
    EXPECT_EQ(0, reader->Read(buffer, 3, &read));
    EXPECT_EQ(3u, read);
    // Asks for five bytes with two left: the short read returns 1 and reports 2, so a reader must
    // use the count and not discard the data because of the code.
    EXPECT_EQ(1, reader->Read(buffer + 3, 5, &read));
    EXPECT_EQ(2u, read);
    EXPECT_STREQ("abcde", buffer);

    const QString missing = dir.filePath("none.bin");
    // A non-null dummy that is not dereferenced; it is there to show that a failed open clears the
    // pointer.
    unk = reinterpret_cast<IUnknown*>(&read);
    EXPECT_EQ(status::kFail, _XCreateStreamOnFile(reinterpret_cast<const char16_t*>(missing.utf16()), 0, &unk));
    EXPECT_EQ(nullptr, unk);
    EXPECT_EQ(status::kInvalidArg,
              _XCreateStreamOnFile(reinterpret_cast<const char16_t*>(path.utf16()), 1, &unk));  // read only
}

}  // namespace
