#!/usr/bin/python3
"""Reads the coach's window, its history and a game's review as a screen
reader would.

The game runs with --coach. First the client reads the coach's window as
Orca does, keeping what it learnt of each object until an event tells it
otherwise, and plays the first turn of a game through the desk's actions:
each row that appears ("Marked now" once a die is marked, all fifteen open
boxes with no roll left) must then be there to read, showing and visible,
with the words of the dice or the box that the desk reads at that moment.
Then the client puts recorded games (a damaged one
and an unfinished one among them) into the game's records folder, opens the
history from the coach's window through the "History" button's action, and
checks, once the history has read them, that the history's table reads, row
by row, what `velmo-coach history --json` gives for the same folder, the
finished games in order and the unfinished ones marked so in their turns.
It opens the second newest finished game's review through the table's
selection and the "Open the review" button, and checks that its sums, its
graph's description and every decision's cost and class read what
`velmo-coach review --json` gives, and that choosing another row moves the
graph to that decision. Then it quits the game.

    coach-history-reader.py SCORES_FILE...

VELMO_COACH names the velmo-coach program; the records folder is the
data folder beside the last scores file given.
"""

import importlib.util
import json
import os
import re
import shutil
import subprocess
import sys

import pyatspi
from gi.repository import Atspi

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("player", os.path.join(HERE, "screen-reader-player.py"))
player = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(player)
check, wait_for, descendants, do_action, has_state = (
    player.check, player.wait_for, player.descendants, player.do_action, player.has_state)

FIXTURE_RECORDS = os.path.join(HERE, "..", "cli", "records")
HISTORY = "History of the coached games"
# The table's columns and how each compares with the command line's JSON.
HISTORY_COLUMNS = [("Total", "finalTotal", 0.0), ("Par minus cost", "parMinusCost", 0.005), ("Luck", "luck", 0.005),
                   ("Cost", "cost", 0.005), ("Cost per unforced decision", "costPerUnforced", 0.005),
                   ("Accuracy", "accuracy", 0.05)]
CLASSES_COLUMN = "Choices by class: exact, inaccuracies, mistakes, blunders"
# Each class as a count of it is said: the word alone for one.
CLASS_WORDS = [("exact", "exact", "exact"), ("inaccuracy", "inaccuracy", "inaccuracies"),
               ("mistake", "mistake", "mistakes"), ("blunder", "blunder", "blunders")]
REVIEW_SUMS = [("Par at the start", "parAtStart"), ("+ luck", "luck"), ("- cost", "cost"),
               ("= final total", "finalTotal")]


def coach_json(*arguments):
    output = subprocess.run([os.environ["VELMO_COACH"], *arguments, "--json"], check=True,
                            capture_output=True, text=True).stdout
    return json.loads(output)


def number(text):
    return float(text.replace("%", "").replace("+", ""))


def window(application, name_starts):
    for item in application:
        if item is not None and item.name.startswith(name_starts) and has_state(item, pyatspi.STATE_SHOWING):
            return item
    return None


def find(root, role, name=None):
    return next((item for item in descendants(root)
                 if item.getRole() == role and (name is None or item.name == name)), None)


def columns(table):
    return [table.getColumnHeader(column).name for column in range(table.nColumns)]


def cell(table, row, heading):
    return table.getAccessibleAt(row, columns(table).index(heading)).name


def readable_lines(window):
    """The lines a screen reader reads in the window: every label showing
    and visible, by what it reads."""
    return [item.name for item in descendants(window)
            if item.getRole() == pyatspi.ROLE_LABEL and has_state(item, pyatspi.STATE_SHOWING)
            and has_state(item, pyatspi.STATE_VISIBLE)]


def line_starting(window, start):
    return next((line for line in readable_lines(window) if line.startswith(start)), None)


def desk_faces(desk):
    board = next(item for item in descendants(desk) if item.name == "Dice")
    return [die.name.partition(", ")[0] for die in board if die is not None]


