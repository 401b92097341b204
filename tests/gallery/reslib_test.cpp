// Resource libraries: fixture compound files opened through _Dg_CreateResLib,
// their categories and items listed, previews drawn, drawings loaded and
// their shapes made by the stand-in's gallery factory.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <string>

#include "commands/cmd_create_shape.h"
#include "create/common_create_share_info.h"
#include "gallery/officeart/drawing_bytes.h"
#include "gallery/officeart/record_walk.h"
#include "gallery/reslib/element_number.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/corpus_dir.h"
#include "support/open_objects.h"
#include "support/reslib_writer.h"

namespace {

using namespace drawing_bytes;
using hostsim::StorageServices;
using support::ResLibWriter;

// Type of the drawing group record. The stream builder writes an empty one ahead of its shapes,
// and the corpus test looks for this type to find the group that has to precede a drawing.
constexpr uint16_t kDrawingGroup = 0xF000;
// Id of the rotation property. Its value is 16.16 fixed point, degrees in the upper half:
// 0x002D0000 is 0x2D, or 45 degrees.
constexpr uint16_t kRotation = 0x0004;

// An item's drawing stream: an empty drawing group, then a drawing of the shapes.
QByteArray drawingStream(const RecordBuilder& shapes) {
    return RecordBuilder()
        .container(kDrawingGroup, RecordBuilder())
        .bytes(drawingOf(topGroup(shapes)))
        .data();
}
// The extra records follow the shape's own fsp record inside the same shape container, so a caller
// can add an anchor, properties or text without building the container itself.
QByteArray oneShape(uint32_t type, uint32_t flags = 0, const RecordBuilder& more = RecordBuilder()) {
    return drawingStream(shape(RecordBuilder().bytes(fsp(type, 2, flags).data()).bytes(more.data())));
}

// QBuffer writes straight into the byte array, so the bytes are complete once save returns. The
// colours passed in are opaque and PNG is lossless, which lets the tests compare pixels exactly.
QByteArray png(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The listing and drawing calls sit on IZPopupShape; kinds, shape counts, types, sizes, ratios and
// CreateShape are reached through this second interface of the same object.
zv_comptr<IZPopupShapeImpEx> extOf(IZPopupShape* lib) {
    zv_comptr<IZPopupShapeImpEx> ext;
    lib->QueryInterface(iids::IZPopupShapeImpEx, ext.putVoid());
    return ext;
}

// Fixture that writes a library into its own temporary folder, opens it, and checks at the end
// that nothing is left open. Smart pointers local to a test body are released before TearDown
// runs, so a library a test opened is already gone when the counts are compared.
class ResLibTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override {
        // The storage services are one shared instance, so a fault left armed by one test would
        // strike the reads of the next.
        StorageServices::instance().clearFaults();
        // Every library is gone: nothing it opened stays open (the command
        // handlers' libraries live as long as the process).
        support::expectOpenAsBefore(atStart);
    }
    // The file name is fixed: a second call in the same test writes to the same path, so a test
    // opens one library this way and puts all it needs into one writer.
    zv_comptr<IZPopupShape> open(const ResLibWriter& writer) {
        const QString path = dir.filePath(QStringLiteral("lib.rpk"));
        EXPECT_TRUE(writer.write(path));
        return openPath(path);
    }
    // Success is expected even for a path with no file behind it; such a library simply has no
    // categories. The UTF-16 pointer belongs to the caller's string, which outlives the call.
    static zv_comptr<IZPopupShape> openPath(const QString& path) {
        zv_comptr<IZPopupShape> lib;
        EXPECT_EQ(status::S_OK_, _Dg_CreateResLib(reinterpret_cast<const char16_t*>(path.utf16()), lib.put()));
        return lib;
    }
    // Asking for the count also lists the category, and some answers depend on that: an id is
    // found only after its category has been listed. Tests therefore call this before they query
    // items.
    static uint32_t itemCount(IZPopupShape* lib, int32_t group) {
        uint32_t n = 0;
        EXPECT_EQ(status::S_OK_, lib->GetItemCount(group, &n));
        return n;
    }
    QTemporaryDir dir;
    // Taken while the fixture is constructed, before a test body can open anything, so it is the
    // baseline for the check in TearDown.
    const support::OpenObjects atStart = support::OpenObjects::now();
};

// ---- element numbers ------------------------------------------------------------------

struct NumberCase {
    const char* name;
    const char* element;
    int32_t number;
};
// GoogleTest finds this by overload and prints the case name in failure messages; without it the
// parameter would appear as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
// The two overflow rows are chosen so that a truncated number would look valid: 65537 cut to 16
// bits is 1, and 4294967297 cut to 32 bits is also 1. Both must give 0, while 65536 itself is
// still accepted.
const NumberCase kNumbers[] = {
    {"before_the_dot", "12.Stars", 12},
    {"without_dot_first_character_dropped", "x42", 42},
    {"no_number", "Lines.1", 0},
    {"largest_position", "65536.Last", 65536},
    {"above_65536_is_none", "65537.Wraps", 0},
    {"far_above_is_none", "4294967297.Wraps", 0},
};
class ElementNumber : public ::testing::TestWithParam<NumberCase> {};
TEST_P(ElementNumber, Parses) {
    EXPECT_EQ(GetParam().number, parseElementNumber(QString::fromLatin1(GetParam().element)));
}
// The case name becomes the test's suffix, so names have to be unique and limited to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Names, ElementNumber, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- categories and items --------------------------------------------------------------

TEST_F(ResLibTest, CategoriesFillTheirPositionsUpToTheirCount) {
    // Three categories give three entries, and each category goes to the entry its number names,
    // less one. Numbers 1 and 2 fill entries 0 and 1, entry 2 stays empty because there is no
    // category 3, and number 4 would need a fourth entry.
    zv_comptr<IZPopupShape> lib =
        open(ResLibWriter().category("1.Lines").category("2.Basic").category("4.Stars").stream("ignored", "x"));
    uint32_t count = 0, style = 0;
    EXPECT_EQ(0, lib->GetGroupCount(&count));
    EXPECT_EQ(3u, count);
    EXPECT_EQ(0, lib->GetStyleCode(&style));
    EXPECT_EQ(3u, style);
    PopupShapeGroupInfo info;
    EXPECT_EQ(0, lib->GetGroupInfo(0, &info));
    EXPECT_EQ(QStringLiteral("Lines"), info.name);
    EXPECT_EQ(QStringLiteral("Lines"), info.tip);
    EXPECT_EQ(0, info.groupType);
    EXPECT_EQ(0, lib->GetGroupInfo(1, &info));
    EXPECT_EQ(QStringLiteral("Basic"), info.name);
    EXPECT_EQ(2, info.groupType);
    // The third entry is empty; 4.Stars lies beyond the three entries.
    EXPECT_EQ(status::S_FALSE_, lib->GetGroupInfo(2, &info));
    // Still the name read for position 1: an S_FALSE_ answer leaves the caller's structure as it
    // was.
    EXPECT_EQ(QStringLiteral("Basic"), info.name);
    EXPECT_EQ(status::S_FALSE_, lib->GetItemCount(2, &count));
    EXPECT_EQ(status::S_FALSE_, lib->GetGroupInfo(3, &info));
    EXPECT_EQ(status::S_FALSE_, lib->GetGroupInfo(-1, &info));
}

TEST_F(ResLibTest, GroupTypesFollowTheCategoryPosition) {
    ResLibWriter writer;
    // Both %1 markers are replaced by the same argument, giving 1.C1, 2.C2 and so on up to 8.C8.
    // The numbers have no gaps, so all eight positions are filled.
    for (int i = 1; i <= 8; ++i) writer.category(QStringLiteral("%1.C%1").arg(i));
    zv_comptr<IZPopupShape> lib = open(writer);
    // Indexed by position, not by category number. The values skip 1 and 4, and the eighth
    // category has no type of its own and answers -1.
    const int32_t kTypes[] = {0, 2, 3, 5, 6, 7, 8, -1};
    for (int32_t p = 0; p < 8; ++p) {
        PopupShapeGroupInfo info;
        EXPECT_EQ(0, lib->GetGroupInfo(p, &info));
        EXPECT_EQ(kTypes[p], info.groupType) << p;
    }
}

TEST_F(ResLibTest, ItemsAreListedByNumberWithoutGaps) {
    zv_comptr<IZPopupShape> lib =
        open(ResLibWriter().category("1.Cat").item("1.First").item("3.Third").stream("loose", "x"));
    // Two items give a list length of 2, so number 3 lies beyond it and is dropped, leaving one.
    // The loose stream is not an item and does not add to the length.
    ASSERT_EQ(1u, itemCount(lib.get(), 0));
    PopupShapeItemInfo info;
    EXPECT_EQ(0, lib->GetItemInfo(0, 0, &info));
    EXPECT_EQ(QStringLiteral("First"), info.name);
    EXPECT_EQ(status::S_FALSE_, lib->GetItemInfo(0, 1, &info));
    EXPECT_EQ(status::S_FALSE_, lib->GetItemInfo(0, -1, &info));
}

// A number below 1 is never listed, but it counts towards the list's length.
TEST_F(ResLibTest, AnItemNumberedZeroIsNeverListedButCounts) {
    zv_comptr<IZPopupShape> lib =
        open(ResLibWriter().category("1.Cat").item("1.First").item("3.Third").item("0.Zero"));
    // Three items now make the length 3, so number 3 fits. Number 2 is missing and 0 is not
    // listed; closing the gap leaves First at index 0 and Third at index 1.
    ASSERT_EQ(2u, itemCount(lib.get(), 0));
    PopupShapeItemInfo info;
    EXPECT_EQ(0, lib->GetItemInfo(0, 1, &info));
    EXPECT_EQ(QStringLiteral("Third"), info.name);
}

TEST_F(ResLibTest, KindMarkersGiveKindAndDisplayName) {
    ResLibWriter writer;
    // The marker is tried before the name, set off by a dot, and directly after the name. Each
    // category gets four plain items first, because an item numbered 5 is listed only when there
    // are at least five.
    for (const char* last : {"5.{curve}.Bow", "5.Bow{curve}"}) {
        // Character 2 is the one after the "5." prefix: a brace there sends the name to category
        // 1, and the B of Bow sends the other to category 2.
        writer.category(QStringLiteral("%1.Cat").arg(last[2] == '{' ? 1 : 2));
        for (const char* name : {"1.A", "2.B", "3.C", "4.D"}) writer.item(QLatin1String(name));
        writer.item(QLatin1String(last));
    }
    zv_comptr<IZPopupShape> lib = open(writer);
    zv_comptr<IZPopupShapeImpEx> ext = extOf(lib.get());
    ASSERT_EQ(5u, itemCount(lib.get(), 0));
    ASSERT_EQ(5u, itemCount(lib.get(), 1));
    PopupShapeItemInfo info;
    EXPECT_EQ(1, ext->GetItemKind(0, 4));
    EXPECT_EQ(0, lib->GetItemInfo(0, 4, &info));
    EXPECT_EQ(QStringLiteral("Bow"), info.name);
    EXPECT_EQ(1, ext->GetItemKind(1, 4));
    // A trailing marker still gives the kind, but the item has no display name to hand out, so the
    // information call answers S_FALSE_.
    EXPECT_EQ(status::S_FALSE_, lib->GetItemInfo(1, 4, &info));
    EXPECT_EQ(0, ext->GetItemKind(1, 0));
    // Index 5 is one past the last item; a position outside the list answers 0, the same as an
    // item without a marker.
    EXPECT_EQ(0, ext->GetItemKind(1, 5));
}

TEST_F(ResLibTest, IdsAreFoundOnceTheirCategoryIsListed) {
    zv_comptr<IZPopupShape> lib = open(ResLibWriter()
                                           .category("1.Cat")
                                           .item("1.A")
                                           .stream("Id", "7")
                                           .item("2.B")
                                           .stream("Id", "42"));
    // Both start at 9, a position this library does not have, so the zero expected for the group
    // later must have been written by the call.
    uint16_t group = 9, item = 9;
    // The category has not been listed yet, so its ids are unknown. This query has to stay ahead
    // of the itemCount call below, which lists it.
    EXPECT_EQ(status::S_FALSE_, lib->FindItemById(42, &group, &item));
    EXPECT_EQ(status::kInvalidArg, lib->FindItemById(42, nullptr, &item));
    ASSERT_EQ(2u, itemCount(lib.get(), 0));
    EXPECT_EQ(0, lib->FindItemById(42, &group, &item));
    EXPECT_EQ(0, group);
    EXPECT_EQ(1, item);
    PopupShapeItemInfo info;
    EXPECT_EQ(0, lib->GetItemInfo(0, 1, &info));
    EXPECT_EQ(42, info.id);
}

// An id stream is read only as far as an id can reach; a short read gives no id.
TEST_F(ResLibTest, IdReadsAreBounded) {
    // The first id is followed by a mebibyte of zero bytes. It must still read as 42, from the
    // front of the stream alone.
    ResLibWriter writer = ResLibWriter().category("1.Cat").item("1.A").stream("Id", QByteArray("42").append(QByteArray(1 << 20, '\0')));
    writer.item("2.B").stream("Id", "42");
    zv_comptr<IZPopupShape> lib = open(writer);
    // Armed after the library is open and before the category is listed, so the second read it
    // strikes is the id of 2.B, while 1.A's read goes through.
    StorageServices::instance().fail(QStringLiteral("StreamRead"), 2);
    ASSERT_EQ(2u, itemCount(lib.get(), 0));
    PopupShapeItemInfo info;
    EXPECT_EQ(0, lib->GetItemInfo(0, 0, &info));
    EXPECT_EQ(42, info.id);
    EXPECT_EQ(0, lib->GetItemInfo(0, 1, &info));
    EXPECT_EQ(0, info.id);  // the faulted read came short
}

// The index keeps the position the number gives, which the compacted list
// may not have: the item operations answer for it as for a missing item.
TEST_F(ResLibTest, IndexPositionsBeyondTheListAreEmpty) {
    // Number 3 lies beyond a list of two items, so only 1.A is listed. The id of 3.C is indexed
    // all the same, and its drawing holds a shape, so an operation that reached the item would
    // give a different answer.
    zv_comptr<IZPopupShape> lib = open(
        ResLibWriter().category("1.Cat").item("1.A").item("3.C").stream("Id", "42").stream(
            "Office Drawing Shape Format", oneShape(1)));
    zv_comptr<IZPopupShapeImpEx> ext = extOf(lib.get());
    ASSERT_EQ(1u, itemCount(lib.get(), 0));
    uint16_t group = 0, item = 0;
    ASSERT_EQ(0, lib->FindItemById(42, &group, &item));
    // The number less one, 3 - 1 = 2, although the list has a single entry at index 0.
    EXPECT_EQ(2, item);
    PopupShapeItemInfo info;
    EXPECT_EQ(status::S_FALSE_, lib->GetItemInfo(group, item, &info));
    EXPECT_EQ(0, ext->GetShapeCount(group, item));
    // 0x1000 is the base to which a shape's type is added; alone it is the answer when there is no
    // shape.
    EXPECT_EQ(0x1000, ext->GetShapeType(group, item, 0));
    float ratio = 7;
    EXPECT_EQ(status::kFail, ext->GetAspectRatio(group, item, &ratio));
    // For an item that is not in the list the output is left untouched. A listed item without a
    // ratio behaves differently: it also fails, but sets the output to 1.
    EXPECT_EQ(7.0f, ratio);
    uint32_t w = 1, h = 1;
    EXPECT_EQ(status::kFail, ext->GetShapeSize(group, item, 0, &w, &h));
    // Unlike the ratio, the size is cleared even when the call fails.
    EXPECT_EQ(0u, w);
    IUnknown* out = nullptr;
    EXPECT_EQ(status::kFail, ext->CreateShape(group, item, 0, nullptr, 1, &out));
    EXPECT_EQ(nullptr, out);
}

// ---- previews -----------------------------------------------------------------------

struct DrawCase {
    const char* name;
    int w, h;
    int item;  // -1: the category icon
    bool withLarge;
    QRgb expected;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
// One opaque colour for each stream, so a single pixel shows which stream was painted.
constexpr QRgb kSmall = 0xFFFF0000, kLarge = 0xFF00FF00, kIcon = 0xFF0000FF;
// 25 by 25 still takes the small picture and 26 by 25 already takes the large one. Item 1 has no
// large stream, so at 32 by 32 it falls back to the small one.
const DrawCase kDraws[] = {
    {"16x16_small", 16, 16, 0, true, kSmall},       {"25x25_small", 25, 25, 0, true, kSmall},
    {"26x25_large", 26, 25, 0, true, kLarge},       {"32x32_large", 32, 32, 0, true, kLarge},
    {"32x32_without_large_small", 32, 32, 1, false, kSmall}, {"category_icon", 32, 32, -1, true, kIcon},
};
class ResLibDraw : public ResLibTest, public ::testing::WithParamInterface<DrawCase> {};
TEST_P(ResLibDraw, PaintsTheStreamTheSizeChooses) {
    const DrawCase& c = GetParam();
    zv_comptr<IZPopupShape> lib = open(ResLibWriter()
                                           .category("1.Cat")
                                           .stream("Category Icon", png(8, 8, kIcon))
                                           .item("1.Both")
                                           .stream("CF_ENHMETAFILE", png(8, 8, kSmall))
                                           .stream("CF_ENHMETAFILE32", png(8, 8, kLarge))
                                           .item("2.Small")
                                           .stream("CF_ENHMETAFILE", png(8, 8, kSmall)));
    // Lists the category before drawing, and confirms that both items are there for the cases to
    // index.
    ASSERT_EQ(2u, itemCount(lib.get(), 0));
    QImage canvas(c.w, c.h, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    const int32_t rect[4] = {0, 0, c.w, c.h};
    {
        // The painter lives only in this block, so painting on the canvas has ended before its
        // pixels are read.
        QPainter painter(&canvas);
        EXPECT_EQ(0, lib->DrawItem(&painter, rect, 0, c.item, 0));
        // The hint is still set on the caller's painter after the call, so DrawItem does not
        // restore it.
        EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
    }
    // The pictures and the targets are square or nearly so, so the centre pixel is covered in
    // every case.
    EXPECT_EQ(c.expected, canvas.pixel(c.w / 2, c.h / 2));
}
INSTANTIATE_TEST_SUITE_P(Sizes, ResLibDraw, ::testing::ValuesIn(kDraws),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResLibTest, PicturesKeepTheirAspectCentred) {
    // A 10 by 20 picture in a 32 by 32 target is scaled by 32 / 20 = 1.6 to 16 by 32. Centring
    // leaves (32 - 16) / 2 = 8 columns on each side, so columns 8 to 23 are painted and the rest
    // keep the white fill.
    zv_comptr<IZPopupShape> lib =
        open(ResLibWriter().category("1.Cat").item("1.Tall").stream("CF_ENHMETAFILE32", png(10, 20, kLarge)));
    ASSERT_EQ(1u, itemCount(lib.get(), 0));
    QImage canvas(32, 32, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    const int32_t rect[4] = {0, 0, 32, 32};
    {
        QPainter painter(&canvas);
        ASSERT_EQ(0, lib->DrawItem(&painter, rect, 0, 0, 0));
    }
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(x >= 8 && x <= 23 ? kLarge : QRgb(0xFFFFFFFF), canvas.pixel(x, 16)) << x;
}

// Streams that give no picture: missing, not an image, too many bytes, or an
// image larger than the limits (refused before its pixels are decoded).
TEST_F(ResLibTest, DrawingRefusesWhatGivesNoPicture) {
    // One pixel over the limit, in width only; the height of 1 keeps the file small while still
    // crossing it.
    const int side = ZDgResLib::kMaxPictureSide + 1;
    // The third picture starts with a complete, valid PNG and is padded with kMaxPictureBytes zero
    // bytes, so the whole stream is over the limit by the length of the PNG. Only its size can be
    // the ground for refusing it.
    zv_comptr<IZPopupShape> lib =
        open(ResLibWriter()
                 .category("1.Cat")
                 .item("1.None")
                 .item("2.Bad")
                 .stream("CF_ENHMETAFILE", "not a picture")
                 .item("3.Huge")
                 .stream("CF_ENHMETAFILE", png(8, 8, kSmall).append(QByteArray(int(ZDgResLib::kMaxPictureBytes), 0)))
                 .item("4.Wide")
                 .stream("CF_ENHMETAFILE", png(side, 1, kSmall)));
    ASSERT_EQ(4u, itemCount(lib.get(), 0));
    QImage canvas(16, 16, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    const int32_t rect[4] = {0, 0, 16, 16};
    // S_FALSE_ means there was nothing to draw: no stream, no icon, or a position that does not
    // exist. A stream that is present but gives no usable picture answers kFail instead.
    EXPECT_EQ(status::S_FALSE_, lib->DrawItem(&painter, rect, 0, 0, 0));
    EXPECT_EQ(status::S_FALSE_, lib->DrawItem(&painter, rect, 0, -1, 0));  // no icon
    EXPECT_EQ(status::S_FALSE_, lib->DrawItem(&painter, rect, 0, 4, 0));
    EXPECT_EQ(status::S_FALSE_, lib->DrawItem(&painter, rect, 1, 0, 0));
    for (int item = 1; item <= 3; ++item) EXPECT_EQ(status::kFail, lib->DrawItem(&painter, rect, 0, item, 0)) << item;
}

// ---- drawings and shapes ---------------------------------------------------------------

TEST_F(ResLibTest, ShapeRecordsGiveTypeSizeAndRatio) {
    // The group's own shape: a rectangle 2000 wide and 1000 high, and the property that locks the
    // aspect ratio. The expected ratio is height over width, 1000 / 2000 = 0.5.
    const RecordBuilder locked = RecordBuilder()
                                     .bytes(fsp(0, 2, 0x1).data())
                                     .bytes(rect32(kGroupRect, 0, 0, 2000, 1000).data())
                                     .bytes(properties({{0x007F, 0x00800080}}).data());
    const RecordBuilder lockedGroup =
        group(RecordBuilder().bytes(shape(locked).data()).bytes(shape(fsp(1, 3, 0x2)).data()));
    // Locked like the first group, but with a width of 0, for which height over width has no
    // value. The call must fail and not divide.
    const RecordBuilder zeroWidth = RecordBuilder()
                                        .bytes(fsp(0, 2, 0x1).data())
                                        .bytes(rect32(kGroupRect, 0, 0, 0, 1000).data())
                                        .bytes(properties({{0x007F, 0x00800080}}).data());
    const RecordBuilder flatGroup = group(RecordBuilder().bytes(shape(zeroWidth).data()));
    zv_comptr<IZPopupShape> lib =
        open(ResLibWriter()
                 .category("1.Cat")
                 .item("1.Line")
                 .stream("Office Drawing Shape Format",
                         oneShape(20, 0, rect16(kAnchor, 1000, 2000, 3000, 4000)))
                 .item("2.Locked")
                 .stream("Office Drawing Shape Format", drawingStream(lockedGroup))
                 .item("3.Flat")
                 .stream("Office Drawing Shape Format", drawingStream(flatGroup))
                 .item("4.NoDrawing"));
    zv_comptr<IZPopupShapeImpEx> ext = extOf(lib.get());
    ASSERT_EQ(4u, itemCount(lib.get(), 0));
    EXPECT_EQ(1, ext->GetShapeCount(0, 0));
    // Type 20 is 0x14, added to the base 0x1000. Index 1 is past the only shape and gives the bare
    // base.
    EXPECT_EQ(0x1014, ext->GetShapeType(0, 0, 0));
    EXPECT_EQ(0x1000, ext->GetShapeType(0, 0, 1));
    uint32_t w = 0, h = 0;
    EXPECT_EQ(0, ext->GetShapeSize(0, 0, 0, &w, &h));
    // The anchor's numbers are taken as top, left, right, bottom: 3000 - 2000 = 1000 across and
    // 4000 - 1000 = 3000 down. This is why the height comes out at about three times the width
    // after conversion.
    EXPECT_EQ(15u, w);
    EXPECT_EQ(43u, h);
    EXPECT_EQ(status::kFail, ext->GetShapeSize(0, 0, 1, &w, &h));
    float ratio = 0;
    EXPECT_EQ(0, ext->GetAspectRatio(0, 1, &ratio));
    EXPECT_FLOAT_EQ(0.5f, ratio);
    // Not locked, a zero width, or no drawing: no ratio.
    for (int32_t item : {0, 2, 3}) {
        // Reset for each item, so the 1.0 expected below must have been written by the failing
        // call itself.
        ratio = 0;
        EXPECT_EQ(status::kFail, ext->GetAspectRatio(0, item, &ratio)) << item;
        EXPECT_EQ(1.0f, ratio) << item;
    }
    EXPECT_EQ(0, ext->GetShapeCount(0, 3));
    EXPECT_EQ(0x1000, ext->GetShapeType(0, 3, 0));
    EXPECT_NE(0, ext->GetShapeSize(0, 3, 0, &w, &h));
}

// Adds a host with a gallery and a document model, for tests that create shapes. Creation needs an
// open transaction, which each test starts itself and rolls back at the end.
class ResLibInHost : public ResLibTest {
protected:
    // Creates (group, item)'s first shape inside the open transaction: the shape's id or 0.
    int create(IZPopupShape* lib, int32_t group, int32_t item, HRESULT* hr = nullptr) {
        IUnknown* out = nullptr;
        const HRESULT r = extOf(lib)->CreateShape(group, item, 0, host.gallery.shapeContainer(), 1, &out);
        if (hr) *hr = r;
        // The id is read while the reference is still held. Releasing the pointer does not remove
        // the shape: the tests look it up in the host's model by this id afterwards.
        const int id = out ? hostsim::Host::shapeIdOf(out) : 0;
        if (out) out->Release();
        return id;
    }
    // Taking the log also empties it, so each call returns only the gallery lines written since
    // the last one. Lines from other parts of the host are dropped, and a test that wants them
    // must read the log first.
    QStringList galleryLog() {
        QStringList out;
        for (const QString& line : host.log.take())
            if (line.startsWith(QLatin1String("gallery "))) out << line;
        return out;
    }
    hostsim::Host host;
};

struct FactoryCase {
    const char* name;
    int32_t group, item;
    uint32_t type;
    const char* log;
};
void PrintTo(const FactoryCase& c, std::ostream* os) { *os << c.name; }
// A log line holds the operation and the type, 4096 plus the shape type: 19 gives 4115 and 87
// gives 4183. In the first category the item's position picks the operation, though the drawings
// are all of type 1, and freeforms log type 0. In the second the shape type picks it, 19 and 87
// giving operation 5. From the third on, type 19 is an ordinary preset, operation 4.
const FactoryCase kFactories[] = {
    {"lines_0_line", 0, 0, 1, "gallery create 1 4097"},     {"lines_1_arrow", 0, 1, 1, "gallery create 2 4097"},
    {"lines_2_double", 0, 2, 1, "gallery create 3 4097"},   {"lines_3_freeform", 0, 3, 1, "gallery create 6 0"},
    {"lines_5_freeform", 0, 5, 1, "gallery create 6 0"},    {"lines_6_line", 0, 6, 1, "gallery create 1 4097"},
    {"lines_13_arrow", 0, 13, 1, "gallery create 2 4097"},  {"lines_14_double", 0, 14, 1, "gallery create 3 4097"},
    {"lines_15_freeform", 0, 15, 1, "gallery create 6 0"},  {"cat1_brace_arc", 1, 0, 87, "gallery create 5 4183"},
    {"cat1_arc", 1, 0, 19, "gallery create 5 4115"},        {"cat1_rect_preset", 1, 0, 1, "gallery create 4 4097"},
    {"cat2_preset", 2, 0, 19, "gallery create 4 4115"},     {"cat6_preset", 6, 0, 1, "gallery create 4 4097"},
};
class ResLibFactory : public ResLibInHost, public ::testing::WithParamInterface<FactoryCase> {};
TEST_P(ResLibFactory, UsesTheOperationOfThePosition) {
    const FactoryCase& c = GetParam();
    ResLibWriter writer;
    // A position is listed only when enough elements come before it, so all categories and items
    // up to the wanted one are written. For item 13 of group 0 that is one category with 14 items.
    for (int32_t g = 0; g <= c.group; ++g) {
        writer.category(QStringLiteral("%1.C").arg(g + 1));
        for (int32_t i = 0; i <= c.item; ++i)
            writer.item(QStringLiteral("%1.I").arg(i + 1)).stream("Office Drawing Shape Format", oneShape(c.type));
    }
    zv_comptr<IZPopupShape> lib = open(writer);
    ASSERT_EQ(uint32_t(c.item + 1), itemCount(lib.get(), c.group));
    // With these interfaces unanswered, and no text in the drawing, the set-up logs nothing, and
    // the log can be compared with the single create line.
    host.gallery.shapeAnswersFlags = host.gallery.shapeAnswersRotation = false;
    ASSERT_EQ(0, host.transactions.StartTrans(0));
    HRESULT hr = -1;
    EXPECT_NE(0, create(lib.get(), c.group, c.item, &hr));
    EXPECT_EQ(0, hr);
    EXPECT_EQ(QStringList{QString::fromLatin1(c.log)}, galleryLog());
    // Each factory made for the creation must also be deleted by the time the call returns.
    EXPECT_EQ(host.gallery.factoriesMade, host.gallery.factoriesDeleted);
    EXPECT_EQ(0, host.transactions.RollbackTrans());
}
INSTANTIATE_TEST_SUITE_P(Positions, ResLibFactory, ::testing::ValuesIn(kFactories),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResLibInHost, CategoriesPastTheSeventhMakeNothing) {
    ResLibWriter writer;
    // Eight categories put the last one at position 7, the same position whose group type is -1.
    // Its item is listed as usual; only the creation fails, before a factory is made.
    for (int g = 1; g <= 8; ++g)
        writer.category(QStringLiteral("%1.C").arg(g)).item("1.I").stream("Office Drawing Shape Format", oneShape(1));
    zv_comptr<IZPopupShape> lib = open(writer);
    ASSERT_EQ(1u, itemCount(lib.get(), 7));
    ASSERT_EQ(0, host.transactions.StartTrans(0));
    HRESULT hr = 0;
    EXPECT_EQ(0, create(lib.get(), 7, 0, &hr));
    EXPECT_EQ(status::kFail, hr);
    EXPECT_EQ(0, host.gallery.factoriesMade);
    EXPECT_EQ(0, host.transactions.RollbackTrans());
}

TEST_F(ResLibInHost, TheShapeGetsTextRotationAndFlags) {
    // The RTF size is in half points, so \fs24 is 12 points. The log shows the text, its length 5
    // and the size 12.
    const RecordBuilder text = RecordBuilder()
                                   .bytes(properties({{kRotation, 0x002D0000}}).data())
                                   .atom(kText, QByteArray("{\\rtf1\\fs24 Hello\\par}"));
    // fGroup, fPatriarch, fFlipH and fBackground set; the others clear.
    const uint32_t flags = 0x1 | 0x4 | 0x40 | 0x400;
    // The flags 0xC0 of the second item are the horizontal flip 0x40 and the vertical flip 0x80
    // together, so clearing either one shows up in the log.
    zv_comptr<IZPopupShape> lib = open(ResLibWriter()
                                           .category("1.Lines")
                                           .item("1.Text")
                                           .stream("Office Drawing Shape Format", oneShape(1, flags, text))
                                           .item("2.Line")
                                           .stream("Office Drawing Shape Format", oneShape(20, 0xC0)));
    ASSERT_EQ(2u, itemCount(lib.get(), 0));
    ASSERT_EQ(0, host.transactions.StartTrans(0));
    const int id = create(lib.get(), 0, 0);
    ASSERT_NE(0, id);
    // The order is part of the expectation: text, then rotation, then the flags. The rotation is
    // passed in 60000ths of a degree, 45 * 60000 = 2700000, and clear flags are sent as well, with
    // the value 0.
    EXPECT_EQ((QStringList{"gallery create 1 4097", "gallery text \"Hello\" 5 12", "gallery rotation 2700000",
                           "gallery flag fGroup 1", "gallery flag fChild 0", "gallery flag fPatriarch 1",
                           "gallery flag fOleShape 0", "gallery flag fFlipH 1", "gallery flag fFlipV 0",
                           "gallery flag fConnector 0", "gallery flag fBackground 1"}),
              galleryLog());
    const hostsim::Shape* s = host.model.find(id);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(QStringLiteral("Hello"), s->text);
    EXPECT_EQ(45.0, s->rot);
    // The first item keeps its flip. The clearing checked next applies to the second item, whose
    // drawing holds a shape of type 20.
    EXPECT_TRUE(s->flipH);

    // A line's flips are set, then cleared.
    const int line = create(lib.get(), 0, 1);
    ASSERT_NE(0, line);
    const QStringList log = galleryLog();
    // The create line, one set-up line ahead of the flags, the eight flags, and the two flips
    // cleared at the end. Index 6 is therefore the first fFlipH line.
    ASSERT_EQ(12, log.size());
    EXPECT_EQ((QStringList{"gallery flag fFlipH 1", "gallery flag fFlipV 1", "gallery flag fConnector 0",
                           "gallery flag fBackground 0", "gallery flag fFlipH 0", "gallery flag fFlipV 0"}),
              log.mid(6));
    EXPECT_FALSE(host.model.find(line)->flipH);
    EXPECT_FALSE(host.model.find(line)->flipV);

    // A refused text or rotation leaves the rest of the set-up.
    host.faults.fail("shapeSetText");
    host.faults.fail("shapeSetRotation");
    EXPECT_NE(0, create(lib.get(), 0, 0));
    const QStringList refused = galleryLog();
    // The first creation logged 11 lines. A refused call logs nothing, so without text and
    // rotation 9 remain, and the flags start right after the create line.
    ASSERT_EQ(9, refused.size());
    EXPECT_EQ(QStringLiteral("gallery flag fGroup 1"), refused[1]);
    // Cleared so that the last creation is shaped only by the missing interfaces and not by
    // refused calls.
    host.faults.clear();

    // A shape that answers none of the set-up interfaces is made all the same.
    host.gallery.shapeAnswersText = host.gallery.shapeAnswersFlags = host.gallery.shapeAnswersRotation = false;
    EXPECT_NE(0, create(lib.get(), 0, 0));
    EXPECT_EQ(QStringList{"gallery create 1 4097"}, galleryLog());
    EXPECT_EQ(0, host.transactions.RollbackTrans());
}

// ---- opening and releasing ------------------------------------------------------------

TEST_F(ResLibTest, AMissingFileGivesALibraryWithoutCategories) {
    // Nothing was written under this name. The open still succeeds and returns an object, so
    // callers learn that the library is empty from its group count and not from the open.
    zv_comptr<IZPopupShape> lib = openPath(dir.filePath(QStringLiteral("none.rpk")));
    ASSERT_TRUE(lib);
    uint32_t count = 9;
    EXPECT_EQ(0, lib->GetGroupCount(&count));
    EXPECT_EQ(0u, count);
    EXPECT_EQ(status::S_FALSE_, lib->GetItemCount(0, &count));
}

TEST_F(ResLibTest, ReleaseClosesAllItOpenedAndUnlocksTheModule) {
    // The count is compared with its value at the start and not with zero, since other objects in
    // the process may hold locks of their own.
    const int32_t locks = dgmodule::lockCount();
    {
        zv_comptr<IZPopupShape> lib = open(ResLibWriter()
                                               .category("1.Cat")
                                               .stream("Category Icon", png(4, 4, kIcon))
                                               .item("1.A")
                                               .stream("CF_ENHMETAFILE", png(4, 4, kSmall))
                                               .stream("Office Drawing Shape Format", oneShape(1)));
        // Listing the category and then loading a drawing makes the library open storages and
        // streams, which it keeps open while it lives. Without these calls the release below would
        // have less to close.
        ASSERT_EQ(1u, itemCount(lib.get(), 0));
        EXPECT_EQ(1, extOf(lib.get())->GetShapeCount(0, 0));
        EXPECT_GT(StorageServices::instance().openStorages, 0);
        EXPECT_GT(StorageServices::instance().openStreams, 0);
        EXPECT_EQ(locks + 1, dgmodule::lockCount());
    }
    // The inner block has released the last reference, so the library's one lock on the module
    // must be gone too.
    EXPECT_EQ(locks, dgmodule::lockCount());
}

// ---- the commands ---------------------------------------------------------------------

class ResLibCommandTest : public ResLibTest {
protected:
    // Points the runtime's data folder at the temporary folder and puts a library with one
    // category there as data/dgres.rpk, the file the resource library command finds. The folder
    // has to be set before a command is queried.
    void SetUp() override {
        ResLibTest::SetUp();
        ASSERT_EQ(0, support::bringUpLayer(host));
        hostsim::Runtime::instance().dataFolder = dir.path();
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data")));
        ASSERT_TRUE(ResLibWriter().category("1.Lines").item("1.A").write(dir.filePath(QStringLiteral("data/dgres.rpk"))));
    }
    // The command handlers live as long as the process, while the host belongs to the test, so
    // their contexts are cleared before the host goes away. The base class's check for open
    // objects is not run here, because libraries the handlers opened stay open.
    void TearDown() override {
        getCmdCreateShape().SetContext(nullptr);
        getCmdResourceLib().SetContext(nullptr);
        getCmdEduResLib().SetContext(nullptr);
    }
    hostsim::Host host;
};

// The gallery parameter of one command.
class ParamPump final : public IDataPump {
public:
    // The command id is turned into the pump key once, so GetData only has to compare. Other keys
    // answer S_FALSE_ and leave the value alone.
    ParamPump(uint32_t id, uint32_t value) : m_key(pumpkey::value(id)), m_value(value) {}
    HRESULT GetData(const GUID*, uint32_t key, uint32_t, QVariant* value) override {
        if (key != m_key) return status::S_FALSE_;
        *value = QVariant(m_value);
        return 0;
    }
    HRESULT SetData(const GUID*, uint32_t, const QVariant&) override { return status::kNotImpl; }
    HRESULT GetNamedData(const QString&, QVariant*) override { return status::S_FALSE_; }

private:
    uint32_t m_key, m_value;
};

TEST_F(ResLibCommandTest, TheEducationLibraryIsOpenedOnceAndArmsItsItems) {
    host.gallery.resourceFolder = dir.path();
    ASSERT_TRUE(ResLibWriter()
                    .category("1.Edu")
                    .item("1.Box")
                    .stream("Office Drawing Shape Format", oneShape(1))
                    .write(dir.filePath(QStringLiteral("edures.rpk"))));
    ZCmdEducationResLib& edu = getCmdEduResLib();
    edu.SetContext(&host.layer);
    hostsim::CommandItem first, second;
    // The flag is 1 until the library has been opened and 0 from then on. The second query
    // therefore gets the same pointer as the first.
    EXPECT_EQ(1, ZCmdEducationResLib::m_sbNeedEduResLib);
    EXPECT_EQ(0, edu.Get(41163, nullptr, &host, &first));
    EXPECT_EQ(0, ZCmdEducationResLib::m_sbNeedEduResLib);
    EXPECT_TRUE(first.enabled);
    ASSERT_TRUE(first.gallerySource);
    EXPECT_EQ(0, edu.Get(41163, nullptr, &host, &second));
    EXPECT_EQ(first.gallerySource, second.gallerySource);
    ASSERT_EQ(1u, itemCount(first.gallerySource, 0));

    // The value 0 selects the first item of the first category, whose drawing holds a shape of
    // type 1. The armed type below is thus 0x1000 + 1.
    ParamPump pump(41163, 0x00000000);
    EXPECT_EQ(0, edu.Exec(nullptr, 41163, 0, &pump, &host));
    CommonCreateShareInfo* armed = nullptr;
    ASSERT_EQ(0, queryShareInfo(&host.filterMgr, &armed));
    EXPECT_TRUE(armed->isActive());
    // Exec arms the shared creation state with the very library that the query handed out, not
    // with a second copy of it.
    EXPECT_EQ(first.gallerySource, armed->getPopupShape());
    EXPECT_EQ(0x1001, armed->getShapeType());
}

// A library whose path the host cannot give is looked for again at the next query.
TEST_F(ResLibCommandTest, TheEducationLibraryIsLookedForAgainUntilItOpens) {
    // A folder name of 300 characters makes the path longer than the host will give, so the query
    // succeeds but leaves the item without a gallery source.
    host.gallery.resourceFolder = dir.path() + QLatin1Char('/') + QString(300, QLatin1Char('x'));
    ZCmdEducationResLib& edu = getCmdEduResLib();
    edu.SetContext(&host.layer);
    hostsim::CommandItem before, after;
    EXPECT_EQ(0, edu.Get(41163, nullptr, &host, &before));
    EXPECT_EQ(nullptr, before.gallerySource);
    // The failed attempt leaves the flag at 1. This is what makes the next query look again, once
    // the folder is right and the file exists.
    EXPECT_EQ(1, ZCmdEducationResLib::m_sbNeedEduResLib);
    host.gallery.resourceFolder = dir.path();
    ASSERT_TRUE(ResLibWriter().category("1.Edu").item("1.Box").write(dir.filePath(QStringLiteral("edures.rpk"))));
    EXPECT_EQ(0, edu.Get(41163, nullptr, &host, &after));
    EXPECT_NE(nullptr, after.gallerySource);
    EXPECT_EQ(0, ZCmdEducationResLib::m_sbNeedEduResLib);
}

TEST_F(ResLibCommandTest, CompatibilityModeHandsTheItemTheLibraryList) {
    host.document.compatibilityMode = true;
    EXPECT_EQ(1, ZCmdResourceLib::m_sbNeedCustomIntf);
    // Both kinds of state query must hand out the same list. The first pass opens the library and
    // clears the flag; the second finds it already clear.
    for (uint32_t kind : {0x501u, 0x206u}) {
        hostsim::CommandItem item;
        host.state(41145, kind, &item);
        EXPECT_EQ(0, ZCmdResourceLib::m_sbNeedCustomIntf);
        ASSERT_TRUE(item.gallerySources);
        EXPECT_EQ(getCmdResourceLib().libs(), item.gallerySources);
        uint32_t count = 0;
        EXPECT_EQ(0, item.gallerySources->GetCount(&count));
        EXPECT_EQ(1u, count);
        zv_comptr<IZPopupShape> lib;
        ASSERT_EQ(0, item.gallerySources->GetItem(0, lib.put()));
        EXPECT_TRUE(getCmdResourceLib().IsLocalResource(lib.get()));
        uint32_t groups = 0;
        EXPECT_EQ(0, lib->GetGroupCount(&groups));
        // The one category of the library that SetUp wrote, which shows that the list was filled
        // from the runtime's data folder.
        EXPECT_EQ(1u, groups);
        // Nothing armed: the value is all ones.
        EXPECT_TRUE(item.enabled);
        EXPECT_EQ(-1, item.value);
    }
}

// ---- the corpus ----------------------------------------------------------------------

// A library whose items hold the drawing containers found in the corpus
// files, each behind the first drawing group of its file, listed and loaded.
TEST_F(ResLibTest, CorpusDrawingsListAndLoad) {
    const QString folder = support::corpusFolder("drawings");
    if (folder.isEmpty()) GTEST_SKIP() << "no corpus";
    ResLibWriter writer;
    int category = 0;
    int written = 0;
    for (const QString& path : support::corpusFiles(folder)) {
        QFile f(path);
        // Files that cannot be opened or are larger than 64 MiB are passed over before a category
        // is numbered, so the category numbers stay without gaps.
        if (!f.open(QIODevice::ReadOnly) || f.size() > (64 << 20)) continue;
        const QByteArray bytes = f.readAll();
        QByteArray group;
        int item = 0;
        writer.category(QStringLiteral("%1.C").arg(++category));
        for (uint64_t at : ioreader::ZRecordWalk::findContainers(bytes)) {
            // A record header is 8 bytes, little endian: the type in bytes 2 and 3, the length in
            // bytes 4 to 7. The uint8_t casts matter because a plain char may be signed, and a
            // byte above 0x7F would then set the upper bits.
            const uint16_t type = uint16_t(uint8_t(bytes[int(at) + 2]) | (uint8_t(bytes[int(at) + 3]) << 8));
            const uint32_t length = uint32_t(uint8_t(bytes[int(at) + 4])) | uint32_t(uint8_t(bytes[int(at) + 5])) << 8 |
                                    uint32_t(uint8_t(bytes[int(at) + 6])) << 16 |
                                    uint32_t(uint8_t(bytes[int(at) + 7])) << 24;
            // The length comes from the file and may run past its end, so the record is cut to the
            // bytes that remain. The sum is made in 64 bits, since 8 + length could wrap in 32.
            const QByteArray record = bytes.mid(int(at), int(qMin<uint64_t>(8ull + length, uint64_t(bytes.size()) - at)));
            if (type == kDrawingGroup && group.isEmpty()) group = record;
            // At most 16 drawings are taken from one file, which bounds the size of the library
            // that is written.
            if (type != kDrawing || item >= 16) continue;
            ++item;
            ++written;
            // Items stop at 16, so category * 100 + item is different for each drawing: the fifth
            // one of the third category gets id 305.
            writer.item(QStringLiteral("%1.I").arg(item))
                .stream("Id", QByteArray::number(category * 100 + item))
                .stream("Office Drawing Shape Format", group + record);
        }
    }
    // A corpus without a single drawing is skipped, because the final check needs at least one
    // item that loads.
    if (!written) GTEST_SKIP() << "no drawing containers in " << folder.toStdString();
    zv_comptr<IZPopupShape> lib = open(writer);
    zv_comptr<IZPopupShapeImpEx> ext = extOf(lib.get());
    uint32_t groups = 0;
    ASSERT_EQ(0, lib->GetGroupCount(&groups));
    int loaded = 0;
    for (uint32_t g = 0; g < groups; ++g) {
        uint32_t items = 0;
        // A file without drawings still has its category, so a category that answers other than 0
        // is passed over and not counted as a failure.
        if (lib->GetItemCount(int32_t(g), &items) != 0) continue;
        for (uint32_t i = 0; i < items; ++i) {
            const int32_t shapes = ext->GetShapeCount(int32_t(g), int32_t(i));
            for (int32_t s = 0; s < shapes; ++s) {
                uint32_t w = 0, h = 0;
                // Type, size and ratio are called for what they do with real drawings, and their
                // answers are not checked, as the right values are not known here.
                ext->GetShapeType(int32_t(g), int32_t(i), s);
                ext->GetShapeSize(int32_t(g), int32_t(i), s, &w, &h);
            }
            float ratio = 0;
            ext->GetAspectRatio(int32_t(g), int32_t(i), &ratio);
            // Adds 1 for each item with at least one shape, however many shapes it has.
            loaded += shapes > 0;
        }
    }
    // Some drawings may give no shapes, so the test asks only that at least one item loads.
    EXPECT_GT(loaded, 0);
}

}  // namespace
