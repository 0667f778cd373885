#pragma once
// Who may read and write what the program leaves on disk: caches of the organisation's
// data are the user's alone; exports follow the user's umask but are never left
// writable by the group or by everyone.
#include <QString>

namespace orva::platform::files {

/// Creates `path` and its missing parents, each new folder readable by the user only;
/// `path` itself is made so even when it existed. False when it cannot be created.
bool makePrivateFolder(const QString& path);

/// Makes an existing file readable and writable by the user only.
void makePrivateFile(const QString& path);

/// Gives a file written for the user (an export) the mode the umask gives a new file,
/// without write rights for the group and for everyone.
void makeExportFile(const QString& path);

} // namespace orva::platform::files
