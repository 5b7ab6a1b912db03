#!/usr/bin/python3
"""Reads the coach's history and a game's review as a screen reader would.

The game runs with --coach. The client puts recorded games (a damaged one
among them) into the game's records folder, opens the history from the
coach's window through the "History" button's action, and checks that the
history's table reads, row by row, what `velmo-coach history --json` gives
for the same folder. It opens the second newest game's review through the
table's selection and the "Open the review" button, and checks that its sums, its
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
import shutil
import subprocess
import sys

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("player", os.path.join(HERE, "screen-reader-player.py"))
player = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(player)
check, wait_for, descendants, do_action, has_state = (
    player.check, player.wait_for, player.descendants, player.do_action, player.has_state)

FIXTURE_RECORDS = os.path.join(HERE, "..", "cli", "records")
HISTORY = "History of the coached games"
# The table's columns and how each compares with the command line's JSON.
HISTORY_COLUMNS = [("Total", "finalTotal", 0.0), ("Par", "parAtStart", 0.005), ("Luck", "luck", 0.005),
                   ("Cost", "cost", 0.005), ("Accuracy", "accuracy", 0.05)]
CLASS_COLUMNS = [("Exact", "exact"), ("Inaccuracies", "inaccuracy"), ("Mistakes", "mistake"),
                 ("Blunders", "blunder")]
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


def check_history(history_window, records):
    expected = coach_json("history", "--records", records)["games"]
    table = find(history_window, pyatspi.ROLE_TABLE).queryTable()
    check(table.nRows == len(expected), "the history lists %d games: %d rows" % (len(expected), table.nRows))
    for row, game in enumerate(expected[:table.nRows]):
        for heading, key, tolerance in HISTORY_COLUMNS:
            read = cell(table, row, heading)
            check(abs(number(read) - game[key]) <= tolerance,
                  "row %d, %s reads %r, the record says %r" % (row, heading, read, game[key]))
        for heading, key in CLASS_COLUMNS:
            read = cell(table, row, heading)
            check(read == str(game["classes"][key]), "row %d, %s reads %r" % (row, heading, read))
        check(os.path.basename(game["file"]) == cell(table, row, "File"), "row %d names its file" % row)
    return table, expected


def check_review(application, review_file):
    expected = coach_json("review", review_file)
    review = wait_for("the review window", lambda: window(application, "Review of the game of "))
    for caption, key in REVIEW_SUMS:
        box = find(review, pyatspi.ROLE_FILLER, caption)
        read = [child.name for child in box if child is not None][-1] if box is not None else "(missing)"
        check(box is not None and abs(number(read) - expected[key]) <= 0.005,
              "%s reads %r, the review says %r" % (caption, read, expected[key]))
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
    # Choosing a row steps the graph to that decision.
    row = len(decisions) // 2
    table.addRowSelection(row)
    wait_for("the graph at decision %d" % (row + 1),
             lambda: chart.description.startswith("Decision %d of " % (row + 1)))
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
    do_action(button, "Press")
    history = wait_for("the history window", lambda: window(application, HISTORY))
    check(history.getRole() == pyatspi.ROLE_FRAME, "the history is a window to a screen reader")
    table, games = check_history(history, records)

    # The newest game is chosen at first: choose the one before it.
    chosen = min(1, len(games) - 1)
    table.addRowSelection(chosen)
    do_action(find(history, pyatspi.ROLE_PUSH_BUTTON, "Open the review"), "Press")
    check_review(application, os.path.join(records, os.path.basename(games[chosen]["file"])))
    print("Read %d games of the history and the review of game %d through AT-SPI alone." % (len(games), chosen + 1))

    desk = wait_for("the desk", lambda: window(application, "VELMO DICE"))
    do_action(find(desk, pyatspi.ROLE_MENU_ITEM, "Quit (Q)"), "Press")
    return 1 if player.failures else 0


if __name__ == "__main__":
    sys.exit(main())
