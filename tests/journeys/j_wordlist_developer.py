"""The wordlist program's side rooms, on a fresh profile: the Removal
Manager's folder tree (only the wordlist folders shown, a folder opened in
it lists its wordlist files, one of them moved to the desktop's trash) and
the about box with the credits of the shipped pictures; then, in developer
mode, a designer picture sent to the picture viewer the user set (a small
script that writes down what it was given), the state viewer telling where
an entry's picture comes from, and the "Changes detected" question: an
entry's symbol changed, another entry chosen, "Back" keeps the change,
which Edit then puts on the entry (the exported .tyk file shows it)."""

import os
import re
import stat

from journey import Journey, colour_count
from listkeeper import (TITLE, click_edit, click_vertical, click_word, export_tyk, find_vertical, leftmost,
                        open_user_wordlist, previewer_centre, previewer_word_box, tick)


# The side tab that the "sdb" option adds, as read.
SDB_TAB = r"^SD[B8]$"

# The colour of a chosen row in a list.
CHOSEN = (48, 140, 198)


def quit_program(j, program):
    """File > Exit; the question about unsaved work, when it comes, answered
    Yes (nothing of it is kept)."""
    j.key("alt+f", "x")
    j.wait_until(lambda: not program.running() or j.windows(r"^Quiting the application$"),
                 "the program to end or ask", timeout=30)
    if program.running():
        question = j.wait_window(r"^Quiting the application$")
        x, y = j.find_text(r"^\W*yes$", wid=question)
        j.click(x, y)
    program.wait_exit(timeout=30)


def designer_picture(j, name):
    """The screen point of a picture's name in the designer's list."""
    return j.find_text(rf"^{re.escape(name)}$")


def topmost_after(j, word, y):
    """The highest place below y reading word (the first entry of a menu
    opened at y)."""
    boxes = sorted((b for t, b in j.words_on_screen() if t == word and b[1] > y - 12), key=lambda b: b[1])
    j.check(boxes, f"'{word}' below {y}")
    return centre(boxes[0])


def centre(box):
    return (box[0] + box[2]) // 2, (box[1] + box[3]) // 2


def topmost(j, word):
    """The highest place on the screen reading word."""
    boxes = sorted((b for t, b in j.words_on_screen() if t == word), key=lambda b: b[1])
    j.check(boxes, f"'{word}' on screen")
    return centre(boxes[0])


def leftmost_word(j, word):
    """The leftmost place reading word: the left pane's row of it."""
    boxes = sorted((b for t, b in j.words_on_screen() if t == word), key=lambda b: b[0])
    j.check(boxes, f"'{word}' in the left pane")
    return centre(boxes[0])


def button_of_two_words(j, first, second):
    """The centre of a button reading "first second" (one of several
    reading first)."""
    words = j.words_on_screen()
    for t, b in words:
        if t != first:
            continue
        for u, c in words:
            if u == second and abs(c[1] - b[1]) < 8 and 0 <= c[0] - b[2] < 20:
                return (b[0] + c[2]) // 2, (b[1] + b[3]) // 2
    j.check(False, f"a button '{first} {second}' on screen")


