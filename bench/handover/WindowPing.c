// windowping WINDOW SECONDS: pings the window's program through the window manager's ping
// (_NET_WM_PING, which a Qt window answers from its main thread) for SECONDS, one ping at a time,
// the next a millisecond after each answer. Prints one line per ping: milliseconds since the
// start at which it was sent, and milliseconds to its answer. A ping that waits longer than a
// step of the main thread can only have waited for that step, so the longest answer is about the
// longest step while the pings ran. Ends early on SIGTERM or SIGINT, the ping in flight printed
// with its wait so far.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) { struct timespec t; clock_gettime(CLOCK_MONOTONIC, &t); return t.tv_sec * 1e3 + t.tv_nsec / 1e6; }

static volatile sig_atomic_t stopping = 0;
static void stop(int signal) { (void)signal; stopping = 1; }

int main(int argc, char** argv)
{
    if (argc < 3) { fprintf(stderr, "usage: windowping WINDOW SECONDS\n"); return 2; }
    Window window = (Window)strtoul(argv[1], NULL, 0);
    double seconds = atof(argv[2]);
    Display* d = XOpenDisplay(NULL);
    if (!d) return 3;
    signal(SIGTERM, stop);
    signal(SIGINT, stop);
    Window root = DefaultRootWindow(d);
    // The answer is sent to the root window for those who listen to its structure's changes.
    XSelectInput(d, root, StructureNotifyMask);
    Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False), ping = XInternAtom(d, "_NET_WM_PING", False);
    double start = now_ms(), end = start + seconds * 1e3;
    unsigned long sequence = 0;
    while (!stopping && now_ms() < end) {
        XEvent e = {0};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)ping;
        e.xclient.data.l[1] = (long)++sequence;
        e.xclient.data.l[2] = (long)window;
        double sent = now_ms();
        XSendEvent(d, window, False, NoEventMask, &e);
        XFlush(d);
        int answered = 0;
        while (!answered && !stopping) {
            while (XPending(d)) {
                XNextEvent(d, &e);
                if (e.type == ClientMessage && (Atom)e.xclient.data.l[0] == ping &&
                    (unsigned long)e.xclient.data.l[1] == sequence)
                    answered = 1;
            }
            if (answered) break;
            struct pollfd p = { ConnectionNumber(d), POLLIN, 0 };
            poll(&p, 1, 50);
        }
        printf("%.1f %.2f%s\n", sent - start, now_ms() - sent, answered ? "" : " unanswered");
        fflush(stdout);
        usleep(1000);
    }
    return 0;
}
