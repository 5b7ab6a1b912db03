#!/usr/bin/python3
"""Plays a whole game of VELMO DICE by keys, as a blind player does with
Orca, and checks what Orca says.

Orca itself runs beside the game (check-orca-game.sh starts it) and writes
what it speaks into its debug file, one "SPEECH OUTPUT" line an utterance.
The player types keys with xdotool, as the keyboard would, and after each
key waits until Orca has said what the key should make it say. What it
should say is worked out at that moment from the dice and the sheet as they
read through AT-SPI, and only what Orca said after the key counts: an
utterance about an earlier throw, or one that came before the key, fails.

It starts a game, throws, marks and unmarks dice, throws again, chooses
boxes by the arrow keys and fixes them, Tabs through the dice, a box, a
total and back to "Shoot", and plays on to the end of the game; it names
the player on the best-ten board and finds the name in the high-score
file. Then it reads the game help line by line, the scoring help by Orca's
flat review, the version dialog and the best-ten board from the menu.

    orca-player.py ORCA_DEBUG_FILE SCORES_FILE...
"""

import importlib.util
import os
import re
import subprocess
import sys
import time

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("player", os.path.join(HERE, "screen-reader-player.py"))
player = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(player)
check, wait_for, descendants, has_state = player.check, player.wait_for, player.descendants, player.has_state
Game, BOXES, NUMBER_BOXES, COLOURS, FACES = player.Game, player.BOXES, player.NUMBER_BOXES, player.COLOURS, player.FACES

PLAYER = "Orca Player"
THROWS_LEFT = {"2nd Roll": "two throws left", "3rd Roll": "one throw left", "Select": "no throws left"}
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?=\{|\[|\s|$)")
# How long Orca may take to say something, on a busy machine.
SAY_TIMEOUT = 30.0


def key(*keys):
    """Types the keys into the window that has the focus, as a keyboard does."""
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), check=True)


# The first item of each menu, which Orca reads as the menu opens.
FIRST_ITEMS = {"g": "New Game (N)", "h": "Game Help (H)"}


def menu_open(game):
    """Whether a menu of the game shows: a window of its own."""
    return any(window is not None and window.getRole() in (pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU)
               and has_state(window, pyatspi.STATE_SHOWING) for window in game.application)


def menu_command(game, speech, menu, item):
    """Opens the menu by Alt and its letter, waits until Orca reads its first
    item (a key typed before the menu shows would go to the desk), and
    chooses the item by its letter.

    A key goes to Orca before the game sees it; when Orca answers too late
    (a loaded machine), Qt hands the key on without looking for shortcuts,
    and Alt and the letter open no menu. Then the player presses them again,
    once."""
    offset = speech.mark()
    first_item = FIRST_ITEMS[menu]
    key("alt+" + menu)
    if speech.wait(repr(first_item), offset, lambda said: said.startswith(first_item), SAY_TIMEOUT / 3,
                   required=False) is None and not menu_open(game):
        print("Alt+%s opened no menu; typed again." % menu.upper())
        key("alt+" + menu)
    speech.wait(repr(first_item), offset, lambda said: said.startswith(first_item))
    key(item)


def plain(utterance):
    """An utterance without the full stop Orca may add, and blanks at either end."""
    return utterance.strip().rstrip(".").strip()


class Speech:
    """What Orca said, from its debug file."""

    def __init__(self, path):
        self.path = path
        self.transcript = []

    def mark(self):
        """The place in the file from which what Orca says next is read."""
        return os.path.getsize(self.path)

    def since(self, offset):
        with open(self.path, "rb") as log:
            log.seek(offset)
            text = log.read().decode("utf-8", "replace")
        # A line still being written waits for its end.
        complete = text[:text.rfind("\n") + 1]
        return [match.group(1) for line in complete.splitlines() for match in [SPEECH.search(line)] if match]

    def wait(self, what, offset, matches, timeout=SAY_TIMEOUT, required=True):
        """Waits until Orca has said, since the offset, an utterance that
        matches; matches gets the utterance without its full stop and may
        read the game again each time. Returns the utterance, or None when
        Orca did not say it in time (a failure, when it is required)."""
        deadline = time.monotonic() + timeout
        while True:
            player.pump()
            for utterance in self.since(offset):
                if matches(plain(utterance)):
                    self.transcript.append(utterance)
                    return plain(utterance)
            if time.monotonic() > deadline:
                check(not required, "Orca did not say %s; it said %r" % (what, self.since(offset)[-12:]))
                return None
            time.sleep(0.05)

    def wait_said(self, offset, expected, timeout=SAY_TIMEOUT):
        """Waits until Orca has said the expected text (a function, read again
        each time, so that it follows the game) since the offset."""
        return self.wait(repr(expected() if callable(expected) else expected), offset,
                         lambda said: said == plain(expected() if callable(expected) else expected), timeout)


