// The Qt plugin through Qt itself: QImageReader and QMovie read through it what the library's
// command shows, QImageWriter and the animation writer make files that giflib reads back.
// QT_PLUGIN_PATH names the build folder, whose imageformats/ holds the plugin.

#include <cstdlib>

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMovie>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

#include "qtimageformat/gif_animation_writer.h"
#include "tests/imageformats/shown_pictures.h"
#include "tests/support/corpus.h"
#include "tests/support/gif_builder.h"
#include "tests/support/giflib_oracle.h"
#include "tests/support/viewer_composer.h"

namespace {

using namespace testsupport;
using imageformats_test::AppendOverBackground;

QByteArray AsQt(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

Bytes FileBytes(const QString& path) {
    return ReadFileBytes(path.toStdString());
}

std::vector<std::uint8_t> OverBackground(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            AppendOverBackground(rgb, argb.pixel(x, y));
    return rgb;
}

// A synchronous painter holds a frame 12 s at most; a viewer's waits as long as the file says.
constexpr int kLongestSynchronousWait = 12000;

TEST(QtPluginReading, EveryFileReadsAsTheCommandShowsIt) {
    for (const std::string& file : imageformats_test::EveryTestFile()) {
        SCOPED_TRACE(file);
        const imageformats_test::ShownPictures shown = imageformats_test::ShownByCommand(file);
        QImageReader reader(QString::fromStdString(file), "gif");
        // Qt's own handler has no Quality option: this is ours.
        ASSERT_TRUE(reader.supportsOption(QImageIOHandler::Quality));
        if (!shown.Played) {
            EXPECT_TRUE(reader.read().isNull());
            continue;
        }
        ASSERT_EQ(reader.imageCount(), static_cast<int>(shown.Rgb.size()));
        EXPECT_EQ(reader.size(), QSize(shown.Width, shown.Height));
        for (std::size_t i = 0; i < shown.Rgb.size(); ++i) {
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull())
                << "picture " << i << ": " << reader.errorString().toStdString();
            EXPECT_TRUE(OverBackground(image) == shown.Rgb[i]) << "picture " << i;
            if (shown.DelayMs[i] < kLongestSynchronousWait) {
                EXPECT_EQ(reader.nextImageDelay(), shown.DelayMs[i]) << "picture " << i;
            }
        }
        EXPECT_FALSE(reader.canRead());
    }
}

// A 2 x 1 screen; frame 1 draws a red left pixel and leaves the right one untouched, frame 2
// turns the screen blue after the first one gave its area back (disposal 2).
Bytes TwoFrameFile(int loop) {
    Bytes file = Concat({HeaderWithColors(2, 1, {0xFF0000, 0x0000FF, 0x00FF00, 0x000000}),
                         Comment({"made by hand"})});
    if (loop >= 0)
        file = Concat({file, Loop(loop)});
    return Concat({file,
                   GraphicControl(0x09, 5, 3),
                   Image(0, 0, 2, 1, {0, 3}),
                   GraphicControl(0x00, 7, 0),
                   Image(0, 0, 2, 1, {1, 1}),
                   {0x3B}});
}

TEST(QtPluginReading, ComposesTransparencyDisposalAndTiming) {
    QByteArray bytes = AsQt(TwoFrameFile(3));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    EXPECT_TRUE(reader.supportsAnimation());
    EXPECT_EQ(reader.loopCount(), 3);
    EXPECT_EQ(reader.text("Description"), QString("made by hand"));
    const QImage first = reader.read();
    EXPECT_EQ(first.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(qAlpha(first.pixel(1, 0)), 0); // transparent, nothing drawn before
    EXPECT_EQ(reader.nextImageDelay(), 5 * 12);
    ASSERT_TRUE(reader.jumpToImage(1));
    const QImage second = reader.read();
    EXPECT_EQ(second.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(reader.nextImageDelay(), 7 * 12);
    EXPECT_FALSE(reader.jumpToImage(2));
}

TEST(QtPluginReading, LoopCountsFollowTheLoopingExtension) {
    // Qt counts -1 for ever and 0 for once; the file 0 for ever and no extension for once.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, -1}, {2, 2}};
    for (const auto& [stored, qt] : cases) {
        QByteArray bytes = AsQt(TwoFrameFile(stored));
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "gif");
        EXPECT_EQ(reader.loopCount(), qt) << "stored " << stored;
    }
}

TEST(QtPluginReading, FilesItCannotShowFailWithoutPictures) {
    for (const Bytes& file : imageformats_test::UnshowableFiles()) {
        QByteArray bytes = AsQt(file);
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "gif");
        EXPECT_TRUE(reader.read().isNull());
    }
}

TEST(QtPluginReading, QMoviePlaysEveryPictureThenStops) {
    QByteArray bytes = AsQt(TwoFrameFile(-1));
    QBuffer buffer(&bytes);
    QMovie movie(&buffer, "gif");
    ASSERT_TRUE(movie.isValid());
    EXPECT_EQ(movie.frameCount(), 2);
    std::vector<QRgb> shown;
    QObject::connect(&movie, &QMovie::frameChanged,
                     [&] { shown.push_back(movie.currentImage().pixel(0, 0)); });
    QEventLoop loop;
    QObject::connect(&movie, &QMovie::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    movie.start();
    loop.exec();
    EXPECT_EQ(shown, (std::vector<QRgb>{0xFFFF0000u, 0xFF0000FFu}));
    EXPECT_EQ(movie.state(), QMovie::NotRunning);
}

// 16 x 4: eight opaque colours in the top rows, see-through below.
QImage EightColors() {
    QImage image(16, 4, QImage::Format_ARGB32);
    const QRgb colors[] = {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00,
                           0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFF804020};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, y < 2 ? colors[x % 8] : 0x20FF0000u);
    return image;
}

// The colour giflib gives pixel (x, y) of the first frame as 0xAARRGGBB, alpha 0 where
// transparent.
QRgb GiflibPixel(const OracleImage& gif, int x, int y) {
    const OracleFrame& frame = gif.Frames.at(0);
    const int index = frame.Pixels.at(static_cast<std::size_t>(y * frame.Width + x));
    if (index == frame.TransparentIndex)
        return 0;
    const std::uint8_t* c = &frame.Colors.at(static_cast<std::size_t>(3 * index));
    return qRgb(c[0], c[1], c[2]);
}

TEST(QtPluginWriting, EveryQImageFormatSavesAStillGiflibReads) {
    const QImage::Format formats[] = {QImage::Format_ARGB32,   QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_RGB32,    QImage::Format_RGB888,
                                      QImage::Format_RGBA8888, QImage::Format_RGBX64,
                                      QImage::Format_Indexed8, QImage::Format_Grayscale8,
                                      QImage::Format_Mono};
    QTemporaryDir dir;
    for (const QImage::Format format : formats) {
        SCOPED_TRACE(static_cast<int>(format));
        const QImage image = EightColors().convertToFormat(format);
        const QString path = dir.filePath("still.gif");
        ASSERT_TRUE(image.save(path));
        const OracleImage gif = DecodeWithGiflib(FileBytes(path));
        ASSERT_TRUE(gif.Complete);
        ASSERT_EQ(gif.Frames.size(), 1u);
        const QImage expected = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb want = qAlpha(expected.pixel(x, y)) < 128 ? 0 : expected.pixel(x, y);
                ASSERT_EQ(GiflibPixel(gif, x, y), want) << x << ", " << y;
            }
    }
}