def check_live_coach(application, desk, coach):
    """Plays the first turn through the desk while the coach's window is
    read as Orca reads it, from what the client learnt when it first met
    each object, updated by events alone."""
    # Orca listens to these; what it keeps is updated by them alone.
    heard = []
    pyatspi.Registry.registerEventListener(heard.append, "object:children-changed", "object:state-changed",
                                           "object:property-change")
    application.set_cache_mask(Atspi.Cache.DEFAULT)
    check(line_starting(coach, "Marked now") is None, "nothing is marked before the game")
    shoot = find(desk, pyatspi.ROLE_PUSH_BUTTON, "Shoot")
    board = next(item for item in descendants(desk) if item.name == "Dice")
    dice = [die for die in board if die is not None]
    do_action(shoot, "Press")
    wait_for("the game to start", lambda: line_starting(coach, "Turn 1: before the first roll"))
    do_action(shoot, "Press")
    wait_for("the coach's advice", lambda: line_starting(coach, "Best keep: "))

    do_action(dice[1], "Toggle")
    faces = desk_faces(desk)
    marked = wait_for('"Marked now" read', lambda: line_starting(coach, "Marked now, "))
    kept = ", ".join(face for slot, face in enumerate(faces, 1) if slot != 2)
    # "Marked now, 3rd of 31: 6, 6, 6, 4; throw slot 2, 245.10, cost 2.41"
    check(re.fullmatch(r"Marked now, \d+(st|nd|rd|th) of \d+: %s; throw slot 2, [\d.]+, cost [\d.]+" % re.escape(kept),
                       marked) is not None,
          "the marked dice read %r with their rank and cost, the desk shows %s" % (marked, faces))

    for _ in range(2):
        do_action(dice[0], "Toggle")
        do_action(shoot, "Press")
        wait_for("the roll", lambda: not has_state(dice[0], pyatspi.STATE_CHECKED))
    wait_for("the last roll's advice", lambda: line_starting(coach, "Every open box"))
    # Each box is two items on the desk, its name and its score.
    scores = sorted(int(match.group(1)) for match in
                    (re.fullmatch(r".+ (\d+), open", item.name or "") for item in descendants(desk)
                     if item.getRole() == pyatspi.ROLE_LIST_ITEM) if match)[::2]
    listed = {}
    for rank in range(1, len(player.BOXES) + 1):
        line = wait_for("open box %d read" % rank, lambda: line_starting(coach, "%d: " % rank))
        match = re.fullmatch(r"\d+: (.+) \((\d+)\), [\d.]+, cost [\d.]+", line)
        if check(match is not None, "row %d reads a box, its score, its value and its cost: %r" % (rank, line)):
            listed[match.group(1)] = int(match.group(2))
    check(sorted(listed) == sorted(player.BOXES) and sorted(listed.values()) == scores,
          "every open box is read with its score: %r, the desk reads the scores %r" % (listed, scores))
    pyatspi.Registry.deregisterEventListener(heard.append, "object:children-changed", "object:state-changed",
                                             "object:property-change")
    application.set_cache_mask(Atspi.Cache.NONE)
    application.clear_cache()


def finished_rows(table):
    """The rows of the finished games, in order: the others say in their
    turns that they are unfinished."""
    return [row for row in range(table.nRows) if "unfinished" not in cell(table, row, "Turns")]


def check_history(history_window, records):
    listed = coach_json("history", "--records", records)
    expected = listed["games"]
    rows = len(expected) + listed["unfinished"]
    table = find(history_window, pyatspi.ROLE_TABLE, "Recorded games").queryTable()
    # The records are read in the background.
    wait_for("the history's %d games" % rows, lambda: table.nRows == rows)
    finished = finished_rows(table)
    check(len(finished) == len(expected) and table.nRows - len(finished) == listed["unfinished"],
          "the history lists %d finished games and %d unfinished: %d rows, %d finished"
          % (len(expected), listed["unfinished"], table.nRows, len(finished)))
    for row, game in zip(finished, expected):
        for heading, key, tolerance in HISTORY_COLUMNS:
            read = cell(table, row, heading)
            check(abs(number(read) - game[key]) <= tolerance,
                  "row %d, %s reads %r, the record says %r" % (row, heading, read, game[key]))
        classes = ", ".join("%d %s" % (game["classes"][key], one if game["classes"][key] == 1 else many)
                            for key, one, many in CLASS_WORDS)
        read = cell(table, row, CLASSES_COLUMN)
        check(read == classes, "row %d reads its classes %r, the record says %r" % (row, read, classes))
        advice = "hidden" if game["adviceHidden"] else "shown"
        check(cell(table, row, "Advice") == advice, "row %d reads its advice %s" % (row, advice))
        check(os.path.basename(game["file"]) == cell(table, row, "File"), "row %d names its file" % row)
    return table, expected


