#pragma once
// Stored procedures are C++ functions, registered explicitly under their qualified names and
// called on the caller's connection inside the caller's transaction.
#include <functional>

#include "platform/db/recordset.h"

namespace db {

class Connection;
using Procedure = std::function<Recordset(Connection&, const Params&)>;

void registerProcedure(const QString& qualifiedName, Procedure fn);
// nullptr when unknown; the name is looked up case-insensitively, after aliasing.
const Procedure* findProcedure(const QString& qualifiedName);

// The one place the program hands over a call as text ("CLINICAL_AREA..sp_X '0', '##'"): only a
// qualified procedure name followed by quoted literals is accepted; each literal becomes a bound
// value. Anything else throws db::Error.
struct ProcedureCall {
    QString name;
    Params values;
};
ProcedureCall parseProcedureCall(const QString& text);

}  // namespace db
