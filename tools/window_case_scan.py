#!/usr/bin/env python3
"""Fails on a window message or control id written as a bare number where its name belongs.

    python3 tools/window_case_scan.py [ROOT]

Reads src/ui/ and src/replay/windows/ of ROOT (default: the checkout) and reports
- a numeric `case` label of a switch on a window's message: the message parameter of a window's
  message handler (`SendMsg(UIWindow*, int message, ...)`) or a `message` handed on to a helper;
- a `case` label of a handler's switch on its message that is not a name of app/window_messages.h
  (the Win32 message names of the platform layer aside);
- a numeric `case` label of any other switch inside a window's message handler (the control ids
  of a command, whose shared names are in ui/framework/control_ids.h);
- a control id of ui/framework/control_ids.h declared again under its own name.
The reading is textual: comments and literals are blanked first, bodies are found by braces."""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.abspath(
    os.path.join(os.path.dirname(__file__), '..'))
FOLDERS = ('src/ui', 'src/replay/windows')
CONTROL_IDS = 'src/ui/framework/control_ids.h'
WINDOW_MESSAGES = 'src/app/window_messages.h'
HANDLER = re.compile(r'\bSendMsg\s*\(\s*UIWindow\s*\*\s*\w*\s*,\s*int\s+(\w+)[^;{)]*\)\s*'
                     r'(?:const\s*)?(?:override\s*)?(?:final\s*)?\{')
SWITCH = re.compile(r'\bswitch\s*\(\s*([^;{]*?)\s*\)\s*\{')
CASE = re.compile(r'\bcase\s+([^:;]+?)\s*:(?!:)')
NUMBER = re.compile(r'[-+]?\s*(0[xX][0-9a-fA-F]+|\d+)[uUlL]*')
DECLARED = re.compile(r'\bconstexpr\s+(?:int|intptr_t)\s+([^;]*);')


def blank(text):
    """The text with comments, strings and character literals blanked, lines kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
        elif text[i] in '"\'':
            raw = re.match(r'R"([^(\s]*)\(', text[i - 1:i + 20]) if i and text[i - 1] == 'R' else None
            if raw:
                end = text.find(')' + raw.group(1) + '"', i)
                j = n if end < 0 else end + len(raw.group(1)) + 2
            else:
                j = i + 1
                while j < n and text[j] != text[i] and text[j] != '\n':
                    j += 2 if text[j] == '\\' else 1
                j += 1
        else:
            out.append(text[i])
            i += 1
            continue
        out.append(re.sub(r'[^\n]', ' ', text[i:j]))
        i = j
    return ''.join(out)


def closing(text, at):
    depth = 0
    for j in range(at, len(text)):
        if text[j] == '{':
            depth += 1
        elif text[j] == '}':
            depth -= 1
            if depth == 0:
                return j
    return len(text)


def own_cases(text, start, end):
    """The case labels of one switch body, not those of the switches inside it."""
    found, i = [], start
    while i < end:
        sw, case = SWITCH.search(text, i, end), CASE.search(text, i, end)
        if case and (not sw or case.start() < sw.start()):
            found.append((case.start(), case.group(1)))
            i = case.end()
        elif sw:
            i = closing(text, sw.end() - 1) + 1
        else:
            break
    return found


def table_names(rel):
    path = os.path.join(ROOT, rel)
    if not os.path.exists(path):
        return set()
    return set(re.findall(r'\b(k[A-Z]\w*)\s*=', blank(open(path, encoding='utf-8').read())))


def scan(path, rel, shared, messages):
    text = blank(open(path, encoding='utf-8', errors='replace').read())
    line = lambda at: text.count('\n', 0, at) + 1
    problems = []
    handlers = []
    for m in HANDLER.finditer(text):
        handlers.append((m.end() - 1, closing(text, m.end() - 1), m.group(1)))
    for m in SWITCH.finditer(text):
        inside = [h for h in handlers if h[0] < m.start() < h[1]]
        subject = m.group(1)
        on_message = subject == 'message' or any(subject == h[2] for h in inside)
        if not on_message and not inside:
            continue
        what = 'window message' if on_message else 'control id'
        # Only a handler's own message switch must use the table; a helper's `message` may be
        # another table's (the window manager's messages).
        named = any(subject == h[2] for h in inside)
        body = m.end() - 1
        for at, label in own_cases(text, body + 1, closing(text, body)):
            if NUMBER.fullmatch(label):
                problems.append('%s:%d: numeric case %s of a %s switch' % (rel, line(at), label, what))
            elif named and label not in messages and not label.startswith('WM_'):
                problems.append('%s:%d: case %s of a window message switch is not a name of %s' %
                                (rel, line(at), label, WINDOW_MESSAGES))
    if rel != CONTROL_IDS:
        for m in DECLARED.finditer(text):
            for name in re.findall(r'(?:^|,)\s*(k[A-Z]\w*)\s*=', m.group(1)):
                if name in shared:
                    problems.append('%s:%d: control id %s declared again (it is in %s)' % (
                        rel, line(m.start()), name, CONTROL_IDS))
    return problems


def main():
    shared = table_names(CONTROL_IDS)
    messages = table_names(WINDOW_MESSAGES)
    problems = []
    for folder in FOLDERS:
        for top, _dirs, files in os.walk(os.path.join(ROOT, folder)):
            for n in sorted(files):
                if n.endswith(('.cpp', '.h')):
                    path = os.path.join(top, n)
                    problems += scan(path, os.path.relpath(path, ROOT), shared, messages)
    for p in problems:
        print(p)
    print('%d window message or control id numbers where a name belongs' % len(problems))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
