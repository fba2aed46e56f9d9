// How much processor time an animation costs while it plays: a threaded painter plays an
// animated corpus picture for 10 seconds on the real clock while the main thread idles as a
// desktop program's event loop does, running the painter's calls as they come. Prints the
// processor time of the whole process per second of playback.
//
//   build/bench/painter_cpu [FILE] [SECONDS]

#include <ctime>
#include <iomanip>
#include <iostream>
#include <string>

#include "gif/model/facade/image.h"
#include "host/core/file_stream.h"
#include "host/graphics/bitmap.h"
#include "host/threads/clock.h"
#include "host/threads/main_thread.h"
#include "host/threads/message_loop.h"

namespace {

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    const std::string file =
        argc > 1 ? argv[1] : std::string(GIFIMAGE_CORPUS_DIR) + "/wuffs-testdata/muybridge.gif";
    const int seconds = argc > 2 ? std::stoi(argv[2]) : 10;
    host::SetMainThread();

    gifimage::TGIFImage image;
    {
        host::TFileStream stream(file, host::fmOpenRead);
        image.LoadFromStream(stream);
    }
    image.SetPaintOptions(gifimage::DefaultPaintOptions | gifimage::poDirectPaint |
                          gifimage::poLoopForever);
    int frames = 0;
    image.OnFrameEnd = [&frames](host::TObject*) { ++frames; };
    host::TBitmap screen;
    screen.SetSize(image.Width(), image.Height());

    const double cpuBefore = ProcessCpuSeconds();
    const host::win::DWORD start = host::win::timeGetTime();
    image.Draw(screen.Canvas(), host::Rect(0, 0, image.Width(), image.Height()));
    host::win::WaitOnMainThread([] { return false; }, host::win::DWORD(seconds) * 1000);
    const double played = double(host::win::timeGetTime() - start) / 1000;
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    image.StopAllPainters();

    std::cout << std::fixed << std::setprecision(3) << file << ": " << image.Width() << " x "
              << image.Height() << ", " << image.Frames().ItemCount() << " frames; " << frames
              << " shown in " << played << " s\n"
              << "processor time: " << cpu * 1000 / played << " ms per second of playback ("
              << cpu * 100 / played << " % of one core)" << std::endl;
    return 0;
}
