"""names/Finnish.csv: Finnish names of the pictures the set's own Finnish
table leaves unnamed, checked by Voikko."""
import os, re, sys

from candidates import MAX_CANDIDATES, MAX_NAMES, TAG_OF_CLASS, base_form
from englishlinks import drawn_sense_allows
from freedict import FreeDict, clean_candidate, entry_class
from wordnet import GLOSS_STOP

# Voikko's classes of adverbs, pronouns, adpositions, conjunctions and the
# like
FINNISH_CLOSED = {'seikkasana', 'asemosana', 'suhdesana', 'sidesana', 'huudahdussana', 'kieltosana'}

VOIKKO_CLASS = {'n': ('nimisana',), 'vblex': ('teonsana',), 'adj': ('laatusana', 'nimi_laatusana'),
                'adv': ('seikkasana',)}

class Voikko:
    """Finnish analysis through libvoikko's C interface."""
    def __init__(self):
        import ctypes
        self.c = ctypes
        lib = ctypes.CDLL('libvoikko.so.1')
        lib.voikkoInit.restype = ctypes.c_void_p
        lib.voikkoInit.argtypes = [ctypes.POINTER(ctypes.c_char_p), ctypes.c_char_p, ctypes.c_char_p]
        lib.voikkoAnalyzeWordCstr.restype = ctypes.POINTER(ctypes.c_void_p)
        lib.voikkoAnalyzeWordCstr.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        lib.voikko_mor_analysis_value_cstr.restype = ctypes.c_void_p
        lib.voikko_mor_analysis_value_cstr.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        lib.voikko_free_mor_analysis.argtypes = [ctypes.POINTER(ctypes.c_void_p)]
        lib.voikko_free_mor_analysis_value_cstr.argtypes = [ctypes.c_void_p]
        error = ctypes.c_char_p()
        self.handle = lib.voikkoInit(ctypes.byref(error), b'fi', None)
        if not self.handle:
            raise RuntimeError('libvoikko: %s' % (error.value or b'no Finnish dictionary').decode())
        self.lib = lib

    def readings(self, word):
        """[(class, base form)] of every analysis of word."""
        res = self.lib.voikkoAnalyzeWordCstr(self.handle, word.encode('utf-8'))
        out, i = [], 0
        while res and res[i]:
            values = []
            for key in (b'CLASS', b'BASEFORM'):
                v = self.lib.voikko_mor_analysis_value_cstr(res[i], key)
                values.append(self.c.string_at(v).decode('utf-8') if v else '')
                if v:
                    self.lib.voikko_free_mor_analysis_value_cstr(v)
            out.append(tuple(values))
            i += 1
        if res:
            self.lib.voikko_free_mor_analysis(res)
        return out

    def check(self, candidate, tag):
        readings = self.readings(candidate)
        if not readings:
            return 'dropped-unknown'
        ok = any(c in VOIKKO_CLASS[tag] and b.lower() == candidate.lower() for c, b in readings)
        return 'checked' if ok else 'dropped-class'

def gloss_words(text):
    return {w for w in re.findall(r"[a-z]+", text.lower()) if w not in GLOSS_STOP and len(w) > 2}

def sense_candidates(fd, wn, word, tag):
    """Single-word translations of the entries of word's class, best first:
    the dictionary's senses are numbered groups of translations, each with
    its glosses; a group whose glosses share words with WordNet's commonest
    sense of word (its definition, synonyms and broader words) comes first
    ("lähettää", make something go somewhere, for send, before "tehdä"),
    then groups with more glosses, then the dictionary's order.
    {candidate: score} comes with it."""
    want = {'n': 'n', 'vblex': 'v', 'adj': 'adj', 'adv': 'adv'}[tag]
    pos = {'n': 'n', 'vblex': 'v', 'adj': 'a', 'adv': 'r'}[tag]
    target = set()
    senses = wn.senses(word, pos)
    if senses:
        words, ptrs = wn.synsets.get((pos, senses[0]), ([], []))
        target |= gloss_words(wn.glosses.get((pos, senses[0]), '').split(';')[0])
        target |= {w for x in words for w in x.split('_') if w != word}
        for sym, p2, off in ptrs:
            if sym in ('@', '@i'):
                target |= {w for x in wn.synsets.get((p2, off), ([], []))[0] for w in x.split('_')}
    groups = []
    for entry in fd.entries(word):
        lines = entry.split('\n')
        if entry_class(lines[0], '\n'.join(lines[1:])) not in (want, None):
            continue
        # an entry of one sense numbers none: its first line is the
        # translations ("city <n>", "kaupunki", "large settlement")
        body = [l for l in lines[1:] if l.strip()]
        numbered = any(re.match(r'^\d+\.', l) for l in body)
        entry_groups = []
        for l in body:
            m = re.match(r'^\d+\.\s*(.*)$', l)
            if m:
                entry_groups.append([re.sub(r'\s*\d+\.$', '', m.group(1)), []])
            elif not numbered and not entry_groups:
                entry_groups.append([l.strip(), []])
            elif entry_groups and not re.fullmatch(r'\s*\d+\.', l):
                entry_groups[-1][1].append(l.strip())
        groups += entry_groups
    scored = {}
    for k, (translations, glosses) in enumerate(groups):
        overlap = len(gloss_words(' '.join(glosses)) & target)
        score = (overlap, len(glosses), -k)
        for part in re.split(r'[,;]', translations):
            c = clean_candidate(part)
            if c and ' ' not in c and (c not in scored or scored[c] < score):
                scored[c] = score
    return sorted(scored, key=lambda c: scored[c], reverse=True), scored

