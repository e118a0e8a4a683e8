"""A newer release announced by the update service the settings name: the
word processor asks it once it has started ("Write document"), tells the
user about the new version in a notice of its own, and keeps a sign at the
right end of the menu bar through which the notice opens again. (The word
processor never asked.) The service is a small web server of this journey
on the loopback address."""

import http.server
import os
import re
import threading

from journey import Journey
from quill import TITLE

ANSWER = (b'<?xml version="1.0"?><pk_update><modules><Quillpage platform="win">'
          b"<revision>999999</revision><version>9.9</version><type>HTML</type>"
          b"<url>http://127.0.0.1/quillpage.msi</url>"
          b"<html>&lt;p&gt;Bigger symbols for everyone.&lt;/p&gt;</html></Quillpage></modules></pk_update>")
NOTICE = r"^New Version Available$"


class UpdateService(http.server.BaseHTTPRequestHandler):
    asked = []

    def do_GET(self):
        UpdateService.asked.append(self.path)
        self.send_response(200)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(ANSWER)))
        self.end_headers()
        self.wfile.write(ANSWER)

    def log_message(self, *args):
        pass


def name_the_service(j, address):
    """The address of the update service in the user's settings, as an
    administrator sets it before the program starts."""
    path = os.path.join(j.home, ".local", "share", "Pellix", "Quillpage", "Quillpage.xml")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("</quillpage>", f" <updates>\n  <server>{address}</server>\n </updates>\n</quillpage>")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


with Journey("update_notice") as j:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), UpdateService)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        name_the_service(j, f"http://127.0.0.1:{server.server_address[1]}")
        # "Write document": the user's own writing interface.
        program = j.start("quillpage")
        launcher = j.wait_window(r"^Quillpage$", timeout=90)
        x, y = j.find_text(r"^Write", wid=launcher)
        j.click(x, y - 40)
        main = j.wait_window(TITLE + r"Untitled document 1", timeout=60)

        notice = j.wait_window(NOTICE, timeout=60)
        j.wait_text(r"new version of Quillpage is available", wid=notice)
        j.wait_text(r"Bigger symbols for everyone", wid=notice)
        # The version offered, beside its caption "Version:", on the line
        # above the notice's sentence (read there alone: a read of the whole
        # notice passes over its small bold caption).
        nx, _, nw, _ = j.geometry(notice)
        _, sy = j.find_text(r"^available\.?$", wid=notice)
        j.wait_text(r"Version:?\s*9\.9", box=(nx, sy - 30, nx + nw, sy - 8), flags=0)
        j.shot("notice")
        j.check(any(re.match(r"^/Quillpage/update\.php\?build=\d+&locale=", p) for p in UpdateService.asked),
                f"the service was asked for this program's updates: {UpdateService.asked}")
        j.key("Return")  # "Close", the notice's default button
        j.wait_no_window(NOTICE)

        # The sign at the right end of the menu bar: the notice again.
        # The sign is green; the title bar above the menu bar is blue, the
        # menu bar's own buttons grey. (The window's reported top may lie
        # below its frame's: the rows above it are looked at too.)
        wx, wy, ww, _ = j.geometry(main)
        j.log(f"main window at {(wx, wy, ww)}")
        band = []

        def coloured_sign():
            img = j.screenshot()
            band[:] = [(x, y) for x in range(max(0, wx + ww - 300), min(1600, wx + ww)) for y in range(0, min(1000, wy + 60))
                       for r, g, b in [img.getpixel((x, y))[:3]] if g > r + 60 and g > b + 60]
            return bool(band)
        j.wait_until(coloured_sign, "a coloured sign at the right end of the menu bar", timeout=10)
        j.shot("menu-bar-sign")
        sx = sum(x for x, _ in band) // len(band)
        sy = sum(y for _, y in band) // len(band)
        j.click(sx, sy)
        notice = j.wait_window(NOTICE, timeout=30)
        j.wait_text(r"Bigger symbols for everyone", wid=notice)
        j.shot("notice-again")
        j.check(program.running(), "the program goes on")
    finally:
        server.shutdown()
