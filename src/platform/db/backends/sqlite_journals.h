#pragma once
// The journals SQLite leaves in the data folder when a program is killed in the middle of a save:
// the super-journal of a commit across the attached files (quarnelle.db-mj…), which SQLite removes
// only when it rolls back a journal that names it (one named by none stays for good), and a
// file's journal that SQLite does not count as hot (its program was killed before it changed the
// file), which stays until that file's next save.
#include <QSqlDatabase>
#include <QString>

namespace db::backends {

// Removes the folder's journals that SQLite has no use for any more: under the write lock of
// every attached file (taking it rolls each hot journal back first, as SQLite does itself), a
// super-journal that no remaining journal names belongs to no commit, and a remaining journal to
// no save. Passes over them, to the next start, while another program holds a write lock. `db`
// is open with its files attached.
void removeLeftJournals(QSqlDatabase& db, const QString& folder);

}  // namespace db::backends
