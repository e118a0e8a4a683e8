"""FreeDict's dictionaries in dictd format, and the candidates their
entries give for a word of a class."""
import collections, gzip, os, re, unicodedata

DICTD = '/usr/share/dictd'

B64 = {c: i for i, c in enumerate('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/')}

def b64(s):
    n = 0
    for c in s:
        n = n * 64 + B64[c]
    return n

# dictionaries written through a character set that lacks some letters of
# the language: the English-Hungarian one has "ô" and "û" for every "ő" and
# "ű" ("bôr" for bőr, skin), which no Hungarian text holds
MISSPELT = {'freedict-eng-hun': (('ô', 'ő'), ('û', 'ű'), ('Ô', 'Ő'), ('Û', 'Ű'))}

# an object beside a verb, as a dictionary's index writes it: English after
# the verb ("buy sth", "visit sb"), German before it ("etw kaufen", "jdn
# besuchen", "sich freuen")
OBJECT_PLACEHOLDERS = {'eng': re.compile(r'(?: (?:sth|sb|sbsth|sthsb))+(?: (?:to|for) (?:sb|sth|sbsth))?$'),
                       'deu': re.compile(r'^(?:(?:etw|jdn|jdm|jds|jd|sich) )+')}

class FreeDict:
    """A dictionary of FreeDict in dictd format: English to X by default,
    X to English with reverse, or from another source language to X."""
    def __init__(self, code, reverse=False, source='eng'):
        if reverse:
            self.code = '%s-eng' % code
        else:
            self.code = '%s-%s' % (source, code)
        name = 'freedict-' + self.code
        self.data = gzip.open(os.path.join(DICTD, name + '.dict.dz')).read()
        if name in MISSPELT:
            # each pair is spelt in as many bytes, so the index still holds
            for wrong, right in MISSPELT[name]:
                self.data = self.data.replace(wrong.encode(), right.encode())
        self.index = collections.defaultdict(list)
        # the entries of a verb written with its object ("buy sth.", "etw.
        # kaufen"), found under the verb alone: the English-German
        # dictionary files most transitive verbs so, and under the plain
        # key only a rarer sense or none ("buy" has no entry of its own)
        self.with_object = collections.defaultdict(list)
        objects = OBJECT_PLACEHOLDERS.get(code if reverse else source)
        for line in open(os.path.join(DICTD, name + '.index'), encoding='utf-8'):
            f = line.rstrip('\n').split('\t')
            if len(f) >= 3 and not f[0].startswith('00-'):
                key, place = f[0].lower(), (b64(f[1]), b64(f[2]))
                self.index[key].append(place)
                verb = objects.sub('', key) if objects else key
                if verb != key and verb:
                    self.with_object[verb].append(place)

    def translates_back(self, word, english):
        """Whether an X-to-English entry of word gives the English word."""
        pattern = re.compile(r'(?<![\w-])%s(?![\w-])' % re.escape(english), re.IGNORECASE)
        for entry in self.entries(word):
            body = entry.split('\n', 1)[1] if '\n' in entry else ''
            if pattern.search(body):
                return True
        return False

    def entries(self, word):
        """The entries of word itself: the index files an affix under the
        word it is written with ("auto-", self-, under "auto"), and an
        affix's translations are affixes or another word altogether
        ("itse-"), never the word's. Nor is an imperative ("recommend!",
        "empfiehl!")."""
        places = self.index.get(word.lower(), []) + self.with_object.get(word.lower(), [])
        for off, length in places:
            entry = self.data[off:off + length].decode('utf-8', 'replace')
            head = entry.split('\n', 1)[0].split('/')[0].strip()
            if not is_affix(head) and not head.endswith('!'):
                yield entry

    def inverted(self, capitals=False):
        """An X-to-English dictionary read the other way: {English word:
        [X head words]}, in the dictionary's order. Only an entry's first
        translation counts, and only when it is one English word: the X
        word's main sense ("kruis" is a cross before it is a fork), and an
        English phrase says little of which X word names the picture. Head
        words written with a capital (names) only with capitals (Dutch
        writes the adjectives of places so: "Brits", British)."""
        out = collections.defaultdict(list)
        for head, places in self.index.items():
            for off, length in places:
                entry = self.data[off:off + length].decode('utf-8', 'replace')
                lines = entry.split('\n')
                word = clean_candidate(lines[0].split('/')[0])
                if not word or ' ' in word or word[0].isupper() and not capitals:
                    continue
                first = next((l.strip() for l in lines[1:] if l.strip()), '')
                first = re.sub(r'^\d+\.\s*', '', re.sub(r'<[^>]*>', '', first))
                english = re.split(r'[,;]', first)[0].strip().lower()
                # a verb's "to" and the next sense's number the entry runs
                # on with ("see 2.", "to open") are not the English word
                english = re.sub(r'^to\s+', '', re.sub(r'\s*\d+\.$', '', english))
                if re.fullmatch(r"[a-z][a-z'-]*", english) and word not in out[english]:
                    out[english].append(word)
        return out

NOUN_MARKS = ('<masc', '<fem', '<neut', '<n>', '<n,', '<noun', '<pl>', '<com')

def entry_class(header, body):
    """The word class an entry marks, or None: 'n', 'v', 'adj', 'adv'."""
    m = re.search(r'<([A-Za-z]+)[,>]', header)
    if m:
        t = m.group(1).lower()
        return {'n': 'n', 'v': 'v', 'vt': 'v', 'vi': 'v', 'adj': 'adj', 'adv': 'adv'}.get(t)
    first = body.split('\n', 1)[0]
    if any(k in first for k in NOUN_MARKS):
        return 'n'
    if '<v' in first:
        return 'v'
    if '<adj' in first:
        return 'adj'
    if '<adv' in first:
        return 'adv'
    return None

