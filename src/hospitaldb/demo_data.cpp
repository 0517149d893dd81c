// The demo hospital: a small Philippine hospital with the section's staff, price file, patients and
// stock. Loaded once, into an empty database only.
#include <QDateTime>
#include <utility>

#include "hospitaldb/hospitaldb.h"
#include "platform/settings.h"
#include "platform/vb/vb.h"
#include "components/common/modEncryption.h"

namespace hospitaldb {
namespace {

struct DemoTable {
    QString table;
    QStringList columns;
    std::vector<db::Row> rows;
};

const QVariant Null{QMetaType::fromType<QString>()};

// Admission and notice times are a number of days before the load, at a given hour.
QDateTime daysAgo(int days, int hour, int minute = 0)
{
    return QDateTime(QDate::currentDate().addDays(-days), QTime(hour, minute));
}

// The columns of a charged line's rows, as the saves fill them.
QStringList masterColumns()
{
    return {"requestnum", "HospNum",   "idnum",    "ItemID",       "Amount",        "DoctorID",  "PatientType", "Refnum",
            "UserID",     "NurseRequestNum", "FormType", "Quantity", "readerfee", "ReaderID", "DoctorsFee", "DiscountType",
            "NetAmount",  "RevenueID", "requeststatus", "TransDate", "RevokedDate", "RevokedBy"};
}
QStringList nurseLogColumns()
{
    return {"RequestNum", "IdNum", "HospNum", "PatientType", "RevenueID", "ItemID", "Description", "Amount", "Quantity",
            "RequestBy", "RequestDate", "referencenum", "RecordStatus", "processby", "processdate", "ResultDate", "resultby"};
}
QStringList billColumns()
{
    return {"PatientType", "IdNum", "HospNum", "TransDate", "RefNum", "ItemID", "Amount", "RevenueID", "UserID", "Quantity",
            "OtherSectionID", "DrCr", "DiscountType", "NetAmount"};
}

std::vector<DemoTable> demoTables()
{
    const settings::Values& s = settings::current();
    const auto pw = [&](const QString& password) { return modEncryption::Scramble_Password("E", s.scramblerKey, password); };
    const QString section = s.signOnDepartment;
    const QString readerDept1 = s.verifyDepartments.value(1, s.verifyDepartments.value(0));
    const QString readerDept2 = s.verifyDepartments.value(0);

    return {
        {"Patient_Data..tbHospitalInfo",
         {"company", "Address1", "TinNo", "MtsServerName"},
         {{"Santa Quarnelle Medical Center", "1187 Rizal Avenue, Barangay San Roque, Quezon City", "004-582-117-000",
           "QNAPPSRV01"}}},

        // Documented in docs/DEMO.md.
        {"Password..tbPasswordMain",
         {"EmployeeId", "Password", "LastName", "FirstName", "MiddleName", "departmentid", "Right_Code1", "Right_Code2"},
         {
             {"CLERK1", pw("clerk1"), "REYES", "MARIA LOURDES", "SANTOS", section, "CL", "CL"},
             {"CLERK2", pw("clerk2"), "BAUTISTA", "JOEL", "RAMOS", section, "CL", "CL"},
             {"TECH1", pw("tech1"), "VILLANUEVA", "ANNA MARIE", "CRUZ", section, s.verifyRight1, "TC"},
             {"READER1", pw("reader1"), "DELA CRUZ", "ROBERTO", "MANALO", readerDept1, s.verifyRight1, s.verifyRight2},
             {"READER2", pw("reader2"), "GONZAGA", "TERESITA", "LIM", readerDept2, s.verifyRight1, s.verifyRight2},
         }},

        {"Build_File..tbCoDoctor",
         {"DoctorID", "LastName", "FirstName", "MiddleName", "Specialty"},
         {
             {"1001", "DELA CRUZ", "ROBERTO", "MANALO", "CARDIOLOGY"},
             {"1002", "GONZAGA", "TERESITA", "LIM", "CARDIOLOGY"},
             {"1003", "AQUINO", "RAMON", "DIZON", "INTERNAL MEDICINE"},
             {"1004", "MENDOZA", "CECILIA", "TAN", "PEDIATRICS"},
             {"1005", "SORIANO", "EDUARDO", "PASCUAL", "VASCULAR SURGERY"},
         }},

        {"Build_File..tbCoroom",
         {"RoomID", "RoomClassID", "StationID"},
         {{"201", "A", "NS-2"}, {"202", "A", "NS-2"}, {"305", "B", "NS-3"}, {"306", "B", "NS-3"}, {"410", "C", "NS-4"},
          {"WARD-5A", "D", "NS-5"}, {"WARD-6", "E", "NS-6"}, {"OPD", "A", Null}}},

        // The section's exams ("QN"), one or more per result form letter, and two items of other sections.
        {"Build_File..tbCoOtherRevenue",
         {"OtherRevenueid", "othersectionid", "OtherRevenue", "RateA", "RateB", "RateC", "RateD", "RateE", "OUTPATIENT",
          "ProfFeeA", "ProfFeeB", "ProfFeeC", "ProfFeeD", "ProfFeeE", "FormType"},
         {
             {"1", "QN", "12-LEAD ECG", "450", "420", "400", "380", "350", "400", "300", "250", "200", "150", "100", "D"},
             {"2", "QN", "2D ECHO WITH DOPPLER", "3500", "3300", "3000", "2800", "2500", "3000", "1500", "1300", "1000", "800", "600", "A"},
             {"3", "QN", "PEDIATRIC 2D ECHO", "3800", "3600", "3300", "3000", "2700", "3300", "1600", "1400", "1100", "900", "700", "A"},
             {"4", "QN", "TREADMILL EXERCISE TEST", "2500", "2300", "2100", "1900", "1700", "2100", "1000", "900", "800", "700", "500", "E"},
             {"5", "QN", "DOBUTAMINE STRESS ECHO", "7500", "7000", "6500", "6000", "5500", "6500", "2500", "2200", "2000", "1800", "1500", "F"},
             {"6", "QN", "24-HOUR HOLTER MONITORING", "3800", "3600", "3400", "3200", "3000", "3400", "1200", "1100", "1000", "900", "800", "G"},
             {"7", "QN", "VENOUS DUPLEX SCAN, LOWER EXTREMITIES", "4200", "4000", "3800", "3600", "3400", "3800", "1200", "1100", "1000", "900", "800", "H"},
             {"8", "QN", "ARTERIAL DUPLEX SCAN, LOWER EXTREMITIES", "4200", "4000", "3800", "3600", "3400", "3800", "1200", "1100", "1000", "900", "800", "I"},
             {"9", "QN", "ARTERIAL DUPLEX SCAN, UPPER EXTREMITIES", "4000", "3800", "3600", "3400", "3200", "3600", "1200", "1100", "1000", "900", "800", "J"},
             {"10", "QN", "CAROTID DUPLEX SCAN", "3900", "3700", "3500", "3300", "3100", "3500", "1200", "1100", "1000", "900", "800", "K"},
             {"11", "QN", "STRESS ECHOCARDIOGRAM", "5500", "5200", "4900", "4600", "4300", "4900", "2000", "1800", "1600", "1400", "1200", "L"},
             {"12", "QN", "AV FISTULA DUPLEX SCAN", "3600", "3400", "3200", "3000", "2800", "3200", "1200", "1100", "1000", "900", "800", "M"},
             {"13", "QN", "ANKLE-BRACHIAL INDEX", "1500", "1400", "1300", "1200", "1100", "1300", "500", Null, Null, Null, Null, "N"},
             // Free-text item: the clerk types its description and amount.
             {"36", "QN", "OTHER PROCEDURES", "0", "0", "0", "0", "0", "0", Null, Null, Null, Null, Null, "N"},
             {"1", "XR", "CHEST PA", "550", "520", "500", "480", "450", "500", "150", "150", "150", "150", "150", Null},
             {"2", "LB", "COMPLETE BLOOD COUNT", "280", "260", "250", "240", "220", "250", Null, Null, Null, Null, Null, Null},
         }},

        {"Build_File..tbcorevenuecode",
         {"RevenueID", "ItemName", "LocationID", "invcode", "WithItems", "SearchInventory"},
         {{"QN", "NON-INVASIVE CARDIOVASCULAR", Null, Null, "1", "0"},
          {"QM", "CARDIOVASCULAR MEDICINES", "223", "MED", "1", "1"},
          {"QS", "CARDIOVASCULAR SUPPLIES", "32", "CSR", "1", "1"},
          {"MD", "PROFESSIONAL FEE", Null, Null, "0", "0"},
          {"XR", "RADIOLOGY", Null, Null, "1", "0"},
          {"LB", "LABORATORY", Null, Null, "1", "0"}}},

        {"Build_File..tbCoCompany",
         {"AccountNum", "Company"},
         {{"0001", "PERSONAL"},
          {"2011", "BAYANIHAN HEALTH PLAN, INC."},
          {"2034", "LUZON PORT WORKERS COOPERATIVE"},
          {"3002", "CITY SOCIAL WELFARE OFFICE"}}},

        {"Build_File..tbCoZipCode",
         {"ZipCode", "Town", "Province"},
         {{"1109", "QUEZON CITY", "METRO MANILA"},
          {"1000", "MANILA", "METRO MANILA"},
          {"1550", "MANDALUYONG CITY", "METRO MANILA"},
          {"4027", "CALAMBA CITY", "LAGUNA"},
          {"2000", "SAN FERNANDO", "PAMPANGA"}}},

        {"Build_File..tbCoCivilStatus",
         {"CivilStatusID", "CivilStatus"},
         {{"S", "SINGLE"}, {"M", "MARRIED"}, {"W", "WIDOWED"}, {"X", "SEPARATED"}}},

        {"Patient_Data..tbMaster",
         {"HospNum", "LastName", "FirstName", "MiddleName", "BirthDate", "Sex", "CivilStatus", "Occupation", "TelNumber",
          "HouseStreet", "Barangay", "ZipCode", "OldHospNum", "MSSClassification"},
         {
             {"100231", "SANTIAGO", "ERNESTO", "LOPEZ", QDate(1952, 4, 17), "M", "M", "RETIRED TEACHER", "0917-555-0142",
              "23 MABINI ST.", "SAN ROQUE", "1109", "58-4471", "B"},
             {"100245", "FERNANDEZ", "ROSARIO", "DIAZ", QDate(1968, 11, 2), "F", "W", "VENDOR", "0918-555-0177",
              "7 P. BURGOS ST.", "ERMITA", "1000", Null, "C1"},
             {"100262", "NAVARRO", "MIGUEL", "TORRES", QDate(1979, 1, 29), "M", "M", "DRIVER", "0920-555-0110",
              "BLK 4 LOT 12 SAMPAGUITA", "BARANGKA", "1550", Null, Null},
             {"100278", "CASTILLO", "LIZA", "MARQUEZ", QDate(2009, 6, 8), "F", "S", "STUDENT", "049-555-0131",
              "PUROK 3", "REAL", "4027", Null, Null},
             {"100290", "RAMIREZ", "BENJAMIN", "OCAMPO", QDate(1945, 9, 30), "M", "M", "FARMER", "0921-555-0168",
              "SITIO MALIGAYA", "DOLORES", "2000", Null, "D"},
             {"100301", "DE LEON", "CARMELITA", "VILLAR", QDate(1960, 3, 5), "F", "M", "HOUSEWIFE", "0919-555-0123",
              "88 KATIPUNAN AVE.", "LOYOLA HEIGHTS", "1109", "61-0932", "B"},
             {"100315", "PANGANIBAN", "JOSE", "ESTRADA", QDate(1987, 12, 31), "M", "S", "ENGINEER", "0927-555-0185",
              "12 SHAW BLVD.", "WACK-WACK", "1550", Null, Null},
         }},

        // Open admissions in every room class, and one closed account.
        {"Patient_Data..tbpatient",
         {"IdNum", "HospNum", "AdmDate", "BillingDate", "RoomID", "AccountNum", "AttendingDoctor1", "Height", "Weight", "PatientType"},
         {
             {"2400117", "100231", daysAgo(3, 9, 15), Null, "201", "0001", "1003", "165", "72", "PAY"},
             {"2400122", "100245", daysAgo(2, 14, 40), Null, "305", "2011", "1003", "152", "61", "PAY"},
             {"2400125", "100262", daysAgo(2, 22, 5), Null, "410", "2034", "1005", "170", "80", "PAY"},
             {"2400130", "100278", daysAgo(1, 10, 30), Null, "WARD-5A", "3002", "1004", "148", "40", "SERVICE"},
             {"2400131", "100290", daysAgo(1, 16, 0), Null, "WARD-6", "0001", "1003", "160", "58", Null},
             {"2400089", "100231", daysAgo(60, 8, 0), daysAgo(54, 15, 30), "202", "0001", "1001", "165", "74", "PAY"},
         }},

        {"Patient_Data..tboutpatient",
         {"IdNum", "HospNum", "AdmDate", "BillingDate"},
         {{"O2400512", "100301", daysAgo(0, 8, 20), Null},
          {"O2400515", "100315", daysAgo(0, 9, 5), Null},
          {"O2400388", "100245", daysAgo(30, 10, 0), daysAgo(30, 11, 45)}}},

        {"Patient_Data..tbCashPatient",
         {"HospNum", "LastName", "FirstName", "MiddleName", "BirthDate", "Sex"},
         {{"W1021", "AGUILAR", "DANILO", "REYES", QDate(1971, 7, 14), "M"},
          {"W1022", "MORALES", "GRACE", "SY", QDate(1990, 2, 21), "F"}}},

        // Discount types of the six kinds; walk-ins by their walk-in number.
        {"RADIOLOGY..tbRadioPatientDiscount",
         {"HospNum", "IdNum", "DiscType"},
         {{"100231", "", "SM"},
          {"100245", "", "QF"},
          {"100262", "", "GE"},
          {"100278", "", "GD"},
          {"100290", "", "QF"},
          {"100301", "", "SM"},
          {"W1021", "", "JE"},
          {"W1022", "", "JD"}}},

        // Percent off by type; the social service discount by class, the hospital's own staff
        // more on the section's exams than on drugs and supplies.
        {"RADIOLOGY..tbRadioDiscountRule",
         {"DiscType", "RevenueID", "MSSClassification", "DiscountRate"},
         {{"SM", "", "", "20"},
          {"QF", "", "B", "25"},
          {"QF", "", "C1", "50"},
          {"QF", "", "C2", "75"},
          {"QF", "", "C3", "90"},
          {"QF", "", "D", "100"},
          {"GE", "", "", "10"},
          {"GD", "", "", "5"},
          {"JE", "QN", "", "50"},
          {"JE", "", "", "10"},
          {"JD", "QN", "", "25"}}},

        // A patient fund: O2400515 is charged to the city social welfare office, which with a
        // health plan holds two allocations for the section.
        {"Billing..tbPDAFRegistration",
         {"IdNum", "HospNum", "AccountNum", "RegDate", "FundPaid"},
         {{"O2400515", "100315", "3002", daysAgo(0, 9, 5), "0"}}},
        {"Billing..tbPDAFFund",
         {"FundID", "HospNum", "CompanyID", "AccountNum", "FundDate", "Remarks"},
         {{"F24-0017", "100315", "3002", "3002", daysAgo(14, 10, 0), "MEDICAL ASSISTANCE"},
          {"F24-0018", "100315", "2011", "2011", daysAgo(10, 15, 30), "HEALTH PLAN BENEFIT"}}},
        {"Billing..tbPDAFAllocation",
         {"SeqNum", "FundID", "DeptID", "AllocatedFund", "UtilizedFund"},
         {{"PD24-0101", "F24-0017", "QN", "5000", "0"}, {"PD24-0102", "F24-0018", "QN", "3000", "0"}}},

        {"Station..tbnursedischargenotice",
         {"Idnum", "NoticeDate", "DischargeNurse", "Remarks", "QNClearDate", "OrderedDate", "QNUserID", "QNClearRemarks"},
         {{"2400117", daysAgo(0, 7, 30), "SN. PILAR ABAD", "MAY GO HOME. FOLLOW-UP ECHO IN 2 WEEKS.", Null, daysAgo(0, 7, 0), Null, Null},
          {"2400122", daysAgo(0, 6, 45), "SN. RICARDO LIM", "", daysAgo(0, 8, 10), daysAgo(0, 6, 30), "CLERK2", "NO PENDING EXAM"}}},
        // A ward request waiting for the section: the main window's nurse communication button
        // blinks for it.
        {"Clinical_area..tbQuarnNurseCommunication",
         {"RequestNum", "IdNum", "HospNum", "PatientType", "RoomID", "StationID", "RevenueID", "ItemID", "Description",
          "Quantity", "RequestDate", "RequestBy", "Remarks", "referencenum", "RecordStatus"},
         {{"NR24-0311", "2400125", "100262", "I", "410", "STATION 4", "QN", "1", "12-LEAD ECG", 1, daysAgo(0, 7, 50),
           "SN. LORNA VALDEZ", "CHEST PAIN SINCE MIDNIGHT", Null, "W"}}},

        {"Inventory..tbInvMaster",
         {"ItemID", "DrugName"},
         {{"10021", "ASPIRIN 80MG TABLET"},
          {"10022", "CLOPIDOGREL 75MG TABLET"},
          {"10023", "ISOSORBIDE DINITRATE 5MG SL TABLET"},
          {"10024", "DOBUTAMINE 250MG/20ML VIAL"},
          {"10025", "ATROPINE 1MG/ML AMPULE"},
          {"20011", "ECG ELECTRODES, PACK OF 10"},
          {"20012", "ULTRASOUND GEL 250ML"},
          {"20013", "ECG PAPER ROLL 80MM"},
          {"20014", "HOLTER BATTERY AA"},
          {"20015", "IV CANNULA G22"}}},

        // Drugs at location 223, supplies at 32.
        {"Inventory..tbInvent",
         {"LocationID", "ItemID", "SellingPriceIn", "SellingPriceOut"},
         {{"223", "10021", "2.50", "2.25"},
          {"223", "10022", "38.75", "35"},
          {"223", "10023", "6.40", "5.80"},
          {"223", "10024", "1250", "1150"},
          {"223", "10025", "95.50", "88"},
          {"32", "20011", "180", "165"},
          {"32", "20012", "210", "195"},
          {"32", "20013", "145", "130"},
          {"32", "20014", "45", "40"},
          {"32", "20015", "55", "50"}}},
    };
}

// Added with demo version 5: a second ward request with the ward's log book rows, the section's
// counters and a paid cash receipt of an in-patient.
std::vector<DemoTable> chargingDemoTables()
{
    return {
        {"Clinical_area..tbQuarnNurseCommunication",
         {"RequestNum", "IdNum", "HospNum", "PatientType", "RoomID", "StationID", "RevenueID", "ItemID", "Description",
          "Quantity", "RequestDate", "RequestBy", "Remarks", "referencenum", "RecordStatus"},
         {{"NR24-0312", "2400131", "100290", "I", "WARD-6", "STATION 6", "QN", "2", "2D ECHO WITH DOPPLER", 1, daysAgo(0, 8, 15),
           "SN. JOY MERCADO", "DYSPNEA, R/O CHF", Null, "W"},
          {"NR24-0312", "2400131", "100290", "I", "WARD-6", "STATION 6", "QN", "10", "CAROTID DUPLEX SCAN", 1, daysAgo(0, 8, 15),
           "SN. JOY MERCADO", "DYSPNEA, R/O CHF", Null, "W"}}},

        // The ward logs each request it sends.
        {"Clinical_area..tbQuarnNurseLogBook",
         {"RequestNum", "IdNum", "HospNum", "PatientType", "RevenueID", "ItemID", "Description", "Amount", "Quantity", "RequestBy",
          "RequestDate", "referencenum", "RecordStatus", "processby", "processdate"},
         {{"NR24-0311", "2400125", "100262", "I", "QN", "1", "12-LEAD ECG", "400", 1, "SN. LORNA VALDEZ", daysAgo(0, 7, 50), Null, "W",
           Null, Null},
          {"NR24-0312", "2400131", "100290", "I", "QN", "2", "2D ECHO WITH DOPPLER", "2500", 1, "SN. JOY MERCADO", daysAgo(0, 8, 15), Null,
           "W", Null, Null},
          {"NR24-0312", "2400131", "100290", "I", "QN", "10", "CAROTID DUPLEX SCAN", "3100", 1, "SN. JOY MERCADO", daysAgo(0, 8, 15), Null,
           "W", Null, Null}}},

        // The next charge slip is C10233W.
        {"Clinical_area..tbQuarnCounter", {"CounterName", "n"}, {{"ChargeSlip", 10233}, {"RequestNum", 500001}}},

        // Paid at the cashier before the exams: an ECG and a carotid duplex at class B.
        {"Billing..tbCashReceiptItem",
         {"ORNum", "HospNum", "IdNum", "PatientName", "RevenueID", "ItemID", "Description", "Quantity", "Amount", "PaidDate", "Used"},
         {{"0458812", "100245", "2400122", "FERNANDEZ, ROSARIO DIAZ", "QN", "1", "12-LEAD ECG", 1, "420", daysAgo(0, 9, 40), "0"},
          {"0458812", "100245", "2400122", "FERNANDEZ, ROSARIO DIAZ", "QN", "10", "CAROTID DUPLEX SCAN", 1, "3700", daysAgo(0, 9, 40), "0"}}},
    };
}

// The stock card row the in-patient save issues for 2400117's ECG electrodes (room 201, store 32).
DemoTable stockedSupplyCard()
{
    return {"Inventory..tbInvStockCard",
            {"RefNum", "HospNum", "IdNum", "ItemID", "TransDate", "Quantity", "ReturnQuantity", "Amount", "UserID", "Frequency", "Remarks",
             "LocationID", "OrderNum", "RoomID", "Discount", "InvCode", "ChargeInvCode", "PostFlag", "MovementCode", "PackageID"},
            {{"C24-0051A", "100231", "2400117", "20011", daysAgo(2, 10, 15), 1, 0, "180", "CLERK1", "PRN", Null, "32", "", "201", "0", "CSR",
              "CSR", "*", "I", "0"}}};
}

// Added with demo version 6: what walk-in registration, the patient ledger and the discharge
// windows show.
std::vector<DemoTable> wardDemoTables()
{
    return {
        {"Station..tbnursedischargenotice",
         {"Idnum", "NoticeDate", "DischargeNurse", "Remarks", "QNClearDate", "OrderedDate", "QNUserID", "QNClearRemarks"},
         {{"2400130", daysAgo(0, 9, 5), "SN. LORNA VALDEZ", "DISCHARGE AFTER LUNCH.", Null, daysAgo(0, 8, 45), Null, Null},
          {"2400131", daysAgo(0, 9, 40), "SN. PILAR ABAD", "TRANSFER TO PROVINCIAL HOSPITAL.", Null, daysAgo(0, 9, 20), Null, Null}}},
        // The walk-in counter: the last walk-in number issued.
        {"Patient_Data..tbLastWalkInNum", {"lastopd", "transnum"}, {{"W1022", "1022"}}},
        // Charged requests of 2400117 with their results written, and one revoked: the patient's ledger.
        {"Clinical_area..tbQuarnMaster",
         masterColumns(),
         {{"Q24-0101", "100231", "2400117", "1", "450", "1003", "I", "C24-0051A", "CLERK1", "Q24-0101", "D", 1, "0", Null, "0", Null,
           Null, "QN", "W", daysAgo(2, 10, 15), Null, Null},
          {"Q24-0102", "100231", "2400117", "2", "3500", "1003", "I", "C24-0051A", "CLERK1", "Q24-0102", "A", 1, "0", Null, "0", Null,
           Null, "QN", "W", daysAgo(2, 10, 15), Null, Null},
          {"Q24-0103", "100231", "2400117", "20011", "180", "1003", "I", "C24-0051A", "CLERK1", "Q24-0103", Null, 1, "0", Null, "0", Null,
           Null, "QS", "X", daysAgo(2, 10, 15), Null, Null},
          {"Q24-0108", "100231", "2400117", "6", "3800", "1003", "I", "C24-0057A", "CLERK2", "Q24-0108", "G", 1, "0", Null, "0", Null,
           Null, "QN", "R", daysAgo(1, 14, 0), daysAgo(1, 16, 30), "CLERK2"}}},
        // The section's exams charged directly, each on the log book of its own slip.
        {"Clinical_area..tbQuarnNurseLogBook",
         nurseLogColumns(),
         {{"Q24-0101", "2400117", "100231", "I", "QN", "1", "12-LEAD ECG", "450", 1, "CLERK1", daysAgo(2, 10, 15), "C24-0051A", "W",
           "CLERK1", daysAgo(2, 10, 15), daysAgo(2, 13, 20), "TECH1"},
          {"Q24-0102", "2400117", "100231", "I", "QN", "2", "2D ECHO WITH DOPPLER", "3500", 1, "CLERK1", daysAgo(2, 10, 15), "C24-0051A",
           "W", "CLERK1", daysAgo(2, 10, 15), daysAgo(2, 15, 5), "TECH1"},
          {"Q24-0108", "2400117", "100231", "I", "QN", "6", "24-HOUR HOLTER MONITORING", "3800", 1, "CLERK2", daysAgo(1, 14, 0),
           "C24-0057A", "R", "CLERK2", daysAgo(1, 14, 0), Null, Null}}},
        // Their billing rows: the exams, the Holter charge and the negative row of its revoking.
        {"Billing..tbBillDetail",
         {"PatientType", "IdNum", "HospNum", "TransDate", "RefNum", "ItemID", "Amount", "RevenueID", "UserID", "Quantity",
          "OtherSectionID", "DrCr", "NetAmount"},
         {{"I", "2400117", "100231", daysAgo(2, 10, 15), "C24-0051A", "1", "450", "QN", "CLERK1", 1, Null, "D", Null},
          {"I", "2400117", "100231", daysAgo(2, 10, 15), "C24-0051A", "2", "3500", "QN", "CLERK1", 1, Null, "D", Null},
          {"I", "2400117", "100231", daysAgo(1, 14, 0), "C24-0057A", "6", "3800", "QN", "CLERK2", 1, Null, "D", Null},
          {"I", "2400117", "100231", daysAgo(1, 16, 30), "C24-0057A", "6", "-3800", "QN", "CLERK2", 1, Null, "D", Null}}},
        // The electrodes, a supply of store 32: issued on its stock card, waiting.
        stockedSupplyCard(),
    };
}

// Added with demo version 9: receipts paid at the cashier by walk-ins, waiting to be linked to
// their charges: one of the walk-in W1021, one of a patient not registered yet; and an in-patient
// account placed under cash basis.
std::vector<DemoTable> finderDemoTables()
{
    return {
        {"Billing..tbCashReceiptItem",
         {"ORNum", "HospNum", "IdNum", "PatientName", "RevenueID", "ItemID", "Description", "Quantity", "Amount", "PaidDate", "Used"},
         {{"0458830", "W1021", Null, "AGUILAR, DANILO REYES", "QN", "1", "12-LEAD ECG", 1, "450", daysAgo(0, 10, 5), "0"},
          {"0458831", Null, Null, "TOLENTINO, MARK ANTHONY", "QN", "2", "2D ECHO WITH DOPPLER", 1, "3500", daysAgo(0, 10, 20), "0"},
          {"0458831", Null, Null, "TOLENTINO, MARK ANTHONY", "QN", "1", "12-LEAD ECG", 1, "450", daysAgo(0, 10, 20), "0"}}},
        {"Billing..tbCashBasisAccount",
         {"IdNum", "PlacedDate", "PlacedBy", "Remarks"},
         {{"2400130", daysAgo(1, 11, 0), "CREDIT", "NO GUARANTEE LETTER FROM THE ACCOUNT"}}},
    };
}

// Added with demo version 10: the log book rows of the resulted requests of 2400117 (the ECG
// verified by READER1, the echo waiting for its reader, requested by an outside doctor) and a
// walk-in's ECG, charged on its receipt and resulted.
std::vector<DemoTable> resultsDemoTables()
{
    return {
        {"Billing..tbCashReceiptItem",
         {"ORNum", "HospNum", "IdNum", "PatientName", "RevenueID", "ItemID", "Description", "Quantity", "Amount", "PaidDate", "Used"},
         {{"0458790", "W1022", Null, "MORALES, GRACE SY", "QN", "1", "12-LEAD ECG", 1, "450", daysAgo(1, 8, 30), "1"}}},
        {"Clinical_area..tbQuarnMaster",
         masterColumns(),
         {{"Q24-0110", "W1022", "W1022", "1", "450", "1004", "O", "0458790", "CLERK2", Null, "D", 1, "0", Null, "0", Null, "0", "QN", "W",
           daysAgo(1, 8, 40), Null, Null}}},
        {"Clinical_area..tbQuarnLogBook",
         {"RequestNum", "HospNum", "IdNum", "ItemID", "TransDate", "ResultDate", "Height", "Weight", "PatientType", "UserID",
          "DoctorID", "OutsideDoctor", "CardioId", "ReaderTitle", "FormType", "TreadmillType", "VerifyByID"},
         {{"Q24-0101", "100231", "2400117", "1", daysAgo(2, 10, 15), daysAgo(2, 13, 20), "168", "71", "I", "TECH1", "1003", Null,
           "1001", "CARDIOLOGIST", "D", Null, "READER1"},
          {"Q24-0102", "100231", "2400117", "2", daysAgo(2, 10, 15), daysAgo(2, 15, 5), "168", "71", "I", "TECH1", "0", "JOSE RIZAL",
           "1002", "CARDIOLOGIST", "A", Null, Null},
          {"Q24-0110", "W1022", "W1022", "1", daysAgo(1, 8, 40), daysAgo(1, 9, 10), Null, Null, "O", "TECH1", "1004", Null, "1001",
           Null, "D", Null, Null}}},
    };
}

// Added with demo version 11: two saved consent forms with the form counter, and the coded
// interpretations (one not normal by 0, one without a description).
std::vector<DemoTable> consentDemoTables()
{
    return {
        {"Cardio..tbHrtExamConsentForm",
         {"FormNumber", "HospitalNumber", "PatientName", "AgeSex", "Room", "Doctor", "Exam", "SigPatient", "SigWitness", "DateTime"},
         {{"1", "100231", "SANTIAGO, ERNESTO L", "72/M", "201", "ROBERTO MANALO DELA CRUZ", "TREADMILL EXERCISE TEST",
           "ERNESTO L. SANTIAGO", "ANNA MARIE C. VILLANUEVA", "03/12/2024 09:30 AM"},
          {"2", "100245", "FERNANDEZ, ROSARIO D", "55/F", "305", "TERESITA LIM GONZAGA", "DOBUTAMINE STRESS ECHO",
           "ROSARIO D. FERNANDEZ", "JOEL R. BAUTISTA", "03/14/2024 02:15 PM"}}},
        {"Cardio..tbHrtSlip", {"FormNumber"}, {{2}}},
        {"Cardio..tbHrtInterpretation",
         {"Code", "Description", "Normal"},
         {{"E001", "NORMAL SINUS RHYTHM", 1},
          {"E002", "SINUS TACHYCARDIA", 0},
          {"E003", "LEFT VENTRICULAR HYPERTROPHY", Null},
          {"E004", "ATRIAL FIBRILLATION", 0},
          {"E005", Null, 1}}},
    };
}

// Added with demo version 14: the assessment counter at 4520 and three assessments of regular
// patients: one open (an exam with its reader and a supply), one paid on a receipt, one revoked.
std::vector<DemoTable> assessmentDemoTables()
{
    const QStringList columns{"RequestNum", "AssessNum", "IdNum", "HospNum", "PatientName", "AssessDate", "ItemID", "Amount", "Quantity",
                              "UserID", "RevenueID", "SectionID", "DoctorID", "DoctorFee", "Status", "ORNum"};
    return {
        {"Billing..tbAssessmentNum", {"AssessmentNum", "RequestNum"}, {{4520, 7306}}},
        {"Clinical_area..tbQuarnCashAssessment",
         columns,
         {{"QN7301", "QN4518", "CASH", "100301", "DE LEON, CARMELITA VILLAR", daysAgo(0, 8, 35), "1", "450", 1, "CLERK1", "QN", "QN",
           "1001", "300", "", Null},
          {"QN7302", "QN4518", "CASH", "100301", "DE LEON, CARMELITA VILLAR", daysAgo(0, 8, 35), "20011", "165", 1, "CLERK1", "QS",
           "QN", Null, Null, "", Null},
          {"QN7303", "QN4519", "CASH", "W1021", "AGUILAR, DANILO REYES", daysAgo(0, 9, 10), "4", "2500", 1, "CLERK1", "QN", "QN",
           "", Null, "PAID", "OR0458841"},
          {"QN7304", "QN4520", "CASH", "100315", "PANGANIBAN, JOSE ESTRADA", daysAgo(0, 9, 40), "2", "3500", 1, "CLERK2", "QN", "QN",
           "1002", "1500", "REVOKED", Null},
          {"QN7305", "QN4520", "CASH", "100315", "PANGANIBAN, JOSE ESTRADA", daysAgo(0, 9, 40), "1003", "500", 1, "CLERK2", "MD", "QN",
           Null, Null, "REVOKED", Null}}},
    };
}

// A demo hospital loaded before version 11 learns which departments have items and stock.
void upgradeDemoRevenueCodes(db::Connection& c)
{
    for (const char* code : {"QN", "QM", "QS", "XR", "LB"})
        c.Execute("UPDATE Build_File..tbcorevenuecode SET WithItems = ? WHERE RevenueID = ?", {"1", code});
    c.Execute("UPDATE Build_File..tbcorevenuecode SET WithItems = ? WHERE RevenueID = ?", {"0", "MD"});
    for (const char* code : {"QN", "QM", "QS", "MD", "XR", "LB"})
        c.Execute("UPDATE Build_File..tbcorevenuecode SET SearchInventory = ? WHERE RevenueID = ?",
                  {QString(code) == "QM" || QString(code) == "QS" ? "1" : "0", code});
}

// A demo hospital loaded before version 14 learns its rooms' nurse stations.
void upgradeDemoStations(db::Connection& c)
{
    for (const auto& [room, station] : {std::pair{"201", "NS-2"}, {"202", "NS-2"}, {"305", "NS-3"}, {"306", "NS-3"}, {"410", "NS-4"},
                                        {"WARD-5A", "NS-5"}, {"WARD-6", "NS-6"}})
        c.Execute("UPDATE Build_File..tbCoroom SET StationID = ? WHERE RoomID = ?", {station, room});
}

// Added with demo version 12: an ankle-brachial index of the out-patient visit O2400388
// (FERNANDEZ), an exam with no result window of its own, resulted in the other-exam window and
// read by Dr. 1005, not verified yet.
std::vector<DemoTable> otherExamDemoTables()
{
    return {
        {"Clinical_area..tbQuarnMaster",
         masterColumns(),
         {{"Q24-0098", "100245", "O2400388", "13", "1300", "1003", "O", "C24-0049B", "CLERK1", "Q24-0098", "N", 1, "0", Null, "0", "QF",
           "650", "QN", "W", daysAgo(30, 10, 20), Null, Null}}},
        {"Clinical_area..tbQuarnNurseLogBook",
         nurseLogColumns(),
         {{"Q24-0098", "O2400388", "100245", "O", "QN", "13", "ANKLE-BRACHIAL INDEX", "1300", 1, "CLERK1", daysAgo(30, 10, 20),
           "C24-0049B", "W", "CLERK1", daysAgo(30, 10, 20), daysAgo(30, 11, 15), "TECH1"}}},
        // FERNANDEZ is a medical social service patient of class C1: half off, and the slip's discount.
        {"Billing..tbBillDetail",
         billColumns(),
         {{"O", "O2400388", Null, daysAgo(30, 10, 20), "C24-0049B", "13", "1300", "QN", "CLERK1", 1, Null, "D", "QF", "650"},
          {Null, "O2400388", "100245", daysAgo(30, 10, 20), "C24-0049B", "QN", "650", "QF", "CLERK1", 1, "QN", "C", "QF", "650"}}},
        {"Clinical_area..tbQuarnLogBook",
         {"RequestNum", "HospNum", "IdNum", "ItemID", "TransDate", "ResultDate", "Height", "Weight", "PatientType", "UserID",
          "DoctorID", "OutsideDoctor", "CardioId", "ReaderTitle", "FormType", "TreadmillType", "VerifyByID"},
         {{"Q24-0098", "100245", "O2400388", "13", daysAgo(30, 10, 20), daysAgo(30, 11, 15), Null, Null, "O", "TECH1", "1003", Null,
           "1005", "Vascular Surgeon", "N", Null, Null}}},
        {"Cardio..tbHrt_ExamOthers",
         {"RequestNum", "FileNum", "TapeNum", "DateExam", "ExamID", "ExamName", "Interpretation", "DateUpdate"},
         {{"Q24-0098", "ABI-0417", "", vb::Format(daysAgo(30, 11, 15), "mm/dd/yyyy hh:nn:ss AMPM"), "13", "ANKLE-BRACHIAL INDEX",
           "RIGHT ABI 1.05, LEFT ABI 0.98.\nNO HEMODYNAMICALLY SIGNIFICANT ARTERIAL DISEASE OF THE LOWER EXTREMITIES.", Null}}},
    };
}

// Added with demo version 13: requests charged in the hour before the load and still waiting, each with the rows its
// charge wrote, for the pending-result list and request cancellation: an in-patient's (2400122)
// echo with its reader's fee, a medicine and a supply; an out-patient's ECG with the senior
// citizen's discount; and a walk-in's carotid duplex paid on an official receipt.
std::vector<DemoTable> pendingDemoTables()
{
    // An hour before the load, ten minutes apart: charged before anything a user does after it.
    const QDateTime at = QDateTime::currentDateTime().addSecs(-3600);
    return {
        {"Billing..tbCashReceiptItem",
         {"ORNum", "HospNum", "IdNum", "PatientName", "RevenueID", "ItemID", "Description", "Quantity", "Amount", "PaidDate", "Used"},
         {{"0458795", "W1022", Null, "MORALES, GRACE SY", "QN", "10", "CAROTID DUPLEX SCAN", 1, "3500", at.addSecs(-600), "1"}}},
        {"Clinical_area..tbQuarnMaster",
         {"requestnum", "HospNum", "idnum", "ItemID", "Amount", "DoctorID", "PatientType", "Refnum", "UserID", "NurseRequestNum",
          "FormType", "Quantity", "readerfee", "ReaderID", "DoctorsFee", "DiscountType", "NetAmount", "RevenueID", "requeststatus",
          "TransDate"},
         {{"Q24-0120", "100245", "2400122", "2", "3000", "1005", "I", "C10229W", "CLERK1", "Q24-0120", "A", 1, "0", "1001", "1000", Null,
           Null, "QN", "X", at},
          {"Q24-0121", "100301", "O2400512", "1", "400", "1003", "O", "C10230W", "CLERK1", "Q24-0121", "D", 1, "0", Null, "0", "SM", "320",
           "QN", "X", at.addSecs(600)},
          {"Q24-0122", "100245", "2400122", "10021", "25", "1003", "I", "C10231W", "CLERK2", "Q24-0122", Null, 10, "0", Null, "0", Null,
           Null, "QM", "X", at.addSecs(1200)},
          {"Q24-0123", "100245", "2400122", "20012", "210", "1005", "I", "C10232W", "CLERK2", "Q24-0123", Null, 1, "0", Null, "0", Null,
           Null, "QS", "X", at.addSecs(1800)},
          {"Q24-0124", "W1022", "W1022", "10", "3500", "1004", "O", "0458795", "CLERK1", Null, "K", 1, "0", Null, "0", Null, "0", "QN",
           "X", at.addSecs(2400)}}},
        // The section's exams charged directly are on the nurse log book, taken over by their slip.
        {"Clinical_area..tbQuarnNurseLogBook",
         {"RequestNum", "IdNum", "HospNum", "PatientType", "RevenueID", "ItemID", "Description", "Amount", "Quantity", "RequestBy",
          "RequestDate", "referencenum", "RecordStatus", "processby", "processdate"},
         {{"Q24-0120", "2400122", "100245", "I", "QN", "2", "2D ECHO WITH DOPPLER", "3000", 1, "CLERK1", at, "C10229W", "X", "CLERK1", at},
          {"Q24-0121", "O2400512", "100301", "O", "QN", "1", "12-LEAD ECG", "400", 1, "CLERK1", at.addSecs(600), "C10230W", "X", "CLERK1",
           at.addSecs(600)}}},
        {"Billing..tbBillDetail",
         {"PatientType", "IdNum", "HospNum", "TransDate", "RefNum", "ItemID", "Amount", "RevenueID", "UserID", "Quantity",
          "OtherSectionID", "DrCr", "DiscountType", "NetAmount"},
         {{"I", "2400122", "100245", at, "C10229W", "2", "3000", "QN", "CLERK1", 1, Null, "D", Null, Null},
          {"I", "2400122", "100245", at, "C10229W", "1001", "1000", "MD", "CLERK1", 1, "QN", "D", Null, Null},
          {"O", "O2400512", Null, at.addSecs(600), "C10230W", "1", "400", "QN", "CLERK1", 1, Null, "D", "SM", "320"},
          {Null, "O2400512", "100301", at.addSecs(600), "C10230W", "QN", "80", "SM", "CLERK1", 1, "QN", "C", "SM", "80"}}},
        {"Inventory..tbInvStockCard",
         {"HospNum", "IdNum", "ItemID", "TransDate", "RefNum", "Quantity", "ReturnQuantity", "Amount", "UserID", "Frequency", "Remarks",
          "LocationID", "OrderNum", "RoomID", "Discount", "InvCode", "ChargeInvCode", "PostFlag", "MovementCode", "PackageID"},
         {{"100245", "2400122", "10021", at.addSecs(1200), "C10231W", 10, 0, "25", "CLERK2", "PRN", Null, "223", "", "305", "0", "MED",
           "MED", "*", "I", "0"},
          {"100245", "2400122", "20012", at.addSecs(1800), "C10232W", 1, 0, "210", "CLERK2", "PRN", Null, "32", "", "305", "0", "CSR",
           "CSR", "*", "I", "0"}}},
    };
}

// Added with demo version 16: the tags of the section's exams, and readers' fees over two months
// of VALENZUELA (100327): an out-patient visit 40 days before the load (an ECG read by Dr. 1001,
// a 2D echo by Dr. 1002) and an admission of 20 days, 2400097 in room 306 (a Holter and a carotid
// duplex read by Dr. 1001, and a treadmill test of Dr. 1002 revoked), each fee posted as a
// doctor's billing row; the admission's account closed and the patient cleared on the day of the load.
std::vector<DemoTable> feesDemoTables()
{
    const QStringList master = masterColumns();
    const QStringList bill{"PatientType", "IdNum", "HospNum", "TransDate", "RefNum", "ItemID", "Amount", "RevenueID", "UserID",
                           "Quantity", "OtherSectionID", "DrCr", "NetAmount"};
    return {
        {"Build_File..tbCoHsExam",
         {"HsExamID", "HsExam", "isProcedure", "ForProf", "ForProfInOut", "GroupID"},
         {{"1", "12-LEAD ECG", "Y", "1", "1", "ECG"},
          {"2", "2D ECHO WITH DOPPLER", "Y", "1", "1", "ECHO"},
          {"3", "PEDIATRIC 2D ECHO", "Y", "1", "1", "ECHO"},
          {"4", "TREADMILL EXERCISE TEST", "Y", "1", "1", "STRESS"},
          {"5", "DOBUTAMINE STRESS ECHO", "Y", "1", "1", "STRESS"},
          {"6", "24-HOUR HOLTER MONITORING", "Y", "1", "1", "ECG"},
          {"7", "VENOUS DUPLEX SCAN, LOWER EXTREMITIES", "Y", "0", "1", "VASCULAR"},
          {"8", "ARTERIAL DUPLEX SCAN, LOWER EXTREMITIES", "Y", "0", "1", "VASCULAR"},
          {"9", "ARTERIAL DUPLEX SCAN, UPPER EXTREMITIES", "Y", "0", "1", "VASCULAR"},
          {"10", "CAROTID DUPLEX SCAN", "Y", "1", "1", "VASCULAR"},
          {"11", "STRESS ECHOCARDIOGRAM", "Y", "1", "1", "STRESS"},
          {"12", "AV FISTULA DUPLEX SCAN", "Y", "0", "1", "VASCULAR"},
          {"13", "ANKLE-BRACHIAL INDEX", "N", Null, Null, "VASCULAR"},
          {"36", "OTHER PROCEDURES", Null, Null, Null, Null}}},
        {"Patient_Data..tbMaster",
         {"HospNum", "LastName", "FirstName", "MiddleName", "BirthDate", "Sex", "CivilStatus", "Occupation", "TelNumber", "HouseStreet",
          "Barangay", "ZipCode"},
         {{"100327", "VALENZUELA", "ARTURO", "GARCIA", QDate(1958, 8, 14), "M", "M", "RETIRED SEAMAN", "0922-555-0149", "41 ILANG-ILANG ST.",
           "SAN ROQUE", "1109"}}},
        {"Patient_Data..tboutpatient", {"IdNum", "HospNum", "AdmDate", "BillingDate"}, {{"O2400420", "100327", daysAgo(40, 8, 0), daysAgo(40, 12, 0)}}},
        {"Patient_Data..tbpatient",
         {"IdNum", "HospNum", "AdmDate", "BillingDate", "RoomID", "AccountNum", "AttendingDoctor1", "Height", "Weight", "PatientType"},
         {{"2400097", "100327", daysAgo(20, 9, 0), daysAgo(0, 11, 0), "306", "0001", "1003", "168", "70", "PAY"}}},
        {"Station..tbnursedischargenotice",
         {"Idnum", "NoticeDate", "DischargeNurse", "Remarks", "QNClearDate", "OrderedDate", "QNUserID", "QNClearRemarks"},
         {{"2400097", daysAgo(0, 7, 15), "SN. RICARDO LIM", "MAY GO HOME.", daysAgo(0, 9, 30), daysAgo(0, 7, 0), "CLERK1",
           "ALL RESULTS RELEASED"}}},
        {"Clinical_area..tbQuarnMaster",
         master,
         {{"Q24-0078", "100327", "O2400420", "1", "400", "1003", "O", "C24-0029B", "CLERK1", "Q24-0078", "D", 1, "0", "1001", "300", Null,
           "0", "QN", "W", daysAgo(40, 8, 30), Null, Null},
          {"Q24-0079", "100327", "O2400420", "2", "3000", "1003", "O", "C24-0029B", "CLERK1", "Q24-0079", "A", 1, "0", "1002", "1500", Null,
           "0", "QN", "W", daysAgo(40, 8, 30), Null, Null},
          {"Q24-0083", "100327", "2400097", "6", "3600", "1003", "I", "C24-0061A", "CLERK2", "Q24-0083", "G", 1, "0", "1001", "1100", Null,
           Null, "QN", "W", daysAgo(19, 14, 0), Null, Null},
          {"Q24-0085", "100327", "2400097", "10", "3700", "1003", "I", "C24-0066A", "CLERK1", "Q24-0085", "K", 1, "0", "1001", "1100", Null,
           Null, "QN", "W", daysAgo(5, 9, 0), Null, Null},
          {"Q24-0086", "100327", "2400097", "4", "2300", "1003", "I", "C24-0066A", "CLERK1", "Q24-0086", "E", 1, "0", "1002", "900", Null,
           Null, "QN", "R", daysAgo(5, 9, 0), daysAgo(5, 15, 0), "CLERK2"}}},
        {"Clinical_area..tbQuarnNurseLogBook",
         nurseLogColumns(),
         {{"Q24-0078", "O2400420", "100327", "O", "QN", "1", "12-LEAD ECG", "400", 1, "CLERK1", daysAgo(40, 8, 30), "C24-0029B", "W",
           "CLERK1", daysAgo(40, 8, 30), daysAgo(40, 10, 0), "TECH1"},
          {"Q24-0079", "O2400420", "100327", "O", "QN", "2", "2D ECHO WITH DOPPLER", "3000", 1, "CLERK1", daysAgo(40, 8, 30), "C24-0029B",
           "W", "CLERK1", daysAgo(40, 8, 30), daysAgo(40, 11, 30), "TECH1"},
          {"Q24-0083", "2400097", "100327", "I", "QN", "6", "24-HOUR HOLTER MONITORING", "3600", 1, "CLERK2", daysAgo(19, 14, 0),
           "C24-0061A", "W", "CLERK2", daysAgo(19, 14, 0), daysAgo(18, 15, 0), "TECH1"},
          {"Q24-0085", "2400097", "100327", "I", "QN", "10", "CAROTID DUPLEX SCAN", "3700", 1, "CLERK1", daysAgo(5, 9, 0), "C24-0066A",
           "W", "CLERK1", daysAgo(5, 9, 0), daysAgo(5, 11, 0), "TECH1"},
          {"Q24-0086", "2400097", "100327", "I", "QN", "4", "TREADMILL EXERCISE TEST", "2300", 1, "CLERK1", daysAgo(5, 9, 0), "C24-0066A",
           "R", "CLERK1", daysAgo(5, 9, 0), Null, Null}}},
        {"Clinical_area..tbQuarnLogBook",
         {"RequestNum", "HospNum", "IdNum", "ItemID", "TransDate", "ResultDate", "Height", "Weight", "PatientType", "UserID", "DoctorID",
          "OutsideDoctor", "CardioId", "ReaderTitle", "FormType", "TreadmillType", "VerifyByID"},
         {{"Q24-0078", "100327", "O2400420", "1", daysAgo(40, 8, 30), daysAgo(40, 10, 0), "168", "71", "O", "TECH1", "1003", Null, "1001",
           "CARDIOLOGIST", "D", Null, "READER1"},
          {"Q24-0079", "100327", "O2400420", "2", daysAgo(40, 8, 30), daysAgo(40, 11, 30), "168", "71", "O", "TECH1", "1003", Null, "1002",
           "CARDIOLOGIST", "A", Null, "READER2"},
          {"Q24-0083", "100327", "2400097", "6", daysAgo(19, 14, 0), daysAgo(18, 15, 0), "168", "70", "I", "TECH1", "1003", Null, "1001",
           "CARDIOLOGIST", "G", Null, "READER1"},
          {"Q24-0085", "100327", "2400097", "10", daysAgo(5, 9, 0), daysAgo(5, 11, 0), "168", "70", "I", "TECH1", "1003", Null, "1001",
           "CARDIOLOGIST", "K", Null, "READER1"}}},
        // The slips' rows and the doctors' rows of the fees; the revoked test's two reversals.
        {"Billing..tbBillDetail",
         bill,
         {{"O", "O2400420", Null, daysAgo(40, 8, 30), "C24-0029B", "1", "400", "QN", "CLERK1", 1, Null, "D", "0"},
          {"O", "O2400420", Null, daysAgo(40, 8, 30), "C24-0029B", "1001", "300", "MD", "CLERK1", 1, "QN", "D", Null},
          {"O", "O2400420", Null, daysAgo(40, 8, 30), "C24-0029B", "2", "3000", "QN", "CLERK1", 1, Null, "D", "0"},
          {"O", "O2400420", Null, daysAgo(40, 8, 30), "C24-0029B", "1002", "1500", "MD", "CLERK1", 1, "QN", "D", Null},
          {"I", "2400097", "100327", daysAgo(19, 14, 0), "C24-0061A", "6", "3600", "QN", "CLERK2", 1, Null, "D", Null},
          {"I", "2400097", "100327", daysAgo(19, 14, 0), "C24-0061A", "1001", "1100", "MD", "CLERK2", 1, "QN", "D", Null},
          {"I", "2400097", "100327", daysAgo(5, 9, 0), "C24-0066A", "10", "3700", "QN", "CLERK1", 1, Null, "D", Null},
          {"I", "2400097", "100327", daysAgo(5, 9, 0), "C24-0066A", "1001", "1100", "MD", "CLERK1", 1, "QN", "D", Null},
          {"I", "2400097", "100327", daysAgo(5, 9, 0), "C24-0066A", "4", "2300", "QN", "CLERK1", 1, Null, "D", Null},
          {"I", "2400097", "100327", daysAgo(5, 9, 0), "C24-0066A", "1002", "900", "MD", "CLERK1", 1, "QN", "D", Null},
          {"I", "2400097", "100327", daysAgo(5, 15, 0), "C24-0066A", "4", "-2300", "QN", "CLERK2", 1, Null, "D", Null},
          {"I", "2400097", "100327", daysAgo(5, 15, 0), "C24-0066A", "1002", "-900", "MD", "CLERK2", 1, "QN", "D", Null}}},
    };
}

// A demo hospital loaded before version 17 gets its charged lines as the saves write them: an
// in-patient's line and billing row carry no net, an out-patient's or walk-in's without a discount
// net 0 and no discount type, a revocation's billing row its line's quantity with the negative amount.
void upgradeDemoCharges(db::Connection& c)
{
    for (const char* request : {"Q24-0101", "Q24-0102", "Q24-0103", "Q24-0108"})
        c.Execute("UPDATE Clinical_area..tbQuarnMaster SET NetAmount = NULL WHERE requestnum = ?", {request});
    for (const char* request : {"Q24-0110", "Q24-0098", "Q24-0124", "Q24-0078", "Q24-0079"})
        c.Execute("UPDATE Clinical_area..tbQuarnMaster SET DiscountType = NULL, NetAmount = 0 WHERE requestnum = ?", {request});
    c.Execute("UPDATE Billing..tbBillDetail SET NetAmount = NULL, OtherSectionID = NULL WHERE IdNum = ? AND RefNum IN (?, ?)",
              {"2400117", "C24-0051A", "C24-0057A"});
    c.Execute("UPDATE Billing..tbBillDetail SET NetAmount = 0 WHERE IdNum = ? AND RefNum = ? AND RevenueID = ?", {"O2400420", "C24-0029B", "QN"});
    c.Execute("UPDATE Billing..tbBillDetail SET Quantity = 1 WHERE IdNum IN (?, ?) AND Amount < 0 AND Quantity = -1", {"2400117", "2400097"});
}

void insertRows(db::Connection& c, const std::vector<DemoTable>& tables, bool onlyMissing);

// A demo hospital loaded before version 18 gets every column its charged lines' saves write:
// the requesting doctor, the ward request number, the reader flag and fee, no description but a
// free-text item's, FERNANDEZ's medical social service discount with its billing rows, the
// revoke's stamp, the exams' log book rows, an assessed exam's empty reader, a discount row's
// missing patient type, and the
// hospital number an in-patient's billing row takes from the admission (an out-patient's none).
void upgradeDemoChargeColumns(db::Connection& c)
{
    const QStringList written{"DoctorID", "NurseRequestNum", "readerfee", "DoctorsFee", "DiscountType", "NetAmount"};
    for (const auto& tables : {wardDemoTables(), resultsDemoTables(), otherExamDemoTables(), pendingDemoTables(), feesDemoTables()})
        for (const DemoTable& t : tables) {
            if (t.table == "Clinical_area..tbQuarnNurseLogBook")
                insertRows(c, {t}, true);
            if (t.table != "Clinical_area..tbQuarnMaster")
                continue;
            for (const db::Row& row : t.rows) {
                QStringList set{"Description = NULL"};
                db::Params values;
                for (const QString& column : written) {
                    set << column + " = ?";
                    values << row[t.columns.indexOf(column)];
                }
                values << row[0];
                c.Execute("UPDATE Clinical_area..tbQuarnMaster SET " + set.join(", ") + " WHERE requestnum = ?", values);
                if (const qsizetype at = t.columns.indexOf("RevokedDate"); at >= 0 && !row[at].isNull())
                    c.Execute("UPDATE Clinical_area..tbQuarnMaster SET RevokedDate = ?, RevokedBy = ? WHERE requestnum = ? AND RevokedDate IS NULL",
                              {row[at], row[at + 1], row[0]});
            }
        }
    // A slip's discount row carries no patient type.
    c.Execute("UPDATE Billing..tbBillDetail SET PatientType = NULL WHERE RefNum = ? AND DrCr = ? AND PatientType = ?", {"C10230W", "C", ""});
    // A section exam assessed without a reader is saved with an empty reader, not none.
    c.Execute("UPDATE Clinical_area..tbQuarnCashAssessment SET DoctorID = ? WHERE RequestNum = ? AND DoctorID IS NULL", {"", "QN7303"});
    c.Execute("UPDATE Billing..tbBillDetail SET HospNum = NULL WHERE IdNum = ? AND RefNum = ? AND PatientType = ?", {"O2400420", "C24-0029B", "O"});
    c.Execute("UPDATE Billing..tbBillDetail SET HospNum = ? WHERE IdNum = ? AND RefNum = ? AND PatientType = ?", {"100245", "2400122", "C10229W", "I"});
    if (c.query("SELECT 1 AS x FROM Billing..tbBillDetail WHERE RefNum = ?", {"C24-0049B"}).RecordCount() == 0)
        for (const DemoTable& t : otherExamDemoTables())
            if (t.table == "Billing..tbBillDetail")
                insertRows(c, {t}, false);
}

// A demo hospital loaded before version 19 has 2400117's ECG electrodes as the in-patient save
// writes a stocked supply: on the stock card of store 32, no billing row, waiting; and its stock
// cards as that save issues them.
void upgradeDemoStockedSupply(db::Connection& c)
{
    c.Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ? AND requeststatus = ?", {"X", "Q24-0103", "W"});
    c.Execute("DELETE FROM Billing..tbBillDetail WHERE IdNum = ? AND RefNum = ? AND ItemID = ? AND RevenueID = ?",
              {"2400117", "C24-0051A", "20011", "QS"});
    if (c.query("SELECT 1 AS x FROM Inventory..tbInvStockCard WHERE RefNum = ? AND ItemID = ?", {"C24-0051A", "20011"}).RecordCount() == 0)
        insertRows(c, {stockedSupplyCard()}, false);
    // The save issues a card with no remarks and an empty order number.
    c.Execute("UPDATE Inventory..tbInvStockCard SET Remarks = NULL, OrderNum = ? WHERE RefNum IN (?, ?) AND IdNum = ? AND Remarks = ?",
              {"", "C10231W", "C10232W", "2400122", ""});
}

bool holdsPeopleAlready(db::Connection& c)
{
    for (const char* table : {"Password..tbPasswordMain", "Patient_Data..tbMaster", "Patient_Data..tbCashPatient"})
        if (c.query(QString("SELECT 1 AS x FROM %1 LIMIT 1").arg(table)).RecordCount() > 0)
            return true;
    return false;
}

// A demo hospital loaded before version 4 learns its departments' stock locations and its
// service patient.
void upgradeDemoStockLocations(db::Connection& c)
{
    const struct {
        const char* revenue;
        const char* location;
        const char* invcode;
    } stocked[] = {{"QM", "223", "MED"}, {"QS", "32", "CSR"}};
    for (const auto& d : stocked)
        c.Execute("UPDATE Build_File..tbcorevenuecode SET LocationID = ?, invcode = ? WHERE RevenueID = ?",
                  {d.location, d.invcode, d.revenue});
    c.Execute("UPDATE Patient_Data..tbpatient SET PatientType = ? WHERE IdNum = ?", {"SERVICE", "2400130"});
}

// Inserts the rows; onlyMissing skips a row whose first column is on file already (a table
// without a key, one that holds any row).
void insertRows(db::Connection& c, const std::vector<DemoTable>& tables, bool onlyMissing)
{
    for (const DemoTable& t : tables) {
        const QStringList marks(t.columns.size(), "?");
        const QString sql = "INSERT INTO " + t.table + " (" + t.columns.join(", ") + ") VALUES (" + marks.join(", ") + ')';
        // The counter has no key; billing rows are keyed by the database, so their charge slip stands in.
        const bool keyed = t.table != "Patient_Data..tbLastWalkInNum" && t.table != "Cardio..tbHrtSlip" && t.table != "Billing..tbAssessmentNum";
        for (const db::Row& row : t.rows) {
            if (row.size() != t.columns.size())
                throw db::Error("demo data " + t.table, "a row does not match the table's columns");
            if (onlyMissing) {
                const db::Recordset held = keyed ? c.query("SELECT 1 AS x FROM " + t.table + " WHERE " + t.columns[0] + " = ?", {row[0]})
                                                 : c.query("SELECT 1 AS x FROM " + t.table + " LIMIT 1");
                if (held.RecordCount() > 0)
                    continue;
            }
            c.Execute(sql, row);
        }
    }
}


}  // namespace

bool loadDemoDataIfEmpty(db::Connection& c)
{
    // Nothing to load or bring up to date: only read, so start-up writes nothing.
    if (const int demo = db::schema::installedVersion(c, "demo_version"); demo >= kDemoVersion || (demo == 0 && holdsPeopleAlready(c)))
        return false;
    db::TransactionGuard tx(c);
    const int demo = db::schema::installedVersion(c, "demo_version");
    if (demo > 0 && demo < 4)
        upgradeDemoStockLocations(c);
    if (demo > 0 && demo < 5)
        insertRows(c, chargingDemoTables(), true);
    if (demo > 0 && demo < 6)
        insertRows(c, wardDemoTables(), true);
    if (demo > 0 && demo < 9)
        insertRows(c, finderDemoTables(), true);
    if (demo > 0 && demo < 10)
        insertRows(c, resultsDemoTables(), true);
    if (demo > 0 && demo < 11) {
        upgradeDemoRevenueCodes(c);
        insertRows(c, consentDemoTables(), true);
    }
    if (demo > 0 && demo < 12) {
        // Its billing rows go in with the other charged lines' columns below.
        std::vector<DemoTable> tables = otherExamDemoTables();
        std::erase_if(tables, [](const DemoTable& t) { return t.table == "Billing..tbBillDetail"; });
        insertRows(c, tables, true);
    }
    // Several billing rows of one slip: the whole set goes in once, when its first request is missing.
    if (demo > 0 && demo < 13
        && c.query("SELECT 1 AS x FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {"Q24-0120"}).RecordCount() == 0)
        insertRows(c, pendingDemoTables(), false);
    if (demo > 0 && demo < 14)
        upgradeDemoStations(c);
    if (demo > 0 && demo < 15)
        insertRows(c, assessmentDemoTables(), true);
    // The fees' billing rows go in as one set, when their first request is missing.
    if (demo > 0 && demo < 16
        && c.query("SELECT 1 AS x FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {"Q24-0078"}).RecordCount() == 0)
        insertRows(c, feesDemoTables(), false);
    if (demo > 0 && demo < 17)
        upgradeDemoCharges(c);
    if (demo > 0 && demo < 18)
        upgradeDemoChargeColumns(c);
    if (demo > 0 && demo < 19)
        upgradeDemoStockedSupply(c);
    if (demo > 0 && demo < kDemoVersion)
        db::schema::setInstalledVersion(c, kDemoVersion, "demo_version");
    if (demo > 0 || holdsPeopleAlready(c)) {
        tx.commit();
        return false;
    }
    std::vector<DemoTable> tables = demoTables();
    for (auto extra : {chargingDemoTables(), wardDemoTables(), finderDemoTables(), resultsDemoTables(), consentDemoTables(),
                       otherExamDemoTables(), pendingDemoTables(), assessmentDemoTables(), feesDemoTables()})
        for (DemoTable& t : extra)
            tables.push_back(std::move(t));
    insertRows(c, tables, false);
    db::schema::setInstalledVersion(c, kDemoVersion, "demo_version");
    tx.commit();
    return true;
}

}  // namespace hospitaldb
