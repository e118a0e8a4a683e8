"""The analysers that check a candidate name: Apertium's (through lt-proc)
and Hunspell's morphology; Apertium's bilingual dictionaries."""
import ctypes, os, re, subprocess

APERTIUM = '/usr/share/apertium'
HUNSPELL = '/usr/share/hunspell'

def lt_proc(binary, lines, bilingual=False):
    """Runs lt-proc over the lines (one unit each) and returns its output
    lines, one for each input line."""
    if not lines:
        return []
    args = ['lt-proc', '-z'] + (['-b'] if bilingual else []) + [binary]
    # null-flush mode: each line is analysed on its own, so that no
    # multiword unit runs from one into the next
    text = ''.join(l + '\0' for l in lines)
    out = subprocess.run(args, input=text, capture_output=True, text=True, check=True).stdout
    result = out.split('\0')
    if len(result) < len(lines):
        raise RuntimeError('%s answered %d of %d lines' % (binary, len(result), len(lines)))
    return result[:len(lines)]

def analyses(line):
    """[(surface, [(lemma, [tags])])] of the units of an analyser line."""
    units = []
    for m in re.finditer(r'\^(.*?)\$', line):
        parts = m.group(1).split('/')
        readings = []
        for r in parts[1:]:
            if r.startswith('*'):
                continue
            lemma = r.split('<', 1)[0]
            readings.append((lemma, re.findall(r'<([^>]*)>', r), r))
        units.append((parts[0], readings))
    return units

CLASS_TAGS = {'n': ('n',), 'vblex': ('vblex', 'vbser', 'vbhaver', 'vbmod', 'vaux'), 'adj': ('adj',), 'adv': ('adv',)}

class Analyser:
    def __init__(self, binary):
        self.binary = os.path.join(APERTIUM, binary)
        self.cache = {}

    def prime(self, words):
        todo = sorted({w for w in words if w not in self.cache})
        for w, line in zip(todo, lt_proc(self.binary, todo)):
            self.cache[w] = analyses(line)

    def check(self, candidate, tag):
        """'checked', 'dropped-unknown' or 'dropped-class', and the readings
        that confirm it (lemma with the analyser's tags)."""
        units = self.cache.get(candidate)
        if units is None:
            self.prime([candidate])
            units = self.cache[candidate]
        if not units or any(not r for _, r in units):
            return 'dropped-unknown', []
        if len(units) > 1:
            # a phrase: every word known is enough; its class is the picture's
            return 'checked', []
        ok = [raw for lemma, tags, raw in units[0][1]
              if lemma.lower() == candidate.lower() and tags and tags[0] in CLASS_TAGS[tag]]
        return ('checked', ok) if ok else ('dropped-class', [])

    def other_class(self, candidate, tag):
        """Whether the word is also a lemma of another content class ("goed"
        the goods beside the adjective good)."""
        units = self.cache.get(candidate)
        if units is None:
            self.prime([candidate])
            units = self.cache[candidate]
        if len(units) != 1:
            return False
        others = [t for t in CLASS_TAGS if t != tag]
        return any(lemma.lower() == candidate.lower() and tags and any(tags[0] in CLASS_TAGS[o] for o in others)
                   for lemma, tags, _ in units[0][1])

    def function_word(self, candidate):
        """Whether the word is also a function word or adverb ("så" is so
        before it is to sow): a link would give its commonest use the
        picture of a rare one."""
        units = self.cache.get(candidate)
        if units is None:
            self.prime([candidate])
            units = self.cache[candidate]
        # a form of another word ("si", the possessive of "sin", beside the
        # verb to say) leaves the word's own readings to it; a phrase is one
        # when any of its words is
        own = len(units) != 1
        return any(tags and tags[0] in CLOSED_TAGS and (own or lemma.lower() == candidate.lower())
                   for _, readings in units for lemma, tags, _ in readings)

# ... and the verbs "to be" and "to have", auxiliaries and modals: "essere"
# is not a being
CLOSED_TAGS = {'adv', 'pr', 'prn', 'det', 'cnjcoo', 'cnjsub', 'cnjadv', 'rel', 'preadv', 'predet', 'ij', 'num',
               'vbser', 'vbhaver', 'vaux', 'vbmod'}