class OrcaPlayer:
    def __init__(self, game, speech):
        self.game = game
        self.speech = speech
        self.fix_offset = 0

    # Reading the game through AT-SPI.

    def die_words(self, slot):
        """A die as the throw says it: "4 green", "star orange", "2 blue marked"."""
        die = self.game.dice[slot - 1]
        face, _, colour = die.name.partition(", ")
        return "%s %s" % (face, colour)

    def faces(self):
        return [FACES[die.name.partition(", ")[0]] for die in self.game.dice]

    def marked(self, slot):
        return has_state(self.game.dice[slot - 1], pyatspi.STATE_CHECKED)

    def throw_said(self):
        dice = ", ".join(self.die_words(slot) + (" marked" if self.marked(slot) else "") for slot in range(1, 6))
        return "%s; %s" % (dice, THROWS_LEFT[self.game.phase()])

    def readings(self):
        """Every box by name: (score, state)."""
        return {name: self.game.box(name) for name in BOXES}

    def chosen(self):
        return next((name for name, (_, state) in self.readings().items() if state == "chosen"), None)

    def fixed(self):
        return [name for name, (_, state) in self.readings().items() if state == "fixed"]

    def fix_said(self, name, last):
        score = self.game.box(name)[0]
        if name in NUMBER_BOXES:
            section = "Number Section %d" % self.game.total("Number Section Total")
            bonus = sum(self.game.total(band) for band in ("Bonus 63-70", "Bonus 71-78", "Bonus 79-"))
            if bonus:
                section += " with bonus %d" % bonus
        else:
            section = "Velmo Section %d" % self.game.total("Velmo Section Total")
        then = "Game over" if last else "Turn %d, %s" % (len(self.fixed()) + 1, self.game.phase())
        return "%s %d fixed. %s, Game Total %d. %s" % (name, score, section, self.game.total("Game Total"), then)

    # Playing by keys.

    def start(self):
        offset = self.speech.mark()
        key("space")
        self.game.wait_phase("1st Roll")
        self.speech.wait_said(offset, lambda: "New game. Turn 1, %s" % self.game.phase())

    def throw(self, next_phase):
        offset = self.speech.mark()
        key("space")
        self.game.wait_phase(next_phase)
        self.speech.wait_said(offset, self.throw_said)

    def toggle(self, slot):
        """The key of a die: "4 green, marked", and the box it released."""
        before = self.marked(slot)
        chosen = self.chosen()
        offset = self.speech.mark()
        key(str(slot))
        wait_for("die %d toggled" % slot, lambda: self.marked(slot) != before)
        released = ". %s no longer chosen" % chosen if chosen else ""
        self.speech.wait_said(offset, lambda: "%s, %s%s" % (self.die_words(slot),
                                                             "marked" if self.marked(slot) else "unmarked", released))

    def choose(self, name):
        """Chooses the box by Down or Up, the shorter way; Orca follows each."""
        open_boxes = [box for box in BOXES if box not in self.fixed()]
        chosen = self.chosen()
        start = open_boxes.index(chosen) if chosen else -1
        target = open_boxes.index(name)
        down = (target - start) % len(open_boxes) if chosen else target + 1
        up = (start - target) % len(open_boxes) if chosen else len(open_boxes) - target
        step, count = ("Down", down) if down <= up else ("Up", up)
        for _ in range(count):
            offset = self.speech.mark()
            previous = self.chosen()
            key(step)
            wait_for("a box chosen by %s" % step, lambda: self.chosen() not in (None, previous))
            box = self.chosen()
            self.speech.wait_said(offset, lambda: "%s %d, chosen" % (box, self.game.box(box)[0]))
        check(self.chosen() == name, "%r is chosen by the arrow keys" % name)

    def fix(self, name, last):
        offset = self.fix_offset = self.speech.mark()
        key("space")
        wait_for("%r fixed" % name, lambda: self.game.reads(name, "fixed")
                 and (last or self.game.phase() == "1st Roll"))
        return self.speech.wait_said(offset, lambda: self.fix_said(name, last))

    def tab_round(self):
        """Tab reaches the five dice, the sheet's first box, and Shift+Tab
        comes back through them to "Shoot"; from "Shoot" it reaches the
        last total. Each says what it is when it has the focus. The space
        bar marks and unmarks the die that has the focus."""
        for slot in range(1, 6):
            offset = self.speech.mark()
            key("Tab")
            words = self.game.dice[slot - 1].name
            self.speech.wait(repr(words), offset, lambda said: said.startswith(words + " check box"))
            if slot == 2:
                self.space_toggles_the_focused_die(slot)
        first_open = next(box for box in BOXES if box not in self.fixed())
        offset = self.speech.mark()
        key("Tab")
        self.speech.wait_said(offset, lambda: "%s %d, open" % (BOXES[0], self.game.box(BOXES[0])[0])
                              if BOXES[0] == first_open else "%s %d, fixed" % (BOXES[0], self.game.box(BOXES[0])[0]))
        for slot in range(5, 0, -1):
            offset = self.speech.mark()
            key("shift+Tab")
            words = self.game.dice[slot - 1].name
            self.speech.wait(repr(words), offset, lambda said: said.startswith(words + " check box"))
        offset = self.speech.mark()
        key("shift+Tab")
        self.speech.wait(repr("Shoot"), offset, lambda said: said.startswith("Shoot push button"))
        offset = self.speech.mark()
        key("shift+Tab")
        self.speech.wait(repr("the game total"), offset,
                         lambda said: said.startswith("Game Total %d" % self.game.total("Game Total")))
        offset = self.speech.mark()
        key("Tab")
        self.speech.wait(repr("Shoot"), offset, lambda said: said.startswith("Shoot push button"))

    def space_toggles_the_focused_die(self, slot):
        for marked in ("marked", "unmarked"):
            offset = self.speech.mark()
            key("space")
            wait_for("die %d %s" % (slot, marked), lambda: self.marked(slot) == (marked == "marked"))
            self.speech.wait_said(offset, lambda: "%s, %s" % (self.die_words(slot), marked))

    def play_turn(self, turn):
        self.throw("2nd Roll")
        if turn == 1:
            # Marks, unmarks, and throws the marked dice twice.
            self.toggle(1)
            self.toggle(3)
            self.toggle(1)
            self.throw("3rd Roll")
            self.toggle(2)
            self.throw("Select")
        elif turn == 2:
            # Marking a die releases the box chosen.
            self.choose(self.best())
            self.toggle(4)
            self.toggle(4)
        elif turn == 3:
            self.tab_round()
        else:
            # Keeps the most common face and throws the others again, while
            # nothing scores well.
            for next_phase in ("3rd Roll", "Select"):
                if self.best_score() >= 20 or turn > 8:
                    break
                faces = self.faces()
                keep = max(range(1, 7), key=faces.count)
                for slot in [slot for slot, face in enumerate(faces, 1) if face != keep] or [1]:
                    self.toggle(slot)
                self.throw(next_phase)
        name = self.best()
        self.choose(name)
        said = self.fix(name, last=len(self.fixed()) == len(BOXES) - 1)
        return said

    def best(self):
        readings = self.readings()
        return max((name for name in BOXES if readings[name][1] != "fixed"), key=lambda name: readings[name][0])

    def best_score(self):
        return self.game.box(self.best())[0]


