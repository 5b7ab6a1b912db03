#pragma once

#include "core/scores/HiScoreEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <array>

namespace scores {

// Ten rows, row 0 the best, in the order in which the rank board shows them.
using HiScoreTable = std::array<HiScoreEntry, HiScoreRows>;

// The table the rank board shows while no file exists.
const HiScoreTable& defaultHiScores();

// The file's 400 bytes: the ten rows one after another, no header.
QByteArray encodeHiScores(const HiScoreTable& table);

// Reads the first 400 bytes of a file's contents. A row for which the bytes
// hold no complete entry is left empty: score 0, no name, no date.
HiScoreTable decodeHiScores(QByteArrayView bytes);

// The date of a new entry, "yyyy/mm/dd".
QString hiScoreDate(QDate date);

// Ranks a finished game's total into the table: it takes the first row whose
// score does not exceed it, so it goes above an equal total, and the rows
// below move down by one, the last falling out. The new row gets the total,
// an empty name and the date. Returns the new row, or -1 when the total
// does not place and nothing changes.
int RecordScore(HiScoreTable& table, int grandTotal, QDate today);

} // namespace scores
