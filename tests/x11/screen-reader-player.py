#!/usr/bin/python3
"""Plays a whole game of VELMO DICE as a screen reader would drive it.

Everything goes through the accessibility interface (AT-SPI): the client
reads names and states and runs actions (Shoot's "Press", a die's "Toggle",
a box's "Press", the rank board's text field and "OK"), never the mouse or
the keyboard, except for one Down key that checks that a screen reader's
attention follows the box it chooses. After every roll it checks that every
open box reads the score the rules give for the faces the dice read, with
the rules worked out here on their own; after every choice, that the totals
read what the fixed and chosen boxes add up to. At the end it finds the game
total in the high-score file the game wrote.

    screen-reader-player.py SCORES_FILE...

The game must be running on the accessibility bus; the high-score file is
looked for at each of the paths given, the first that exists.
"""

import os
import re
import struct
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# What they mean: the sheet shows "2st Roll" and "Tow Pair Same Color".
PHASES = ["Ready", "1st Roll", "2nd Roll", "3rd Roll", "Select"]
NUMBER_BOXES = ["Star", "Dues", "Trys", "Fours", "Fives", "Sixes"]
VELMO_BOXES = ["Two Pair Same Color", "Three of A Kind", "Straight", "Flush", "Full House",
               "Full House Same Color", "Four of A Kind", "CHAOS", "VELMOS"]
BOXES = NUMBER_BOXES + VELMO_BOXES
TOTALS = ["Total", "Bonus 63-70", "Bonus 71-78", "Bonus 79-", "Number Section Total",
          "Velmo Section Total", "Game Total"]
FACES = {"star": 1, "2": 2, "3": 3, "4": 4, "5": 5, "6": 6}
COLOURS = {1: "orange", 6: "orange", 2: "blue", 5: "blue", 3: "green", 4: "green"}
PLAYER = "Screen Reader"
TIMEOUT = 30.0

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message, file=sys.stderr)
    return condition


# The rules, worked out from the faces alone.

def rule_scores(faces):
    """The score of every box, in sheet order, for five faces (1 is the star)."""
    count = [0] * 7
    for face in faces:
        count[face] += 1
    stars = count[1]
    multiplier = 2 * stars if stars else 1
    n = sum(face for face in faces if face > 1) * multiplier
    number = [count[face] * face for face in range(1, 7)]
    two_pair = three = straight = flush = full_house = same_colour = four = velmos = 0
    if sum(1 for face in range(1, 7) if count[face] == 1) == 5 and (count[1] == 0 or count[6] == 0):
        straight = 60 if count[1] == 1 else 30
    for low, high in ((1, 6), (2, 5), (3, 4)):
        a, b = count[low], count[high]
        if a + b == 5:
            flush = 35
            if a in (2, 3, 5) or b == 5:
                same_colour = n + 20
        if (a >= 2 and b >= 2) or a >= 4 or b >= 4:
            two_pair = n
    for face in range(1, 7):
        if count[face] >= 3:
            three = n
            if count[face] == 5 or any(count[other] == 2 for other in range(1, 7) if other != face):
                full_house = n + 15
        if count[face] >= 4:
            four = n + 25
        if count[face] == 5:
            velmos = n + 75
    return number + [two_pair, three, straight, flush, full_house, same_colour, four, n, velmos]


def rule_totals(scores):
    """The seven totals for the boxes counted, by name to score."""
    raw = sum(scores.get(name, 0) for name in NUMBER_BOXES)
    bonus = [35 if 63 <= raw <= 70 else 0, 55 if 71 <= raw <= 78 else 0, 75 if raw >= 79 else 0]
    number_total = raw + sum(bonus)
    velmo_total = sum(scores.get(name, 0) for name in VELMO_BOXES)
    return [raw] + bonus + [number_total, velmo_total, number_total + velmo_total]


# Reading and driving the game through AT-SPI.

