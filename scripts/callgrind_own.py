#!/usr/bin/env python3
"""Whose instructions one event costs, from two callgrind runs of different lengths.

    python3 scripts/callgrind_own.py SHORT.out LONG.out [--event NAME] [--top N]

Both files are written by valgrind --tool=callgrind with --dump-instr=no
--compress-strings=no --compress-pos=no (see bench/README.md for the command
lines). What each run does once (bring-up, fonts, the page) cancels out in the
difference; the events are counted by the calls of the functions whose names
contain NAME (default: the tools' drag answers, one call a move).

The library's own cost of an event is what runs in libdguil.so itself plus
what its functions call directly outside it and the stand-in (Qt's containers
and transforms, the allocator): the stand-in's answers and the painting that
its painter does are the host's.
"""
import argparse
import collections
import os
import sys

LIBRARY = 'libdguil.so'
STAND_IN = 'libvuxsim.so'


def parse(path):
    """Self cost by (object, function) and inclusive cost and calls by call edge."""
    own = collections.Counter()
    edges = collections.defaultdict(lambda: [0, 0])
    obj = fn = callee_obj = callee_fn = None
    calls = None
    with open(path) as f:
        for line in f:
            line = line.rstrip('\n')
            if not line:
                continue
            if line.startswith('ob='):
                obj = os.path.basename(line[3:])
            elif line.startswith('fn='):
                fn, callee_obj = (obj, line[3:]), None
            elif line.startswith('cob='):
                callee_obj = os.path.basename(line[4:])
            elif line.startswith('cfn='):
                callee_fn = line[4:]
            elif line.startswith('calls='):
                calls = int(line[6:].split()[0])
            elif line[0].isdigit() or line[0] in '+-*':
                parts = line.split()
                cost = int(parts[1]) if len(parts) > 1 else 0
                if calls is None:
                    own[fn] += cost
                else:
                    edge = edges[(fn, (callee_obj or obj, callee_fn))]
                    edge[0] += calls
                    edge[1] += cost
                    calls, callee_obj = None, None
    return own, edges


def summary(path, event):
    own, edges = parse(path)
    s = {'total': sum(own.values()), 'objects': collections.Counter(), 'library': collections.Counter(),
         'outside': collections.Counter(), 'events': 0}
    for (o, name), cost in own.items():
        s['objects'][o] += cost
        if o == LIBRARY:
            s['library'][name] += cost
    for (caller, callee), (n, inclusive) in edges.items():
        if caller[0] == LIBRARY and callee[0] not in (LIBRARY, STAND_IN):
            s['outside'][callee] += inclusive
        if event in callee[1]:
            s['events'] += n
    return s


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('short')
    ap.add_argument('long')
    ap.add_argument('--event', default='::gestureDrag(')
    ap.add_argument('--top', type=int, default=15)
    args = ap.parse_args()
    a, b = summary(args.short, args.event), summary(args.long, args.event)
    n = b['events'] - a['events']
    if n == 0:
        sys.exit('both runs have the same number of events')
    per = lambda key, x: (b[key][x] - a[key][x]) / n
    print('events %d -> %d; instructions an event %.0f' % (a['events'], b['events'], (b['total'] - a['total']) / n))
    for o in sorted(b['objects'], key=lambda o: -per('objects', o)):
        if abs(per('objects', o)) >= 5:
            print('  %-34s %9.0f' % (o, per('objects', o)))
    library = sum(per('library', k) for k in b['library'])
    outside = sum(per('outside', k) for k in b['outside'])
    print('library: %.0f in itself + %.0f it calls outside itself and the stand-in = %.0f its own'
          % (library, outside, library + outside))
    print('its functions (self):')
    for k in sorted(b['library'], key=lambda k: -per('library', k))[:args.top]:
        print('  %7.0f  %s' % (per('library', k), k[:140]))
    print('what it calls outside itself and the stand-in (inclusive):')
    for k in sorted(b['outside'], key=lambda k: -per('outside', k))[:args.top]:
        if per('outside', k) >= 1:
            print('  %7.0f  %-24s %s' % (per('outside', k), k[0], k[1][:110]))


if __name__ == '__main__':
    main()
