"""Opening files that are not documents the program can read: a document
cut short, a zip without its "doc.xml", a picture renamed to a document, an
empty file, a document whose elements nest 20,000 levels deep, and a file
that is not there. Each gets a clear, true message; the document being
written stays as it was, and the program goes on."""

import os
import re
import shutil
import zipfile

from journey import Journey
from quill import TITLE, file_dialog, save_as, start_writing, title, wait_symbols, wait_title, wait_words

with Journey("damaged_files") as j:
    program, main = start_writing(j)
    j.type("The cat sleeps. ")
    wait_symbols(j, main, ["cat"])
    good = j.path("Documents", "good.qpdoc")
    save_as(j, good)
    wait_title(j, r"\[good(\.qpdoc)?\]$")

    folder = j.path("Documents")
    data = open(good, "rb").read()
    files = {}
    files["cut.qpdoc"] = data[: len(data) // 2]
    nodoc = os.path.join(folder, "nodoc.qpdoc")
    with zipfile.ZipFile(nodoc, "w") as z:
        z.writestr("readme.txt", "no document here")
    picture = os.path.join(os.path.dirname(__file__), "..", "..", "quillpage", "data", "img", "quillpage.png")
    files["picture.qpdoc"] = open(picture, "rb").read()
    files["empty.qpdoc"] = b""
    # The saved document with 20,000 nested elements put inside its root
    # element: everything else in the archive as it was.
    deep = os.path.join(folder, "deep.qpdoc")
    with zipfile.ZipFile(good) as source, zipfile.ZipFile(deep, "w", zipfile.ZIP_DEFLATED) as z:
        for entry in source.infolist():
            content = source.read(entry.filename)
            if entry.filename == "doc.xml":
                root = re.search(rb"<[A-Za-z][^>]*>", content).end()
                content = content[:root] + b"<a>" * 20000 + b"</a>" * 20000 + content[root:]
            z.writestr(entry.filename, content)
    for name, content in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)
    def contents():
        return {n: open(os.path.join(folder, n), "rb").read() for n in os.listdir(folder)
                if os.path.isfile(os.path.join(folder, n))}
    before = contents()

    cases = [("cut.qpdoc", r"cannot be opened"), ("nodoc.qpdoc", r"cannot be opened"),
             ("picture.qpdoc", r"cannot be opened"), ("empty.qpdoc", r"cannot be opened"),
             ("deep.qpdoc", r"cannot be opened"),
             ("missing.qpdoc", r"not found|cannot find")]
    for name, message in cases:
        j.key("ctrl+o")
        file_dialog(j, os.path.join(folder, name))
        j.wait_text(message, timeout=60)
        if name == "deep.qpdoc":
            # Why it cannot be opened follows a long path that wraps
            # differently from one machine to the next; a read of the message
            # window alone or of the whole screen may each miss a line.
            box = j.wait_window(r"^Quillpage$")
            j.wait_until(lambda: any(re.search(r"nest\s+more\s+than", t)
                                     for t in (j.read_text(wid=box), j.read_text())),
                         "why: the elements nest too deep", timeout=60)
        j.shot(name.replace(".qpdoc", ""))
        if name != "missing.qpdoc":
            j.check(re.search(re.escape(name), j.read_text()), f"the message names {name}")
        j.key("Return")
        if name == "missing.qpdoc":
            # The file dialog itself said so and stays open for another name.
            j.key("Escape")
        j.wait_until(lambda: not j.windows(r"^Quillpage$"), "the message to close", timeout=30)
        # Nothing else changed: the document being written is shown, with
        # its words and title, and no other window opened.
        wait_title(j, r"\[good(\.qpdoc)?\]$")
        j.check(len(j.windows(TITLE)) == 1, "no window was added")
        wait_words(j, main, present=["cat", "sleeps"])
        j.check(program.running(), f"the program goes on after {name}")

    j.check(contents() == before, "no file was changed, added or removed")

    # The document itself still opens.
    j.key("ctrl+w")
    j.key("ctrl+o")
    file_dialog(j, good)
    wait_title(j, r"\[good(\.qpdoc)?\]$")
    wait_symbols(j, main, ["cat"])