def is_affix(text):
    """Whether a head word or translation is a prefix or suffix ("auto-",
    "itse-", "-able"): a part of words, not a word."""
    text = re.sub(r'<[^>]*>', '', unicodedata.normalize('NFKC', text).replace('\u2010', '-')).strip()
    return len(text) > 1 and (text.startswith('-') or text.endswith('-'))

def clean_candidate(text):
    # compatibility forms: the Dutch "ĳ" ligature, non-breaking spaces
    text = unicodedata.normalize('NFKC', text).replace('\u2010', '-').replace('\u00ad', '')
    # what follows a word's grammar tag is a note on the word, mostly its
    # abbreviation ("Zimmer <neut> Zi", "deutsch <adj> dt.", "Abteilung
    # <fem> [adm.] Abt."), never a part of it; a tag after a sense number
    # alone ("I.  <N> 1.  twarz") stands before the word
    head, tag, _ = text.partition('<')
    if tag and re.sub(r'^\s*[IVX]+\.\s*', '', head).strip():
        text = head
    text = re.sub(r'<[^>]*>', '', text)
    text = re.sub(r'\[[^\]]*\]|\([^)]*\)|\{[^}]*\}', '', text)
    text = re.sub(r'^[IVX]+\.\s*', '', text.strip())  # sense numbers
    # a sense's lettered parts ("1. [uprzejmie] a. pan", sir): the letter
    # is no part of the word
    text = re.sub(r'^[a-h]\.\s+', '', text.strip())
    if is_affix(text.strip(' .;:!?"\'')):
        return None
    # a verb's object written before it ("etw. kaufen", "jdn. besuchen",
    # "sich etw. besorgen"): the verb is the word
    text = re.sub(r'^(?:(?:etw|jdn|jdm|jds|jd)\.(?:/|\s*)|sich\s+)+(?=\S)', '', text.strip())
    text = re.sub(r'^(to|att|å|at|zu|te)\s+', '', text.strip())  # infinitive markers
    text = text.strip(' .;:!?"\'-')
    text = re.sub(r'\s+', ' ', text)
    # the analysers' stream format reserves these characters
    if not text or len(text) > 40 or re.search(r'[\d\[\]^$/\\<>@{}*#+|~=…]', text):
        return None
    return text

# the classes of the groups of an entry of several classes, as the
# English-Polish dictionary marks them
GROUP_CLASSES = {'N': 'n', 'V': 'v', 'Adj': 'adj', 'Adv': 'adv'}

def class_groups(entry):
    """An entry as entries of one word class each. The English-Polish
    dictionary writes a word's classes as numbered groups of one entry
    ("I.  <N> 1.  twarz\\n 2.  ...\\nII.  <V> 1.  ..."); each becomes an
    entry marked with its class. A group of another word ("<N Comp>life
    jacket", "<V Phras>see about") or of a function word is left out."""
    lines = entry.split('\n')
    if not any(re.match(r'[IVX]+\.\s+<', l) for l in lines[1:]):
        yield entry
        return
    group = None
    for line in lines[1:]:
        m = re.match(r'[IVX]+\.\s+<([^>]*)>\s*(.*)$', line)
        if m:
            if group:
                yield '\n'.join(group)
            cls = GROUP_CLASSES.get(m.group(1))
            group = [lines[0] + ' <%s>' % cls, m.group(2)] if cls else None
        elif group is not None:
            group.append(line)
    if group:
        yield '\n'.join(group)

def freedict_candidates(fd, word, tag):
    """Candidates in order of preference: the entries whose marked class
    agrees (or that mark none) ranked by their richness (examples and
    references show the common sense), then their translations in order."""
    want = {'n': 'n', 'vblex': 'v', 'adj': 'adj', 'adv': 'adv'}[tag]
    scored = []
    for k, entry in enumerate(g for e in fd.entries(word) for g in class_groups(e)):
        lines = entry.split('\n')
        header, body = lines[0], '\n'.join(lines[1:])
        cls = entry_class(header, body)
        if cls is not None and cls != want:
            continue
        translations, numbered = [], False
        for line in lines[1:]:
            s = line.strip()
            if not s:
                continue
            m = re.match(r'^\d+\.\s*(.*)$', s)
            if m:
                s = m.group(1)
                numbered = True
                # an idiom's sense is the English idiom with its pattern
                # ("come to life (come V: :to :life)"), translated on the
                # line below it
                if re.search(r'\([^)]*:', s):
                    continue
            # a tag's place stays for clean_candidate (what follows it is a
            # note), its commas go ("<v, trans>")
            s = re.sub(r'<[^>]*>', '<>', s)
            # notes go whole: a comma inside one ("prosić (sb to do sth -
            # kogoś, by coś zrobił)") would make its halves candidates
            s = re.sub(r'\([^)]*\)|\[[^\]]*\]|\{[^}]*\}', '', s)
            s = re.sub(r'\s*\d+\.$', '', s)
            if m:
                pass
            elif line.startswith(' ') or translations or numbered:
                # notes, examples, glosses and references (a sense whose
                # translations are all affixes leaves its gloss behind it)
                continue
            for part in re.split(r'[,;]', s):
                c = clean_candidate(part)
                if c and c not in translations:
                    translations.append(c)
            if not m:
                break
        richness = entry.count('  - ') + entry.count('see:')
        scored.append((-richness, k, translations))
    scored.sort()
    out = []
    for _, _, ts in scored:
        for t in ts:
            if t not in out:
                out.append(t)
    return out
