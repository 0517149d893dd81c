// Password: the employees, their scrambled passwords, departments and right codes.
#include "hospitaldb/tables.h"

namespace hospitaldb::tables {

using db::schema::Table;

void addPassword(db::schema::Schema& s)
{
    s.add(Table{"Password",
                "tbPasswordMain",
                {{"EmployeeId"},
                 {"Password"},
                 {"LastName"},
                 {"FirstName"},
                 {"MiddleName"},
                 {"departmentid"},
                 {"Right_Code1"},
                 {"Right_Code2"}},
                {"EmployeeId"}});
}

}  // namespace hospitaldb::tables
