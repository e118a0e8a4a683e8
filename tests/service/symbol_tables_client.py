#!/usr/bin/python3
"""The host symbolising from the symbol tables of its MariaDB database: the
shipped schema is loaded into a private server, a few words and symbols are
put into its tables, and zeep asks the real orvantohost --symbol-tables.

Shows: textToCML gives each word the concept code the tables hold for it,
and no concept to a word they lack; the symbol of
a concept code comes from its picture cell; a host that cannot read the
tables does not start, and says why."""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from privatedb import PrivateMariaDb, sql_text  # noqa: E402
from timescale import bound  # noqa: E402
from zeep_client import BIN, SOURCE, check, failures, local, start_host, words_and_concepts  # noqa: E402

import zeep  # noqa: E402

DOG = "30000000000000001"
CAT = "30000000000000002"
THE = "10100000000000005"


def seed_tables(db):
    symbols = [(1, DOG, "animals\\dog.emf;2;q\\small.emf"), (2, CAT, "animals\\cat.emf"),
               (3, THE, "grammar\\the.emf")]
    words = [("dog", 1, 0), ("cat", 2, 0), ("the", 3, 0)]
    db.sql("INSERT INTO orbwick_symbols.langs (lidx, tablename, parent) VALUES (1, 'en_uk', 0);"
           "INSERT INTO orbwick_symbols.sets (set_col) VALUES ('pelpavix');"
           "INSERT INTO orbwick_symbols.symbols (symid, concept, pelpavix) VALUES "
           + ", ".join("(%d, %s, %s)" % (symid, sql_text(code), sql_text(cell)) for symid, code, cell in symbols)
           + "; INSERT INTO orbwick_symbols.en_uk (word, symid, f12) VALUES "
           + ", ".join("(%s, %d, %d)" % (sql_text(word), symid, rank) for word, symid, rank in words) + ";")


def refused_start(db, arguments):
    """Exit code and error output of a host that should not start."""
    done = subprocess.run([os.path.join(BIN, "orvantohost"), "--port", "0", "--no-stats"] + arguments,
                          capture_output=True, text=True, timeout=bound(120))
    return done.returncode, done.stderr


def main():
    with PrivateMariaDb() as db:
        db.seed(os.path.join(SOURCE, "data/service/orvanto.sql"))
        seed_tables(db)
        db.add_account("alice", "alice-key")
        password = db.password_file("symread.password", db.symread_password)
        wrong = db.password_file("wrong.password", "not-the-password")
        # A database the service may read that holds no symbol tables.
        db.sql("CREATE DATABASE no_tables; GRANT SELECT ON no_tables.* TO 'symread'@'localhost';")

        # Hosts that cannot have the tables stop at once and say why.
        for arguments, code, says in [
                (["--symbol-tables"], 2, "--symbol-tables needs --db-host"),
                (["--symbol-tables", "--db-host", db.socket, "--db-password-file", wrong], 1,
                 "the symbol tables cannot be read"),
                (["--symbol-tables", "--db-host", db.socket, "--db-password-file", password, "--db-name",
                  "no_tables"], 1, "the symbol table symbols cannot be read")]:
            got_code, stderr = refused_start(db, arguments)
            check(got_code == code and says in stderr,
                  "a host given %s stops with %d: %s (got %d: %s)" % (" ".join(arguments[:3]), code, says, got_code,
                                                                      stderr.strip()[-200:]))

        host, port = start_host(db, ["--symbol-tables", "--no-stats"])
        try:
            client = zeep.Client(os.path.join(BIN, "wsdl", "orvanto.wsdl"))
            binding = next(iter(client.wsdl.bindings))
            service = client.create_service(binding, "http://127.0.0.1:%d" % port)
            creds = {"account": "alice", "key": "alice-key"}
            parse = {"language": "English_UK"}

            with client.settings(raw_response=True):
                answer = service.textToCML(creds=creds, options=parse, text="The dog and the cat")
            check(answer.status_code == 200, "textToCML answers from the tables")
            got = dict(words_and_concepts(ET.fromstring(answer.content)))
            for word, codes in [("The", (THE,)), ("dog", (DOG,)), ("cat", (CAT,)), ("and", ())]:
                check(got.get(word) == codes, "%s gets %s from the tables (got %s)" % (word, codes, got))

            # The symbol of a code: the picture cell of its row.
            render = {"symset": "Pelpavix", "coloredSymbols": True, "basesize": 50, "languageLevel": 0}
            concept = {"code": DOG, "pos": "", "base": "dog", "language": "English_UK"}
            with client.settings(raw_response=True):
                answer = service.conceptToSymbol(creds=creds, options=render, pathFormat="LocalPath",
                                                 concept=[concept])
            pictures = [element.text or "" for element in ET.fromstring(answer.content).iter()
                        if local(element.tag) in ("main", "topleft")]
            check(answer.status_code == 200 and any(p.replace("\\", "/").endswith("animals/dog.emf")
                                                     for p in pictures)
                  and any(p.replace("\\", "/").endswith("q/small.emf") for p in pictures),
                  "conceptToSymbol gives the pictures of the symbol's cell: %s" % pictures)
        finally:
            host.terminate()
            try:
                code = host.wait(bound(60))
            except subprocess.TimeoutExpired:
                host.kill()
                code = None
            check(code == 0, "orvantohost stops cleanly on SIGTERM")
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
