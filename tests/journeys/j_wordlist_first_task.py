"""The README's first task in the wordlist program, in the README's own
order, by a new user: File > Open, ".TYKF" and "User", "User Wordlist";
the word typed into the previewer's Word field straight away; a picture
chosen in the Designer tab from its folders (the word stays, also when a
folder is clicked); "Plural" ticked, Add; File > Save and "Yes": the
status bar confirms the save and "Last change" shows the time of it.

Then the work that is not saved yet is never thrown away by an import:
Import asks first as New and Open do, and Cancel calls it off; a file that
is no wordlist (random bytes after FF FE, a picture renamed .tyk) is a
failed import that leaves the open list as it was; a truly empty file is
still taken as an empty wordlist. A .tyk wordlist saved back into its file
says so too. Last, the word processor shows the word with its picture."""

import datetime
import os
import re

from journey import Journey, colour_count
from listkeeper import (BLUE, TITLE, click_vertical, click_word, designer_search, leftmost, open_user_wordlist,
                        previewer_centre, previewer_word_box, tick)
from quill import start_writing, symbol_above, wait_words, words_shown

PICTURE_PNG = bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010806000000"
                            "1f15c4890000000d49444154789c6360000002000154a24f5d0000000049454e44ae426082")


def status_bar(j):
    """The text of the window's status bar (its last 40 pixels)."""
    wid = j.windows(TITLE)[0][0]
    x, y, w, h = j.geometry(wid)
    return j.read_text(box=(x, y + h - 40, x + w, y + h))


def last_change(j):
    """The "Last change" time of the left pane, as shown."""
    found = re.search(r"Last change:?\s*(.+)", j.read_text())
    return found.group(1).strip() if found else ""


def shown_time(text):
    """The time "Last change" shows ("28 Dec 2026 09:22:12"), or None."""
    found = re.search(r"(\d{1,2} \w{3} \d{4} \d{2}:\d{2}:\d{2})", text)
    try:
        return datetime.datetime.strptime(found.group(1), "%d %b %Y %H:%M:%S") if found else None
    except ValueError:
        return None


def import_tyk(j, path):
    """File > Import > .TYK, the file given by name."""
    j.key("alt+f", "i", "Return")


def choose_file(j, path):
    j.wait_text(r"File name|Look in")
    j.type(path)
    j.key("Return")


