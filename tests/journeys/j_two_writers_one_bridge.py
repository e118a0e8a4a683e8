"""Two word processors and one bridge: both symbolise through the bridge
(its log shows the requests of each), a topic wordlist made in one is in
the other's wordlist chooser, a custom entry saved into it in one changes
how the other symbolises that word, the bridge killed: the writers go on alone
and start a new bridge; one writer killed: the other goes on with the
bridge. Nothing typed is lost."""

import os
import re
import signal

from journey import Journey
from quill import TITLE, bridges, save_as, symbol_above, wait_symbols, wait_words, words_shown

BRIDGE_LOG = (".local", "share", "Pellix", "Linkwell", "Linkwell.log")


def start_writer(j, known):
    """Starts a word processor and chooses "Write document" in its launcher;
    its main window is the one that was not there before."""
    program = j.start("quillpage")
    launcher = j.wait_window(r"^Quillpage$", timeout=90)
    x, y = j.find_text(r"^Write", wid=launcher)
    j.click(x, y - 40)  # the picture above the label
    found = {}

    def new_window():
        fresh = [w for w, _ in j.windows(TITLE + r"Untitled document 1") if w not in known]
        if fresh:
            found["wid"] = fresh[0]
        return bool(fresh)
    j.wait_until(new_window, "the new writer's window", timeout=60)
    j.wait_active(TITLE)
    return program, found["wid"]


def requests_of(j, pid):
    """The bridge's log lines of requests it served for a process (a
    request's id carries its program's process id)."""
    path = j.path(*BRIDGE_LOG)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8", errors="replace") as f:
        return [line for line in f
                if "enters request processing" in line and f"::0x{pid:08x}::" in line.lower()]