def check_review(application, review_file):
    expected = coach_json("review", review_file)
    review = wait_for("the review window", lambda: window(application, "Review of the game of "))
    for caption, key in REVIEW_SUMS:
        line = line_starting(review, caption + ": ") or "(missing)"
        read = line.rpartition(": ")[2]
        check(line != "(missing)" and abs(number(read) - expected[key]) <= 0.005,
              "%s reads %r, the review says %r" % (caption, line, expected[key]))
    decisions = expected["decisions"]
    chart = find(review, pyatspi.ROLE_CHART)
    check(chart is not None and chart.description.startswith("Decision 1 of %d," % len(decisions)),
          "the graph describes the first decision: %r" % (chart.description if chart else None))
    table = find(review, pyatspi.ROLE_TABLE, "Decisions").queryTable()
    check(table.nRows == len(decisions), "the review lists %d decisions: %d rows" % (len(decisions), table.nRows))
    for row, decision in enumerate(decisions[:table.nRows]):
        cost, decision_class = cell(table, row, "Cost"), cell(table, row, "Class")
        check(abs(number(cost) - decision["cost"]) <= 0.005 and decision_class == decision["class"],
              "decision %d reads %s %s, the review says %.2f %s"
              % (row + 1, cost, decision_class, decision["cost"], decision["class"]))
    # Choosing a row steps the graph to that decision. The graph, which has
    # the focus, comes back as a new object to be read anew: it is found again.
    row = len(decisions) // 2
    table.addRowSelection(row)
    wait_for("the graph at decision %d" % (row + 1),
             lambda: find(review, pyatspi.ROLE_CHART).description.startswith("Decision %d of " % (row + 1)))
    return review


def main():
    application = player.connect_to_game()

    records = os.path.join(os.path.dirname(sys.argv[-1]), "games")
    os.makedirs(records, exist_ok=True)
    for name in os.listdir(FIXTURE_RECORDS):
        shutil.copy(os.path.join(FIXTURE_RECORDS, name), records)

    coach = wait_for("the coach's window", lambda: window(application, "Coach"))
    button = find(coach, pyatspi.ROLE_PUSH_BUTTON, "History")
    # The button waits for the strategy table, computed at start.
    wait_for("the history button", lambda: has_state(button, pyatspi.STATE_ENABLED), timeout=600)
    desk = wait_for("the desk", lambda: window(application, "VELMO DICE"))
    check_live_coach(application, desk, coach)
    do_action(button, "Press")
    history = wait_for("the history window", lambda: window(application, HISTORY))
    check(history.getRole() == pyatspi.ROLE_FRAME, "the history is a window to a screen reader")
    table, games = check_history(history, records)

    # The newest game is chosen at first: choose the finished one before it.
    chosen = min(1, len(games) - 1)
    table.addRowSelection(finished_rows(table)[chosen])
    do_action(find(history, pyatspi.ROLE_PUSH_BUTTON, "Open the review"), "Press")
    check_review(application, os.path.join(records, os.path.basename(games[chosen]["file"])))
    print("Read %d finished games of the history and the review of game %d through AT-SPI alone."
          % (len(games), chosen + 1))

    desk = wait_for("the desk", lambda: window(application, "VELMO DICE"))
    do_action(find(desk, pyatspi.ROLE_MENU_ITEM, "Quit (Q)"), "Press")
    return 1 if player.failures else 0


if __name__ == "__main__":
    sys.exit(main())
