"""Reads the console logs tests/web/run gathered and checks them; exits non-zero with the reason.
  check.py WORK saves    the scripted win, then the level's score after the reload and in the new browser
  check.py WORK nodes    prints the window pixels of nodes 1 and 2 of level 1 as X1,Y1,X2,Y2
  check.py WORK dragged BY...  each drag (touch, mouse: the page's log is BY.log) won the level
  check.py WORK private  without IndexedDB: the level won, one line about the saves, no copy tried
  check.py WORK refused  copies refused, then one through: a line for each change, the score in a new browser
  check.py WORK missing  no IndexedDB at all: the level won, progress said not kept, on the console and screen
  check.py WORK sound    sound silent before the first touch, running and heard after it
  check.py WORK rest     with the music off, sound suspended while nothing plays, then running and heard once
                         the music is switched on
  check.py WORK offline  the level won offline after a reload; a new version replaces the old, saves kept
  check.py WORK hostile  scripts from elsewhere not fetched, a script dumping onto the saves refused
  check.py WORK access   a screen reader told the level and its result in the player's language (touch.log in
                         English, mouse.log in French); axe-core found nothing on the page (touch.log)
  check.py WORK gamepad  a pad unseen until pressed: left alone the page listened for pads only now and then,
                         found the pad within 2.5 s of a button held, and the pad's back button left the level select
  check.py WORK share-button     prints the window pixels of a shared figure's Share button as X,Y
  check.py WORK figure-path LINE prints the window pixels of the figure's nodes along LINE's answer path
  check.py WORK shared CODE      the link copied and the figure won by touch, a damaged code's link said on the
                                 menu, the page's dailies the level tool's"""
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


# Warnings that are not the game's: the browser's GL driver when the test's own screenshot reads the canvas
# back, and Chromium's notice that SDL2's sound plays through a ScriptProcessorNode.
NOT_THE_GAMES = ("GL Driver Message", "The ScriptProcessorNode is deprecated")


def clean(*names):
    """The game's own lines stay at the console's debug level: no warning or error in a page that went well."""
    for name in names:
        said = [line for line in lines(name) if line.startswith(("console warning: ", "console error: "))
                and not any(known in line for known in NOT_THE_GAMES)]
        if said:
            sys.exit(f"web test: {name}: warnings or errors on the console of a page that went well:\n"
                     + "\n".join(line[:300] for line in said))


def caches(name):
    found = [line for line in lines(name) if line.startswith("caches: ")]
    if not found:
        sys.exit(f"web test: {name}: the service worker's caches were not listed:\n{tail(name)}")
    return found[0][len("caches: "):].split(", ")


def saves_lines(name):
    return [line for line in lines(name) if line.startswith("prefs:")]


if what == "saves":
    ended("won.log", "reloaded.log", "reopened.log")
    score = won_by_script("won.log")
    for name in ("reloaded.log", "reopened.log"):
        shows_score(name, score)
    clean("won.log", "reloaded.log", "reopened.log")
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
elif what == "missing":
    ended("missing.log")
    won_by_script("missing.log")
    said = saves_lines("missing.log")
    if len(said) != 1 or "no storage" not in said[0]:
        sys.exit("web test: without window.indexedDB the log should say once that the page has no storage:\n"
                 + tail("missing.log"))
    notice = "notice: Progress is not kept: this browser gives the game no storage"
    if notice not in lines("missing.log"):
        sys.exit(f"web test: without window.indexedDB the player is not told that progress is not kept:\n"
                 + tail("missing.log"))
    print("web test: without window.indexedDB the game starts afresh, level 1 is won, the player is told "
          "progress is not kept")
elif what == "rest":
    ended("music-off.log")
    said = [line for line in lines("rest.log") if line.startswith("sound: ")]
    before = re.fullmatch(r"sound: before the touch (\w+), (\d+) blocks heard", said[0] if said else "")
    after = re.fullmatch(r"sound: after the touch (\w+), (\d+) blocks heard", said[1] if len(said) > 1 else "")
    if not before or not after:
        sys.exit("web test: the resting sound was not checked around a tap:\n" + tail("rest.log"))
    if before[1] != "suspended":
        sys.exit(f"web test: with the music off and nothing playing the sound should rest (suspended): {said[0]}")
    if after[1] != "running" or int(after[2]) == 0:
        sys.exit(f"web test: the music switched on should wake the resting sound and be heard: {said[1]}")
    clean("rest.log")
    print(f"web test: with the music off the sound rests, and the music switched on wakes it ({after[2]} blocks heard)")
