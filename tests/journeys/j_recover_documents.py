"""Work in three documents when the program is killed: the first and third
never saved, the second saved once as dog.qpdoc and changed since. At the
next start it offers to recover; each document comes back in a window of
its own, with its words and its own name (dog.qpdoc keeps its name),
marked as not saved. The recovery copies are never offered among the
recent documents, and quitting cleanly (the changes not kept) leaves none
of them behind."""

import os
import re
import signal
import zipfile

from journey import Journey
from quill import TITLE, recent_documents, save_as, start_writing, title, wait_symbols, wait_title, wait_words


def recovery_files(j):
    """The recovery copies the program keeps in the user's profile."""
    found = []
    for folder, _, names in os.walk(j.home):
        found += [os.path.join(folder, n) for n in names if ".recovery" in n]
    return found


def recovered_words(j):
    """The words the recovery copies hold now. A copy is replaced in one
    step when a round of auto-save writes it, so one that is read is whole;
    a round that ran while a sentence was being typed holds only part of it."""
    words = set()
    for path in recovery_files(j):
        try:
            with zipfile.ZipFile(path) as archive:
                xml = archive.read("doc.xml").decode("utf-8", "replace")
        except (OSError, KeyError, zipfile.BadZipFile):
            continue
        words |= {w.lower() for w in re.findall(r"\w+", re.sub(r"<[^>]*>", " ", xml))}
    return words


with Journey("recover_documents") as j:
    program, main = start_writing(j)

    # Auto-save every 30 seconds: Tools > Preferences, the System page.
    j.key("alt+o")
    j.key("p")
    prefs = j.wait_window(r"^Set Start-up Preferences$")
    x, y = j.find_text(r"^Appearance$", wid=prefs)
    j.click(x, y)
    j.wait_until(lambda: re.search(r"Auto save", j.read_text(wid=prefs)) or j.key("Right"),
                 "the page with the auto-save interval", timeout=60)
    x, y = j.find_text(r"^minutes$", wid=prefs)
    j.click(x, y)
    x, y = j.find_text(r"^seconds$")
    j.click(x, y)
    j.shot("every-30-seconds")
    # OK, the dialog's default button (its picture hides its word from the
    # reading).
    j.key("Return")
    j.wait_no_window(r"^Set Start-up Preferences$")

    texts = {"cat": "The cat sleeps. ", "dog": "A dog runs. ", "birds": "Birds fly. "}
    dog_file = j.path("Documents", "dog.qpdoc")
    first = True
    for word, text in texts.items():
        if not first:
            j.key("ctrl+n")
            wait_words(j, main, absent=list(texts))
        first = False
        j.type(text)
        wait_symbols(j, main, [word])
        if word == "dog":
            # Saved once, then changed: the change is in no file of the
            # user's.
            save_as(j, dog_file)
            wait_title(j, r"\[dog(\.qpdoc)?\]$")
            j.type("It barks. ")
            wait_symbols(j, main, ["barks"])
            wait_title(j, r"dog(\.qpdoc)?\*\]$")
    j.check(len(j.windows(TITLE)) == 1 and re.search(r"\*\]$", title(j)), "the last document is marked unsaved")

    # The program keeps a copy of each unsaved document; then it is killed.
    # A round that ran while the last sentence was typed keeps only part of
    # it: wait for a round that holds every sentence whole.
    last_words = {"sleeps", "barks", "fly"}
    j.wait_until(lambda: len(recovery_files(j)) >= 3 and last_words <= recovered_words(j),
                 "a recovery copy of each of the three documents, with all its words",
                 timeout=120, detail=lambda: f"found {recovery_files(j)} holding {sorted(recovered_words(j))}")
    program.kill(signal.SIGKILL)
    program.wait_exit(30)

    program = j.start("quillpage")
    launcher = j.wait_window(r"^Quillpage$", timeout=90)
    x, y = j.find_text(r"^Write", wid=launcher)
    j.click(x, y - 40)
    j.wait_text(r"did not close properly", timeout=60)
    j.shot("offered")
    box = j.wait_window(r"^Quillpage$")
    x, y = j.find_text(r"^Yes$", wid=box)
    j.click(x, y)

    # Every document is back, with its words and marked as not saved.
    j.wait_until(lambda: not j.windows(r"did not close"), "the question to close", timeout=30)
    seen = {}

    def visit():
        """Reads the page of the active window and notes which document it is.
        Only a document not seen yet counts: until the chosen window comes to
        the front the page read is still the one before it."""
        shown = [w for w in texts if w in {t.strip(".,").lower() for t, _ in j.words_on_screen(main)}]
        if len(shown) == 1 and shown[0] not in seen:
            seen[shown[0]] = title(j)
            return True
        return False
    main = j.wait_window(TITLE, timeout=60)
    for n in range(3):
        # The Window menu lists the windows; the n-th is chosen with the keys.
        j.key("alt+w")
        j.key(*(["Down"] * n), "Return")
        j.wait_until(visit, "another recovered document's words on the page", timeout=60,
                     detail=lambda: f"seen so far {seen}")
        j.shot("recovered-%d" % n)
    j.check(sorted(seen) == sorted(texts), f"all three documents recovered: {seen}")
    for word, t in seen.items():
        j.check(re.search(r"\*\]$", t), f"the recovered document with '{word}' is marked unsaved: {t!r}")
    j.check(re.search(r"\[dog(\.qpdoc)?\*\]$", seen.get("dog", "")),
            f"the saved document comes back with its own name: {seen.get('dog')!r}")
    for word in ("cat", "birds"):
        j.check(re.search(r"\[Untitled document \d+\*\]$", seen.get(word, "")),
                f"the never-saved document with '{word}' comes back untitled: {seen.get(word)!r}")
    j.check(not re.search(r"recovery", " ".join(seen.values()), re.IGNORECASE),
            f"no window is named after a recovery copy: {seen}")

    # File > Recent documents: the document saved, never a recovery copy.
    menu = recent_documents(j, r"dog")
    j.shot("recent-documents")
    j.check(not re.search(r"recovery", menu, re.IGNORECASE), f"no recovery copy among the recent documents: {menu!r}")
    j.key("Escape", "Escape")

    # A clean quit, the changes not kept: no recovery copy is left. Each
    # window asks about its own changes; "Don't save" answers each.
    j.key("ctrl+q")
    answered = []
    for _ in range(3):
        j.wait_until(lambda: not program.running() or [w for w, _ in j.windows(r"^Quillpage$") if w not in answered],
                     "the next question about unsaved changes", timeout=60)
        if not program.running():
            break
        box = [w for w, _ in j.windows(r"^Quillpage$") if w not in answered][0]
        j.wait_text(r"unsaved changes|changes before closing", wid=box)
        x, y = j.find_text(r"^Don", wid=box)
        j.click(x, y)
        answered.append(box)
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")
    j.check(not recovery_files(j), f"no recovery copy left after a clean quit: {recovery_files(j)}")
