"""Opening a long document someone else wrote: a reader of about twenty
pages of symbolised prose. Its first page shows and takes typing at once,
the end of the document is reached with Ctrl+End and written to, a Return
there starts a paragraph on that later page, and saving keeps every
paragraph: the words typed are where they were typed and nothing else
changed."""

import os
import subprocess
import xml.etree.ElementTree as ET

from journey import TIME_SCALE, Journey
from quill import TITLE, file_dialog, start_writing, wait_symbols, wait_title, wait_words


def paragraphs(path):
    """The words of each paragraph of a saved document, as its text
    section holds them (the first alternative of a word with several)."""
    root = ET.fromstring(Journey.zip_entry(path, "doc.xml"))
    found = []
    for cp in root.iter("cp"):
        words = []
        for cs in cp.findall("cs"):
            for e in cs:
                text = e.find("calt/cmap/text") if e.tag == "altlist" else e.find("text") if e.tag == "cmap" else None
                if text is not None and text.text:
                    words.append(text.text)
        found.append(" ".join(words))
    return found


with Journey("open_long_document") as j:
    # The reader is made beforehand, as the word processor saves it, by the
    # build's editing benchmark (the shipped prose, symbolised).
    reader = j.path("Documents", "reader.qpdoc")
    os.makedirs(os.path.dirname(reader), exist_ok=True)
    made = subprocess.run([os.path.join(j.bin_dir, "editbench"), "--pages", "20", "--save", reader],
                          env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), capture_output=True, text=True,
                          timeout=600 * TIME_SCALE)
    j.log(made.stdout.strip())
    j.check(made.returncode == 0 and os.path.exists(reader), f"the reader is made: {made.stderr[-500:]}")
    before = paragraphs(reader)
    j.check(len(before) > 200 and before[0].startswith("This document"),
            f"the reader has its paragraphs ({len(before)})")

    program, main = start_writing(j)
    j.key("ctrl+o")
    file_dialog(j, reader)
    wait_title(j, r"\[reader(\.qpdoc)?\]$", timeout=120)
    wait_symbols(j, main, ["document"], timeout=120)
    j.shot("opened")

    # Typing at once at the start of the first page.
    j.key("ctrl+Home")
    j.type("Zebra ")
    wait_symbols(j, main, ["zebra"])
    wait_title(j, r"\[reader(\.qpdoc)?\*\]$")
    j.shot("first-page-typed")

    # The end of the document: the view goes to the last page and the word
    # typed there shows.
    j.key("ctrl+End")
    j.type(" Giraffe")
    wait_words(j, main, present=["giraffe"], absent=["zebra"], timeout=120)
    # A Return on that later page: a new paragraph there takes the typing.
    j.key("Return")
    j.type("Lion")
    wait_words(j, main, present=["giraffe", "lion"], absent=["zebra"], timeout=120)
    j.shot("last-page-typed")

    # Saved under its own name: every paragraph kept, the two words where
    # they were typed.
    j.key("ctrl+s")
    wait_title(j, r"\[reader(\.qpdoc)?\]$", timeout=120)
    j.wait_file(reader)
    after = paragraphs(reader)
    j.check(len(after) == len(before) + 1, f"{len(after)} paragraphs saved, were {len(before)} and one was added")
    j.check(after[0] == "Zebra " + before[0], f"the first paragraph starts with the typed word: {after[0][:80]!r}")
    j.check(after[-2] == before[-1] + " Giraffe",
            f"the last paragraph read in ends with the typed word: {after[-2][-80:]!r}")
    j.check(after[-1] == "Lion", f"the paragraph the Return made holds the word typed in it: {after[-1]!r}")
    changed = [i for i in range(1, len(before) - 1) if after[i] != before[i]]
    j.check(not changed, f"no other paragraph changed (changed: {changed[:5]})")
    j.check(program.running(), "the program goes on")