TEST(QtPluginWriting, IndexedImagesKeepTheirTable) {
    QImage image(3, 1, QImage::Format_Indexed8);
    image.setColorTable({0xFF102030, 0xFFA0B0C0, 0x00000000, 0xFF405060});
    image.setPixel(0, 0, 3);
    image.setPixel(1, 0, 2);
    image.setPixel(2, 0, 0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(QImageWriter(&buffer, "gif").write(image));
    const OracleImage gif = DecodeWithGiflib(Bytes(bytes.begin(), bytes.end()));
    ASSERT_EQ(gif.Frames.size(), 1u);
    const std::vector<std::uint8_t> table(gif.Frames[0].Colors.begin(),
                                          gif.Frames[0].Colors.begin() + 12);
    EXPECT_EQ(table, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0xA0, 0xB0, 0xC0, 0, 0, 0, 0x40,
                                                0x50, 0x60}));
    EXPECT_EQ(gif.Frames[0].Pixels, (std::vector<std::uint8_t>{3, 2, 0}));
    EXPECT_EQ(gif.Frames[0].TransparentIndex, 2);
}

// Columns of one colour each: without dithering every column keeps one index; Floyd-Steinberg
// spreads each column's error over several.
bool ColumnsAreUniform(const OracleImage& gif) {
    const OracleFrame& frame = gif.Frames.at(0);
    for (int x = 0; x < frame.Width; ++x)
        for (int y = 1; y < frame.Height; ++y)
            if (frame.Pixels[static_cast<std::size_t>(y * frame.Width + x)] != frame.Pixels[x])
                return false;
    return true;
}

