#!/usr/bin/env python3
# catalogue.py — the translation catalogues' tool: collects the texts the sources word
# (tr, trc, N_, NC_) into po/quarrion.pot, checks every po/<lang>.po against it, and compiles
# the po files into the C++ tables the game looks texts up in (locale/catalogue.h).
# Usage: catalogue.py pot <root>            rewrite po/quarrion.pot from the sources
#        catalogue.py check <root>          fail when the .pot or a .po disagrees with the sources
#        catalogue.py compile <out.cpp> <po>...   write the tables
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cstrings import calls  # noqa: E402

POT_HEADER = ('msgid ""\nmsgstr ""\n"Project-Id-Version: Quarrion\\n"\n'
              '"MIME-Version: 1.0\\n"\n"Content-Type: text/plain; charset=UTF-8\\n"\n'
              '"Content-Transfer-Encoding: 8bit\\n"\n')
# A printf conversion: flags, width, precision, length and the conversion itself.
PLACEHOLDER = re.compile(r'%(?:%|[-+ #0]*(?:\*|\d+)?(?:\.(?:\*|\d+))?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfFgGaAcspn])')


def escape(text):
    return (text.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n').replace('\t', '\\t'))


def po_unescape(body):
    out, i = [], 0
    while i < len(body):
        if body[i] == '\\':
            out.append({'n': '\n', 't': '\t', '"': '"', '\\': '\\'}[body[i + 1]])
            i += 2
        else:
            out.append(body[i])
            i += 1
    return ''.join(out)


# A comment on a text's line or the line above that says its percent signs are no printf
# placeholders (the text is never a format), as xgettext reads it.
NO_C_FORMAT = 'xgettext:no-c-format'


def marked_plain(text, start):
    line_start = text.rfind('\n', 0, start) + 1
    above = text.rfind('\n', 0, max(line_start - 1, 0)) + 1
    line_end = text.find('\n', start)
    return NO_C_FORMAT in text[above:line_end if line_end >= 0 else len(text)]


def source_entries(root, plain=None):
    """(context, msgid) -> the files that word it, in the order the sources first use them;
    the texts marked no-c-format go into `plain`."""
    entries = {}
    src = os.path.join(root, 'src')
    for folder, dirs, names in os.walk(src):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith(('.cpp', '.h')):
                continue
            path = os.path.join(folder, name)
            text = open(path, encoding='utf-8').read()
            for _, context, msgid, start, _ in calls(text):
                files = entries.setdefault((context or '', msgid), [])
                if plain is not None and marked_plain(text, start):
                    plain.add((context or '', msgid))
                rel = os.path.relpath(path, root)
                if rel not in files:
                    files.append(rel)
    return entries


def entry_text(context, msgid, msgstr, files=(), plain=False):
    lines = ['#: ' + ' '.join(files)] if files else []
    if plain:
        lines.append('#, no-c-format')
    if context:
        lines.append('msgctxt "%s"' % escape(context))
    lines.append('msgid "%s"' % escape(msgid))
    lines.append('msgstr "%s"' % escape(msgstr))
    return '\n'.join(lines) + '\n'


def pot_text(root):
    plain = set()
    entries = source_entries(root, plain)
    return POT_HEADER + ''.join('\n' + entry_text(c, m, '', f, (c, m) in plain) for (c, m), f in entries.items())


def plain_entries(path):
    """The (context, msgid) of a po file's entries flagged no-c-format."""
    plain, flagged, context = set(), False, ''
    for line in open(path, encoding='utf-8'):
        line = line.strip()
        if line.startswith('#,') and 'no-c-format' in line:
            flagged = True
        elif line.startswith('msgctxt '):
            context = po_unescape(line[len('msgctxt "'):-1])
        elif line.startswith('msgid ') and flagged:
            plain.add((context, po_unescape(line[len('msgid "'):-1])))
            flagged, context = False, ''
        elif line.startswith('msgid '):
            context = ''
    return plain


def read_po(path):
    """(context, msgid) -> msgstr of a po file, its header left out; fails on a repeated id."""
    entries, current, field = {}, {}, None

    def finish():
        if 'msgid' in current and current['msgid'] != '':
            key = (current.get('msgctxt', ''), current['msgid'])
            if key in entries:
                sys.exit('%s: %r appears twice' % (path, key))
            entries[key] = current.get('msgstr', '')
        current.clear()

    for line in open(path, encoding='utf-8'):
        line = line.strip()
        if not line or line.startswith('#'):
            continue
        m = re.match(r'(msgctxt|msgid|msgstr)\s+"(.*)"$', line)
        if m:
            if m.group(1) in ('msgctxt', 'msgid') and 'msgstr' in current:
                finish()
            field = m.group(1)
            current[field] = po_unescape(m.group(2))
        elif line.startswith('"') and field:
            current[field] += po_unescape(line[1:-1])
    finish()
    return entries


def placeholders(text):
    return [p for p in PLACEHOLDER.findall(text) if p != '%%']


def catalogue_faults(name, pot, po, plain=()):
    """What a catalogue gets wrong against the template: lacking, extra, placeholders (but in
    the texts `plain` names, which are never formats)."""
    faults = ['%s lacks %r' % (name, k) for k in pot if k not in po]
    faults += ['%s has an extra %r' % (name, k) for k in po if k not in pot]
    for key, text in po.items():
        if text and key not in plain and placeholders(text) != placeholders(key[1]):
            faults.append('%s: the placeholders of %r differ from %r' % (name, text, key[1]))
    return faults


def check(root):
    pot_path = os.path.join(root, 'po', 'quarrion.pot')
    faults = []
    if open(pot_path, encoding='utf-8').read() != pot_text(root):
        faults.append('po/quarrion.pot is not what the sources word: run tools/locale/catalogue.py pot .')
    pot, plain = read_po(pot_path), plain_entries(pot_path)
    for name in sorted(os.listdir(os.path.join(root, 'po'))):
        if name.endswith('.po'):
            faults += catalogue_faults(name, pot, read_po(os.path.join(root, 'po', name)), plain)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


def fnv(context, msgid):
    h = 2166136261
    for b in context.encode() + b'\x04' + msgid.encode():
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h


def c_literal(text):
    # A literal ends before a following hex digit could extend an escape: the tool writes none.
    return '"%s"' % escape(text)


def compile_tables(out, paths):
    lines = ['// Generated by tools/locale/catalogue.py from po/*.po: do not edit.',
             '#include "locale/catalogue.h"', '']
    codes = []
    for path in paths:
        code = os.path.splitext(os.path.basename(path))[0]
        rows = sorted((fnv(c, m), c, m, t) for (c, m), t in read_po(path).items())
        lines.append('static const CatalogueEntry s_%s[] = {' % code)
        lines += ['    {%du, %s, %s, %s},' % (h, c_literal(c), c_literal(m), c_literal(t)) for h, c, m, t in rows]
        lines.append('};')
        codes.append((code, len(rows)))
    lines.append('extern const Catalogue g_Catalogues[] = {')
    lines += ['    {"%s", s_%s, %d},' % (code, code, n) for code, n in codes]
    lines.append('};')
    lines.append('extern const int g_CatalogueCount = %d;' % len(codes))
    text = '\n'.join(lines) + '\n'
    if not os.path.exists(out) or open(out, encoding='utf-8').read() != text:
        open(out, 'w', encoding='utf-8').write(text)


def main(argv):
    if len(argv) >= 3 and argv[1] == 'pot':
        open(os.path.join(argv[2], 'po', 'quarrion.pot'), 'w', encoding='utf-8').write(pot_text(argv[2]))
        return 0
    if len(argv) == 3 and argv[1] == 'check':
        return check(argv[2])
    if len(argv) >= 3 and argv[1] == 'compile':
        compile_tables(argv[2], argv[3:])
        return 0
    print(__doc__ or 'usage: catalogue.py pot|check|compile ...')
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
