// Textures of the format dialogs: preset names, list entries and the list
// filled from the layer's texture source.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QImage>
#include <QTemporaryDir>

#include "bridges/textures.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"

namespace {

// Reads the display name and frees the string, which belongs to the caller. The HRESULT is
// dropped, so a test that cares about it calls GetName() itself.
QString nameOf(IVuxTexture* texture) {
    BSTR name = nullptr;
    texture->GetName(&name);
    const QString s = qstringFromBstr(name);
    SysFreeString(name);
    return s;
}

// The list starts without entries and without a source. fillFrom() has to be called before user
// textures can be added.
zv_comptr<ZWTextureMgr> newList() {
    zv_comptr<ZWTextureMgr> list;
    EXPECT_EQ(0, ZWTextureMgr::create(list.put()));
    return list;
}

// A new entry, owned through its IVuxTexture part.
zv_comptr<IVuxTexture> newEntry(int32_t preset, const QString& file, IVuxTextureObject* object,
                                const ZWVuxTexture::Identifier* id = nullptr) {
    ZWVuxTexture* entry = nullptr;
    EXPECT_EQ(0, ZWVuxTexture::create(preset, file, object, id, &entry));
    // Takes over the reference that create() handed out; adding one more would keep the entry
    // alive beyond the test.
    return zv_comptr<IVuxTexture>::adopt(entry);
}
zv_comptr<IVuxTexture> entryFor(IVuxTextureObject* object) { return newEntry(1, QString(), object); }
// The cast is valid because the entries passed in come from ZWVuxTexture::create(). No reference
// is added, so the result may be used only while t lives.
ZWVuxTexture* impl(const zv_comptr<IVuxTexture>& t) { return static_cast<ZWVuxTexture*>(t.get()); }

class TexturesTest : public ::testing::Test {
protected:
    // A picture file of the size in the test's folder.
    QString picture(int w, int h) {
        // The size is part of the name, so pictures of different sizes lie side by side while a
        // second one of the same size replaces the first.
        const QString path = dir.filePath(QStringLiteral("t%1x%2.png").arg(w).arg(h));
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    hostsim::Host host;
    // Refers into host and therefore has to be declared after it, as members are initialised in
    // the order of their declaration.
    hostsim::TextureSource& source = host.dialogs.textures;
    QTemporaryDir dir;
};

}  // namespace

TEST(PresetTextureNames, KeysMatchExactly) {
    struct Case { const char16_t* key; const char* name; };
    // The lookup forgives nothing: a capital letter, a missing digit or a trailing blank finds no
    // name, and an empty or null key gives null as well.
    const Case cases[] = {
        {u"pane1", "Pane1"},
        {u"VuxPresetTextureMixed", "Mixed texture"},
        {u"animal_skin", "Leather"},
        {u"circle", "Radialized Pattern"},
        {u"twine", "Twine"},
        {u"Pane1", nullptr},
        {u"pane", nullptr},
        {u"pane1 ", nullptr},
        {u"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char16_t* name = presetTextureDisplayName(c.key);
        if (!c.name)
            EXPECT_EQ(nullptr, name) << (c.key ? qstringFromBstr(c.key).toStdString() : "null");
        else
            EXPECT_EQ(QString::fromLatin1(c.name), qstringFromBstr(name ? name : u"(null)"));
    }
}

// The names are translated once per process, so this runs in a process of its own.
TEST(PresetTextureNames, AreTranslatedInTheDrawingContext) {
    // In this style the child process starts the test program afresh and runs only this test, so
    // no earlier lookup can have fixed the untranslated names.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The translation is set before the first lookup, since later changes would come too late. The
    // child reports through its exit code: 0 only if the text is "Wasser" and the second call
    // returns the same pointer.
    EXPECT_EXIT(
        {
            hostsim::Runtime::instance().setTranslation(QStringLiteral("vux_drawing"),
                                                        QStringLiteral("DRAWINGSTR_TRANSFER_WATER"),
                                                        QStringLiteral("Wasser"));
            const char16_t* first = presetTextureDisplayName(u"water");
            // Built once: the same text, at the same place, ever after.
            const bool ok = first && qstringFromBstr(first) == QStringLiteral("Wasser") &&
                            presetTextureDisplayName(u"water") == first;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(TexturesTest, AnEntryWithoutADisplayNameShowsThePresetNameOrTheTexturesOwnName) {
    // The texture's own name is the key "water"; the capital letter shows that the preset table
    // was consulted.
    EXPECT_EQ(QStringLiteral("Water"), nameOf(entryFor(source.textures[1]).get()));
    // "brick" is not among the preset keys, so the entry falls back to the name the texture object
    // carries.
    hostsim::TextureObject* brick = source.add(QStringLiteral("brick"), 1, 77);
    EXPECT_EQ(QStringLiteral("brick"), nameOf(entryFor(brick).get()));

    zv_comptr<IVuxTexture> named = entryFor(brick);
    named->SetName(u"My brick");
    EXPECT_EQ(QStringLiteral("My brick"), nameOf(named.get()));
    // A null name removes the display name, and the fallback applies again.
    named->SetName(nullptr);
    EXPECT_EQ(QStringLiteral("brick"), nameOf(named.get()));

    // No display name and no texture object: nothing to show.
    zv_comptr<IVuxTexture> empty = entryFor(nullptr);
    // The output variable starts with an old string. GetName() must set it to null without freeing
    // what was there, so the second pointer is kept to free the string afterwards.
    BSTR name = SysAllocString(u"stale");
    BSTR const stale = name;
    EXPECT_EQ(status::S_FALSE_, empty->GetName(&name));
    EXPECT_EQ(nullptr, name);
    SysFreeString(stale);
}

TEST_F(TexturesTest, AnEntryReportsPresetFileObjectAndIdentifier) {
    hostsim::TextureObject* water = source.textures[1];
    const ZWVuxTexture::Identifier id = water->identifier;
    zv_comptr<IVuxTexture> preset = newEntry(1, QString(), water, &id);
    int16_t isPreset = 0;
    impl(preset)->IsPreset(&isPreset);
    // -1 is the true value of the automation boolean type, so a comparison with 1 would fail.
    EXPECT_EQ(-1, isPreset);
    BSTR file = nullptr;
    EXPECT_EQ(status::kFail, impl(preset)->GetFileName(&file));
    const uint8_t* data = nullptr;
    int32_t size = 0;
    preset->GetIdentifier(&data, &size);
    // An ASSERT, because the comparison below reads as many bytes from data as the identifier has.
    ASSERT_EQ(16, size);
    EXPECT_TRUE(std::equal(id.begin(), id.end(), data));
    zv_comptr<IVuxTextureObject> object;
    ASSERT_EQ(0, impl(preset)->GetTextureObject(object.put()));
    EXPECT_EQ(water, object.get());

    zv_comptr<IVuxTexture> user = newEntry(0, QStringLiteral("/pics/a.png"), nullptr);
    // isPreset still holds the -1 of the first entry, so the 0 shows that the call writes its
    // answer in both cases.
    impl(user)->IsPreset(&isPreset);
    EXPECT_EQ(0, isPreset);
    ASSERT_EQ(0, impl(user)->GetFileName(&file));
    EXPECT_EQ(QStringLiteral("/pics/a.png"), qstringFromBstr(file));
    SysFreeString(file);
    EXPECT_EQ(status::kFail, impl(user)->GetTextureObject(object.put()));
    // Without an identifier nobody is told to read 16 bytes.
    user->GetIdentifier(&data, &size);
    // data and size still describe the preset's identifier from above, so null and 0 prove that
    // the call resets both.
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0, size);
}

TEST_F(TexturesTest, TheListHoldsTheSourcesPresetKindsOncePerIdentifier) {
    // Of these four only "twine" gets in. Kinds 0 and 4 are left out, and "again" carries
    // identifier 1, which "pane1" has already taken. With the source's own three that makes four
    // names.
    source.add(QStringLiteral("kind0"), 0, 10);
    source.add(QStringLiteral("kind4"), 4, 11);
    source.add(QStringLiteral("again"), 2, 1);  // the identifier of "pane1"
    source.add(QStringLiteral("twine"), 3, 12);
    zv_comptr<ZWTextureMgr> list = newList();
    list->fillFrom(&source);
    EXPECT_EQ(1, source.refreshes);
    QStringList names;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        zv_comptr<IVuxTexture> entry;
        ASSERT_EQ(0, list->GetItem(i, entry.put()));
        names << nameOf(entry.get());
    }
    EXPECT_EQ((QStringList{"Pane1", "Water", "Fell", "Twine"}), names);
}

TEST_F(TexturesTest, ItemsAndRemovalCheckTheirRange) {
    zv_comptr<ZWTextureMgr> list = newList();
    zv_comptr<IVuxTexture> entry;
    // Removing from an empty list is a failure, not a silent success.
    EXPECT_EQ(status::kFail, list->RemoveLast());
    list->fillFrom(&source);
    ASSERT_EQ(3, list->GetCount());
    // Valid indexes run from 0 to 2 with three entries; 3, the count itself, is the first one
    // beyond the end.
    for (int32_t bad : {-1, 3, 1000}) EXPECT_EQ(status::kFail, list->GetItem(bad, entry.put())) << bad;
    EXPECT_EQ(0, list->RemoveLast());
    EXPECT_EQ(2, list->GetCount());
    EXPECT_EQ(status::kFail, list->GetItem(2, entry.put()));
}

TEST_F(TexturesTest, UserTexturesAreMadeFromPicturesWithinTheSizeLimit) {
    struct Case { int w, h; int16_t check; HRESULT result; };
    // The limit is 2048 for each side and includes 2048 itself. One side of 2049 is enough to
    // abort, but only when the check is asked for: the same picture passes with check 0.
    const Case cases[] = {
        {2048, 2048, 1, status::S_OK_},
        {2049, 10, 1, status::kAbort},
        {10, 2049, 1, status::kAbort},
        {2049, 10, 0, status::S_OK_},
    };
    for (const Case& c : cases) {
        zv_comptr<ZWTextureMgr> list = newList();
        list->fillFrom(&source);
        const QString file = picture(c.w, c.h);
        zv_comptr<IVuxTexture> added;
        EXPECT_EQ(c.result, list->AddUserTexture(file.toStdU16String().c_str(), u"Mine", c.check, added.put()))
            << c.w << "x" << c.h;
        // Three presets plus the new entry make four; a refused picture must leave the list at
        // three.
        EXPECT_EQ(c.result == 0 ? 4 : 3, list->GetCount());
        EXPECT_EQ(c.result == 0, bool(added));
    }
}

TEST_F(TexturesTest, AUserTextureCarriesItsFileNameAndObject) {
    zv_comptr<ZWTextureMgr> list = newList();
    list->fillFrom(&source);
    source.userTextureType = 12;  // stretched by the host
    const std::u16string file = picture(40, 30).toStdU16String();
    zv_comptr<IVuxTexture> added;
    ASSERT_EQ(0, list->AddUserTexture(file.c_str(), u"Mine", 1, added.put()));
    EXPECT_EQ(QStringLiteral("Mine"), nameOf(added.get()));
    ASSERT_EQ(1u, source.made.size());
    EXPECT_EQ(texturekind::kUserFile, source.made[0]->kind);
    // Type 12 from the host becomes mode 6, and type 1 further down becomes mode 0.
    EXPECT_EQ(6, source.made[0]->mode);
    zv_comptr<IUserTextureInfo> info;
    // The file name is reached by asking the returned entry for a second interface, so this also
    // covers its QueryInterface().
    ASSERT_EQ(0, added->QueryInterface(iids::IUserTextureInfo, info.putVoid()));
    BSTR name = nullptr;
    ASSERT_EQ(0, info->GetFileName(&name));
    EXPECT_EQ(QString::fromStdU16String(file), qstringFromBstr(name));
    SysFreeString(name);

    source.userTextureType = 1;
    ASSERT_EQ(0, list->AddUserTexture(file.c_str(), nullptr, 0, added.put()));
    EXPECT_EQ(0, source.made[1]->mode);
}

TEST_F(TexturesTest, NothingIsAddedWithoutASourceOrForAFileTheHostCannotUse) {
    zv_comptr<ZWTextureMgr> list = newList();
    zv_comptr<IVuxTexture> added;
    const std::u16string file = picture(8, 8).toStdU16String();
    // The picture is a good one; the call fails because the list was not given a source yet.
    EXPECT_EQ(status::kFail, list->AddUserTexture(file.c_str(), u"x", 1, added.put()));
    list->fillFrom(nullptr);
    EXPECT_EQ(0, list->GetCount());
    EXPECT_EQ(status::kFail, list->AddUserTexture(file.c_str(), u"x", 1, added.put()));

    list->fillFrom(&source);
    // The list has its source now, so the two failures are due to the file alone: one path that
    // does not exist and one that is null.
    EXPECT_EQ(status::kFail, list->AddUserTexture(u"/no/such/picture.png", u"x", 1, added.put()));
    EXPECT_EQ(status::kFail, list->AddUserTexture(nullptr, u"x", 1, added.put()));
    EXPECT_EQ(3, list->GetCount());
    EXPECT_FALSE(added);
}

TEST_F(TexturesTest, TheListAndItsEntriesAreReleasedWithIt) {
    // Counted before the list exists, so that the numbers below are independent of whatever else
    // holds a lock.
    const int32_t before = dgmodule::lockCount();
    {
        zv_comptr<ZWTextureMgr> list = newList();
        list->fillFrom(&source);
        // One reference is the host's own, the other the list's.
        EXPECT_EQ(2, source.refCount());  // the list keeps the source while it lives
        // The list itself and its three entries hold one lock each.
        EXPECT_EQ(before + 4, dgmodule::lockCount());
    }
    EXPECT_EQ(before, dgmodule::lockCount());
    EXPECT_EQ(1, source.refCount());
}
