#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "host/clipboard/clipboard_formats.h"
#include "host/core/exceptions.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/picture.h"
#include "tests/support/raises.h"

namespace {

using testsupport::RaisedText;

using namespace host;

// A graphic class of the test's own: its "file" is one line of text.
class TNote : public TGraphic {
public:
    std::string ClassName() const override { return "TNote"; }
    void Assign(const TPersistent* source) override {
        if (const auto* note = dynamic_cast<const TNote*>(source)) {
            Text = note->Text;
            Changed(this);
            return;
        }
        TGraphic::Assign(source);
    }
    void Draw(TCanvas&, const TRect&) override {}
    void LoadFromStream(TStream& stream) override {
        Progress(this, TProgressStage::psStarting, 0, false, {}, "Loading...");
        Text.resize(static_cast<std::size_t>(stream.Size()));
        stream.ReadBuffer(Text.data(), stream.Size());
        if (Text == "bad")
            throw EInvalidGraphic("bad note");
    }
    void SaveToStream(TStream& stream) override {
        stream.WriteBuffer(Text.data(), static_cast<std::int64_t>(Text.size()));
    }
    std::string Text;

protected:
    int GetWidth() const override { return static_cast<int>(Text.size()); }
    int GetHeight() const override { return 1; }
    void DoSetWidth(int) override {}
    void DoSetHeight(int) override {}
    bool GetEmpty() const override { return Text.empty(); }
};

class PictureTest : public testing::Test {
protected:
    void SetUp() override {
        TPicture::RegisterFileFormat("Note", "Notes", GraphicClassOf<TNote>());
        TPicture::RegisterClipboardFormat(0xC123, GraphicClassOf<TNote>());
    }
    void TearDown() override {
        TPicture::UnregisterGraphicClass(GraphicClassOf<TNote>());
        for (const auto& file : files_)
            std::filesystem::remove(file);
    }
    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = TempPath(name);
        TMemoryStream stream;
        stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
        stream.SaveToFile(path);
        files_.push_back(path);
        return path;
    }
    // Test processes may run side by side: each writes files of its own.
    static std::string TempPath(const std::string& name) {
        return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name))
            .string();
    }
    std::vector<std::string> files_;
};

TEST_F(PictureTest, FilesLoadIntoTheClassOfTheirExtensionWhateverItsCase) {
    TPicture picture;
    picture.LoadFromFile(WriteFile("picture_test.NOTE", "hello"));
    ASSERT_NE(dynamic_cast<TNote*>(picture.Graphic()), nullptr);
    EXPECT_EQ(static_cast<TNote*>(picture.Graphic())->Text, "hello");
    EXPECT_EQ(picture.Width(), 5);
    EXPECT_EQ(picture.Bitmap(), nullptr);

    TBitmap bitmap;
    bitmap.SetSize(3, 2);
    const std::string bmp = TempPath("picture_test.Bmp");
    files_.push_back(bmp);
    bitmap.SaveToFile(bmp);
    picture.LoadFromFile(bmp);
    ASSERT_NE(picture.Bitmap(), nullptr);
    EXPECT_EQ(picture.Height(), 2);
}

TEST_F(PictureTest, UnknownExtensionsAndFailedLoadsKeepTheGraphic) {
    TPicture picture;
    picture.LoadFromFile(WriteFile("picture_test_keep.note", "kept"));
    TGraphic* kept = picture.Graphic();
    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"picture.xyz", "Unknown picture file extension (.xyz)"},
        {"dir.note/picture", "Unknown picture file extension (.)"},
        {WriteFile("picture_test_bad.note", "bad"), "bad note"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedText<EInvalidGraphic>([&] { picture.LoadFromFile(c.file); }), c.message)
            << c.file;
        EXPECT_EQ(picture.Graphic(), kept);
    }
    TPicture::UnregisterGraphicClass(GraphicClassOf<TNote>());
    EXPECT_THROW(picture.LoadFromFile(WriteFile("picture_test_gone.note", "x")), EInvalidGraphic);
    EXPECT_FALSE(TPicture::SupportsClipboardFormat(0xC123));
}

// A file's name promises its format: a bitmap is never written as BMP under the name of
// another format, and a refused name leaves no file behind.
TEST_F(PictureTest, SavingToAFileWritesOnlyTheFormatTheNameSays) {
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    struct Case {
        std::string name;
        bool written;
    };
    const Case cases[] = {{"picture_test_save.bmp", true},
                          {"picture_test_save.BMP", true},
                          {"picture_test_save", true},
                          {"picture_test_save.png", false},
                          {"picture_test_save.gif", false}};
    for (const auto& c : cases) {
        const std::string path = TempPath(c.name);
        files_.push_back(path);
        std::filesystem::remove(path);
        if (c.written) {
            bitmap.SaveToFile(path);
            TBitmap back;
            back.LoadFromFile(path);
            EXPECT_EQ(back.Width(), 2) << c.name;
        } else {
            EXPECT_EQ(RaisedText<EInvalidGraphic>([&] { bitmap.SaveToFile(path); }),
                      "Cannot save " + path + ": a TBitmap writes .bmp files, not ." +
                          FileNameExtension(path));
            EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
        }
    }
}

