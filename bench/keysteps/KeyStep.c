// keystep COUNT PAUSE_MS KEY [KEY2]: COUNT times, PAUSE_MS apart, sends KEY (alternating with
// KEY2 when given) and Ctrl+C through XTest to the focused window, waits until the CLIPBOARD
// gets a new owner (XFixes) and reads its text back. Prints one line per step: milliseconds to
// the text, milliseconds to the new owner, "SAME" when the text did not change, the text.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <poll.h>

static double now_ms(void) { struct timespec t; clock_gettime(CLOCK_MONOTONIC, &t); return t.tv_sec * 1e3 + t.tv_nsec / 1e6; }

static int fixes_base;
static int wait_event(Display* d, XEvent* e, int type, double deadline)
{
    for (;;) {
        while (XPending(d)) {
            XNextEvent(d, e);
            if (e->type == type && (type != fixes_base + XFixesSelectionNotify || ((XFixesSelectionNotifyEvent*)e)->owner != None)) return 1;
        }
        double left = deadline - now_ms();
        if (left <= 0) return 0;
        struct pollfd p = { ConnectionNumber(d), POLLIN, 0 };
        poll(&p, 1, (int)left + 1);
    }
}

int main(int argc, char** argv)
{
    if (argc < 4) { fprintf(stderr, "usage: keystep COUNT PAUSE_MS KEY [KEY2]\n"); return 2; }
    int count = atoi(argv[1]); int pause = atoi(argv[2]);
    Display* d = XOpenDisplay(NULL);
    if (!d) return 3;
    int fe, ferr; XFixesQueryExtension(d, &fe, &ferr); fixes_base = fe;
    Window root = DefaultRootWindow(d);
    Window w = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
    Atom clip = XInternAtom(d, "CLIPBOARD", False), utf8 = XInternAtom(d, "UTF8_STRING", False), prop = XInternAtom(d, "KEYSTEP", False);
    XFixesSelectSelectionInput(d, root, clip, XFixesSetSelectionOwnerNotifyMask);
    KeyCode key = XKeysymToKeycode(d, XStringToKeysym(argv[3]));
    KeyCode key2 = argc > 4 ? XKeysymToKeycode(d, XStringToKeysym(argv[4])) : 0;
    KeyCode ctrl = XKeysymToKeycode(d, XK_Control_L), c = XKeysymToKeycode(d, XK_c);
    char last[4096] = "";
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        XEvent e;
        while (XPending(d)) XNextEvent(d, &e);
        KeyCode k = (key2 && (i % 2)) ? key2 : key;
        double t0 = now_ms();
        XTestFakeKeyEvent(d, k, True, 0); XTestFakeKeyEvent(d, k, False, 0);
        XTestFakeKeyEvent(d, ctrl, True, 0); XTestFakeKeyEvent(d, c, True, 0);
        XTestFakeKeyEvent(d, c, False, 0); XTestFakeKeyEvent(d, ctrl, False, 0);
        XFlush(d);
        if (!wait_event(d, &e, fe + XFixesSelectionNotify, t0 + 5000)) { fprintf(stderr, "no owner change at %d\n", i); failures++; continue; }
        double t1 = now_ms();
        XConvertSelection(d, clip, utf8, prop, w, CurrentTime);
        if (!wait_event(d, &e, SelectionNotify, t0 + 5000) || e.xselection.property == None) { fprintf(stderr, "no text at %d\n", i); failures++; continue; }
        double t2 = now_ms();
        Atom type; int fmt; unsigned long n, after; unsigned char* data = NULL;
        XGetWindowProperty(d, w, prop, 0, 1024, True, AnyPropertyType, &type, &fmt, &n, &after, &data);
        char text[4096]; snprintf(text, sizeof text, "%.*s", (int)n, data ? (char*)data : "");
        if (data) XFree(data);
        int same = strcmp(text, last) == 0;
        strcpy(last, text);
        printf("%.3f %.3f %s %s\n", t2 - t0, t1 - t0, same ? "SAME" : "new", text);
        fflush(stdout);
        usleep(pause * 1000);
    }
    return failures ? 1 : 0;
}
