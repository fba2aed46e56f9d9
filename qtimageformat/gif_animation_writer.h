#pragma once
// GIF animations of QImages, for Qt programs: pictures added with their delays, the loop
// count, then finish. QImageWriter writes one picture a file; this writes many. Every picture
// is reduced to a palette of its own (indexed images keep their table), pixels of alpha below
// half are transparent, and the whole is optimised without changing what it shows.
//
//     GifAnimationWriter writer;
//     writer.setLoopCount(-1);
//     writer.addFrame(first, 50);
//     writer.addFrame(second, 50);
//     if (!writer.finish("out.gif")) qWarning() << writer.errorString();

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

class QIODevice;

class GifAnimationWriter {
public:
    GifAnimationWriter();
    ~GifAnimationWriter();
    GifAnimationWriter(const GifAnimationWriter&) = delete;
    GifAnimationWriter& operator=(const GifAnimationWriter&) = delete;

    // Repetitions after the first showing: -1 (the default) for ever, 0 to play once.
    void setLoopCount(int loopCount);
    // 0 to 100: 0 writes true-colour pictures without dithering, above 0 (the default, 100)
    // with Floyd-Steinberg dithering.
    void setQuality(int quality);
    // 2 to 256 colours a picture (default 256).
    void setColorCount(int colors);
    // Written as the file's comment.
    void setDescription(const QString& text);
    // The optimiser's level, 0 (none) to 3 (default 2).
    void setOptimizeLevel(int level);

    // Adds a picture shown for delayMs milliseconds (kept in hundredths of a second, as the
    // file stores them). Every picture is placed at the top left; the animation is as large as
    // the largest. Answers false, with errorString(), for a null image.
    bool addFrame(const QImage& image, int delayMs);
    int frameCount() const;

    // Writes the file (or the device) and starts anew. Answers false, with errorString(),
    // when there is no picture or writing failed; the pictures are then kept, and a file is
    // not left half written.
    bool finish(const QString& fileName);
    bool finish(QIODevice& device);

    QString errorString() const;

private:
    bool Encode(QByteArray& bytes);
    void StartAnew();

    int LoopCount_ = -1;
    int Quality_ = 100;
    int Colors_ = 256;
    int OptimizeLevel_ = 2;
    QString Description_;
    QList<QImage> Frames_;
    QList<int> Delays_;
    QString Error_;
};
