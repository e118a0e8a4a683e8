"""An installed copy, used by an ordinary user: the suite installed with
`cmake --install` into a prefix of its own (moved afterwards to another
place: the programs find their data wherever the prefix lies) gives each
program of the menus a desktop entry and an icon, the suite's file types,
the manual pages and the licences of the shipped data; the desktop finds
the program of each of the suite's file types. An ordinary user, on a
machine whose administrator has named a folder shared by every user but
not made it, runs the installed programs, which see neither the source
nor the build: the word processor says once that what is kept for every
user goes to the user's own folder, writes a document with symbols and
makes a topic wordlist (kept in that folder); the
wordlist program adds a word, which the word processor then shows with its
picture; the page-layout program saves a worksheet, which a double-click (the
desktop's opener) opens in it again;
the older wordlist editor saves a .mox list; each utility starts. At the
end no file outside that user's home was made or changed."""

import os
import re
import shutil
import signal
import subprocess
import time

import folionne
from journey import HOME_MARK, Journey, JourneyFailure, colourful
from listkeeper import TITLE as LK_TITLE
from listkeeper import click_vertical, click_word, designer_search, leftmost, open_user_wordlist, \
    previewer_word_box, save_answering_yes
from quill import TITLE, add_launcher_button, save_as, symbol_above, wait_symbols, wait_words, words_shown
from vaultry import TITLE as VAULTRY_TITLE
from vaultry import choose_file, read_mox, tyk_line
from vaultry import click_word as vaultry_click

PROGRAMS = ["quillpage", "listkeeper", "linkwell", "folionne", "vaultryv2", "atstrip", "tempsweep", "pdfscout",
            "orvantohost"]
MENU_PROGRAMS = ["quillpage", "listkeeper", "folionne", "vaultryv2", "atstrip", "tempsweep", "pdfscout"]
USER = "parlance-installed"


def folders_to_hide(roots, keep):
    """The folders of the source and build trees an installed program must
    not see: every folder below each root except those on the way to keep
    (the journey's own output, where the prefix and the home lie)."""
    keep = os.path.realpath(keep)
    hidden = []
    for root in roots:
        root = os.path.realpath(root)
        pending = [root]
        while pending:
            folder = pending.pop()
            for name in sorted(os.listdir(folder)):
                path = os.path.join(folder, name)
                if not os.path.isdir(path) or os.path.islink(path):
                    continue
                if keep == path or keep.startswith(path + os.sep):
                    if keep != path:
                        pending.append(path)
                elif path not in hidden and not any(path.startswith(h + os.sep) for h in hidden):
                    hidden.append(path)
    return hidden


def users_processes(uid, home):
    """The commands of the processes the user runs in this journey (their
    home is the journey's: another run of this journey on the machine, of
    another worktree, has the same user but not the same home)."""
    found = []
    for pid in os.listdir("/proc"):
        try:
            if pid.isdigit() and os.stat(f"/proc/{pid}").st_uid == uid:
                with open(f"/proc/{pid}/stat") as f:
                    if f.read().rsplit(")", 1)[1].split()[0] == "Z":
                        continue  # ended, waiting to be reaped
                with open(f"/proc/{pid}/environ", "rb") as f:
                    if ("HOME=" + home).encode() not in f.read().split(b"\0"):
                        continue
                with open(f"/proc/{pid}/comm") as f:
                    found.append(f.read().strip())
        except OSError:
            pass
    return found


def desktop_entry(path):
    with open(path, encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line and not line.startswith("#"))