with Journey("wordlist_developer") as j:
    # Wordlist files in the topic wordlists' folder and a folder of its
    # own; beside it a folder that is no wordlist folder.
    common = j.path("shared", "Pellix", "Common Files")
    topic = os.path.join(common, "Topic Wordlists")
    os.makedirs(os.path.join(topic, "Animals"), exist_ok=True)
    os.makedirs(os.path.join(common, "Symbol Set Wordlists"), exist_ok=True)
    os.makedirs(os.path.join(common, "Elsewhere"), exist_ok=True)
    for name in ("colours.tykf", os.path.join("Animals", "farm.tykf"), os.path.join("Animals", "zoo.tyk"),
                 os.path.join("Animals", "notes.txt")):
        with open(os.path.join(topic, name), "wb") as f:
            f.write(b"kept " + name.encode())

    bridge = j.start("linkwell", "--persistent")
    lk = j.start("listkeeper")
    j.wait_window(TITLE, timeout=120)
    j.wait_text(r"Removal Manager", timeout=60)
    # The side tabs without "sdb" on the command line: no SDB tab.
    j.wait_until(lambda: find_vertical(j, r"^Designer$"), "the side tab Designer", timeout=30)
    j.check(find_vertical(j, SDB_TAB) is None, "no SDB tab without the sdb option")

    # The Removal Manager: the tree shows the two wordlist folders of the
    # shared application data, nothing else there; the topic folder's own
    # wordlist file is listed.
    tab_x, tab_y = j.find_text(r"^Removal$")
    j.click(tab_x, tab_y)
    j.wait_text(r"Navigator")
    j.wait_text(r"colours\.tykf")
    j.wait_until(lambda: sum(1 for t, _ in j.words_on_screen() if t == "Wordlists") >= 2,
                 "the two wordlist folders in the tree", timeout=30)
    j.shot("removal-manager")
    screen = j.read_text()
    j.check("Elsewhere" not in screen, "the folder that holds no wordlists is not in the tree")
    j.check("farm" not in screen, "a sub-folder's files are not listed before it is opened")

    # Opened in the tree (a double-click shows its folders), "Animals" lists
    # its wordlist files, not the text file.
    j.click(*topmost(j, "Topic"), repeat=2)
    x, y = j.find_text(r"^Animals$")
    j.click(x, y)
    j.wait_text(r"zoo\.tyk\b")
    j.wait_text(r"farm\.tykf")
    j.check("notes" not in j.read_text(), "the text file in the folder is not listed")
    j.shot("removal-folder-opened")

    # One file chosen and deleted: the question names it; Yes moves it to
    # the trash, the list follows.
    click_word(j, r"^zoo\.tyk$")
    x, y = j.find_text(r"^Delete$")
    j.click(x, y)
    confirm = j.wait_window(r"^Confirm wordlist deletion$")
    j.wait_text(r"delete zoo\.tyk\b")
    j.shot("removal-confirm")
    x, y = j.find_text(r"^\W*yes$", wid=confirm)
    j.click(x, y)
    j.wait_no_window(r"^Confirm wordlist deletion$")
    # (The store beside the program keeps a compiled copy, zoo.tykf, of a
    # .tyk file it finds among the topic wordlists: that one stays.)
    j.wait_until(lambda: not re.search(r"zoo\.tyk\b(?!f)", j.read_text()), "the deleted file gone from the list",
                 timeout=30)
    j.shot("removal-deleted")
    j.check(not os.path.exists(os.path.join(topic, "Animals", "zoo.tyk")), "the chosen file is gone")
    trashed = j.path(".local", "share", "Trash", "files", "zoo.tyk")
    j.check(os.path.exists(trashed), "the chosen file lies in the trash")
    for name in ("colours.tykf", os.path.join("Animals", "farm.tykf"), os.path.join("Animals", "notes.txt")):
        j.check(os.path.exists(os.path.join(topic, name)), f"{name} stays")

    # Back on the editing page, then quit.
    tabs = [b for t, b in j.words_on_screen() if t == "ListKeeper" and abs((b[1] + b[3]) // 2 - tab_y) < 12]
    j.check(tabs, "the ListKeeper tab beside the Removal Manager's")
    j.click((tabs[0][0] + tabs[0][2]) // 2, tab_y)
    j.wait_text(r"Previewer")

    # Help > About: the program, its build, the credits of the picture sets
    # it ships, and its own pictures (the program's list picture has a
    # green head).
    j.key("alt+h", "a")
    about = j.wait_window(r"^About Hoardline$")
    j.wait_text(r"A Wordlist Managing Utility", wid=about)
    text = j.read_text(wid=about)
    j.log(f"the about box reads {text!r}")
    for words in (r"parlancore Release build", r"Mulberry Symbols", r"Twemoji", r"OpenMoji", r"CC BY-SA 4\.0"):
        j.check(re.search(words, text), f"the about box shows {words}")
    x, y, w, h = j.geometry(about)
    j.check(colour_count(j.screenshot(), (46, 125, 50), box=(x, y, x + w, y + h), tolerance=20) > 200,
            "the about box shows the program's picture")
    j.shot("about-box")
    j.key("Return")
    j.wait_no_window(r"^About Hoardline$")
    quit_program(j, lk)

    # The picture viewer the user set: a small program that writes down
    # the arguments it was given.
    record = j.path("viewer-arguments.txt")
    viewer = j.path("viewer.sh")
    with open(viewer, "w") as f:
        f.write(f'#!/bin/sh\nprintf "%s\\n" "$@" > "{record}.part"\nmv "{record}.part" "{record}"\n')
    os.chmod(viewer, os.stat(viewer).st_mode | stat.S_IXUSR)
    settings_path = j.path(".local", "share", "Pellix", "ListKeeper", "ListKeeper.xml")
    with open(settings_path, encoding="utf-8") as f:
        settings = f.read()
    j.check("<cachelevel>" in settings, "the first start wrote the preferences")
    with open(settings_path, "w", encoding="utf-8") as f:
        f.write(settings.replace("<cachelevel>", f"<pictureviewer>{viewer}</pictureviewer>\n   <cachelevel>", 1))

    dev = j.start("listkeeper", "dev", "-SDB")
    j.wait_window(r"^ListKeeper {14}--- DEVELOPER MODE ---$", timeout=120)
    j.wait_text(r"Developer", timeout=60)
    # "sdb" on the command line adds the SDB tab beside Copier and Designer.
    j.wait_until(lambda: find_vertical(j, SDB_TAB), "the side tab SDB", timeout=30)
    j.shot("sdb-tab")
    open_user_wordlist(j)

    # A designer picture, right-clicked, goes to the picture viewer.
    click_vertical(j, r"^Designer$")
    x, y = j.find_text(r"^pictures$")
    j.click(x, y, repeat=2)
    click_word(j, r"^parlance$")
    x, y = designer_picture(j, "again.svg")
    j.click(x, y, button=3)
    j.wait_text(r"Illustrator")
    j.shot("designer-developer-menu")
    j.click(*topmost_after(j, "Send", y))
    j.wait_file(record)
    with open(record, encoding="utf-8") as f:
        given = f.read().splitlines()
    j.log(f"the viewer was given {given!r}")
    j.check(len(given) == 1 and given[0].endswith("/again.svg") and os.path.isfile(given[0]),
            "the viewer gets the picture's file as its one argument")

    # Two words, each from its picture: chosen in the designer after
    # "Clear Symbol" (the empty previewer names the word after it) and
    # added.
    for count, name in enumerate(("able", "again"), start=1):
        j.click(*button_of_two_words(j, "Clear", "Symbol"))
        x, y = designer_picture(j, f"{name}.svg")
        j.click(x, y)
        j.wait_text(name, box=previewer_word_box(j))
        j.click(*leftmost(j, "Add"))
        j.wait_text(rf"Entries\s+{count}\b")
    j.shot("two-words")

    # A symbol position of an entry clicked fills the state viewer; opened
    # from Developer Tools > Windows, it tells where the picture comes from.
    j.click(*leftmost_word(j, "able"))
    j.wait_text(r"able", box=previewer_word_box(j))
    x0, y0, x1, y1 = previewer_centre(j)
    j.click((x0 + x1) // 2, (y0 + y1) // 2)
    j.key("alt+d", "w", "s")
    state = j.wait_window(r"^ListKeeper: State Viewer$")
    j.wait_text(r"Wordlist entry UUID", wid=state)
    j.wait_text(r"able\.svg", wid=state)
    j.shot("state-viewer")
    j.key("alt+F4")
    j.wait_no_window(r"^ListKeeper: State Viewer$")

    # The symbol changed (the plural added), then another entry chosen: the
    # question comes; "Back" stays on the changed entry with its change.
    tick(j, "Plural")
    j.click(*leftmost_word(j, "again"))
    question = j.wait_window(r"^Changes detected$")
    j.wait_text(r"Continue", wid=question)
    j.shot("changes-detected")
    # Back is the question's default button (its frame makes it hard to
    # read): Return answers with it.
    j.key("Return")
    j.wait_no_window(r"^Changes detected$")
    j.wait_text(r"able", box=previewer_word_box(j))
    # The list shows the entry held as the one chosen, not the row that was
    # clicked.
    ax, ay = leftmost_word(j, "again")
    row = (ax - 40, ay - 5, ax + 120, ay + 5)
    j.wait_until(lambda: colour_count(j.screenshot(), CHOSEN, box=row, tolerance=20) < 50,
                 "the clicked row shown not chosen", timeout=10)
    j.shot("changes-kept")
    # Edit puts the kept change on the entry.
    click_edit(j)

    # Exported as .tyk: the plural is the changed entry's, not the other's.
    lines = export_tyk(j, "kept.tyk")[2:].decode("utf-16-le").split("\r\n")
    j.log(f"exported: {lines!r}")
    by_word = {line.split("|")[0]: line for line in lines[1:] if line}
    j.check(set(by_word) == {"able", "again"}, f"both words exported ({sorted(by_word)})")
    j.check("plural" in by_word["able"], "the change kept with Back is on its entry")
    j.check("plural" not in by_word["again"], "the other entry is as it was")
    quit_program(j, dev)
    bridge.kill()
