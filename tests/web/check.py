"""Reads the console logs tests/web/run gathered and checks them; exits non-zero with the reason.
  check.py WORK saves    the scripted win, then the level's score after the reload and in the new browser
  check.py WORK nodes    prints the window pixels of nodes 1 and 2 of level 1 as X1,Y1,X2,Y2
  check.py WORK dragged BY...  each drag (touch, mouse: the page's log is BY.log) won the level"""
import json
import re
import sys

work, what = sys.argv[1], sys.argv[2]


def lines(name):
    with open(f"{work}/{name}") as f:
        return f.read().splitlines()


def dumped(name):
    for line in lines(name):
        if line.startswith("dump "):
            return json.loads(line.split(" ", 2)[2])
    sys.exit(f"web test: {name} has no dump line")


def active(objects, path):
    found = [o for o in objects if o["path"] == path and o["active"]]
    if not found:
        sys.exit(f"web test: no active \"{path}\" in the dump")
    return found[0]


def text_of(objects, name):
    found = [o.get("text") for o in objects if o["name"] == name and o["active"]]
    if not found:
        sys.exit(f"web test: no active \"{name}\" in the dump")
    return found[0]


def tail(name):
    return "\n".join(lines(name)[-20:])


if what == "saves":
    for name in ("won.log", "reloaded.log", "reopened.log"):
        if "linklight: ended with status 0" not in lines(name):
            sys.exit(f"web test: {name}: the script did not end with status 0:\n{tail(name)}")
    if "win" not in lines("won.log"):
        sys.exit("web test: level 1 was not won by the scripted drag:\n" + tail("won.log"))
    score = text_of(dumped("won.log"), "timeTxt")
    for name in ("reloaded.log", "reopened.log"):
        total = text_of(dumped(name), "txtScore")
        if not re.search(r"\b" + re.escape(score) + r"$", total or ""):
            sys.exit(f"web test: {name}: the level select shows \"{total}\", not the saved score {score}")
    print(f"web test: level 1 won with {score} left; the level select shows it after a reload and in a new browser")
elif what == "nodes":
    objects = dumped("won.log")
    centres = []
    for n in (1, 2):
        x, y, w, h = active(objects, f"container/node_{n}/pulsor")["screen"]
        centres += [x + w / 2, y + h / 2]
    print(",".join(f"{v:.1f}" for v in centres))
elif what == "dragged":
    by_name = {"touch": "a finger", "mouse": "the mouse"}
    for by in sys.argv[3:]:
        if "win" not in lines(f"{by}.log"):
            sys.exit(f"web test: {by_name[by]} dragged from node 1 to node 2 did not win level 1:\n" + tail(f"{by}.log"))
        print(f"web test: {by_name[by]} dragged across the canvas won level 1")
else:
    sys.exit(f"check.py: no check named {what}")
