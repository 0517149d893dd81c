#pragma once
// The hospital's databases: their tables as data, the server procedures, and the demo data.
#include "platform/db/connection.h"
#include "platform/db/schema.h"

namespace hospitaldb {

// Every table of every hospital database, at the version that added it.
const db::schema::Schema& schema();

// Registers the server procedures and the aliases; called once at start-up (and by test fixtures).
void registerAll();

// Brings the database to schema().version(); returns the version it found (0: empty).
int prepare(db::Connection& c);

// The version of the demo data, kept as "demo_version" in schema_info.
inline constexpr int kDemoVersion = 19;

// Loads the demo hospital in one transaction, only into a database that has no demo version and
// holds no patients or employees. Returns whether it loaded.
bool loadDemoDataIfEmpty(db::Connection& c);

}  // namespace hospitaldb