TEST_F(PictureTest, AGraphicIsCopiedIntoANewInstanceOfItsClass) {
    TNote note;
    note.Text = "copy me";
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &picture);
        ++changes;
    };
    picture.Assign(&note);
    auto* copy = dynamic_cast<TNote*>(picture.Graphic());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &note);
    EXPECT_EQ(copy->Text, "copy me");
    const int afterAssign = changes;
    copy->Changed(copy);
    EXPECT_EQ(changes, afterAssign + 1) << "the graphic's changes reach the picture";

    TPicture other;
    other.Assign(&picture);
    EXPECT_NE(other.Graphic(), picture.Graphic());
    EXPECT_EQ(static_cast<TNote*>(other.Graphic())->Text, "copy me");
    other.Assign(nullptr);
    EXPECT_EQ(other.Graphic(), nullptr);

    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    other.SetGraphic(&bitmap);
    ASSERT_NE(other.Bitmap(), nullptr);
    EXPECT_NE(other.Bitmap()->Handle(), bitmap.Handle());
    TBitmap target;
    other.AssignTo(&target);
    EXPECT_EQ(target.Width(), 2);
}

TEST_F(PictureTest, ProgressOfTheGraphicReachesThePicture) {
    TPicture picture;
    std::vector<std::string> messages;
    picture.OnProgress = [&](TObject*, TProgressStage, std::uint8_t, bool, const TRect&,
                             const std::string& message) { messages.push_back(message); };
    picture.LoadFromFile(WriteFile("picture_test_progress.note", "x"));
    EXPECT_EQ(messages, std::vector<std::string>{"Loading..."});
}

TEST_F(PictureTest, RegistriesListFormatsAndClipboardClasses) {
    const auto formats = TPicture::FileFormats();
    auto has = [&](const std::string& ext, const std::string& name) {
        return std::any_of(formats.begin(), formats.end(), [&](const TFileFormat& f) {
            return f.Extension == ext && f.GraphicClass.Name == name;
        });
    };
    EXPECT_TRUE(has("bmp", "TBitmap"));
    EXPECT_TRUE(has("Note", "TNote"));
    ASSERT_TRUE(TPicture::ClipboardFormatClass(0xC123));
    EXPECT_EQ(TPicture::ClipboardFormatClass(0xC123)->Name, "TNote");
    EXPECT_EQ(TPicture::ClipboardFormatClass(0xC124), nullptr);
}

TEST_F(PictureTest, ClipboardDataLoadsIntoTheClassOfItsFormat) {
    TBitmap bitmap;
    bitmap.SetSize(3, 2);
    std::uint16_t format = 0;
    win::HANDLE data = 0;
    gdi::HPALETTE palette = 0;
    TPicture source;
    source.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(data, 0u) << "an empty picture offers nothing";
    source.SetGraphic(&bitmap);
    source.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, win::CF_BITMAP);

    TPicture picture;
    picture.LoadFromClipboardFormat(format, data, palette);
    ASSERT_NE(picture.Bitmap(), nullptr);
    EXPECT_EQ(picture.Width(), 3);
    gdi::DeleteObject(data);

    // The note's class has no clipboard form of its own: the graphic base refuses, and so does
    // the picture for a format nobody registered. Either way the picture keeps its graphic.
    TGraphic* kept = picture.Graphic();
    for (const std::uint16_t unknown : {std::uint16_t{0xC123}, std::uint16_t{0xC124}}) {
        EXPECT_EQ(
            RaisedText<EInvalidGraphic>([&] { picture.LoadFromClipboardFormat(unknown, 0, 0); }),
            kUnknownClipboardFormat)
            << unknown;
        EXPECT_EQ(picture.Graphic(), kept);
    }
    TNote note;
    note.Text = "x";
    picture.SetGraphic(&note);
    EXPECT_THROW(picture.SaveToClipboardFormat(format, data, palette), EInvalidGraphic);
}

class TUnregistered : public TNote {
public:
    std::string ClassName() const override { return "TUnregistered"; }
};

TEST_F(PictureTest, AGraphicOfAnUnknownClassCannotBeCopied) {
    TUnregistered graphic;
    graphic.Text = "x";
    TPicture picture;
    EXPECT_THROW(picture.SetGraphic(&graphic), EInvalidGraphic);
    EXPECT_EQ(picture.Graphic(), nullptr);
}

} // namespace
