#!/usr/bin/env python3
"""Lists the ends of src/ that the running program never reaches, and fails on one that is not kept.

    python3 tools/end_scan.py [--check] [--list]

Three lists: functions that no code of src/ calls (only tests, or nothing), members and globals
that src/ writes and never reads, and flags that src/ reads and never sets. Each is a step built
and not connected, unless it is kept on purpose: tools/ends_kept/<folder of src>.txt holds one line
per kept end, "<path>:<name> <reason>", the reason being why nothing of the program reaches it.
--check (the test) prints the ends that are neither reached nor kept, and kept lines that no
longer match an end, and fails on either; --list prints every end. The reading is textual
(Universal Ctags for definitions, whole words for uses), so a function reached only through a
table of pointers counts as called where the table names it."""
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
KEPT_DIR = os.path.join(ROOT, 'tools', 'ends_kept')
SCALARS = {'bool', 'int', 'unsigned', 'char', 'short', 'long', 'float', 'double', 'int8_t', 'uint8_t',
           'int16_t', 'uint16_t', 'int32_t', 'uint32_t', 'int64_t', 'uint64_t', 'BOOL', 'BYTE', 'WORD',
           'DWORD', 'size_t'}
# Accessors that only tests call are a test's window on state, not a lost step.
ACCESSOR = re.compile(r'^(Get|Is|Has|Can|Find|Count|Num)|Count$')


def definitions():
    tagfile = tempfile.NamedTemporaryFile(suffix='.tags', delete=False).name
    try:
        subprocess.run(['ctags', '-R', '--languages=C++', '--c++-kinds=fpmv', '--fields=+nKt', '-f',
                        tagfile, 'src'], cwd=ROOT, check=True, stderr=subprocess.DEVNULL)
        kinds, where, scalar = collections.defaultdict(set), collections.defaultdict(set), set()
        for line in open(tagfile, encoding='utf-8', errors='replace'):
            if line.startswith('!'):
                continue
            t = line.rstrip('\n').split('\t')
            kind = next((x for x in t[3:] if x in ('function', 'prototype', 'member', 'variable')), None)
            ln = next((int(x[5:]) for x in t[3:] if x.startswith('line:')), None)
            if not kind or not ln:
                continue
            if any(x.startswith('typeref:typename:') and x.split(':', 2)[2].replace('unsigned ', '')
                   in SCALARS for x in t[3:]):
                scalar.add(t[0])
            kinds[t[0]].add(kind)
            where[t[0]].add((os.path.normpath(t[1]), ln))
        return kinds, where, scalar
    finally:
        os.unlink(tagfile)


def uses_of(names):
    ident = re.compile(r'[A-Za-z_][A-Za-z0-9_]*')
    uses = collections.defaultdict(list)
    for tree in ('src', 'tests', 'bench', 'fuzz', 'tools'):
        for folder, _dirs, files in os.walk(os.path.join(ROOT, tree)):
            for n in files:
                if not n.endswith(('.cpp', '.h', '.hpp', '.inl')):
                    continue
                path = os.path.join(folder, n)
                rel = os.path.relpath(path, ROOT)
                for i, text in enumerate(open(path, encoding='utf-8', errors='replace'), 1):
                    code = text.split('//')[0]
                    for w in set(ident.findall(code)):
                        if w in names:
                            uses[w].append((rel, i, code))
    return uses


def ends():
    kinds, where, scalar = definitions()
    uses = uses_of(kinds)
    found = []
    for name, ks in kinds.items():
        if len(name) < 4 or name.startswith(('operator', '~', '__anon')) or name in ('main', 'TEST', 'TEST_F'):
            continue
        other = [u for u in uses[name] if (u[0], u[1]) not in where[name]]
        in_src = [u for u in other if u[0].startswith('src' + os.sep)]
        elsewhere = [u for u in other if not u[0].startswith('src' + os.sep)]
        home = min(where[name])
        if ks <= {'function', 'prototype'}:
            if not in_src and (not elsewhere or not ACCESSOR.search(name)):
                found.append((home, name, 'only tests call it' if elsewhere else 'nothing calls it'))
        elif ks <= {'member', 'variable'}:
            write = re.compile(r'\b%s\b\s*(\[[^\]]*\]\s*)?([-+*/|&^]|<<|>>)?=(?!=)|(\+\+|--)\s*\b%s\b|'
                               r'\b%s\b\s*(\+\+|--)' % (name, name, name))
            writes = [u for u in in_src if write.search(u[2])]
            taken = [u for u in in_src if re.search(r'&\s*(\w+(\.|->))*%s\b' % name, u[2])]
            if (name in scalar and re.match(r'(g_|m_is|m_has|m_use|m_b[A-Z])', name) and in_src
                    and not writes and not taken):
                found.append((home, name, 'read, never set'))
            if writes and len(writes) == len(in_src):
                found.append((home, name, 'written, read only by tests' if elsewhere else 'written, never read'))
    return sorted(found)


def kept():
    rows = {}
    if not os.path.isdir(KEPT_DIR):
        return rows
    for n in sorted(os.listdir(KEPT_DIR)):
        if not n.endswith('.txt'):
            continue
        for i, line in enumerate(open(os.path.join(KEPT_DIR, n), encoding='utf-8'), 1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            key, _, reason = line.partition(' ')
            if ':' not in key or not reason.strip():
                sys.exit('%s:%d: a kept end is "<path>:<name> <reason>"' % (n, i))
            rows[key] = (n, i)
    return rows


def main():
    if not shutil.which('ctags'):
        sys.exit('needs Universal Ctags (Debian: universal-ctags)')
    found = ends()
    if '--list' in sys.argv:
        for (path, ln), name, what in found:
            print('%s:%d  %s  (%s)' % (path, ln, name, what))
        return 0
    keep = kept()
    seen = set()
    loose = []
    for (path, ln), name, what in found:
        key = '%s:%s' % (path, name)
        if key in keep:
            seen.add(key)
        else:
            loose.append('%s:%d  %s  (%s)' % (path, ln, name, what))
    stale = sorted(k for k in keep if k not in seen)
    for line in loose:
        print('not reached and not kept: ' + line)
    for key in stale:
        n, i = keep[key]
        print('kept but no longer an end (%s:%d): %s' % (n, i, key))
    print('%d ends, %d kept, %d loose, %d stale kept lines' % (len(found), len(seen), len(loose), len(stale)))
    return 1 if loose or stale else 0


if __name__ == '__main__':
    sys.exit(main())