def written_elsewhere(j, uid, since, home):
    """Every file or folder the user owns outside their home, and every
    file anyone may write that changed since the stamp: what the programs
    left outside the home. The homes of other journeys (marked) are passed
    over."""
    roots = ["/", "/tmp", "/var/tmp", "/dev/shm", "/run"]
    cmd = ["find"] + [r for r in roots if os.path.isdir(r)] + [
        "-xdev", "(", "-path", "/proc", "-o", "-path", "/sys", "-o", "-path", os.path.realpath(home), ")", "-prune",
        "-o", "(", "-user", str(uid), "-o", "(", "-type", "f", "-perm", "-0002", "-newer", since, ")", ")",
        "-print"]
    out = subprocess.run(cmd, capture_output=True, text=True).stdout.split("\n")
    found = []
    marked = {}
    for path in sorted(set(p for p in out if p)):
        parts = path.split(os.sep)
        inside_a_home = False
        for i in range(2, len(parts) + 1):
            folder = os.sep.join(parts[:i])
            if folder not in marked:
                marked[folder] = os.path.exists(os.path.join(folder, HOME_MARK))
            if marked[folder]:
                inside_a_home = True
                break
        if not inside_a_home:
            found.append(path)
    return found


with Journey("installed_copy", as_user=USER) as j:
    build = os.path.abspath(os.path.join(j.bin_dir, ".."))
    source = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    staging = os.path.join(j.out, "staging")
    r = subprocess.run(["cmake", "--install", build, "--prefix", staging], capture_output=True, text=True)
    j.log(r.stdout[-2000:] + r.stderr[-2000:])
    if r.returncode != 0:
        raise JourneyFailure(f"cmake --install failed: {r.stderr.strip()[-500:]}")
    # Moved after installing: nothing in it may name the place it was
    # installed into.
    prefix = os.path.join(j.out, "prefix")
    os.rename(staging, prefix)
    share = os.path.join(prefix, "share")

    # ---- what the desktop finds
    for program in PROGRAMS:
        link = os.path.join(prefix, "bin", program)
        j.check(os.path.islink(link) and os.access(link, os.X_OK), f"{program} is in the prefix's bin folder")
        j.check(os.path.realpath(link).startswith(os.path.realpath(prefix) + os.sep),
                f"bin/{program} is the installed program")
    for program in MENU_PROGRAMS:
        path = os.path.join(share, "applications", program + ".desktop")
        j.check(os.path.isfile(path), f"the desktop entry of {program}")
        entry = desktop_entry(path)
        j.check(entry.get("Exec", "").split()[0] == program, f"{program}'s entry starts it: {entry.get('Exec')!r}")
        icon = entry.get("Icon", "")
        j.check(any(os.path.isfile(os.path.join(share, "icons", "hicolor", size, "apps", icon + ext))
                    for size, ext in (("scalable", ".svg"), ("128x128", ".png"))), f"{program}'s icon {icon!r}")
    for program in MENU_PROGRAMS:
        r = subprocess.run(["desktop-file-validate", os.path.join(share, "applications", program + ".desktop")],
                           capture_output=True, text=True)
        j.check("error:" not in r.stdout + r.stderr, f"{program}'s desktop entry is valid: {r.stdout}{r.stderr}")
    # What a package's installation does next: the desktop's caches of the
    # file types and of the programs that open them.
    subprocess.run(["update-mime-database", os.path.join(share, "mime")], check=True)
    subprocess.run(["update-desktop-database", os.path.join(share, "applications")], check=True)
    desktop = {"PATH": os.path.join(prefix, "bin") + os.pathsep + os.environ.get("PATH", ""),
               "XDG_DATA_DIRS": share + os.pathsep + "/usr/share"}
    looked_up = dict(os.environ, XDG_DATA_HOME=os.path.join(j.out, "nobody"), XDG_CONFIG_HOME=os.path.join(
        j.out, "nobody"), **desktop)
    samples = os.path.join(j.out, "types")
    os.makedirs(samples, exist_ok=True)
    for ext, program in (("qpdoc", "quillpage"), ("qpe", "quillpage"), ("fnk", "folionne"), ("tykf", "listkeeper"),
                         ("tyk", "vaultryv2"), ("mox", "vaultryv2")):
        sample = os.path.join(samples, "sample." + ext)
        with open(sample, "wb") as f:
            f.write(b"\xff\xfe\x00\x01 sample")
        kind = re.search(r"content-type: (\S+)", subprocess.run(
            ["gio", "info", "-a", "standard::content-type", sample], capture_output=True, text=True,
            env=looked_up).stdout)
        j.check(kind is not None, f"a file type for .{ext}")
        opener = subprocess.run(["gio", "mime", kind.group(1)], capture_output=True, text=True, env=looked_up).stdout
        j.check(f"Default application for “{kind.group(1)}”: {program}.desktop" in opener,
                f".{ext} ({kind.group(1)}) opens {program}: {opener.splitlines()[:1]}")
    for page in ("linkwell.1", "orvantohost.1"):
        j.check(os.path.isfile(os.path.join(share, "man", "man1", page)), f"the manual page {page}")
    licences = os.listdir(os.path.join(share, "doc", "parlance", "licences"))
    for name in ("pictures-mulberry.txt", "pictures-twemoji.txt", "pictures-openmoji.txt", "pictures-parlance.txt",
                 "symbol-names.txt", "ces.model.LICENSE.txt"):
        j.check(name in licences, f"the installed copy carries {name}")

    # ---- the programs, as the ordinary user, seeing only the prefix
    hidden = folders_to_hide([source, build], j.out)
    j.log(f"hidden from the programs: {len(hidden)} folders of {source} and {build}")
    # The administrator names a folder shared by every user but has not
    # made it: what is kept "for every user" goes to the user's own
    # stand-in for it, and the word processor says so once.
    settings = os.path.join(j.out, "xdg", "Pellix")
    os.makedirs(settings, exist_ok=True)
    with open(os.path.join(settings, "folders.conf"), "w") as f:
        f.write("[Shared]\nFolder=/srv/pellix-not-made\n")
    env = {"PATH": os.path.join(prefix, "bin") + os.pathsep + os.environ.get("PATH", ""),
           "PARLANCE_SHARED_ROOT": "", "XDG_CONFIG_DIRS": os.path.dirname(settings)}
    own_shared = j.path(".local", "share", "Pellix", "Shared")
    stamp = os.path.join(j.out, "before-the-programs")
    with open(stamp, "w"):
        pass
    time.sleep(1.1)  # the stamp's time lies before anything the programs change

    def start(program, *args, **extra):
        return j.start(os.path.join(prefix, "bin", program), *args, env=dict(env, **extra), hide=hidden)

    def quit_writer(writer, main):
        j.activate(main)
        j.key("alt+F4")
        j.wait_text(r"sure you want to quit", timeout=30)
        j.key("alt+y")
        j.check(writer.wait_exit(60) == 0, "the word processor ends cleanly")

    def start_writing(told=False):
        """The word processor started from its menu entry's command, and
        "Write document" chosen in its launcher; told: the note on the
        shared folder comes first."""
        writer = start("quillpage")
        launcher = j.wait_window(r"^Quillpage$", timeout=120)
        if told:
            note = j.wait_window(r"^Shared folder$", timeout=60)
            j.wait_text(r"does not exist.*own folder", wid=note, flags=re.I | re.S)
            j.shot("shared-folder-note")
            # OK, its one button (read with its icon: "@OK", "@ox").
            x, y = j.find_text(r"^\W*o[kx]$")
            j.click(x, y)
            j.wait_no_window(r"^Shared folder$")
        x, y = j.find_text(r"^Write", wid=launcher)
        j.click(x, y - 40)
        main = j.wait_window(TITLE + r"Untitled document 1", timeout=60)
        j.wait_active(TITLE)
        return writer, main

    # The word processor: a document with symbols ...
    writer, main = start_writing(told=True)
    j.type("The cat sat on the mat. ")
    wait_symbols(j, main, ["cat", "sat", "mat"])
    j.shot("typed")
    document = j.path("Documents", "installed.qpdoc")
    save_as(j, document)
    j.check(os.path.getsize(document) > 0, "the document is saved")

    # ... and a topic wordlist, kept for every user in the user's own
    # stand-in for the shared folder.
    j.activate(main)
    j.wait_active(TITLE)
    j.key("alt+s")
    x, y = j.find_text(r"^Wordlists$")
    j.click(x, y)
    x, y = j.find_text(r"^topic$")
    j.click(x, y)
    j.wait_window(r"^New topic wordlist$")
    j.type("Pets")
    j.key("Return")
    j.wait_no_window(r"^New topic wordlist$", timeout=30)
    topics = os.path.join(own_shared, "Pellix", "Common Files", "Topic Wordlists")
    j.wait_until(lambda: any("Pets" in n for n in os.listdir(topics)), "the topic wordlist in the user's folder",
                 timeout=30, detail=lambda: f"{topics}: {os.listdir(topics) if os.path.isdir(topics) else 'none'}")
    j.shot("topic-wordlist")

    # ... and a launcher button for an interface of the user's own, kept
    # in the user's own folders.
    j.activate(main)
    j.wait_active(TITLE)
    j.key("alt+v")
    x, y = j.find_text(r"^Configure$")
    j.click(x, y)
    dialog = j.wait_window(r"^Configure Interface$", timeout=30)
    add_launcher_button(j, dialog)
    x, y = j.find_text(r"^OK$", wid=dialog)
    j.click(x, y)
    j.wait_no_window(r"^Configure Interface$")
    quit_writer(writer, main)

    # ---- the wordlist program adds a word with a picture to the user's
    # wordlist ...
    lk = start("listkeeper")
    j.wait_window(LK_TITLE, timeout=120)
    j.wait_text(r"Removal Manager", timeout=60)
    open_user_wordlist(j)
    click_vertical(j, r"^Designer$")
    x, y = j.find_text(r"^pictures$")
    j.click(x, y, repeat=2)
    click_word(j, r"^parlance$")
    designer_search(j, "ALWA")
    results = j.wait_window(r"^Wordlist Designer Search Results$")
    j.wait_text(r"always\.svg", wid=results)
    x, y = j.find_text(r"^Dn$", wid=results)
    j.click(x, y)
    j.wait_text(r"always", box=previewer_word_box(j))
    j.key("Escape")
    j.wait_no_window(r"^Wordlist Designer Search Results$")
    x, y = j.find_text(r"^Word$")
    j.click(x + 200, y)
    j.key("ctrl+a")
    j.type("zorblat")
    j.click(*leftmost(j, "Add"))
    j.wait_text(r"zor.?lat")
    save_answering_yes(j)
    j.shot("wordlist-program")
    j.key("alt+f", "x")
    lk.wait_exit(timeout=60)

    # ... which the word processor then shows with that picture.
    writer, main = start_writing()
    j.check(not j.windows(r"^Shared folder$"), "the note on the shared folder comes once")
    j.type("zorblat ")
    wait_words(j, main, present=["zorblat"])
    j.wait_until(lambda: symbol_above(j.screenshot(), words_shown(j, main)["zorblat"]) > 150,
                 "the word's picture above zorblat", timeout=60)
    j.shot("word-from-the-wordlist-program")
    save_as(j, j.path("Documents", "zorblat.qpdoc"))
    quit_writer(writer, main)

    # ---- the page-layout program: a worksheet saved and opened again
    pages = start("folionne")
    page = j.wait_window(folionne.FIRST_TITLE, timeout=90)
    j.wait_active(folionne.FIRST_TITLE)
    folionne.wait_splash_gone(j)
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())
    frame = (x0 + 60, y0 + 80, x1 - 60, y0 + 200)
    j.key("ctrl+t")
    j.drag(frame[0], frame[1], frame[2], frame[3])
    j.type("gato sol ")
    plain = colourful(j.screenshot(), frame)
    j.key("F10")
    j.wait_until(lambda: colourful(j.screenshot(), frame) > plain + 100, "the words' symbols in the frame",
                 timeout=60)
    j.shot("worksheet")
    worksheet = j.path("Documents", "ficha.fnk")
    os.makedirs(os.path.dirname(worksheet), exist_ok=True)
    j.give(os.path.dirname(worksheet))
    j.key("ctrl+s")
    j.wait_active(r"^Guardar como$")
    j.type(worksheet)
    j.key("Return")
    j.wait_file(worksheet)
    j.wait_window(r"^Folionne - \[ficha\.fnk\]$")
    j.activate(page)
    j.key("alt+F4")
    j.check(pages.wait_exit(60) == 0, "the page-layout program ends cleanly")
    # Opened again as a double-click in a file manager opens it: the
    # desktop finds the program of its type and hands it the file.
    j.start("/usr/bin/gio", "open", worksheet, env=dict(env, **desktop), hide=hidden)
    page = j.wait_window(r"^Folionne - \[ficha\.fnk\]$", timeout=90)
    folionne.wait_splash_gone(j)
    j.wait_until(lambda: colourful(j.screenshot(), frame) > plain + 100, "the saved worksheet's symbols",
                 timeout=60)
    j.shot("worksheet-reopened")
    j.activate(page)
    j.key("alt+F4")
    j.wait_no_window(r"^Folionne", timeout=60)

    # ---- the older wordlist editor saves a .mox list
    lists = j.path("Documents", "listas")
    os.makedirs(lists, exist_ok=True)
    wordlist = os.path.join(lists, "animales.tyk")
    text = "2\r\n" + "".join(line + "\r\n" for line in (tyk_line("gato", "2\\graphics\\g\\gato.wmf"),
                                                           tyk_line("sol", "2\\graphics\\s\\sol.wmf")))
    with open(wordlist, "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))
    editor = start("vaultryv2")
    j.wait_window(VAULTRY_TITLE, timeout=60)
    j.wait_text(r"Administrar Listas de Palabras", timeout=60)
    vaultry_click(j, r"^Abrir$", "left")
    choose_file(j, wordlist)
    j.wait_text(r"animales\.tyk", timeout=60)
    vaultry_click(j, r"^\.mox$", "left")
    j.wait_window(r"^Seleccionar Ordenar Idioma$", timeout=30)
    vaultry_click(j, r"^Aceptar$")
    mox = os.path.join(lists, "animales.mox")
    choose_file(j, mox)
    j.wait_file(mox)
    marker, lines, trailer, data = read_mox(mox)
    j.check(marker == 0xFFFF and [line.split(b"/")[0] for line in lines] == [b"gato", b"sol"],
            f"the .mox list holds the two words: {lines!r}")
    j.shot("mox-saved")
    editor.kill(signal.SIGTERM)
    editor.wait_exit(timeout=30)

    # ---- each utility starts
    for program, title in (("atstrip", r"^Create Wordlist for Coloured symbols$"),
                           ("tempsweep", r"^Eliminar archivo de auto-guardado"),
                           ("pdfscout", r"^Load pdf files for Picture Access Scheme$")):
        p = start(program)
        j.wait_window(title, timeout=60)
        j.shot(program)
        p.kill(signal.SIGTERM)
        p.wait_exit(timeout=30)
    host = start("orvantohost", "--help")
    j.check(host.wait_exit(timeout=60) == 0, "the service host answers --help")
    j.check("Serves the symbolisation web service" in host.output(), "its help says what it does")

    # ---- nothing written outside the user's home, once every program of
    # the user's (the bridge the word processor started too) has ended
    uid = j.user[0]
    j.wait_until(lambda: not users_processes(uid, j.home), "every program of the user to end", timeout=90,
                 detail=lambda: f"still running: {users_processes(uid, j.home)}")
    j.close()
    elsewhere = written_elsewhere(j, uid, stamp, j.home)
    j.log("made or changed outside the home:\n" + ("\n".join(elsewhere) or "(nothing)"))
    j.check(not elsewhere, f"nothing outside the user's home: {elsewhere[:20]}")
    # About 200 MB of installed data: not kept with the screenshots.
    shutil.rmtree(prefix, ignore_errors=True)
