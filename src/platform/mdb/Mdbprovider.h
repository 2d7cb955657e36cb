#pragma once
#include "platform/Database.h"

// The database provider of the desktop program: dBase tables by our own
// reader, database files (.mdb, Jet 3 and Jet 4) by mdbtools' library.
// Database texts come in UTF-8 (a Jet 3 file's in its own code page
// converted); numbers and dates are written out under the C locale, dates
// as "yyyy-mm-dd hh:mm:ss".
class TMdbDatabaseProvider : public IDatabaseProvider {
public:
    std::unique_ptr<IDbTable> OpenDbaseTable(const std::string& path) override;
    std::unique_ptr<IDatabase> OpenDatabase(const std::string& path) override;
};
