"""How long the service's tests wait for the programs they start. A
sanitized build (devtools/sanitize) runs them several times slower and
says by how much in PARLANCE_TEST_TIME_SCALE, as it does for every test;
each bound on an answer of ours grows with it. The waits on the private
MariaDB server do not: it is the same program in every build."""
import os

TIME_SCALE = float(os.environ.get("PARLANCE_TEST_TIME_SCALE", "1"))


def bound(seconds):
    return seconds * TIME_SCALE
