#!/usr/bin/env python3
"""Writes seeded random sandbox scripts that play every kind of gesture and
command the sandbox can send: shapes at the ends of the layer range, mouse and
touch gestures with any modifiers, commands of every range, group and chart
trees, undo and redo runs, host faults and zooms from 1 % to 40,000 %.

    python3 scripts/random_scripts.py OUT_DIR [COUNT] [FIRST_SEED]

Each script is OUT_DIR/gen-SEED.dgs. scripts/run_random_scripts.sh replays
them under the sanitizers; the tests do not run them.
"""
import os
import random
import sys

KINDS = ["rect", "ellipse", "line", "connector", "picture", "textbox", "freeform", "group", "0", "75", "202"]
KEYS = ["Enter", "Esc", "Tab", "Delete", "Backspace", "Space", "Left", "Right", "Up", "Down", "Home", "End",
        "Shift", "Ctrl", "Alt", "Apps", "F2", "0", "65"]
MODS = ["", "shift", "ctrl", "alt", "shift ctrl", "ctrl alt"]
ZOOMS = [1, 10, 50, 100, 400, 4000, 10000]  # the sandbox takes 1 to 10,000
# Commands that arm tools or edit shapes, and the ranges the handlers cover.
TOOLS = [41008, 41009, 41012, 41013, 41016, 41018, 41020, 41021, 41024, 41092, 41093, 41094, 41121, 41122,
         41123, 41128, 41145, 41148, 41154, 41155, 41165, 41176, 41216, 41228, 41264, 41265, 42028, 44008]
FAULTS = ["GetSelectedShapeRange", "GetShapeRange", "GetShapeRect", "MoveShapeTo", "StartTrans", "CommitTrans",
          "addRubberDrawer", "grabMouse", "setCapture", "RemoveFilterUil", "PushFilterUil", "getOverlayDrawingRect",
          "SetRect", "Group", "Ungroup", "insertData", "getTransferData", "EnterLocalUil", "hitTest",
          "getOpWorkSpace", "SelectShape", "put_Rotation", "SetPath", "AddConnector", "put_Crop"]
LAYER_MAX = 0x3FFFFFFF
# Points in layer units near and at the ends of 32 bits and of the layer range.
EXTREMES = [LAYER_MAX, -LAYER_MAX, 2147483647, -2147483647, 2000000000, 1073741823, 143165576.4,
            66667284.081, 10000000.0, -10000000.0]
# Device pixels stay in 32 bits once mapped at any zoom (1,500 layer units a pixel at 1 %).
PX_EXTREMES = [1400000, -1400000, 1000000, -999910.358, 66667.0, 10000.0]