def name_on_the_board(game, speech, offset):
    """The board says the place the game reached; the player types a name,
    and the board says it is saved."""
    board = wait_for("the rank board", lambda: game.window(pyatspi.ROLE_DIALOG, "HighScore Best 10"))
    items = list(descendants(board))
    total = game.total("Game Total")
    rows = [(item.name or "").strip() for item in items if item.getRole() == pyatspi.ROLE_LABEL]
    # The new row is the one whose name is empty, under its score.
    scores = [int(text) for text in rows if text.isdigit()]
    rank = scores.index(total) if total in scores else -1
    check(rank >= 0, "the board shows the game total %d among %r" % (total, scores))
    ordinal = "%d%s" % (rank + 1, {1: "st", 2: "nd", 3: "rd"}.get((rank + 1) % 10 if rank + 1 not in (11, 12, 13)
                                                                      else 0, "th"))
    speech.wait_said(offset, "%s place. Your name text" % ordinal)
    speech.wait(repr("Your Score : %d" % total), offset, lambda said: ("Your Score : %d" % total) in said)
    offset = speech.mark()
    subprocess.run(["xdotool", "type", "--delay", "40", PLAYER], check=True)
    key("Return")
    speech.wait_said(offset, "Saved")
    # "OK" has the focus now; Enter closes the board.
    speech.wait_said(offset, "OK push button")
    offset = speech.mark()
    key("Return")
    game.wait_phase("Ready")
    wait_for("the board closed", lambda: game.window(pyatspi.ROLE_DIALOG, "HighScore Best 10") is None)
    back_on_the_desk(game, speech, offset)


