# cstrings.py — reads C++ string literals and the calls that carry them (tr, trc, N_, NC_) out
# of a source file, for the catalogue tool.
import re

CALL = re.compile(r'\b(tr|trc|N_|NC_)\s*\(')
ESCAPES = {'n': '\n', 't': '\t', '"': '"', '\\': '\\', "'": "'", '?': '?', 'r': '\r', '0': '\0'}


def unescape(body):
    """The text of one literal's body (between its quotes)."""
    out = []
    i = 0
    raw = bytearray()
    while i < len(body):
        c = body[i]
        if c == '\\':
            n = body[i + 1]
            if n == 'x':
                m = re.match(r'[0-9a-fA-F]+', body[i + 2:])
                raw += bytes([int(m.group(0), 16)])
                i += 2 + len(m.group(0))
                continue
            raw += ESCAPES[n].encode()
            i += 2
            continue
        raw += c.encode()
        i += 1
    out.append(raw.decode('utf-8'))
    return ''.join(out)


def skip_space(text, i):
    while i < len(text):
        if text[i].isspace():
            i += 1
        elif text.startswith('//', i):
            i = text.index('\n', i)
        elif text.startswith('/*', i):
            i = text.index('*/', i) + 2
        else:
            break
    return i


def read_literals(text, i):
    """Adjacent string literals from i: (text, end) or (None, i) when none starts there."""
    parts = []
    j = skip_space(text, i)
    while j < len(text) and text[j] == '"':
        k = j + 1
        while text[k] != '"':
            k += 2 if text[k] == '\\' else 1
        parts.append(unescape(text[j + 1:k]))
        j = skip_space(text, k + 1)
    if not parts:
        return None, i
    return ''.join(parts), j


def without_comments(text):
    """The text with its comments blanked (newlines kept), string and char literals untouched."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c in '"\'':
            k = i + 1
            while k < n and text[k] != c:
                k += 2 if text[k] == '\\' else 1
            out.append(text[i:k + 1])
            i = k + 1
        elif text.startswith('//', i):
            k = text.find('\n', i)
            k = n if k < 0 else k
            out.append(' ' * (k - i))
            i = k
        elif text.startswith('/*', i):
            k = text.index('*/', i) + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:k]))
            i = k
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def calls(text):
    """Every catalogue call whose arguments are literals: (name, context, msgid, start, end)."""
    text = without_comments(text)
    for m in CALL.finditer(text):
        name = m.group(1)
        i = m.end()
        context = None
        if name in ('trc', 'NC_'):
            context, i = read_literals(text, i)
            if context is None or text[i] != ',':
                continue
            i += 1
        msgid, i = read_literals(text, i)
        if msgid is None or text[i] not in ',)':
            continue
        yield name, context, msgid, m.start(), i