elif what == "sound":
    said = [line for line in lines("sound.log") if line.startswith("sound: ")]
    before = re.fullmatch(r"sound: before the touch (\w+), (\d+) blocks heard", said[0] if said else "")
    after = re.fullmatch(r"sound: after the touch (\w+), (\d+) blocks heard", said[1] if len(said) > 1 else "")
    if not before or not after:
        sys.exit("web test: the sound was not checked around the first touch:\n" + tail("sound.log"))
    if before[1] != "suspended" or before[2] != "0":
        sys.exit(f"web test: before any gesture the sound should wait (suspended, silent): {said[0]}")
    if after[1] != "running" or int(after[2]) == 0:
        sys.exit(f"web test: after the first touch the sound should run and be heard: {said[1]}")
    print(f"web test: sound waits for the first touch, then runs ({after[2]} blocks heard in 1.5 s)")
elif what == "offline":
    ended("online.log", "online-again.log", "online-controlled.log", "offline.log", "next-version.log",
          "next-offline.log")
    first = caches("online.log")
    if len(first) != 1 or not first[0].endswith(" with the game"):
        sys.exit(f"web test: after the first visit the worker should keep the game in one cache: {first}")
    score = won_by_script("online.log")
    won_by_script("offline.log")
    shows_score("online-again.log", score)
    version = first[0].split()[0]
    after = caches("next-version.log")
    if after != [version + "-next with the game"]:
        sys.exit(f"web test: the new version's worker should have replaced {version}: {after}")
    for name in ("next-version.log", "next-offline.log"):
        shows_score(name, score)
    clean("online.log", "online-controlled.log", "offline.log")
    print(f"web test: level 1 won offline after a reload; a new version replaced {version} on the next visit, "
          "and the saved score was there, online and offline")
elif what == "hostile":
    for name in ("hostile-data.log", "hostile-host.log", "hostile-up.log"):
        said = [line for line in lines(name) if line.startswith("script: cannot read")]
        if not said or "not a file beside the page" not in said[0]:
            sys.exit(f"web test: {name}: a script from elsewhere was not refused:\n{tail(name)}")
    log = lines("hostile-dump.log")
    if "linklight: ended with status 2" not in log or not any("lies in the save folder /prefs" in l for l in log):
        sys.exit("web test: a script dumping onto the saves was not refused:\n" + tail("hostile-dump.log"))
    print("web test: scripts from data:, another host or a folder up are not fetched; one dumping onto the saves "
          "is refused")
elif what == "access":
    results = {"en": r"Level complete, (no stars|1 star|[23] stars)", "fr": r"Niveau terminé, (aucune étoile|[123] étoiles?)"}
    for name, language, level in (("touch.log", "en", "Level 1"), ("mouse.log", "fr", "Niveau 1")):
        said = [line for line in lines(name) if line.startswith("announced: ")]
        told = f"announced: {language}: {level}"
        if told not in said or not any(re.fullmatch(f"announced: {language}: {results[language]}", l) for l in said):
            sys.exit(f"web test: {name}: the screen reader should hear \"{level}\", then the result, in {language}:\n"
                     + "\n".join(said))
    axe = [line for line in lines("touch.log") if line.startswith("axe: ")]
    if axe != ["axe: no violations"]:
        sys.exit("web test: axe-core finds the page wanting:\n" + ("\n".join(axe) or tail("touch.log")))
    print("web test: a screen reader hears the level and its result, in English and in French; axe-core finds "
          "no violation on the page")
elif what == "nodes":
    objects = dumped("won.log")
    centres = []
    for n in (1, 2):
        x, y, w, h = active(objects, f"container/node_{n}/pulsor")["screen"]
        centres += [x + w / 2, y + h / 2]
    print(",".join(f"{v:.1f}" for v in centres))
elif what in ("dots", "dot-centres"):
    # The level select's page dots, from its dump after a reload: a finger's path from the second page's dot
    # to the seventh's, or the centres of the first, the second and the seventh.
    objects = dumped("reloaded.log")
    centres = []
    for k in ((1, 6) if what == "dots" else (0, 1, 6)):
        x, y, w, h = active(objects, f"Canvas/dots/dot_{k}")["screen"]
        centres += [x + w / 2, y + h / 2]
    print(",".join(f"{v:.1f}" for v in centres))
