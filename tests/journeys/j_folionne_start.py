"""A teacher starts the page-layout program (asking for its start-up log):
the splash shows, then the main window with a new document's page and the
program's Spanish menus; being a teacher, the teacher opens the
spelling suggestions (run as an ordinary user, who cannot write the
build's shared tools folder and so has not been named a teacher, the
program says a teacher is needed); the document is saved, closed (the
short menu of no document remains, listing it as the recent document with
its path shortened) and opened again; the program is closed."""

import os
import re
import shutil

import folionne
from journey import Journey, colour_count

PAGE = (255, 255, 255)
MIDDLE = (0, 0, 1200, 1000)  # the window's middle, left of the right panel's white boxes

with Journey("folionne_start") as j:
    if j.user:
        # An ordinary user may not write the build's shared folder, so the
        # fresh build is not theirs to teach with: they prepare a copy of
        # their own in their stand-in for the shared folder, as the guide
        # on folders tells, and are its teacher.
        prepared = j.path("shared", "Documents", "Pellix", "Folionne2")
        shutil.copytree(os.path.join(j.bin_dir, "folionne-shared"), prepared)
        j.give()
    program = j.start("folionne", "-LOG")
    # The splash comes first and stays its three seconds over the window;
    # on a loaded machine the first screenshot may come after them, so it
    # is kept when caught (the splash window itself is proved by the
    # start-up tests).
    main = j.wait_window(r"^Folionne - \[Folionne1\]$", timeout=60)
    if folionne.splash_pixels(j.screenshot()) > 40000:
        j.shot("splash")
    folionne.wait_splash_gone(j)
    j.wait_active(r"^Folionne - \[Folionne1\]$")
    j.wait_until(lambda: colour_count(j.screenshot(), PAGE, box=MIDDLE, tolerance=2) > 200000,
                 "the new document's white page in the window")
    j.shot("new-document")

    # The menus are the program's, in Spanish.
    j.key("alt+a")
    j.wait_text(r"Guardar Como")
    j.shot("file-menu")
    j.key("Escape")
    x, y = j.find_text(r"^Ver$", box=(0, 16, 500, 46))
    j.click(x, y)
    zoom = j.find_text(r"^Zoom$")
    j.shot("view-menu")
    j.key("Escape")
    j.key("Escape")

    # A fresh build is a teacher's: the shared tools folder's "Abbrev.txt"
    # ships, so "Nuevas sugerencias" opens its dialog (it once said only
    # "Necesita entrar en el sistema como profesor...").
    x, y = j.find_text(r"^Texto$", box=(0, 16, 700, 46))
    j.click(x, y)
    x, y = j.find_text(r"^Nuevas$", box=(x - 40, y + 8, x + 500, y + 500))
    j.click(x, y)
    if j.user:
        j.wait_text(r"como profesor", timeout=30)
        j.shot("student-told")
        j.key("Return")
    else:
        j.wait_window(r"^Agregar sugerencias ortogr", timeout=30)
        j.shot("teacher-suggestions")
        j.key("Escape")
        j.wait_no_window(r"^Agregar sugerencias ortogr", timeout=30)
    j.wait_active(r"^Folionne - \[Folionne1\]$")

    # Saving a new document asks for its name.
    path = j.path("Documents", "primera.fnk")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    j.key("ctrl+s")
    j.wait_active(r"^Guardar como$")
    j.type(path)
    j.key("Return")
    j.wait_file(path)
    j.wait_window(r"^Folionne - \[primera\.fnk\]$")
    j.shot("saved")

    # Closing it leaves the program with its short menu.
    j.key("alt+a")
    x, y = j.find_text(r"^Cerrar$")
    j.click(x, y)
    j.wait_window(r"^Folionne$")
    j.wait_until(lambda: colour_count(j.screenshot(), PAGE, box=MIDDLE, tolerance=2) < 20000,
                 "no page shown once the document is closed")
    menu_bar = (0, 16, 500, 46)
    x, y = j.find_text(r"^Archivo$", box=menu_bar)
    j.click(x, y)
    j.wait_text(r"Abrir\.\.\..*Salir", flags=re.IGNORECASE | re.DOTALL)
    j.shot("no-document-menu")
    # The saved document is the recent one, its path shortened as a menu
    # item (the journey's long home folder left out).
    # Read as it stands and in black on white: next to the coloured bars
    # tesseract's own thresholding can misread the item.
    reads = [j.read_text(box=(0, 30, 800, 200), binarise=b) for b in (False, True)]
    menu_text = next((t for t in reads if "primera.fnk" in t and "journeys" not in t), reads[0])
    j.check("primera.fnk" in menu_text and "journeys" not in menu_text,
            f"the recent document listed short: {' | '.join(' '.join(t.split()) for t in reads)}")
    j.key("Escape")

    # Opening it again.
    j.key("ctrl+o")
    j.wait_active(r"^Abrir$")
    j.type(path)
    j.key("Return")
    j.wait_window(r"^Folionne - \[primera\.fnk\]$")
    j.wait_until(lambda: colour_count(j.screenshot(), PAGE, box=MIDDLE, tolerance=2) > 200000,
                 "the reopened document's page")
    j.shot("reopened")

    # The start-up log asked for is in the documents folder.
    log = j.path("Documents", "folionne2_log.txt")
    j.wait_file(log)
    text = open(log, "rb").read().decode("utf-16-le")
    j.check("Start of application initialisation." in text and "Application initialisation complete." in text,
            "the start-up log holds the start and the end of the start-up")

    j.activate(main)
    j.key("alt+F4")
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")