TEST(QtPluginWriting, QualityChoosesTheDitherAndDescriptionIsAComment) {
    QImage ramp(600, 8, QImage::Format_RGB32);
    for (int y = 0; y < ramp.height(); ++y)
        for (int x = 0; x < ramp.width(); ++x)
            ramp.setPixel(x, y, qRgb(x * 255 / 599, (x * 7) % 256, 255 - x * 255 / 599));
    const auto written = [&](int quality) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QImageWriter writer(&buffer, "gif");
        writer.setQuality(quality);
        writer.setText("Description", "a ramp");
        EXPECT_TRUE(writer.write(ramp));
        return DecodeWithGiflib(Bytes(bytes.begin(), bytes.end()));
    };
    EXPECT_TRUE(ColumnsAreUniform(written(0)));
    const OracleImage dithered = written(-1);
    EXPECT_FALSE(ColumnsAreUniform(dithered));
    const std::string extensions(dithered.Frames[0].Extensions.begin(),
                                 dithered.Frames[0].Extensions.end());
    EXPECT_NE(extensions.find("a ramp"), std::string::npos);
}

TEST(QtPluginWriting, ANullImageIsRefused) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImageWriter writer(&buffer, "gif");
    EXPECT_FALSE(writer.write(QImage()));
    EXPECT_TRUE(bytes.isEmpty());
}

QImage Filled(QRgb color) {
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

TEST(GifAnimationWriter, WritesPicturesDelaysAndLoopCount) {
    GifAnimationWriter writer;
    writer.setLoopCount(2);
    QImage third = Filled(0xFF00FF00);
    third.setPixel(0, 0, 0x00000000);
    ASSERT_TRUE(writer.addFrame(Filled(0xFFFF0000), 100));
    ASSERT_TRUE(writer.addFrame(Filled(0xFF0000FF), 200));
    ASSERT_TRUE(writer.addFrame(third, 300));
    QTemporaryDir dir;
    ASSERT_TRUE(writer.finish(dir.filePath("a.gif"))) << writer.errorString().toStdString();
    EXPECT_EQ(writer.frameCount(), 0);
    const ViewerPlay play = PlayAsViewer(FileBytes(dir.filePath("a.gif")), Viewer::Giflib);
    EXPECT_EQ(play.Width, 4);
    EXPECT_EQ(play.Loop, 2);
    ASSERT_EQ(play.Pictures.size(), 3u);
    EXPECT_EQ(play.Pictures[0].Delay, 10);
    EXPECT_EQ(play.Pictures[1].Delay, 20);
    EXPECT_EQ(play.Pictures[2].Delay, 30);
    EXPECT_EQ(play.Pictures[0].Pixels[5], 0xFF0000u);
    EXPECT_EQ(play.Pictures[1].Pixels[5], 0x0000FFu);
    EXPECT_EQ(play.Pictures[2].Pixels[5], 0x00FF00u);
    // The see-through pixel shows what is behind the animation, not the picture before.
    EXPECT_NE(play.Pictures[2].Pixels[0], 0x0000FFu);
}

// Programs save on worker threads while their main thread goes on with other things.
TEST(GifAnimationWriter, WritesOnAnyThread) {
    QByteArray bytes;
    std::thread worker([&] {
        GifAnimationWriter writer;
        writer.addFrame(Filled(0xFFFF0000), 100);
        writer.addFrame(Filled(0xFF00FF00), 100);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        writer.finish(buffer);
    });
    worker.join();
    EXPECT_EQ(DecodeWithGiflib(Bytes(bytes.begin(), bytes.end())).Frames.size(), 2u);
}

TEST(GifAnimationWriter, FailuresSayWhyAndKeepThePictures) {
    GifAnimationWriter writer;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(writer.finish(buffer));
    EXPECT_FALSE(writer.errorString().isEmpty());
    EXPECT_FALSE(writer.addFrame(QImage(), 10));
    ASSERT_TRUE(writer.addFrame(Filled(0xFFFF0000), 100));
    EXPECT_FALSE(writer.finish(QStringLiteral("/nonexistent-folder/a.gif")));
    EXPECT_EQ(writer.frameCount(), 1);
    ASSERT_TRUE(writer.finish(buffer));
    EXPECT_EQ(DecodeWithGiflib(Bytes(bytes.begin(), bytes.end())).Frames.size(), 1u);
}

} // namespace

// Qt finds the plugin as any program would: on the plugin path, set before Qt starts.
int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_PLUGIN_PATH", GIFIMAGE_PLUGIN_PATH, 1);
    const QTemporaryDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
