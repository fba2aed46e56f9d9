// Plays a GIF animation in a Qt widget: its pictures are composed once, up front, and a timer
// shows each for its delay. With --once the program ends after the last picture.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <vector>

#include "gif/model/drawing/frame_sequence.h"
#include "gif/model/facade/image.h"

namespace {

struct TPicture {
    QImage Pixels;
    int DelayMs;
};

class TPlayer : public QWidget {
public:
    TPlayer(std::vector<TPicture> pictures, bool once)
        : Pictures_(std::move(pictures)), Once_(once) {
        setFixedSize(Pictures_.front().Pixels.size());
        Show(0);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawImage(0, 0, Pictures_[Shown_].Pixels);
    }

private:
    void Show(std::size_t index) {
        Shown_ = index;
        update();
        const bool last = index + 1 == Pictures_.size();
        if (last && (Once_ || Pictures_.size() == 1)) {
            if (Once_)
                QTimer::singleShot(Pictures_[index].DelayMs, qApp, &QApplication::quit);
            return;
        }
        QTimer::singleShot(Pictures_[index].DelayMs, this,
                           [this, last, index] { Show(last ? 0 : index + 1); });
    }

    std::vector<TPicture> Pictures_;
    bool Once_;
    std::size_t Shown_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool once = argc == 3 && std::strcmp(argv[1], "--once") == 0;
    if (argc != 2 && !once) {
        std::fprintf(stderr, "usage: qt_player [--once] FILE.gif\n");
        return 2;
    }
    const char* file = argv[argc - 1];
    std::vector<TPicture> pictures;
    try {
        gifimage::TGIFImage image;
        image.LoadFromFile(file);
        gifimage::ComposeFrames(
            image, 1, host::clWhite, [&](const gifimage::TComposedFrame& picture) {
                QImage pixels(picture.Rgba.data(), picture.Width, picture.Height, 4 * picture.Width,
                              QImage::Format_RGBA8888);
                pictures.push_back({pixels.copy(), picture.DelayMs});
                return true;
            });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", file, error.what());
        return 1;
    }
    if (pictures.empty()) {
        std::fprintf(stderr, "%s: no picture to show\n", file);
        return 1;
    }
    TPlayer player(std::move(pictures), once);
    player.show();
    return QApplication::exec();
}
