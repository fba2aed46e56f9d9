// A program of another project on the desktop clipboard, with the package's CMake files.
#include <cstdio>

#include "desktop/qt_clipboard.h"
#include "host/clipboard/clipboard.h"

int main() {
    desktop::TQtClipboard clipboard;
    host::SetClipboardBackend(&clipboard);
    host::SetClipboardBackend(nullptr);
    std::puts("the desktop clipboard was in place");
}
