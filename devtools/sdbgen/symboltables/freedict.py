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

class FreeDict:
    """A dictionary of FreeDict in dictd format: English to X by default,
    X to English with reverse."""
    def __init__(self, code, reverse=False):
        name = 'freedict-%s-eng' % code if reverse else 'freedict-eng-%s' % code
        self.code = '%s-eng' % code if reverse else 'eng-%s' % code
        self.data = gzip.open(os.path.join(DICTD, name + '.dict.dz')).read()
        if name in MISSPELT:
            # each pair is spelt in as many bytes, so the index still holds
            for wrong, right in MISSPELT[name]:
                self.data = self.data.replace(wrong.encode(), right.encode())
        self.index = collections.defaultdict(list)
        for line in open(os.path.join(DICTD, name + '.index'), encoding='utf-8'):
            f = line.rstrip('\n').split('\t')
            if len(f) >= 3 and not f[0].startswith('00-'):
                self.index[f[0].lower()].append((b64(f[1]), b64(f[2])))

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
        ("itse-"), never the word's."""
        for off, length in self.index.get(word.lower(), []):
            entry = self.data[off:off + length].decode('utf-8', 'replace')
            if not is_affix(entry.split('\n', 1)[0].split('/')[0]):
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
    m = re.search(r'<([a-z]+)[,>]', header)
    if m:
        t = m.group(1)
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
    text = re.sub(r'<[^>]*>', '', text)
    text = re.sub(r'\[[^\]]*\]|\([^)]*\)|\{[^}]*\}', '', text)
    text = re.sub(r'^[IVX]+\.\s*', '', text.strip())  # sense numbers
    if is_affix(text.strip(' .;:!?"\'')):
        return None
    text = re.sub(r'^(to|att|å|at|zu|te)\s+', '', text.strip())  # infinitive markers
    text = text.strip(' .;:!?"\'-')
    text = re.sub(r'\s+', ' ', text)
    # the analysers' stream format reserves these characters
    if not text or len(text) > 40 or re.search(r'[\d\[\]^$/\\<>@{}*#+|~=…]', text):
        return None
    return text

def freedict_candidates(fd, word, tag):
    """Candidates in order of preference: the entries whose marked class
    agrees (or that mark none) ranked by their richness (examples and
    references show the common sense), then their translations in order."""
    want = {'n': 'n', 'vblex': 'v', 'adj': 'adj', 'adv': 'adv'}[tag]
    scored = []
    for k, entry in enumerate(fd.entries(word)):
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
            s = re.sub(r'<[^>]*>', '', s)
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