def button(j, wid, first, second):
    """The centre of a two-word label read in a window ("Add All", not the
    "All" of "All entries")."""
    found = []

    def look():
        seen = j.words_on_screen(wid)
        for (a, box_a), (b, box_b) in zip(seen, seen[1:]):
            if a == first and b == second and abs(box_a[1] - box_b[1]) < 8:
                found[:] = [((box_a[0] + box_b[2]) // 2, (box_a[1] + box_b[3]) // 2)]
                return True
        return False
    j.wait_until(look, f"the label '{first} {second}'", timeout=30)
    return found[0]


def wordlists_menu(j, wid, entry):
    """Symbols > Wordlists > the entry with a word matching entry, with the
    pointer as a person does."""
    j.activate(wid)
    j.wait_active(TITLE)
    j.key("alt+s")
    x, y = j.find_text(r"^Wordlists$")
    j.click(x, y)
    x, y = j.find_text(entry)
    j.click(x, y)


with Journey("two_writers_one_bridge") as j:
    # The bridge started by hand, its settings asking it to log every
    # request it serves.
    settings = j.path(".local", "share", "Pellix", "Linkwell", "Linkwell.xml")
    os.makedirs(os.path.dirname(settings), exist_ok=True)
    with open(settings, "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE Linkwell:settings>\n<linkwell>\n <system>\n  <loglevels>\n"
                "   <symboliser>3</symboliser>\n  </loglevels>\n </system>\n</linkwell>\n")
    bridge = j.start("linkwell")
    j.wait_until(lambda: bridges(j) == [bridge.pid], "the bridge to run", timeout=30,
                 detail=lambda: f"bridges: {bridges(j)}")

    first, one = start_writer(j, set())
    j.type("The cat sat on the mat. ")
    wait_symbols(j, one, ["cat", "sat", "mat"])
    j.shot("first-writer")

    second, two = start_writer(j, {one})
    j.type("A dog runs home. ")
    wait_symbols(j, two, ["dog", "runs", "home"])
    j.shot("second-writer")

    # Both were served by the one bridge; no writer started another.
    for writer in (first, second):
        j.wait_until(lambda: requests_of(j, writer.pid), f"the bridge's log shows requests of pid {writer.pid}",
                     timeout=30)
    j.check(bridges(j) == [bridge.pid], "one bridge serves both writers")

    # A topic wordlist made in the first writer ...
    wordlists_menu(j, one, r"^topic$")  # New topic wordlist...
    j.wait_window(r"^New topic wordlist$")
    j.type("Pets")
    j.key("Return")
    j.wait_no_window(r"^New topic wordlist$", timeout=30)

    # A word the second writer has no symbol for.
    j.activate(two)
    j.wait_active(TITLE)
    j.key("ctrl+End")
    j.type("Zorblat ")
    wait_words(j, two, present=["zorblat"])
    img = j.screenshot()
    j.check(symbol_above(img, words_shown(j, two)["zorblat"]) < 150, "a made-up word has no symbol")

    # In the first writer "cat" is retexted (F11) to that word, which keeps
    # the cat's symbol: a custom entry of the document ...
    j.activate(one)
    j.wait_active(TITLE)
    box = words_shown(j, one)["cat"]
    j.click((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
    j.key("F11")
    j.type("zorblat")
    j.key("Return")
    wait_symbols(j, one, ["zorblat"])
    j.shot("retexted")

    # ... saved into the new topic wordlist.
    wordlists_menu(j, one, r"^changes")  # Save wordlist changes...
    saver = j.wait_window(r"^Save wordlist changes$")
    x, y = j.find_text(r"^Pets$", wid=saver)
    j.click(x, y)
    x, y = button(j, saver, "Add", "All")
    j.click(x, y)
    j.wait_until(lambda: "zorblat" not in words_shown(j, saver), "the entry added to its wordlist", timeout=30)
    j.shot("saving-changes", wid=saver)
    j.key("Return")  # OK, the dialog's default button
    j.wait_no_window(r"^Save wordlist changes$")

    # The second writer's chooser lists the topic wordlist made in the
    # first; chosen, it gives the made-up word the cat's symbol there too.
    wordlists_menu(j, two, r"^Choose$")  # Choose wordlists...
    chooser = j.wait_window(r"^Choose Wordlists$")
    x, y = j.find_text(r"^pets$", wid=chooser)
    j.shot("chooser-lists-pets", wid=chooser)
    j.click(x, y)
    j.key("Return")  # OK, the dialog's default button
    j.wait_no_window(r"^Choose Wordlists$")
    wait_symbols(j, two, ["zorblat"])
    j.shot("second-writer-uses-the-entry")

    # The bridge killed: both writers go on alone, symbols and all ...
    bridge.kill(signal.SIGKILL)
    bridge.wait_exit(10)
    j.activate(one)
    j.wait_active(TITLE)
    j.key("ctrl+End")
    j.type("The bird sings. ")
    wait_symbols(j, one, ["bird", "sings"], timeout=90)
    j.shot("first-writer-alone")

    # ... and a writer starts a new bridge within its interval (20 s, a
    # minute allowed on a loaded machine).
    j.wait_until(lambda: len(bridges(j)) == 1, "a new bridge started by a writer", timeout=60,
                 detail=lambda: f"bridges: {bridges(j)}")
    j.log(f"new bridge: {bridges(j)}")

    # The second writer killed: the first goes on, with the new bridge.
    second.kill(signal.SIGKILL)
    second.wait_exit(10)
    j.activate(one)
    j.wait_active(TITLE)
    j.key("ctrl+End")
    j.type("A fish swims. ")
    wait_symbols(j, one, ["fish", "swims"], timeout=90)
    j.check(len(bridges(j)) == 1, "the new bridge serves on after a writer was killed")
    j.shot("first-writer-after-kills")

    # Nothing typed was lost: every word is on the page and in the saved
    # document.
    wait_words(j, one, present=["zorblat", "mat", "bird", "sings", "fish", "swims"])
    path = j.path("Documents", "kept.qpdoc")
    save_as(j, path)
    doc = j.zip_entry(path, "doc.xml").decode("utf-8")
    for word in ("zorblat", "sat", "mat", "bird", "sings", "fish", "swims"):
        j.check(word in doc, f"the saved document holds '{word}'")