def finnish_names(concepts, finnish_table, out_dir, wn, links=()):
    """Writes names/Finnish.csv: names of the pictures the set's own table
    leaves unnamed; returns a report line."""
    named = set()
    with open(finnish_table, encoding='utf-8-sig') as f:
        f.readline()
        for line in f:
            fields = line.rstrip('\n').split(';')
            if len(fields) >= 3 and fields[2].strip():
                named.add(int(fields[0]))
    fd = FreeDict('fin')
    back = FreeDict('fin', reverse=True)
    voikko = Voikko()

    def first_class(word):
        # the class of the Finnish-English dictionary's first entry of the
        # word: its main use ("koko" is whole before it is size)
        for entry in back.entries(word):
            lines = entry.split('\n')
            return entry_class(lines[0], '\n'.join(lines[1:]))
        return None

    rows, done, dropped, taken = [], 0, 0, set()
    for w, cls, pic, pid in concepts:
        if pid in named or cls not in TAG_OF_CLASS or ' ' in w or not drawn_sense_allows(w, pic):
            continue
        tag = TAG_OF_CLASS[cls]
        cands, scores = sense_candidates(fd, wn, base_form(wn, w, tag), tag)
        kept = []
        for c in cands[:MAX_CANDIDATES]:
            status = voikko.check(c, tag)
            if status == 'checked' and first_class(c) not in (None, {'vblex': 'v'}.get(tag, tag)):
                status = 'dropped-main-use'
            # a synonym only from the name's own sense of the dictionary,
            # one that shares words with WordNet's (henkilö and ihminen,
            # person), as the other languages keep one as well attested as
            # the name
            if status == 'checked' and (c.lower() in taken or len(kept) >= MAX_NAMES
                                        or (kept and (scores[c] != scores[kept[0]] or scores[c][0] == 0))):
                status = 'dropped-surplus'
            if status == 'checked':
                kept.append(c)
                taken.add(c.lower())
            else:
                dropped += 1
            rows.append((pid, w, c, status, 'freedict, sense sharing %d words with WordNet\'s' % scores[c][0]))
        done += bool(kept)
    rows = [r + ('name',) for r in rows]
    # the linked English words, as in the other languages: the best
    # translation Voikko confirms that names nothing else, from the
    # English-Finnish dictionary's senses or the Finnish-English one read
    # the other way (an entry whose first translation is the word)
    with open(finnish_table, encoding='utf-8-sig') as f:
        f.readline()
        for line in f:
            fields = line.rstrip('\n').split(';')
            if len(fields) >= 3:
                taken |= {n.strip().lower() for n in fields[2].split(',') if n.strip()}
    inverted = FreeDict('fin', reverse=True).inverted()
    by_link = 0
    for word, tag, pword, pid, _ in links:
        cands = sense_candidates(fd, wn, word, tag)[0][:MAX_CANDIDATES]
        cands += [c for c in inverted.get(word, []) if c not in cands]
        for c in cands:
            if c.lower() in taken or voikko.check(c, tag) != 'checked':
                continue
            # nor a word that is also an adverb or a pronoun ("aika", time
            # and quite; "itse", self)
            if tag != 'adv' and any(cls in FINNISH_CLOSED for cls, _ in voikko.readings(c)):
                continue
            taken.add(c.lower())
            # a picture the set's table names takes it as a further name
            # (a head-word row would give way to that name altogether)
            rows.append((pid, pword, c, 'checked', 'freedict, link %s' % word, 'name' if pid in named else 'head'))
            by_link += 1
            break
    with open(os.path.join(out_dir, 'Finnish.csv'), 'w', encoding='utf-8') as f:
        f.write('symbol-id;symbol-en;name;status;role;source\n')
        for pid, w, c, status, src, role in rows:
            f.write('%d;%s;%s;%s;%s;%s\n' % (pid, w.replace(';', ','), c.replace(';', ','), status, role, src))
    line = ('Finnish: %d pictures named beside the set\'s own table, %d candidates dropped, %d names through '
            'English links' % (done, dropped, by_link))
    print(line, file=sys.stderr)
    return line
