"""The pictures' concepts as sdbgen lists them (--list): one row per
word, class, code and picture."""

def read_heads(path):
    """{symbol id: (head word, class)} of the pictures with a qualified name
    ("angry_man": "angry")."""
    heads = {}
    with open(path, encoding='utf-8') as f:
        header = f.readline().rstrip('\n').split(';')
        for line in f:
            row = dict(zip(header, line.rstrip('\n').split(';')))
            code = row['code']
            if row['picture'] and code[2] == '1' and code[3:5] == '01':
                heads.setdefault(int(code[5:]), (row['word'], row['class']))
    return heads

def read_concepts(path):
    """The pictures' own English words: [(word, class, picture, id)], the
    first picture of each word and class; letters, numbers and proper names
    left out."""
    out, seen = [], set()
    with open(path, encoding='utf-8') as f:
        header = f.readline().rstrip('\n').split(';')
        for line in f:
            row = dict(zip(header, line.rstrip('\n').split(';')))
            code, cls, word, pic = row['code'], row['class'], row['word'], row['picture']
            # own picture concepts only: source 1 (symbol set), role 00
            if not pic or code[2] != '1' or code[3:5] != '00' or cls in ('letter', 'number', 'proper'):
                continue
            if (word, cls) in seen:
                continue
            seen.add((word, cls))
            out.append((word, cls, pic, int(code[5:])))
    return out

def read_places(path):
    """{place name: picture} of the proper names with a picture (countries,
    regions), a flag before a map: the picture a word of that place shows."""
    places = {}
    with open(path, encoding='utf-8') as f:
        header = f.readline().rstrip('\n').split(';')
        for line in f:
            row = dict(zip(header, line.rstrip('\n').split(';')))
            if row['class'] != 'proper' or not row['picture']:
                continue
            name = row['word'].replace(' ', '_')
            if name not in places or (row['picture'].startswith('flag_') and not places[name].startswith('flag_')):
                places[name] = row['picture']
    return places

def english_words(path):
    """Every (word, class prefix) the English database holds before links."""
    held = set()
    with open(path, encoding='utf-8') as f:
        f.readline()
        for line in f:
            word, cls, code, _ = line.rstrip('\n').split(';')
            held.add((word, code[:2]))
    return held
