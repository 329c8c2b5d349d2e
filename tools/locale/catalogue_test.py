#!/usr/bin/env python3
# catalogue_test.py — the catalogue check on small fake catalogues: a lacking or extra
# identifier and placeholders that differ in number, order or type are faults; a faithful
# or untranslated text is not, nor the percent signs of a text marked no-c-format.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalogue  # noqa: E402

POT = {('', 'Slot %d of %s'): '', ('', 'Done'): '', ('stack', 'Count'): ''}
FAITHFUL = {('', 'Slot %d of %s'): '存档位 %d / %s', ('', 'Done'): '', ('stack', 'Count'): '堆叠数量'}
CASES = [
    ('faithful, one untranslated', FAITHFUL, 0),
    ('lacks an identifier', {k: v for k, v in FAITHFUL.items() if k[0] != 'stack'}, 1),
    ('an extra identifier', {**FAITHFUL, ('', 'Gone'): '走了'}, 1),
    ('a lost context is lacking and extra', {('', 'Slot %d of %s'): 'x %d %s', ('', 'Done'): '',
                                             ('', 'Count'): '数量'}, 2),
    ('a placeholder too few', {**FAITHFUL, ('', 'Slot %d of %s'): '存档位 %d'}, 1),
    ('placeholders swapped', {**FAITHFUL, ('', 'Slot %d of %s'): '%s 的存档位 %d'}, 1),
    ('a placeholder of another type', {**FAITHFUL, ('', 'Slot %d of %s'): '存档位 %s / %s'}, 1),
    ('a width is part of the type', {**FAITHFUL, ('', 'Slot %d of %s'): '存档位 %02d / %s'}, 1),
    ('a literal percent is no placeholder', {**FAITHFUL, ('', 'Done'): '100%% 完成'}, 0),
]
# A text whose percent sign reads as "% d": a fault unless the text is marked plain.
PLAIN_POT = {('', 'Shield (-15% dmg)'): ''}
PLAIN_PO = {('', 'Shield (-15% dmg)'): '盾牌'}
PLAIN_CASES = [('unmarked, its "% d" is a placeholder', set(), 1),
               ('marked no-c-format', set(PLAIN_POT), 0)]


def main():
    failures = 0
    for name, po, expected in CASES:
        faults = catalogue.catalogue_faults('fake.po', POT, po)
        if len(faults) != expected:
            print('FAIL %s: %d faults, expected %d: %s' % (name, len(faults), expected, faults))
            failures += 1
    for name, plain, expected in PLAIN_CASES:
        faults = catalogue.catalogue_faults('fake.po', PLAIN_POT, PLAIN_PO, plain)
        if len(faults) != expected:
            print('FAIL %s: %d faults, expected %d: %s' % (name, len(faults), expected, faults))
            failures += 1
    total = len(CASES) + len(PLAIN_CASES)
    print('%d of %d cases hold' % (total - failures, total))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