def back_on_the_desk(game, speech, offset):
    """Waits until the desk is the active window again and Orca has said so
    and read its focus, "Shoot": keys typed before that may be lost."""
    wait_for("the desk to be active", lambda: has_state(game.desk, pyatspi.STATE_ACTIVE))
    speech.wait_said(offset, "VELMO DICE frame")
    speech.wait_said(offset, "Shoot push button")


def close_by_escape(game, speech, role, title):
    """Escape closes the window, and the focus goes back to the desk."""
    offset = speech.mark()
    key("Escape")
    wait_for("%r to close" % title, lambda: game.window(role, title) is None)
    back_on_the_desk(game, speech, offset)


def focused_in(window):
    return next((item for item in descendants(window) if has_state(item, pyatspi.STATE_FOCUSED)), None)


def line_at_caret(text):
    offset = text.caretOffset
    line, _, _ = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
    return line.strip()


def game_help_reads_line_by_line(game, speech):
    offset = speech.mark()
    menu_command(game, speech, "h", "h")
    window = wait_for("the game help", lambda: game.window(pyatspi.ROLE_FRAME, "VELMO DICE Help"))
    speech.wait_said(offset, "VELMO DICE Help frame")
    memo = wait_for("the focus in a memo", lambda: focused_in(window))
    speech.wait(repr(memo.name), offset, lambda said: said.startswith(memo.name + " read only text"))
    text = memo.queryText()
    for _ in range(4):
        offset = speech.mark()
        before = text.caretOffset
        key("Down")
        wait_for("the caret to move", lambda: text.caretOffset != before)
        speech.wait_said(offset, lambda: line_at_caret(text))
    # The last memo is the section on keys and screen readers.
    for _ in range(2):
        offset = speech.mark()
        key("Tab")
        memo = wait_for("the next memo", lambda: (lambda item: item if item is not None and item.name != memo.name
                                                  else None)(focused_in(window)))
        speech.wait(repr(memo.name), offset, lambda said: said.startswith(memo.name + " read only text"))
    check(memo.name == "キーボードとスクリーンリーダー", "the last section is on keys and screen readers: %r" % memo.name)
    close_by_escape(game, speech, pyatspi.ROLE_FRAME, "VELMO DICE Help")