def pump():
    """Lets the client's event listeners hear what the game sent."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, condition, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        pump()
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise SystemExit("timed out waiting for " + what)
        time.sleep(0.05)


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def do_action(accessible, name):
    action = accessible.queryAction()
    for index in range(action.nActions):
        if action.getName(index) == name:
            return action.doAction(index)
    raise SystemExit("%s %r has no action %r" % (accessible.getRoleName(), accessible.name, name))


def has_state(accessible, state):
    return accessible.getState().contains(state)


class Events:
    """Remembers the accessibility events the game sends: the kind, the
    source, the name the source reads when the event is heard, and the
    detail."""

    KINDS = ["object:property-change:accessible-name", "object:state-changed:checked", "focus:",
             "object:state-changed:focused"]
    RENAMED = KINDS[0]

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self.hear, *self.KINDS)

    def hear(self, event):
        try:
            name = event.source.name
        except Exception:
            name = None
        self.heard.append((event.type, event.source, name, event.detail1))

    def clear(self):
        pump()
        self.heard = []

    def wait(self, what, matches):
        try:
            return wait_for(what, lambda: any(matches(kind, name, detail) for kind, _, name, detail in self.heard),
                            timeout=10)
        except SystemExit:
            print("heard: %r" % [(kind, name) for kind, _, name, _ in self.heard[-40:]], file=sys.stderr)
            raise

    def renamed(self, item, name):
        return any(kind == self.RENAMED and source == item and heard == name
                   for kind, source, heard, _ in self.heard)


class Game:
    def __init__(self, application):
        self.application = application
        self.desk = wait_for("the desk", lambda: self.window(pyatspi.ROLE_FRAME, "VELMO DICE"))
        everything = list(descendants(self.desk))
        self.shoot = self.find(everything, pyatspi.ROLE_PUSH_BUTTON, "Shoot")
        self.board = self.find(everything, None, "Dice")
        self.dice = [die for die in self.board if die is not None]
        check(len(self.dice) == 5 and all(die.getRole() == pyatspi.ROLE_CHECK_BOX for die in self.dice),
              "the board holds five check boxes")
        self.info = next(item for item in everything
                         if item.getRole() == pyatspi.ROLE_LABEL and item.name in PHASES)
        # Each box is two items, its name and its score; both read the box.
        self.boxes = {}
        for item in everything:
            match = re.fullmatch(r"(.+) \d+, (open|chosen|fixed)", item.name or "")
            if item.getRole() == pyatspi.ROLE_LIST_ITEM and match:
                self.boxes.setdefault(match.group(1), []).append(item)
        check(sorted(self.boxes) == sorted(BOXES) and all(len(parts) == 2 for parts in self.boxes.values()),
              "every box is there as a name and a score: %r" % sorted(self.boxes))
        self.totals = {}
        for item in everything:
            match = re.fullmatch(r"(.+) (\d+)", item.name or "")
            if item.getRole() == pyatspi.ROLE_LABEL and match and match.group(1) in TOTALS:
                self.totals[match.group(1)] = item
        check(sorted(self.totals) == sorted(TOTALS), "every total reads a number: %r" % sorted(self.totals))

    def window(self, role, name):
        """The top-level window of that role and caption, while it shows."""
        for window in self.application:
            if (window is not None and window.getRole() == role and window.name == name
                    and has_state(window, pyatspi.STATE_SHOWING)):
                return window
        return None

    @staticmethod
    def find(items, role, name):
        for item in items:
            if item.name == name and (role is None or item.getRole() == role):
                return item
        raise SystemExit("nothing named %r" % name)

    def phase(self):
        return self.info.name

    def wait_phase(self, phase):
        wait_for('"%s"' % phase, lambda: self.phase() == phase)

    def faces(self):
        faces = []
        for die in self.dice:
            face, _, colour = die.name.partition(", ")
            check(face in FACES and COLOURS[FACES[face]] == colour, "a die reads %r" % die.name)
            faces.append(FACES.get(face, 0))
        return faces

    def readings(self, name):
        """The score, state and selection each of the box's two items reads."""
        readings = set()
        for item in self.boxes[name]:
            match = re.fullmatch(re.escape(name) + r" (\d+), (open|chosen|fixed)", item.name)
            readings.add((int(match.group(1)), match.group(2), has_state(item, pyatspi.STATE_SELECTED))
                         if match else item.name)
        return readings

    def reads(self, name, state):
        """Whether both items of the box read the state, as a wait's condition."""
        return all(isinstance(reading, tuple) and reading[1] == state for reading in self.readings(name))

    def box(self, name):
        """The score and state a box reads; both its items must agree."""
        readings = self.readings(name)
        reading = next(iter(readings))
        if not check(len(readings) == 1 and isinstance(reading, tuple),
                     "the two items of %r read alike, a score and a state: %r" % (name, readings)):
            return None, None
        score, state, selected = reading
        check(selected == (state == "chosen"), "%r is selected exactly while chosen" % name)
        return score, state

    def total(self, name):
        return int(self.totals[name].name.rpartition(" ")[2])


