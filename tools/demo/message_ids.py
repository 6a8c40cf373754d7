#!/usr/bin/env python3
"""Lists the message ids the client's code can show: python3 message_ids.py SRC [--where]

The ids passed to GetMsgStr, GetMsgStrRaw and FormatMsg, and to every function of src/ that hands
one of its number arguments straight on to them, as the code writes them: numbers, named
constants and arrays of them, either side of a choice, the first term of a sum (a run's first
id), the fields of the tables of rows the file holds, what a function of the file returns, and
the value a local name was given. The reading is textual: an id the server chooses (a packet's
field), or one a run's later members reach, is not seen. One id a line; --where adds where each
was found."""
import collections
import functools
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 and not sys.argv[1].startswith('-') else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), '..', '..', 'src')
KEYWORDS = {'if', 'for', 'while', 'switch', 'catch', 'return', 'sizeof', 'static_assert', 'defined'}
INT_TYPE = re.compile(r'\b(int|unsigned|short|long|int\d+_t|uint\d+_t|size_t|intptr_t)\b')


def strip(text):
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i)); i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j])); i = j
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(')' + m.group(1) + '"', i)
            j = end + len(m.group(1)) + 2
            out.append('""' + re.sub(r'[^\n]', ' ', text[i + 2:j])); i = j
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            out.append(c + ' ' * (j - i - 1) + c); i = j + 1
        else:
            out.append(c); i += 1
    return ''.join(out)


def match_close(t, i, o, c):
    depth = 0
    for j in range(i, len(t)):
        if t[j] == o:
            depth += 1
        elif t[j] == c:
            depth -= 1
            if depth == 0:
                return j
    return len(t)


def split_top(s):
    parts, depth, cur = [], 0, []
    for ch in s:
        if ch in '([{':
            depth += 1
        elif ch in ')]}':
            depth -= 1
        if ch == ',' and depth == 0:
            parts.append(''.join(cur)); cur = []
        else:
            cur.append(ch)
    rest = ''.join(cur)
    if rest.strip():
        parts.append(rest)
    return [p.strip() for p in parts]


files = {}
for d, _, fs in sorted(os.walk(ROOT)):
    for f in sorted(fs):
        if f.endswith(('.cpp', '.h')):
            p = os.path.join(d, f)
            files[p] = strip(open(p, encoding='utf-8', errors='replace').read())

INT = re.compile(r'(?<![\w.])(\d+)(?![\w.])')
CONST = re.compile(r'\b(k[A-Z]\w*)\s*(\[\s*\w*\s*\])?\s*=\s*')


def consts_of(t):
    out = collections.defaultdict(set)
    for m in CONST.finditer(t):
        name, arr = m.group(1), m.group(2)
        j = m.end()
        if j < len(t) and t[j] == '{':
            k = match_close(t, j, '{', '}')
            body = t[j + 1:k]
            if '{' not in body:
                out[name] |= {int(x) for x in INT.findall(body)}
        elif not arr:
            m2 = re.match(r'\s*(\d+)\s*[;,]', t[j:])
            if m2:
                out[name].add(int(m2.group(1)))
    return out


local_consts = {p: consts_of(t) for p, t in files.items()}
# every k-name a file defines, numbers or not: such a name is never another file's
local_names = {p: set(m.group(1) for m in CONST.finditer(t)) for p, t in files.items()}
global_consts = collections.defaultdict(set)
for c in local_consts.values():
    for k, v in c.items():
        global_consts[k] |= v

# structs: name -> [(file, fields)]
structs = collections.defaultdict(list)
for p, t in files.items():
    for m in re.finditer(r'\b(?:struct|class)\s+(\w+)\s*(?::[^{;]*)?\{', t):
        b = m.end() - 1
        e = match_close(t, b, '{', '}')
        body = t[b + 1:e]
        # drop nested bodies (member functions)
        flat, depth = [], 0
        for ch in body:
            if ch == '{':
                depth += 1
                continue
            if ch == '}':
                depth -= 1
                flat.append(';')
                continue
            if depth == 0:
                flat.append(ch)
        fields = []
        for decl in ''.join(flat).split(';'):
            decl = decl.strip()
            decl = re.sub(r'^(public|private|protected)\s*:', '', decl).strip()
            if not decl or '(' in decl or decl.startswith(('using', 'static', 'friend', 'enum')):
                continue
            decl = re.sub(r'=[^,]*', '', decl)
            decl = re.sub(r'\[[^\]]*\]', '', decl)
            head = decl.split(',')
            first = re.findall(r'[A-Za-z_]\w*', head[0])
            if len(first) < 2:
                continue
            fields.append(first[-1])
            for h in head[1:]:
                ids = re.findall(r'[A-Za-z_]\w*', h)
                if ids:
                    fields.append(ids[-1])
        structs[m.group(1)].append((p, fields))

