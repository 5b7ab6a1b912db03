#!/usr/bin/python3
"""Opens the coach's windows by keys, as a blind player does with Orca, and
checks what Orca says of them: the coach's advice for a throw, read by
Orca's flat review once the Game menu's "Coach (C)" has brought the window
forward; the History window with its summary and a game of its table; and
that game's review, its graph and the decision in view, step by step,
with the explanation of the choice made there.

The game runs with --coach and a records folder that holds two games.

    orca-coach.py ORCA_DEBUG_FILE SCORES_FILE...
"""

import importlib.util
import os
import shutil
import sys

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE_RECORDS = os.path.join(HERE, "..", "cli", "records")


def load(name, file):
    spec = importlib.util.spec_from_file_location(name, os.path.join(HERE, file))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


orca = load("orca_player", "orca-player.py")
player = orca.player
check, wait_for, descendants, has_state, key = player.check, player.wait_for, player.descendants, player.has_state, orca.key
# A coach's row as AT-SPI reads it, by the start of its name.
COACH_ROW_ROLES = (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL)
# How many lines of the coach's window Orca's flat review may step through
# before the advice: the totals, the heading and a few rows.
REVIEW_LINES = 20


def row_starting(window, start):
    return next((item.name for item in descendants(window)
                 if item.getRole() in COACH_ROW_ROLES and (item.name or "").startswith(start)
                 and has_state(item, pyatspi.STATE_SHOWING)), None)


def coach_reads_the_advice(game, speech):
    """Brings the coach's window forward from the Game menu and reads it by
    flat review, line by line, until Orca says the advice that the window
    shows for the throw on the desk."""
    coach = wait_for("the coach's window", lambda: game.window(pyatspi.ROLE_FRAME, "Coach"))
    advice = wait_for("the coach's advice", lambda: row_starting(coach, "Best keep: "), timeout=300)
    offset = speech.mark()
    orca.menu_command(game, speech, "g", "c")
    wait_for("the coach's window to be active", lambda: has_state(coach, pyatspi.STATE_ACTIVE))
    speech.wait_said(offset, "Coach frame")
    speech.wait_said(offset, "History push button")
    # Flat review starts at the focus, at the foot of the window, and reads
    # up line by line (KP_Home, the keypad's 7 with Num Lock off) to the
    # advice, a line of its own read as the row reads.
    said = None
    for _ in range(REVIEW_LINES):
        offset = speech.mark()
        key("KP_Home")
        said = speech.wait("a line of the coach's window", offset, lambda said: said != "home" and bool(said))
        if said is not None and said.startswith("Best keep: "):
            break
    check(said is not None and said.startswith(advice), "flat review reads the advice %r: %r" % (advice, said))
    return said


def tab_to(speech, said_on_focus, controls=12):
    """Tabs until Orca says that the control has the focus."""
    for _ in range(controls):
        offset = speech.mark()
        key("Tab")
        said = speech.wait(repr(said_on_focus), offset, lambda said: said.startswith(said_on_focus), 3, required=False)
        if said is not None:
            return said
    check(False, "Tab never reached %r" % said_on_focus)
    return None


def history_reads(game, speech, records):
    """Tab reaches "History"; the History window says what it lists as it
    opens, and Tab and Down read its first game from the table."""
    for name in os.listdir(FIXTURE_RECORDS):
        shutil.copy(os.path.join(FIXTURE_RECORDS, name), records)
    offset = speech.mark()
    key("space")
    history = wait_for("the history", lambda: game.window(pyatspi.ROLE_FRAME, "History of the coached games"))
    summary = wait_for("the history's summary", lambda: history.description)
    speech.wait(repr(summary), offset, lambda said: orca.plain(summary) in said)
    table = next(item for item in descendants(history)
                 if item.getRole() == pyatspi.ROLE_TABLE and item.name == "Recorded games")
    tab_to(speech, "Recorded games")
    offset = speech.mark()
    key("Down")
    # Orca reads the game that Down chose: a cell of its row, its date or its file.
    chosen = wait_for("a game chosen", lambda: list(table.queryTable().getSelectedRows()))[0]
    cells = [table.queryTable().getAccessibleAt(chosen, column).name for column in range(table.queryTable().nColumns)]
    words = [cell for cell in cells if len(cell) >= 4]
    speech.wait("a cell of game %d of %r" % (chosen + 1, cells), offset,
                lambda said: any(word in said for word in words))
    return summary


def window_starting(game, caption):
    return next((window for window in game.application
                 if window is not None and (window.name or "").startswith(caption)
                 and has_state(window, pyatspi.STATE_SHOWING)), None)


def position_panel(review):
    return next(item for item in descendants(review) if item.name == "The decision in view")


def review_reads(game, speech):
    """Enter on the game opens its review, read from its graph; Tab reaches
    the decision in view, read whole, and Right reads the next one."""
    offset = speech.mark()
    key("Return")
    review = wait_for("the review", lambda: window_starting(game, "Review of the game of "))
    speech.wait_said(offset, review.name + " frame")
    chart = next(item for item in descendants(review) if item.getRole() == pyatspi.ROLE_CHART)
    speech.wait(repr(chart.description), offset, lambda said: said.startswith(orca.plain(chart.description)))
    tab_to(speech, "Decisions")
    panel = position_panel(review)
    check(panel.description.startswith("Turn 1, roll 1: "), "the first decision is in view: %r" % panel.description)
    tab_to(speech, "The decision in view")
    speech.wait(repr(panel.description), offset, lambda said: orca.plain(panel.description) in said)
    offset = speech.mark()
    key("Right")
    # The panel comes back as a new object, read anew.
    panel = wait_for("the next decision in view",
                     lambda: (lambda item: item if item.description.startswith("Turn 1, roll 2: ") else None)
                     (position_panel(review)))
    speech.wait(repr(panel.description), offset, lambda said: orca.plain(panel.description) in said)
    explanation_heard(review, speech, offset)
    return review.name


def explanation_heard(review, speech, offset):
    """The decision in view ends with its explanation once the program has
    worked it out, which Orca says: with the panel, or told again as it
    comes."""
    def explained(panel):
        return panel if "Why: " in panel.description and "Working out" not in panel.description else None
    panel = wait_for("the explanation", lambda: explained(position_panel(review)), timeout=300)
    why = panel.description.split("Why: ", 1)[1]
    speech.wait(repr(why), offset, lambda said: orca.plain(why) in said)


def desk_read():
    """What Orca says, from its debug file, and the game, once Orca has
    read the desk's focus."""
    speech = orca.Speech(sys.argv[1])
    game = player.Game(player.connect_to_game())
    wait_for("the desk to be active", lambda: has_state(game.desk, pyatspi.STATE_ACTIVE))
    speech.wait_said(0, "Shoot push button")
    return speech, game


def main():
    speech, game = desk_read()
    playing = orca.OrcaPlayer(game, speech)
    playing.start()
    playing.throw("2nd Roll")
    advice = coach_reads_the_advice(game, speech)
    records = os.path.join(os.path.dirname(sys.argv[-1]), "games")
    os.makedirs(records, exist_ok=True)
    summary = history_reads(game, speech, records)
    review = review_reads(game, speech)
    print("Orca read the coach's advice by flat review (%r), the history as it opened (%r) and the %s."
          % (advice, summary, review))
    player.do_action(player.Game.find(descendants(game.desk), pyatspi.ROLE_MENU_ITEM, "Quit (Q)"), "Press")
    return 1 if player.failures else 0


if __name__ == "__main__":
    sys.exit(main())
