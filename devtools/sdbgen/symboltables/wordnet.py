"""WordNet's database files (wordnet-base) read into memory: senses in
order, synsets with their pointers and definitions, irregular forms and
tagged counts."""
import collections, os

WORDNET = '/usr/share/wordnet'

# the words of a definition that say nothing of its sense
GLOSS_STOP = set('a an the of to or and in on for with by as at from be is are that which who this '
                 'something someone one ones its it their his her not no into out up'.split())

POS_OF_CLASS = {'noun': 'n', 'plural': 'n', 'verb': 'v', 'adjective': 'a', 'adverb': 'r'}
CLASS_OF_POS = {'n': 'noun', 'v': 'verb', 'a': 'adjective', 'r': 'adverb'}
FILE_OF_POS = {'n': 'noun', 'v': 'verb', 'a': 'adj', 'r': 'adv'}

class WordNet:
    def __init__(self, root=WORDNET):
        self.index = {}      # (lemma, pos) -> [offset, ...] in sense order
        self.synsets = {}    # (pos, offset) -> (words, [(pointer, pos, offset)])
        self.glosses = {}    # (pos, offset) -> definition and examples
        self.satellites = set()  # (pos, offset) of satellite adjectives
        # (pos, offset) -> the lexicographer file's number: what kind of
        # meaning a synset is (a noun of an act 4, of a place 15 ...)
        self.lexfile = {}
        # pointers between single words: (pos, offset) -> [(pointer, pos,
        # offset, source word, target word)], the words 1-based
        self.lexical = collections.defaultdict(list)
        for pos, name in FILE_OF_POS.items():
            for line in open(os.path.join(root, 'index.' + name), encoding='utf-8'):
                if line.startswith(' '):
                    continue
                f = line.split()
                n_senses, n_ptr = int(f[2]), int(f[3])
                offsets = f[6 + n_ptr:6 + n_ptr + n_senses]
                self.index[(f[0], pos)] = offsets
            for line in open(os.path.join(root, 'data.' + name), encoding='utf-8'):
                if line.startswith(' '):
                    continue
                f = line.split('|')[0].split()
                offset, ss_type, n_words = f[0], f[2], int(f[3], 16)
                self.lexfile[(pos, offset)] = int(f[1])
                self.glosses[(pos, offset)] = line.split('|', 1)[1] if '|' in line else ''
                words = [f[4 + 2 * i].lower() for i in range(n_words)]
                k = 4 + 2 * n_words
                n_ptr = int(f[k]); k += 1
                ptrs = []
                for _ in range(n_ptr):
                    sym, off, ppos, st = f[k], f[k + 1], f[k + 2], f[k + 3]
                    ptrs.append((sym, 'a' if ppos == 's' else ppos, off))
                    if st != '0000':
                        self.lexical[(pos, offset)].append((sym, 'a' if ppos == 's' else ppos, off,
                                                            int(st[:2], 16), int(st[2:], 16)))
                    k += 4
                self.synsets[(pos, offset)] = (words, ptrs)
                if ss_type == 's':
                    self.satellites.add((pos, offset))
        # irregular forms: pos -> {form: base form}
        self.exceptions = {}
        for pos, name in FILE_OF_POS.items():
            table = self.exceptions.setdefault(pos, {})
            for line in open(os.path.join(root, name + '.exc'), encoding='utf-8'):
                f = line.split()
                if len(f) >= 2:
                    table.setdefault(f[0], f[1])
        # tagged counts of each sense: (lemma, pos) -> {sense number: count}
        self.counts = collections.defaultdict(dict)
        for line in open(os.path.join(root, 'cntlist.rev'), encoding='utf-8'):
            key, number, count = line.split()
            lemma, rest = key.split('%')
            pos = {'1': 'n', '2': 'v', '3': 'a', '4': 'r', '5': 'a'}[rest[0]]
            self.counts[(lemma, pos)][int(number)] = int(count)

    def senses(self, lemma, pos):
        return self.index.get((lemma.replace(' ', '_'), pos), [])

    def frequent_senses(self, lemma, pos, share):
        """The first sense and every sense tagged at least share times as
        often as the first."""
        offsets = self.senses(lemma, pos)
        if not offsets:
            return []
        counts = self.counts.get((lemma.replace(' ', '_'), pos), {})
        first = counts.get(1, 0)
        keep = [offsets[0]]
        for i, off in enumerate(offsets[1:], start=2):
            c = counts.get(i, 0)
            if first > 0 and c > 0 and c >= share * first:
                keep.append(off)
        return keep

    def derived(self, pos, offset):
        """Synsets of the other of noun and verb that WordNet relates to
        this one by derivation."""
        _, ptrs = self.synsets.get((pos, offset), ([], []))
        return [(p, o) for sym, p, o in ptrs if sym == '+' and p in ('n', 'v') and p != pos]

    def broader(self, pos, offset):
        """Synsets one step broader: hypernyms (instances too), the head of a
        satellite adjective, the adjective an adverb derives from."""
        _, ptrs = self.synsets.get((pos, offset), ([], []))
        return [(p, o) for sym, p, o in ptrs if sym in ('@', '@i', '&', '\\') and p in ('n', 'v', 'a')]