class Player:
    def __init__(self, game, events):
        self.game = game
        self.events = events
        self.fixed = {}
        self.rolls = 0

    def readable(self):
        """Every box, total and die and the information line, with what it
        reads now."""
        items = [item for parts in self.game.boxes.values() for item in parts]
        items += list(self.game.totals.values()) + self.game.dice + [self.game.info]
        return [(item, item.name) for item in items]

    def act(self, what, action, done):
        """Acts and waits until done; every name that the action changed was
        heard changing, so a screen reader can follow."""
        before = self.readable()
        self.events.clear()
        action()
        wait_for(what, done)
        changed = [(item, item.name) for item, name in before if item.name != name]
        try:
            wait_for("the changes of %s heard" % what,
                     lambda: all(self.events.renamed(item, name) for item, name in changed), timeout=10)
        except SystemExit:
            check(False, "%s: unheard changes %r" % (what, [name for item, name in changed
                                                            if not self.events.renamed(item, name)]))

    def roll(self, next_phase):
        self.act("the roll to " + next_phase, lambda: do_action(self.game.shoot, "Press"),
                 lambda: self.game.phase() == next_phase)
        return self.check_roll()

    def check_roll(self):
        """Every open box reads the rules' score for the faces the dice read."""
        self.rolls += 1
        faces = self.game.faces()
        expected = dict(zip(BOXES, rule_scores(faces)))
        for name in BOXES:
            score, state = self.game.box(name)
            if name in self.fixed:
                check(state == "fixed" and score == self.fixed[name],
                      "fixed %r keeps %d, reads %d %s" % (name, self.fixed[name], score, state))
            else:
                check(state == "open" and score == expected[name],
                      "after %s, open %r reads %d %s, the rules give %d" % (faces, name, score, state,
                                                                         expected[name]))
        for die in self.game.dice:
            check(not has_state(die, pyatspi.STATE_CHECKED), "no die stays marked after a roll")
        return faces, expected

    def mark(self, slots):
        """Marks the dice of the slots (1..5) through their toggles."""
        self.events.clear()
        for slot in slots:
            do_action(self.game.dice[slot - 1], "Toggle")
        wait_for("the marks", lambda: all(has_state(die, pyatspi.STATE_CHECKED) == (slot in slots)
                                          for slot, die in enumerate(self.game.dice, 1)))
        self.events.wait("a checked event", lambda kind, name, on: kind == "object:state-changed:checked" and on)

    def choose(self, name):
        self.act("%r chosen" % name, lambda: do_action(self.game.boxes[name][0], "Press"),
                 lambda: self.game.reads(name, "chosen"))
        counted = dict(self.fixed)
        counted[name] = self.game.box(name)[0]
        for total, value in zip(TOTALS, rule_totals(counted)):
            check(self.game.total(total) == value,
                  "%s reads %d, the boxes add up to %d" % (total, self.game.total(total), value))

    def fix(self, name, last):
        self.act("%r fixed" % name, lambda: do_action(self.game.shoot, "Press"),
                 lambda: self.game.reads(name, "fixed")
                 and (last or self.game.phase() == "1st Roll"))
        self.fixed[name] = self.game.box(name)[0]

    def play_turn(self, turn):
        faces, expected = self.roll("2nd Roll")
        if turn == 1:
            self.down_key_moves_the_reader_to_the_box()
        for next_phase in ("3rd Roll", "Select"):
            best = max(expected[name] for name in BOXES if name not in self.fixed)
            if best >= 25:
                break
            # Keep the most common face; throw the others again.
            keep = max(range(1, 7), key=faces.count)
            self.mark([slot for slot, face in enumerate(faces, 1) if face != keep] or [1])
            faces, expected = self.roll(next_phase)
        choice = max((name for name in BOXES if name not in self.fixed), key=lambda name: expected[name])
        self.choose(choice)
        check(self.game.box(choice)[0] == expected[choice], "%r keeps its score when chosen" % choice)
        self.fix(choice, last=len(self.fixed) == len(BOXES) - 1)

    def down_key_moves_the_reader_to_the_box(self):
        """The Down key chooses the first open box; a screen reader's focus follows it."""
        self.events.clear()
        subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^VELMO DICE$", "windowactivate", "--sync",
                        "key", "Down"], check=True)
        wait_for("Down to choose a box", lambda: self.game.reads(BOXES[0], "chosen"))
        self.events.wait("the focus on the chosen box",
                         lambda kind, name, on: kind in ("focus:", "object:state-changed:focused") and on
                         and name == "%s %d, chosen" % (BOXES[0], self.game.box(BOXES[0])[0]))


