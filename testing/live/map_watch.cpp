// testing/live/map_watch.cpp -- `map_watch TITLE`: prints "watching" once it sees every
// top-level window of the X server, then "mapped 0x... MS" for each one of that whole title
// that is mapped, as it is mapped, and "gone 0x... MS" when it is unmapped or destroyed (MS:
// the monotonic clock in milliseconds, so that the time a window was shown is the
// program's, not that of a look that polls). For a window that may be gone again before a look that
// polls could find it: the server tells this program of each window made and mapped, and
// each window's title is read as soon as the server tells it is set (the server held while a
// new window is first looked at, so that a title set meanwhile is told too).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace {

// A window gone between the server's word of it and the look at it is no error here.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

std::string TitleOf(Display* d, Window w, Atom netName, Atom utf8) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &items, &after, &data) == Success &&
        data && type == utf8 && format == 8)
        title.assign(reinterpret_cast<const char*>(data), items);
    if (data) XFree(data);
    if (!title.empty()) return title;
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) title = name;
    if (name) XFree(name);
    return title;
}

long long NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

struct Seen {
    std::string title;
    bool mapped = false;
    bool told = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: map_watch TITLE\n");
        return 2;
    }
    const std::string wanted = argv[1];
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "map_watch: no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(d);
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);
    std::printf("watching\n");
    std::fflush(stdout);

    std::map<Window, Seen> windows;
    auto tell = [&](Window w, Seen& s) {
        if (s.told || !s.mapped || s.title != wanted) return;
        s.told = true;
        std::printf("mapped 0x%lx %lld\n", static_cast<unsigned long>(w), NowMs());
        std::fflush(stdout);
    };
    auto gone = [&](Window w) {
        auto it = windows.find(w);
        if (it == windows.end() || !it->second.told || !it->second.mapped) return;
        it->second.mapped = false;
        std::printf("gone 0x%lx %lld\n", static_cast<unsigned long>(w), NowMs());
        std::fflush(stdout);
    };
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        switch (e.type) {
        case CreateNotify: {
            if (e.xcreatewindow.parent != root) break;
            const Window w = e.xcreatewindow.window;
            XGrabServer(d);
            XSelectInput(d, w, PropertyChangeMask);
            windows[w].title = TitleOf(d, w, netName, utf8);
            XUngrabServer(d);
            XFlush(d);
            break;
        }
        case PropertyNotify: {
            const Atom a = e.xproperty.atom;
            if (a != XA_WM_NAME && a != netName) break;
            auto it = windows.find(e.xproperty.window);
            if (it == windows.end()) break;
            const std::string title = TitleOf(d, it->first, netName, utf8);
            if (!title.empty()) it->second.title = title;
            tell(it->first, it->second);
            break;
        }
        case MapNotify: {
            if (e.xmap.event != root) break;
            Seen& s = windows[e.xmap.window];
            s.mapped = true;
            tell(e.xmap.window, s);
            break;
        }
        case UnmapNotify:
            if (e.xunmap.event != root) break;
            gone(e.xunmap.window);
            windows[e.xunmap.window].mapped = false;
            break;
        case DestroyNotify:
            if (e.xdestroywindow.event != root) break;
            gone(e.xdestroywindow.window);
            windows.erase(e.xdestroywindow.window);
            break;
        default: break;
        }
    }
}
