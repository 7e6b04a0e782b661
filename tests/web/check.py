"""Reads the console logs tests/web/run gathered and checks them; exits non-zero with the reason.
  check.py WORK saves    the scripted win, then the level's score after the reload and in the new browser
  check.py WORK nodes    prints the window pixels of nodes 1 and 2 of level 1 as X1,Y1,X2,Y2
  check.py WORK dragged BY...  each drag (touch, mouse: the page's log is BY.log) won the level
  check.py WORK private  without IndexedDB: the level won, one line about the saves, no copy tried
  check.py WORK refused  copies refused, then one through: a line for each change, the score in a new browser"""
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
    """The page's last console lines, each cut short (a dump is one long line)."""
    return "\n".join(line[:300] for line in lines(name)[-20:])


def ended(*names):
    for name in names:
        if "linklight: ended with status 0" not in lines(name):
            sys.exit(f"web test: {name}: the script did not end with status 0:\n{tail(name)}")


def won_by_script(name):
    """The seconds left when the scripted drag won level 1 in that page."""
    if "win" not in lines(name):
        sys.exit(f"web test: {name}: level 1 was not won by the scripted drag:\n" + tail(name))
    return text_of(dumped(name), "timeTxt")


def shows_score(name, score):
    total = text_of(dumped(name), "txtScore")
    if not re.search(r"\b" + re.escape(score) + r"$", total or ""):
        sys.exit(f"web test: {name}: the level select shows \"{total}\", not the saved score {score}")


def saves_lines(name):
    return [line for line in lines(name) if line.startswith("prefs:")]


if what == "saves":
    ended("won.log", "reloaded.log", "reopened.log")
    score = won_by_script("won.log")
    for name in ("reloaded.log", "reopened.log"):
        shows_score(name, score)
    print(f"web test: level 1 won with {score} left; the level select shows it after a reload and in a new browser")
elif what == "private":
    ended("private.log")
    won_by_script("private.log")
    said = saves_lines("private.log")
    if len(said) != 1 or "cannot read the saves" not in said[0]:
        sys.exit("web test: without IndexedDB the log should say once that the saves cannot be read, and no more:\n"
                 + "\n".join(said))
    openings = [line for line in lines("private.log") if line.startswith("indexeddb: opening")]
    if len(openings) != 1:
        sys.exit("web test: without saves read, a copy still opened IndexedDB:\n" + "\n".join(openings))
    print("web test: without IndexedDB level 1 is won, the log says once that the saves cannot be read, nothing is copied")
elif what == "refused":
    ended("refused.log", "refused-reopened.log")
    score = won_by_script("refused.log")
    log = lines("refused.log")
    refused = [line for line in log if re.fullmatch(r"indexeddb: write \d+ refused", line)]
    through = [i for i, line in enumerate(log) if re.fullmatch(r"indexeddb: write \d+ goes through", line)]
    failed = [i for i, line in enumerate(log) if line.startswith("prefs: cannot copy")]
    again = [i for i, line in enumerate(log) if line == "prefs: prefs.db is copied to the browser storage again"]
    if len(refused) < 2 or len(failed) != 1:
        sys.exit(f"web test: {len(refused)} copies refused should give one line, not {len(failed)}:\n" + tail("refused.log"))
    if not through or len(again) != 1 or again[0] < through[0]:
        sys.exit("web test: the copy that went through after the refused ones is not logged once:\n" + tail("refused.log"))
    shows_score("refused-reopened.log", score)
    print(f"web test: {len(refused)} refused copies logged once, the next one that went through once; "
          "the score is found in a new browser")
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
