"""An installed copy works: the build installed with `cmake --install` into a
prefix of its own gives a desktop entry and an icon where the desktop finds
them, and the word processor started from the prefix's bin folder finds
its symbols and pictures through the installed directory manifest: a
sentence typed there shows its symbols and is saved."""

import os
import shutil
import subprocess

from journey import Journey, JourneyFailure
from quill import TITLE, save_as, wait_symbols


with Journey("installed_copy") as j:
    build = os.path.abspath(os.path.join(j.bin_dir, ".."))
    prefix = j.path("installed")
    r = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True, text=True)
    j.log(r.stdout[-2000:] + r.stderr[-2000:])
    if r.returncode != 0:
        raise JourneyFailure(f"cmake --install failed: {r.stderr.strip()[-500:]}")

    desktop = os.path.join(prefix, "share", "applications", "quillpage.desktop")
    j.check(os.path.isfile(desktop), "the desktop entry is installed")
    with open(desktop, encoding="utf-8") as f:
        entry = dict(line.strip().split("=", 1) for line in f if "=" in line)
    j.check(entry.get("Exec", "").split()[0] == "quillpage", f"the entry starts the program: {entry.get('Exec')!r}")
    j.check(os.path.isfile(os.path.join(prefix, "share", "icons", "hicolor", "128x128", "apps",
                                        entry.get("Icon", "") + ".png")), "the entry's icon is installed")
    program = os.path.join(prefix, "bin", "quillpage")
    j.check(os.path.realpath(program).startswith(os.path.realpath(prefix)),
            "the program in the prefix's bin folder is the installed one")
    j.check(os.path.isfile(os.path.join(prefix, "lib", "parlance", "directories.xml")),
            "the directory manifest is installed beside the program")

    # Started from the prefix, as the desktop starts it (its bin folder on
    # the path), not from the build.
    j.start(program, env={"PATH": os.path.join(prefix, "bin") + os.pathsep + os.environ.get("PATH", "")})
    launcher = j.wait_window(r"^Quillpage$", timeout=90)
    x, y = j.find_text(r"^Write", wid=launcher)
    j.click(x, y - 40)
    main = j.wait_window(TITLE + r"Untitled document 1", timeout=60)
    j.wait_active(TITLE)
    j.type("The cat sat on the mat. ")
    wait_symbols(j, main, ["cat", "sat", "mat"])
    j.shot("typed")
    path = j.path("Documents", "installed.qpdoc")
    save_as(j, path)
    j.check(os.path.getsize(path) > 0, "the document is saved")
    j.close()
    # About 150 MB of installed data: not kept with the screenshots.
    shutil.rmtree(prefix, ignore_errors=True)