with Journey("wordlist_first_task") as j:
    bridge = j.start("linkwell", "--persistent")
    lk = j.start("listkeeper")
    j.wait_window(TITLE, timeout=120)
    j.wait_text(r"Removal Manager", timeout=60)

    # File > Open, ".TYKF" and "User", "User Wordlist"; the word typed at
    # once, without a click first.
    open_user_wordlist(j)
    j.type("zorblat")
    j.wait_text(r"zorblat", box=previewer_word_box(j), timeout=10)
    j.shot("word-typed-after-opening")

    # A picture from the designer's folders: clicking a folder keeps the word.
    click_vertical(j, r"^Designer$")
    x, y = j.find_text(r"^pictures$")
    j.click(x, y, repeat=2)
    j.shot("designer-shown")
    j.check(re.search(r"zorblat", j.read_text(box=previewer_word_box(j)) or ""),
            "the word typed stays in the Word field when the Designer tab is chosen")
    click_word(j, r"^parlance$")
    j.wait_text(r"able\.svg", timeout=30)
    j.shot("folder-clicked")
    j.check(re.search(r"zorblat", j.read_text(box=previewer_word_box(j)) or ""),
            "and when a folder of pictures is clicked")
    # The picture found through the designer's search window.
    designer_search(j, "always")
    results = j.wait_window(r"^Wordlist Designer Search Results$")
    j.wait_text(r"always\.svg", wid=results)
    x, y = j.find_text(r"^Dn$", wid=results)
    j.click(x, y)
    j.key("Escape")
    j.wait_no_window(r"^Wordlist Designer Search Results$")
    j.wait_until(lambda: colour_count(j.screenshot(), BLUE, box=previewer_centre(j), tolerance=60) > 300,
                 "the chosen picture in the previewer", timeout=30)
    j.check(re.search(r"zorblat", j.read_text(box=previewer_word_box(j)) or ""),
            "and when a picture is chosen")
    tick(j, "Plural")
    j.click(*leftmost(j, "Add"))
    j.wait_text(r"Entries\s+1\b")
    j.wait_text(r"zor.?lat")
    j.shot("entry-added")

    # File > Save and "Yes".
    before = last_change(j)
    j.key("alt+f", "s")
    confirm = j.wait_window(r"^Confirm$")
    j.wait_text(r"overwrite current file")
    j.shot("overwrite-question")
    x, y = j.find_text(r"^\W*yes$", wid=confirm)
    j.click(x, y)
    j.wait_no_window(r"^Confirm$")
    j.wait_until(lambda: re.search(r"Saved\s+User\s+Wordlist\.tykf", status_bar(j)), "the save confirmed in the "
                 "status bar", timeout=60)
    j.shot("saved")
    after = last_change(j)
    j.log(f"last change: {before!r} before the save, {after!r} after it")
    shown = shown_time(after)
    j.check(after != before and shown and abs((datetime.datetime.now() - shown).total_seconds()) < 120,
            f"\"Last change\" shows the time of the save ({before!r} before, {after!r} after)")

    # Work not saved yet: another entry, then Import. It asks; Cancel
    # calls it off and the entry stays.
    x, y = j.find_text(r"^Word$")
    j.click(x + 200, y)
    j.key("ctrl+a")
    j.type("blorptic")
    j.click(*leftmost(j, "Add"))
    j.wait_text(r"Entries\s+2\b")
    import_tyk(j, None)
    question = j.wait_window(r"^Changes found$")
    j.wait_text(r"save before importing")
    j.shot("import-asks")
    j.key("Escape")
    j.wait_no_window(r"^Changes found$")
    j.wait_text(r"Entries\s+2\b")
    j.check(not j.windows(r"^Import from TYK$"), "Cancel calls the import off")

    # Files that are no wordlist: "No" (do not save) and the file; the
    # import fails and the open list stays.
    garbage = j.path("random.tyk")
    with open(garbage, "wb") as f:
        f.write(b"\xff\xfe" + os.urandom(3000).replace(b"\n", b"x").replace(b"\r", b"y"))
    picture = j.path("picture.tyk")
    with open(picture, "wb") as f:
        f.write(PICTURE_PNG)
    for name, path in (("random bytes after FF FE", garbage), ("a picture renamed .tyk", picture)):
        import_tyk(j, path)
        question = j.wait_window(r"^Changes found$")
        x, y = j.find_text(r"^\W*no$", wid=question)
        j.click(x, y)
        choose_file(j, path)
        failed = j.wait_window(r"^Import \(\*\.tyk\) failed$", timeout=30)
        j.shot("import-failed-" + ("random" if path == garbage else "picture"))
        j.check(not j.windows(r"successful"), f"{name}: no success is reported")
        j.key("Return")
        j.wait_no_window(r"^Import \(\*\.tyk\) failed$")
        j.wait_text(r"Entries\s+2\b")
        j.wait_text(r"blorptic")
        j.check(re.search(r"zor.?lat", j.read_text()), f"{name}: the open list is kept")

    # A truly empty file is an empty wordlist, as before.
    empty = j.path("empty.tyk")
    open(empty, "wb").close()
    import_tyk(j, empty)
    question = j.wait_window(r"^Changes found$")
    x, y = j.find_text(r"^\W*no$", wid=question)
    j.click(x, y)
    choose_file(j, empty)
    j.wait_window(r"^Import \(\*\.tyk\) successful but nothing is loaded$", timeout=30)
    j.key("Return")
    j.wait_window(r"^Import \(\*\.tyk\) successful$", timeout=30)
    j.key("Return")
    j.wait_text(r"Entries\s+0\b")

    # A .tyk wordlist saved back into its file says so.
    wordlist = j.path("animals.tyk")
    with open(wordlist, "wb") as f:
        f.write(b"\xff\xfe" + "1\r\ncat||0|||||||||||\r\n".encode("utf-16-le"))
    import_tyk(j, wordlist)
    choose_file(j, wordlist)
    j.wait_window(r"^Import \(\*\.tyk\) successful$", timeout=30)
    j.key("Return")
    j.wait_text(r"Entries\s+1\b")
    x, y = j.find_text(r"^Word$")
    j.click(x + 200, y)
    j.key("ctrl+a")
    j.type("hamster")
    j.click(*leftmost(j, "Add"))
    j.wait_text(r"Entries\s+2\b")
    j.key("alt+f", "s")
    confirm = j.wait_window(r"^Confirm$")
    x, y = j.find_text(r"^\W*yes$", wid=confirm)
    j.click(x, y)
    j.wait_until(lambda: re.search(r"Saved\s+animals\.tyk", status_bar(j)), "the .tyk save confirmed", timeout=60)
    j.shot("tyk-saved")
    with open(wordlist, "rb") as f:
        text = f.read()[2:].decode("utf-16-le")
    j.check(text.startswith("2\r\n") and "hamster|" in text, f"the .tyk file holds both words ({text[:60]!r})")

    j.key("alt+f", "x")
    lk.wait_exit(timeout=30)

    # The word processor shows the word with its picture.
    program, main = start_writing(j)
    j.type("zorblat ")
    wait_words(j, main, present=["zorblat"])
    j.wait_until(lambda: symbol_above(j.screenshot(), words_shown(j, main)["zorblat"]) > 150,
                 "a symbol above zorblat", timeout=60)
    img = j.shot("word-processor")
    x0, y0, x1, _ = words_shown(j, main)["zorblat"]
    cx = (x0 + x1) // 2
    blue = colour_count(img, BLUE, box=(cx - 40, y0 - 80, cx + 40, y0 - 6), tolerance=60)
    j.check(blue > 15, f"the word processor shows zorblat with its picture ({blue} blue pixels)")
    j.check(bridge.running(), "the bridge served both programs and runs on")
