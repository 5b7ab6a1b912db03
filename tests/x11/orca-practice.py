#!/usr/bin/python3
"""Practises with the coach by keys, as a blind player does with Orca, and
checks what Orca says: Tab in the coach's window reaches its two switches,
read as check boxes, which the space bar turns on; with the advice hidden
the window shows no advice after a throw; a box that would be a blunder,
chosen by the arrow keys, makes "Shoot" ask first, in a dialog that Orca
reads with its question; Escape takes the press back, the box still
chosen; asked again, Enter goes on, and Orca says the box fixed and then
the coach's verdict on the choice: its class, its cost and the best one.

The game runs with --coach; VELMO_COACH names velmo-coach, which says what
each choice is worth.

    orca-practice.py ORCA_DEBUG_FILE SCORES_FILE...
"""

import importlib.util
import json
import os
import subprocess
import sys

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))


_spec = importlib.util.spec_from_file_location("orca_coach", os.path.join(HERE, "orca-coach.py"))
coach_reading = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(coach_reading)
orca = coach_reading.orca
player = orca.player
check, wait_for, descendants, has_state, key = player.check, player.wait_for, player.descendants, player.has_state, orca.key
SWITCHES = ["Hide the advice until I choose", "Warn before a blunder"]
QUESTION = "A blunder?"
# The least cost of a blunder, in expected points.
BLUNDER = 10.0


def coach_forward(game, speech, coach, focused):
    """The Game menu brings the coach forward; Orca reads what has its
    focus, "History" the first time, then the control last used."""
    offset = speech.mark()
    orca.menu_command(game, speech, "g", "c")
    wait_for("the coach's window to be active", lambda: has_state(coach, pyatspi.STATE_ACTIVE))
    speech.wait_said(offset, "Coach frame")
    speech.wait_said(offset, focused)


def back_to_the_desk(game, speech):
    """The window manager closes the coach's window, and the desk has the keys."""
    offset = speech.mark()
    key("alt+F4")
    orca.back_on_the_desk(game, speech, offset)


def switches_turned_on_by_keys(game, speech, coach):
    """Tab reaches each switch, read as a check box not checked, and the
    space bar checks it."""
    coach_forward(game, speech, coach, "History push button")
    for name in SWITCHES:
        said = coach_reading.tab_to(speech, name)
        check(said == "%s check box not checked" % name, "Orca reads the switch: %r" % said)
        box = next(item for item in descendants(coach) if item.getRole() == pyatspi.ROLE_CHECK_BOX and item.name == name)
        offset = speech.mark()
        key("space")
        wait_for("%r checked" % name, lambda: has_state(box, pyatspi.STATE_CHECKED))
        speech.wait_said(offset, "checked")
    back_to_the_desk(game, speech)


def advice_of(game):
    """Every choice after the throw on the desk, as velmo-coach values it."""
    faces = ",".join(str(face) for face in game.faces())
    output = subprocess.run([os.environ["VELMO_COACH"], "advise", "--dice", faces, "--rolls-left", "2", "--json"],
                            check=True, capture_output=True, text=True).stdout
    return json.loads(output)["choices"]


def coach_rows(coach):
    return [item.name for item in descendants(coach)
            if item.getRole() in coach_reading.COACH_ROW_ROLES and has_state(item, pyatspi.STATE_SHOWING)]


def question_asked(game, speech, offset):
    """The question opens over the desk; Orca reads it, and "Go on" has the focus."""
    dialog = wait_for("the question", lambda: game.window(pyatspi.ROLE_DIALOG, QUESTION))
    question = dialog.description
    check(question.startswith("Score ") and " points against the best choice: " in question,
          "the question names the choice, its cost and the best one: %r" % question)
    speech.wait(repr(question), offset, lambda said: orca.plain(question) in said)
    speech.wait_said(offset, "Go on push button")
    return question


def main():
    speech, game = coach_reading.desk_read()
    coach = wait_for("the coach's window", lambda: game.window(pyatspi.ROLE_FRAME, "Coach"))
    history = next(item for item in descendants(coach) if item.name == "History")
    # The coach's table is computed at start.
    wait_for("the coach's table", lambda: has_state(history, pyatspi.STATE_ENABLED), timeout=300)

    playing = orca.OrcaPlayer(game, speech)
    playing.start()
    switches_turned_on_by_keys(game, speech, coach)
    playing.throw("2nd Roll")
    coach_forward(game, speech, coach, "%s check box checked" % SWITCHES[-1])
    wait_for("the coach to follow the throw", lambda: "Turn 1: two rolls left" in coach_rows(coach))
    shown = [row for row in coach_rows(coach) if row.startswith(("Best keep", "Best box", "1: "))]
    check(not shown, "the coach shows no advice with the advice hidden: %r" % shown)
    back_to_the_desk(game, speech)

    choices = advice_of(game)
    best = choices[0]["expectedTotal"]
    blunder = next(choice for choice in choices
                   if choice["action"] == "score" and best - choice["expectedTotal"] >= BLUNDER)
    playing.choose(blunder["box"])
    offset = speech.mark()
    key("space")
    question = question_asked(game, speech, offset)
    offset = speech.mark()
    key("Escape")
    wait_for("the question to close", lambda: game.window(pyatspi.ROLE_DIALOG, QUESTION) is None)
    orca.back_on_the_desk(game, speech, offset)
    check(game.reads(blunder["box"], "chosen"), "taken back: %r is still chosen" % blunder["box"])

    offset = speech.mark()
    key("space")
    question_asked(game, speech, offset)
    offset = speech.mark()
    key("Return")
    wait_for("%r fixed" % blunder["box"], lambda: game.reads(blunder["box"], "fixed"))
    speech.wait_said(offset, lambda: playing.fix_said(blunder["box"], False))
    verdict = "Blunder, cost %.2f. Best: " % (best - blunder["expectedTotal"])
    said = speech.wait(repr(verdict), offset, lambda said: said.startswith(verdict))
    print("Orca read both switches by Tab, the question before a blunder (%r) and the verdict after it (%r)."
          % (question, said))
    player.do_action(player.Game.find(descendants(game.desk), pyatspi.ROLE_MENU_ITEM, "Quit (Q)"), "Press")
    return 1 if player.failures else 0


if __name__ == "__main__":
    sys.exit(main())
