#pragma once
// What makes a nurse row (communication file or log book) wait for the section: no charge slip has
// taken it over and it is not revoked. The watch, the lists and the nurse checks all ask this.
#include <QString>

#include "platform/db/recordset.h"

namespace hospitaldb::tables {

// The condition on the columns named with `prefix` ("n." or none); bind nurseRowPendingValues()
// in its place.
inline QString nurseRowPending(const QString& prefix = {})
{
    return "COALESCE(" + prefix + "referencenum, '') = '' AND COALESCE(" + prefix + "RecordStatus, '') NOT IN (?, ?)";
}
inline db::Params nurseRowPendingValues() { return {"X", "R"}; }

}  // namespace hospitaldb::tables
