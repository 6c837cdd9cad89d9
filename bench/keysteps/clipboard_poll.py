#!/usr/bin/python3
"""Times arrow key + Ctrl+C as a clipboard client sees it, polling the selection (python3-xlib).

    clipboard_poll.py IDS_FILE [--steps 100] [--pause 0.3] [--key Down] [--out FILE]

Sends KEY and Ctrl+C through XTest to the focused window, then asks for the CLIPBOARD as
UTF8_STRING, as a client pasting would, and asks again as long as the answer is not the next
row's id; a step is timed from the keys sent to the answer that holds it. Unlike KeyStep.c it
does not wait for the new owner: its first request may reach the program before the keys have
been acted on. IDS_FILE holds the first column of the table, one cell a line, from the heading
on; a warm-up Ctrl+C tells which of them the cursor is on. Prints one line per step to --out
(milliseconds, requests made, the text) and median and p90 on standard output; a step whose id
never comes within --timeout is counted apart and left out of the times.
"""
import argparse
import select
import statistics
import sys
import time

from Xlib import X, Xatom, XK, display
from Xlib.ext import xtest


class Clipboard:
    def __init__(self, d):
        self.d = d
        self.window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.clipboard = d.intern_atom("CLIPBOARD")
        self.utf8 = d.intern_atom("UTF8_STRING")
        self.property = d.intern_atom("CLIPBOARD_POLL")

    def text(self, deadline):
        """One request: the text the owner answers with, or None when it refuses or is silent."""
        self.window.convert_selection(self.clipboard, self.utf8, self.property, X.CurrentTime)
        self.d.flush()
        while time.monotonic() < deadline:
            if not self.d.pending_events():
                # The connection's socket: wait for the answer without spinning.
                select.select([self.d.fileno()], [], [], max(0.0, deadline - time.monotonic()))
                continue
            event = self.d.next_event()
            if event.type != X.SelectionNotify or event.selection != self.clipboard:
                continue
            if event.property == X.NONE:
                return None
            reply = self.window.get_full_property(self.property, X.AnyPropertyType)
            self.window.delete_property(self.property)
            if reply is None:
                return None
            value = reply.value
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        return None


def send_keys(d, key):
    control = d.keysym_to_keycode(XK.XK_Control_L)
    c = d.keysym_to_keycode(XK.XK_c)
    if key:
        code = d.keysym_to_keycode(XK.string_to_keysym(key))
        xtest.fake_input(d, X.KeyPress, code)
        xtest.fake_input(d, X.KeyRelease, code)
    xtest.fake_input(d, X.KeyPress, control)
    xtest.fake_input(d, X.KeyPress, c)
    xtest.fake_input(d, X.KeyRelease, c)
    xtest.fake_input(d, X.KeyRelease, control)
    d.flush()


def wait_for(clipboard, wanted, timeout):
    """Asks until the answer is one of the wanted texts; returns (text, requests) or (None, n)."""
    deadline = time.monotonic() + timeout
    requests = 0
    while time.monotonic() < deadline:
        text = clipboard.text(deadline)
        requests += 1
        if text is not None and text.strip() in wanted:
            return text.strip(), requests
    return None, requests


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("ids")
    parser.add_argument("--steps", type=int, default=100)
    parser.add_argument("--pause", type=float, default=0.3)
    parser.add_argument("--key", default="Down")
    parser.add_argument("--timeout", type=float, default=5.0)
    parser.add_argument("--out")
    args = parser.parse_args()
    ids = [line.rstrip("\n") for line in open(args.ids, encoding="utf-8")]
    index = {text: i for i, text in reversed(list(enumerate(ids)))}

    d = display.Display()
    clipboard = Clipboard(d)
    send_keys(d, None)
    # A program's first answer can take seconds (it loads what serves the clipboard).
    start, _ = wait_for(clipboard, set(index), 30.0)
    if start is None:
        sys.exit("the warm-up copy never reached the clipboard")
    row = index[start]
    missed_last = False
    time.sleep(args.pause)

    out = open(args.out, "w") if args.out else None
    times, asks, missed = [], [], 0
    for _ in range(args.steps):
        if row + 1 >= len(ids):
            break
        # After a step whose copy never came (its row counted as reached), the next copy may be
        # of that row or of the one after it.
        wanted = ids[row + (0 if missed_last else 1):row + 2]
        t0 = time.monotonic()
        send_keys(d, args.key)
        text, requests = wait_for(clipboard, set(wanted), args.timeout)
        elapsed = (time.monotonic() - t0) * 1e3
        missed_last = text is None
        if text is None:
            missed += 1
            row += 1
            print(f"row {row}: the clipboard did not hold {ids[row]!r} within {args.timeout} s", file=sys.stderr)
        else:
            row = index[text]
            times.append(elapsed)
            asks.append(requests)
            if out:
                print(f"{elapsed:.3f} {requests} {text}", file=out, flush=True)
        time.sleep(args.pause)

    times.sort()
    n = len(times)
    p90 = times[min(n - 1, int(0.9 * n))]
    more = sum(a > 1 for a in asks)
    print(f"steps {n}: median {statistics.median(times):.2f} ms, p90 {p90:.2f}, max {times[-1]:.2f}; "
          f"steps asked more than once: {more}, requests {sum(asks)}; steps without their copy: {missed}")


if __name__ == "__main__":
    main()