# arrays of rows: file -> struct name -> rows
arrays = collections.defaultdict(lambda: collections.defaultdict(list))
for p, t in files.items():
    for am in re.finditer(r'\b(\w+)\s+(?:const\s+)?(\w+)\s*\[\s*\w*\s*\]\s*=\s*\{', t):
        ab = am.end() - 1
        ae = match_close(t, ab, '{', '}')
        for row in split_top(t[ab + 1:ae]):
            if '{' in row:
                inner = row[row.find('{') + 1:row.rfind('}')]
                arrays[p][am.group(1)].append(split_top(inner))

FUNC = re.compile(r'\b([A-Za-z_]\w*)\s*\(([^()]*(?:\([^()]*\)[^()]*)*)\)\s*(?:const\s*)?(?:override\s*)?(?:noexcept\s*)?(?:->\s*[\w:<>*& ]+)?\{')
# Named lambdas count as functions of their name: auto name = [captures](params) {.
LAMBDA = re.compile(r'\bauto\s+([A-Za-z_]\w*)\s*=\s*\[[^\]]*\]\s*\(([^()]*)\)\s*(?:->\s*[\w:<>*& ]+)?\{')
funcs = []
returns = collections.defaultdict(list)
for p, t in files.items():
    for m in list(FUNC.finditer(t)) + list(LAMBDA.finditer(t)):
        name = m.group(1)
        if name in KEYWORDS:
            continue
        params = []
        for prm in split_top(m.group(2)):
            prm = prm.split('=')[0].strip()
            ids = re.findall(r'[A-Za-z_]\w*', prm)
            params.append((ids[-1] if ids else '', bool(INT_TYPE.search(prm)) and '*' not in prm))
        b = m.end() - 1
        e = match_close(t, b, '{', '}')
        funcs.append((p, name, params, b, e))
        for r in re.finditer(r'\breturn\b([^;]*);', t[b:e]):
            returns[name].append((p, r.group(1)))

def declared_in_pair_header(name, p):
    h = os.path.splitext(p)[0] + '.h'
    return h in files and re.search(r'\b' + re.escape(name) + r'\s*\(', files[h]) is not None


def stem(p):
    return os.path.splitext(p)[0]


# message functions: name -> {index}; scope: None global, else the file stem
msgfuncs = {('GetMsgStr', None): {0}, ('GetMsgStrRaw', None): {0}, ('FormatMsg', None): {0}}


def active(p):
    return [(n, s) for (n, s) in msgfuncs if s is None or s == stem(p)]


def calls(p, start, end):
    t = files[p]
    act = active(p)
    if not act:
        return
    names = {n: msgfuncs[(n, s)] for n, s in act}
    pat = re.compile(r'(?<![\w])(' + '|'.join(map(re.escape, names)) + r')\s*\(')
    for m in pat.finditer(t, start, end):
        o = m.end() - 1
        c = match_close(t, o, '(', ')')
        args = split_top(t[o + 1:c])
        for idx in names[m.group(1)]:
            if idx < len(args):
                yield m.group(1), idx, args[idx], o


changed = True
while changed:
    changed = False
    for p, name, params, b, e in funcs:
        for cname, idx, arg, _ in calls(p, b, e):
            for i, (prm, isint) in enumerate(params):
                if prm and isint and re.fullmatch(r'\(?\s*' + prm + r'\s*\)?(\s*[+-]\s*\w+)?', arg):
                    key = (name, None if declared_in_pair_header(name, p) else stem(p))
                    s = msgfuncs.setdefault(key, set())
                    if i not in s:
                        s.add(i); changed = True


def struct_fields(sn, p):
    """The fields of struct sn as file p sees it: its own definition first, else a unique one."""
    here = [q for q in (p, stem(p) + '.h', stem(p) + '.cpp') if q in files]
    defs = structs.get(sn, [])
    local = [fl for fp, fl in defs if fp in here]
    if local:
        return local[0]
    return defs[0][1] if len(defs) == 1 else None