def modal_commands_return_at_once(game):
    """High Score and Version answer their action while their window opens,
    not once it has been closed."""
    for menu_item, caption in (("High Score (H)", "HighScore Best 10"), ("Version (V)", "Version")):
        item = Game.find(descendants(game.desk), pyatspi.ROLE_MENU_ITEM, menu_item)
        try:
            check(do_action(item, "Press"), "%s answers its action" % menu_item)
        except GLib.Error as error:
            check(False, "%s does not answer while its window is open: %s" % (menu_item, error.message))
        dialog = wait_for(caption, lambda: game.window(pyatspi.ROLE_DIALOG, caption))
        do_action(Game.find(descendants(dialog), pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
        wait_for("%s to close" % caption, lambda: game.window(pyatspi.ROLE_DIALOG, caption) is None)


def help_windows_are_frames(game):
    """The help windows show as frames named by their captions."""
    for menu_item, caption in (("Game Help (H)", "VELMO DICE Help"), ("Scoring Help (S)", "Scoring")):
        do_action(Game.find(descendants(game.desk), pyatspi.ROLE_MENU_ITEM, menu_item), "Press")
        wait_for("the frame %r" % caption, lambda: game.window(pyatspi.ROLE_FRAME, caption))


def enter_name(game):
    """Types the name into the rank board's field and presses OK."""
    board = wait_for("the rank board", lambda: game.window(pyatspi.ROLE_DIALOG, "HighScore Best 10"))
    items = list(descendants(board))
    # The field says the place the game reached: "3rd place. Your name".
    field = next((item for item in items if item.getRole() == pyatspi.ROLE_TEXT
                  and re.fullmatch(r"\d+(st|nd|rd|th) place\. Your name", item.name or "")), None)
    if not check(field is not None, "the name field names the place reached: %r"
                 % [item.name for item in items if item.getRole() == pyatspi.ROLE_TEXT]):
        raise SystemExit("no name field")
    check(has_state(field, pyatspi.STATE_SHOWING), "the name field shows for a placing game")
    field.queryEditableText().setTextContents(PLAYER)
    do_action(Game.find(items, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    game.wait_phase("Ready")


def stored_rows(paths):
    path = wait_for("the high-score file", lambda: next((p for p in paths if os.path.exists(p)), None))
    with open(path, "rb") as scores:
        data = scores.read()
    check(len(data) == 400, "the file holds 400 bytes")
    rows = []
    for row in range(10):
        record = data[40 * row:40 * row + 40]
        score = struct.unpack_from("<i", record, 0)[0]
        name = record[5:5 + record[4]].decode("cp932")
        rows.append((score, name))
    return rows


def connect_to_game():
    """The game's application on the accessibility bus, once it is there."""
    # The game answers every call at once, during a roll between its
    # frames; a call that waits on a window instead fails after 5 s.
    Atspi.set_timeout(5000, 15000)
    application = wait_for("the game on the accessibility bus",
                           lambda: next((app for app in pyatspi.Registry.getDesktop(0)
                                         if app is not None and app.name == "velmo"), None))
    # Every name and state is read from the game when asked, never from the
    # client's cache, which only the events that are still under test update.
    application.set_cache_mask(Atspi.Cache.NONE)
    application.clear_cache()
    return application


def main():
    application = connect_to_game()
    events = Events()
    game = Game(application)
    modal_commands_return_at_once(game)
    help_windows_are_frames(game)

    check(game.phase() == "Ready", "the game starts ready")
    player = Player(game, events)
    player.act("the game to start", lambda: do_action(game.shoot, "Press"), lambda: game.phase() == "1st Roll")
    for turn in range(1, len(BOXES) + 1):
        player.play_turn(turn)
    enter_name(game)

    total = rule_totals(player.fixed)[-1]
    check(game.total("Game Total") == total, "the game total reads %d" % total)
    rows = stored_rows(sys.argv[1:])
    check((total, PLAYER) in rows, "the file holds %d for %r: %r" % (total, PLAYER, rows))
    print("Played %d turns and %d rolls through AT-SPI alone; the game total %d is in the file."
          % (len(player.fixed), player.rolls, total))
    do_action(Game.find(descendants(game.desk), pyatspi.ROLE_MENU_ITEM, "Quit (Q)"), "Press")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