elif what == "scrubbed":
    # After a finger slid along the dots from the second to the seventh, the seventh is the current page's
    # dot, the one drawn opaque: brighter than the others, drawn half clear over the background.
    shown = [sum(map(int, line.split(": ")[1].split())) for line in lines("dots.log") if line.startswith("pixel ")]
    if len(shown) != 3 or not (shown[2] > shown[0] + 60 and shown[2] > shown[1] + 60):
        sys.exit(f"web test: the finger along the dots did not end on the seventh page (dots 1, 2 and 7: {shown}):\n"
                 + tail("dots.log"))
    print("web test: a finger slid along the page dots by touch went through to the seventh page")
elif what == "share-button":
    x, y, w, h = active(dumped("figure.log"), "UI/btnShare")["screen"]
    print(f"{x + w / 2:.1f},{y + h / 2:.1f}")
elif what == "figure-path":
    objects = dumped("figure.log")
    centres = []
    for n in json.loads(sys.argv[3])[2]:
        x, y, w, h = active(objects, f"container/node_{n}/pulsor")["screen"]
        centres += [x + w / 2, y + h / 2]
    print(",".join(f"{v:.1f}" for v in centres))
elif what == "shared":
    code = sys.argv[3]
    log = lines("figure-touch.log")
    copied = [line for line in log if line.startswith(("clipboard: ", "copy box: "))]
    if not copied or not copied[0].endswith("/index.html?play=" + code):
        sys.exit(f"web test: Share did not copy the link to this figure (?play={code}):\n" + tail("figure-touch.log"))
    if "notice: Link copied to the clipboard" not in log:
        sys.exit("web test: Share did not say the link was copied:\n" + tail("figure-touch.log"))
    if "win" not in log:
        sys.exit("web test: a finger along the shared figure's answer did not win it:\n" + tail("figure-touch.log"))
    said = [line for line in lines("bad-link.log") if line.startswith("notice: ")]
    if said != ["notice: The code is damaged: a character is wrong, missing or extra"]:
        sys.exit("web test: a damaged code's link should open the menu with one line saying so:\n" + tail("bad-link.log"))
    page = [line for line in lines("dailies.log") if line.startswith("daily ")]
    desktop = ["daily " + line for line in lines("dailies-desktop.txt")]
    if len(page) != 365 or page != desktop:
        differ = next((f"{a}\n  desktop: {b}" for a, b in zip(page, desktop) if a != b), f"{len(page)} days")
        sys.exit("web test: the page's dailies are not the level tool's:\n  page: " + differ[:600])
    clean("figure-touch.log", "bad-link.log")
    print("web test: a shared figure's link opened, its link copied by Share and the figure won by touch; a damaged "
          "code's link said so on the menu; 365 dailies the same in the page as on the desktop")
elif what == "gamepad":
    log = lines("gamepad.log")
    listened = [re.fullmatch(r"gamepad: listened to in (\d+) of (\d+) moments left alone", line) for line in log]
    listened = [m for m in listened if m]
    seen = [re.fullmatch(r"gamepad: seen after (\d+) ms held", line) for line in log]
    seen = [m for m in seen if m]
    if not listened or not seen:
        sys.exit("web test: the gamepad was never seen by the page:\n" + tail("gamepad.log"))
    # Listening all the time would set the browser polling its pads 60 times a second for a still screen.
    if int(listened[0][1]) * 4 > int(listened[0][2]):
        sys.exit(f"web test: left alone, the page listened for gamepads in {listened[0][1]} of {listened[0][2]} "
                 "moments (at most a quarter)")
    if int(seen[0][1]) > 2500:
        sys.exit(f"web test: the page saw the gamepad only after {seen[0][1]} ms of a button held (at most 2.5 s)")
    if not any(line.startswith("input: gamepad connected: ") for line in log):
        sys.exit("web test: the game did not open the gamepad the page saw:\n" + tail("gamepad.log"))
    if "announced: en: Main menu" not in log:
        sys.exit("web test: the gamepad's back button did not leave the level select:\n" + tail("gamepad.log"))
    clean("gamepad.log")
    print(f"web test: left alone the page listened for gamepads in {listened[0][1]} of {listened[0][2]} moments; "
          f"a button held {seen[0][1]} ms showed the pad, whose back button left the level select")
elif what == "dragged":
    by_name = {"touch": "a finger", "mouse": "the mouse"}
    for by in sys.argv[3:]:
        if "win" not in lines(f"{by}.log"):
            sys.exit(f"web test: {by_name[by]} dragged from node 1 to node 2 did not win level 1:\n" + tail(f"{by}.log"))
        print(f"web test: {by_name[by]} dragged across the canvas won level 1")
else:
    sys.exit(f"check.py: no check named {what}")
