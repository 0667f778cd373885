#pragma once
// The Spanish a user reads for an error of the server or of the connector. Their own
// texts are English ("Server has gone away", "Cannot delete or update a parent row…");
// those stay in the error catalogue for the administrator, never on the user's screen.
#include <QString>

namespace orva::data {

/// The Spanish text for error `code` (the server's or the connector's number); `raw`, the
/// English text, only lends the column or key it names. Code 0 (errors of our own, already
/// Spanish) gives `raw` back.
QString spanishServerText(unsigned code, const QString& raw);

/// The column a server text names ("Column 'IdCargo' cannot be null"); empty when none.
QString columnOfServerText(const QString& raw);

/// The error number a server or connector text belongs to, for texts that arrive without
/// one; 0 when the text is none of theirs that we know.
unsigned serverCodeOfText(const QString& raw);

/// The link to the server was lost or could not be made.
bool isConnectionFailureCode(unsigned code);

} // namespace orva::data