class HunspellAnalyser:
    """Hunspell's morphology ("st:ház po:noun ts:NOM"; hunspell-hu carries
    one) as a language's analyser, read as the kit reads it: a candidate is
    checked when the dictionary gives it as its own stem in the picture's
    class and uninflected."""
    CLASSES = {'n': ('noun',), 'vblex': ('vrb', 'verb'), 'adj': ('adj',), 'adv': ('adv',)}
    # articles, conjunctions, postpositions, pronouns, numerals, the
    # negation, preverbs, particles, interjections and adverbs
    CLOSED = {'det', 'det_def', 'det_indef', 'con', 'post', 'noun_pron', 'adv_pron', 'adj_num', 'adj_wh',
              'adj_num_wh', 'neg', 'prv', 'part', 'sentint', 'adv'}

    def __init__(self, dictionary):
        lib = ctypes.CDLL('libhunspell-1.7.so.0')
        lib.Hunspell_create.restype = ctypes.c_void_p
        lib.Hunspell_create.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        lib.Hunspell_analyze.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.POINTER(ctypes.c_char_p)),
                                         ctypes.c_char_p]
        lib.Hunspell_free_list.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.POINTER(ctypes.c_char_p)),
                                           ctypes.c_int]
        path = os.path.join(HUNSPELL, dictionary)
        if not os.path.exists(path + '.dic'):
            raise SystemExit('maketables: the Hunspell dictionary %s.dic is not installed' % path)
        self.lib = lib
        self.handle = lib.Hunspell_create((path + '.aff').encode(), (path + '.dic').encode())
        self.cache = {}

    def prime(self, words):
        pass

    def readings(self, word):
        """[(stem, class, inflected)] of each analysis of one word."""
        if word not in self.cache:
            out = ctypes.POINTER(ctypes.c_char_p)()
            n = self.lib.Hunspell_analyze(self.handle, ctypes.byref(out), word.encode())
            found = []
            for i in range(n):
                fields = out[i].decode('utf-8', 'replace').split()
                stem = next((f[3:] for f in fields if f.startswith('st:')), '')
                cls = next((f[3:] for f in fields if f.startswith('po:')), '')
                # an irregular verb's dictionary form is marked as an
                # inflection ("st:eszik is:PRES_INDIC_INDEF_SG_3")
                inflected = any(f.startswith('ds:') or f.startswith(('is:', 'ts:')) and f[3:] not in BASE_FORMS
                                for f in fields)
                found.append((stem, cls, inflected))
            if n:
                self.lib.Hunspell_free_list(self.handle, ctypes.byref(out), n)
            self.cache[word] = found
        return self.cache[word]

    def base_classes(self, word):
        return {cls for stem, cls, inflected in self.readings(word) if stem.lower() == word.lower() and not inflected}

    def check(self, candidate, tag):
        words = candidate.split(' ')
        if any(not self.readings(w) for w in words):
            return 'dropped-unknown', []
        if len(words) > 1:
            return 'checked', []
        ok = self.base_classes(candidate) & set(self.CLASSES[tag])
        return ('checked', sorted(ok)) if ok else ('dropped-class', [])

    def other_class(self, candidate, tag):
        others = {c for t, cs in self.CLASSES.items() if t != tag for c in cs}
        return ' ' not in candidate and bool(self.base_classes(candidate) & others)

    def form_of_another_word(self, candidate):
        """Whether the word is also an inflected form of another word ("lett",
        Latvian, is the past of "lesz", to become)."""
        return any(stem.lower() != candidate.lower() for stem, _, _ in self.readings(candidate))

    def function_word(self, candidate):
        return any(cls in self.CLOSED for w in candidate.split(' ') for _, cls, _ in self.readings(w))

# the uninflected forms Hunspell's Hungarian morphology names: a noun's
# nominative, a verb's present third person singular
BASE_FORMS = {'NOM', 'PRES_INDIC_INDEF_SG_3'}

def make_analyser(name):
    """The analyser a language names: "hunspell:<dictionary>" or an
    Apertium analyser's file."""
    if name.startswith('hunspell:'):
        return HunspellAnalyser(name.split(':', 1)[1])
    return Analyser(name)

def bilingual(binary, items):
    """Translations of analysed units: {reading: [lemma, ...]}."""
    items = sorted(set(items))
    out = {}
    for item, line in zip(items, lt_proc(os.path.join(APERTIUM, binary), ['^%s$' % i for i in items], True)):
        lemmas = []
        for m in re.finditer(r'\^(.*?)\$', line):
            for t in m.group(1).split('/')[1:]:
                if t.startswith('@') or t.startswith('*') or t.startswith('#'):
                    continue
                lemma = t.split('<', 1)[0].replace('_', ' ')
                if lemma and lemma not in lemmas:
                    lemmas.append(lemma)
        out[item] = lemmas
    return out