def scoring_help_reads(game, speech):
    offset = speech.mark()
    menu_command(game, speech, "h", "s")
    window = wait_for("the scoring help", lambda: game.window(pyatspi.ROLE_FRAME, "Scoring"))
    speech.wait_said(offset, "Scoring frame")
    items = list(descendants(window))
    texts = [item for item in items if item.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)]
    pictures = [item for item in items if item.getRole() == pyatspi.ROLE_IMAGE]
    check(len(texts) == 24 and all(item.name for item in texts),
          "the scoring help's 24 texts read: %r" % [item.name for item in texts])
    check(len(pictures) == 9 and all(item.name.endswith(", example") and item.description for item in pictures),
          "its 9 pictures are named and described: %r" % [(item.name, item.description) for item in pictures])
    named = [item.name for item in texts + pictures]
    # Orca's flat review reads the window line by line: the current line,
    # then the next ones (the keypad's 8 and 9 with Num Lock off). A line
    # may hold more than one text; each is read, and each line is new.
    lines = []
    for review_key in ("KP_Up", "KP_Prior", "KP_Prior"):
        offset = speech.mark()
        key(review_key)
        lines.append(speech.wait("a line of the scoring help", offset,
                                 lambda said: len(said) > 2 and any(said in name or name in said for name in named)))
    check(len(set(lines)) == len(lines), "flat review reads a new line at each step: %r" % lines)
    close_by_escape(game, speech, pyatspi.ROLE_FRAME, "Scoring")


def version_dialog_reads(game, speech):
    offset = speech.mark()
    menu_command(game, speech, "h", "v")
    dialog = wait_for("the version dialog", lambda: game.window(pyatspi.ROLE_DIALOG, "Version"))
    labels = [item.name for item in descendants(dialog) if item.getRole() == pyatspi.ROLE_LABEL]
    title = next(name for name in labels if name.startswith("VELMO Dice"))
    version = next(name for name in labels if name.startswith("Ver "))
    said = speech.wait("the program and its version", offset,
                       lambda said: said.startswith("Version dialog") and "VELMO Dice" in said)
    check(said is not None and version[len("Ver "):] in said, "the dialog says %r and %r: %r" % (title, version, said))
    speech.wait_said(offset, "OK push button")
    # Escape does nothing there; Enter closes it.
    offset = speech.mark()
    key("Escape")
    speech.wait("the Escape key", offset, lambda said: said == "escape")
    check(game.window(pyatspi.ROLE_DIALOG, "Version") is not None, "Escape leaves the version dialog open")
    key("Return")
    wait_for("the version dialog to close", lambda: game.window(pyatspi.ROLE_DIALOG, "Version") is None)
    back_on_the_desk(game, speech, offset)


def rank_board_from_the_menu(game, speech):
    offset = speech.mark()
    menu_command(game, speech, "g", "h")
    wait_for("the rank board", lambda: game.window(pyatspi.ROLE_DIALOG, "HighScore Best 10"))
    speech.wait(repr("HighScore Best 10 dialog"), offset,
                lambda said: said.startswith("HighScore Best 10 dialog") and "High Score Best 10" in said)
    speech.wait_said(offset, "OK push button")
    close_by_escape(game, speech, pyatspi.ROLE_DIALOG, "HighScore Best 10")


def main():
    speech = Speech(sys.argv[1])
    application = player.connect_to_game()
    game = Game(application)
    wait_for("the desk to be active", lambda: has_state(game.desk, pyatspi.STATE_ACTIVE))
    speech.wait_said(0, "Shoot push button")
    # Orca has read the desk and gives the keys to it.
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^VELMO DICE$", "windowactivate", "--sync"],
                   check=True)

    orca = OrcaPlayer(game, speech)
    orca.start()
    transcripts = []
    for turn in range(1, len(BOXES) + 1):
        begin = len(speech.transcript)
        said = orca.play_turn(turn)
        transcripts.append(speech.transcript[begin:])
        if said is None:
            break
    check(plain(speech.transcript[-1]).endswith("Game over"), "the last box says the game is over")
    name_on_the_board(game, speech, orca.fix_offset)
    rows = player.stored_rows(sys.argv[2:])
    total = game.total("Game Total")
    check((total, PLAYER) in rows, "the file holds %d for %r: %r" % (total, PLAYER, rows))

    game_help_reads_line_by_line(game, speech)
    scoring_help_reads(game, speech)
    version_dialog_reads(game, speech)
    rank_board_from_the_menu(game, speech)

    print("Orca said, turn 4:")
    for utterance in transcripts[3]:
        print("    " + utterance)
    print("Played %d turns by keys; Orca said what the dice and the sheet read at every step; the game total %d "
          "is in the file." % (len(orca.fixed()), total))
    menu_command(game, speech, "g", "q")
    return 1 if player.failures else 0


if __name__ == "__main__":
    sys.exit(main())
