#pragma once

#include <QString>
#include <QTextStream>

// velmo-coach's commands on the records of coached games.
namespace cli {

// Prints the review of the recorded game in the file, as text or JSON.
// Throws BadInput when the record cannot be read.
void printReview(const QString& file, bool json, QTextStream& out);

// Prints the history of the records in the folder, newest first, as text
// or JSON; the records that cannot be read are named on err, and an index
// left unused for what stands in its place. Throws BadInput when the
// folder cannot be listed.
void printHistory(const QString& directory, bool json, QTextStream& out, QTextStream& err);

// Prints the cards of the deck that are due today, the most costly first,
// as text or JSON: the deck brought up to date with the folder's records,
// and never written, so that listing changes no schedule. Records that
// cannot be read, and a deck that cannot be used, are named on err. Throws
// BadInput when the folder cannot be listed.
void printDrill(const QString& directory, const QString& deckFile, bool json, QTextStream& out, QTextStream& err);

} // namespace cli