class Writer:
    def __init__(self, seed):
        self.r = random.Random(seed)
        self.lines = []
        self.names = []
        self.fresh = []  # top-level shapes made since the last undo, redo or grouping
        self.next = 1
        self.layer_units = False

    def coord(self):
        r = self.r
        pick = r.random()
        if self.layer_units:
            if pick < 0.15:
                return r.choice(EXTREMES)
            if pick < 0.3:
                return round(r.uniform(-2147483647, 2147483647), 3)
            return round(r.uniform(-500, 16000), 3)
        if pick < 0.15:
            return r.choice(PX_EXTREMES)
        return round(r.uniform(-50, 1100), 3)

    def units(self, layer):
        if layer != self.layer_units:
            self.add("units layer" if layer else "units px")
            self.layer_units = layer

    def size(self):
        r = self.r
        return r.choice([0.0, 0.5, 1.0, 15.0, 120.0, round(r.uniform(0, 6000), 3), 10000000.0, 1073741823])

    def name(self):
        return self.r.choice(self.names) if self.names else None

    def mods(self):
        m = self.r.choice(MODS)
        return (" " + m) if m else ""

    def add(self, line):
        self.lines.append(line)

    def edge(self, size):
        # A corner or side of the layer range, or a place on the page, that keeps the frame inside it.
        r = self.r
        pick = r.random()
        if pick < 0.2:
            return LAYER_MAX - size
        if pick < 0.35:
            return -LAYER_MAX
        if pick < 0.45:
            return round(r.uniform(-LAYER_MAX, LAYER_MAX - size), 3)
        return round(r.uniform(-500, min(16000, LAYER_MAX - size)), 3)

    def shape(self):
        r = self.r
        n = "f%d" % self.next
        self.next += 1
        self.units(True)
        w, h = self.size(), self.size()
        extra = ""
        if r.random() < 0.3:
            extra += " rot=%s" % r.choice(["45", "90.0", "135", "270.0", "319"])
        if r.random() < 0.2:
            extra += " flip=%s" % r.choice(["h", "v", "hv"])
        self.add("shape %s %s %s %s %s name=%s%s" % (r.choice(KINDS), self.edge(w), self.edge(h), w, h, n, extra))
        self.names.append(n)
        self.fresh.append(n)

    def step(self):
        r = self.r
        c = r.random()
        x1, y1, x2, y2 = self.coord(), self.coord(), self.coord(), self.coord()
        if c < 0.08:
            self.shape()
        elif c < 0.13 and self.names:
            chosen = r.sample(self.names, min(len(self.names), r.randint(1, 3)))
            self.add("select " + " ".join(chosen))
        elif c < 0.15:
            self.add("select none")
        elif c < 0.25:
            self.add("drag %s %s %s %s steps=%d%s%s" % (x1, y1, x2, y2, r.randint(1, 10),
                                                        " right" if r.random() < 0.2 else "", self.mods()))
        elif c < 0.32:
            self.add("click %s %s%s%s" % (x1, y1, " right" if r.random() < 0.2 else "", self.mods()))
        elif c < 0.35:
            self.add("dblclick %s %s%s" % (x1, y1, self.mods()))
        elif c < 0.40:
            self.add("press %s %s%s%s" % (x1, y1, " right" if r.random() < 0.2 else "", self.mods()))
            for _ in range(r.randint(0, 3)):
                self.add("move %s %s%s" % (self.coord(), self.coord(), self.mods()))
            if r.random() < 0.8:
                self.add("release %s %s%s" % (x2, y2, self.mods()))
        elif c < 0.43:
            self.add("touch %d %d %s %s value=%d%s" % (r.choice([0, 1, 2, 3, 7]), r.randint(1, 3), x1, y1,
                                                      r.randint(0, 2), self.mods()))
        elif c < 0.50:
            self.add("key %s%s" % (r.choice(KEYS), self.mods()))
        elif c < 0.52:
            self.add('type "hello world"')
        elif c < 0.64:
            cmd = r.choice(TOOLS) if r.random() < 0.6 else r.randint(41000, 41285)
            value = ""
            if r.random() < 0.5:
                value = " %d" % r.choice([0, 1, 2, 3, 6, 9, 10, 11, 65535, 131074, -1, 2147483646])
            if cmd == 42028:
                value += " group=2"
            if r.random() < 0.1:
                value += " lock"
            self.add("exec %d%s" % (cmd, value))
        elif c < 0.67:
            self.add("state %d 0x%x" % (r.randint(41000, 41285), r.choice([0x203, 0x204, 0x206, 0x401])))
        elif c < 0.80:
            for _ in range(r.randint(1, 8)):
                self.add(r.choice(["undo", "redo"]))
            self.fresh = []
        elif c < 0.84 and len(self.fresh) >= 2:
            members = r.sample(self.fresh, r.randint(2, min(4, len(self.fresh))))
            self.fresh = [m for m in self.fresh if m not in members]
            n = "g%d" % self.next
            self.next += 1
            if r.random() < 0.5:
                self.add("group %s name=%s" % (" ".join(members), n))
            else:
                nodes = [members[0]] + ["%s:%s" % (m, r.choice(members[:i + 1])) for i, m in enumerate(members[1:])]
                self.add("chart %s name=%s kind=%d" % (" ".join(nodes), n, r.randint(1, 6)))
            self.names.append(n)
            self.fresh.append(n)
        elif c < 0.86:
            self.add("duplicate")
        elif c < 0.89:
            self.add("fail %s %d" % (r.choice(FAULTS), r.randint(1, 4)))
        elif c < 0.91:
            self.add("fail off")
        elif c < 0.93:
            self.add("view %d %d zoom=%d" % (r.choice([300, 1000]), r.choice([200, 800]), r.choice(ZOOMS)))
        elif c < 0.95:
            self.units(r.random() < 0.5)
        elif c < 0.96:
            self.add("clock +%s" % r.choice(["0", "0.3", "1.5", "5"]))
        elif c < 0.97 and self.names:
            self.add("prop %s %s" % (self.name(), r.choice(["lock=1", "kind=chart", "kind=ole", "image=100x80",
                                                           "adj=1:5400", "text=abc", "marked=1"])))
        else:
            self.add(r.choice(["dump", "dump log", "dump layer"]))

    def script(self, length):
        for _ in range(self.r.randint(1, 3)):
            self.shape()
        for _ in range(length):
            self.step()
        self.add("dump")
        return "\n".join(self.lines) + "\n"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    first = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    os.makedirs(out, exist_ok=True)
    for seed in range(first, first + count):
        w = Writer(seed)
        with open(os.path.join(out, "gen-%d.dgs" % seed), "w") as f:
            f.write(w.script(w.r.randint(10, 120)))


if __name__ == "__main__":
    main()