@functools.lru_cache(maxsize=None)
def field_values(field, p, depth):
    vals = set()
    here = [q for q in (p, stem(p) + '.h', stem(p) + '.cpp') if q in files]
    for src in here:
        for sn, rows in arrays[src].items():
            fl = struct_fields(sn, src)
            if not fl or field not in fl:
                continue
            fi = fl.index(field)
            for row in rows:
                if fi < len(row):
                    vals |= resolve(row[fi], src, depth + 1)
    return frozenset(vals)


def top_level(expr):
    """The expression with everything inside brackets blanked, offsets kept."""
    out, depth = [], 0
    for ch in expr:
        if ch in '([{':
            depth += 1
            out.append(' ')
        elif ch in ')]}':
            depth -= 1
            out.append(' ')
        else:
            out.append(ch if depth == 0 else ' ')
    return ''.join(out)


@functools.lru_cache(maxsize=None)
def resolve(expr, p, depth=0):
    vals = set()
    expr = expr.strip()
    if depth > 3:
        return frozenset()
    top = top_level(expr)
    if '?' in top:
        q = top.index('?')
        c = top.index(':', q) if ':' in top[q:] else -1
        if c > q:
            return resolve(expr[q + 1:c], p, depth) | resolve(expr[c + 1:], p, depth)
    # a sum: its first term names the message (the others step through a run)
    m = re.match(r'^(.*?[^\s+\-(])\s*[+\-]\s*(?![>=])', expr)
    if m and re.search(r'\s[+\-]\s', expr):
        depth_ = 0
        for i, ch in enumerate(expr):
            if ch in '([':
                depth_ += 1
            elif ch in ')]':
                depth_ -= 1
            elif ch in '+-' and depth_ == 0 and i > 0 and expr[i - 1] == ' ':
                return resolve(expr[:i], p, depth)
    # numbers and names inside a call's arguments are that call's, not a message's
    flat = re.sub(r'\b\w+\s*\((?:[^()]|\([^()]*\))*\)', ' ', expr)
    for x in INT.findall(re.sub(r'\[[^\]]*\]', '', flat)):
        vals.add(int(x))
    for n in re.findall(r'(?<![\w.>])(k[A-Z]\w*)', flat):
        if n in local_consts[p]:
            vals |= local_consts[p][n]
        elif n in global_consts and n not in local_names[p]:
            vals |= global_consts[n]
    for m in re.finditer(r'(?:\.|->)\s*([A-Za-z_]\w*)(?!\s*\()', expr):
        vals |= field_values(m.group(1), p, depth)
    for m in re.finditer(r'\b([A-Z]\w*)\s*\(', expr):
        for rp, rexpr in returns.get(m.group(1), []):
            if rp == p or stem(rp) == stem(p) or declared_in_pair_header(m.group(1), rp):
                vals |= resolve(rexpr, rp, depth + 1)
    return frozenset(v for v in vals if 0 <= v < 2098)


def enclosing(p, at):
    best = None
    for fp, name, params, b, e in funcs:
        if fp == p and b <= at <= e and (best is None or b > best[0]):
            best = (b, e)
    return best


def locals_of(p, at, arg):
    vals = set()
    span = enclosing(p, at)
    if not span:
        return vals
    body = files[p][span[0]:span[1]]
    lead = re.match(r'\s*\(?\s*([a-z]\w*)', arg)
    if not lead:
        return vals
    for n in [lead.group(1)]:
        for m in re.finditer(r'\b' + n + r'\s*=\s*(?!=)([^;]*);', body):
            vals |= resolve(m.group(1), p)
        for m in re.finditer(r'\bfor\s*\([^:;()]*\b' + n + r'\s*:\s*([^)]*)\)', body):
            vals |= resolve(m.group(1), p)
    return vals


ids = set()
where = collections.defaultdict(set)
for p in files:
    for name, idx, arg, at in calls(p, 0, len(files[p])):
        if re.fullmatch(r'(const\s+)?(int|intptr_t|int32_t|char\s*\*|std::string\s*&?)\s*\w*', arg):
            continue
        v = set(resolve(arg, p)) or locals_of(p, at, arg)
        for i in v:
            where[i].add(os.path.basename(p) + ':' + re.sub(r'\s+', ' ', arg)[:50])
        ids |= v

for i in sorted(ids):
    print(f"{i} {' | '.join(sorted(where[i])[:3])}" if '--where' in sys.argv else i)
