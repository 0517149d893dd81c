// Clinical_area and RADIOLOGY, the charge slip: the lines of a saved slip read back from the request
// master, the list of a patient's slips, and the temporary rows a workstation prints a slip from.
// Temporary rows are keyed by the connection's workstation key (Host_ID()); a writer only ever
// replaces its own.
#include <QDateTime>
#include <algorithm>
#include <optional>

#include "hospitaldb/charging_values.h"
#include "hospitaldb/tables.h"
#include "platform/ui/shown.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"

namespace hospitaldb::tables {

using db::schema::Index;
using db::schema::Table;
using db::schema::Type;
using vb::Currency;

namespace {

constexpr int kVersion = 8;

const QString kSave = "Clinical_area..Quarn_savechargeslip";
const QString kByRefNum = "Clinical_area..sp_Quarn_GetChargeSlipByRefNum";
const QString kList = "Clinical_area..sp_Quarn_GetChargeSlip";
const QString kGenerate = "RADIOLOGY..spRadio_GenerateChargeSlip";
const QString kFreeText = "Clinical_area..spQuarn_SetFreeTextDescription";

// A date as the windows send it ("mm/dd/yyyy hh:mm:ss AMPM", or the date alone); blank is Null.
QVariant slipDate(const QString& proc, const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate)
        return v;
    const QString s = trimmed(v);
    if (s.isEmpty())
        return QVariant(QMetaType::fromType<QDateTime>());
    for (const char* f : {"MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy hh:mm AP", "MM/dd/yyyy", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(s, f);
        if (d.isValid())
            return d;
    }
    throw db::Error(proc, "a date is not \"mm/dd/yyyy hh:mm:ss AMPM\"");
}

QVariant quantityOrNull(const QString& proc, const QVariant& v)
{
    if (blank(v))
        return QVariant(QMetaType::fromType<double>());
    bool ok = false;
    const double q = trimmed(v).toDouble(&ok);
    if (!ok)
        throw db::Error(proc, "a quantity is not a number");
    return q;
}

// What a slip line is besides a charge: its charge revoked, or the slip's discount (already taken
// off the discounted lines' nets, so it adds nothing to the amount due).
const QString kRevoked = "REVOKED";
const QString kDiscountLine = "DISCOUNT";

void insertRow(db::Connection& c, const QString& proc, const QString& refNum, const QVariant& item, const QVariant& description,
               const QVariant& quantity, const QVariant& amount, const QVariant& date, const QVariant& discount,
               const QVariant& net, const QVariant& discountAmount, const QString& user, const QString& status = QString())
{
    c.Execute("INSERT INTO Clinical_area..tbQuarnChargeSlip (HostID, RefNum, ItemID, Description, Quantity, Amount, RequestDate, "
              "DiscountDescription, NetAmount, DiscountAmount, UserID, LineStatus) VALUES (Host_ID(), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {refNum, trimmed(item), description.toString(), quantityOrNull(proc, quantity), money(proc, amount).toText(),
               slipDate(proc, date), discount, net, discountAmount, user, status.isEmpty() ? nullText() : QVariant(status)});
}

// Item code, description, quantity, amount, date (five values: the assessment slip); the same
// with the request date and the host code (six: the in-patient print); or item, description,
// quantity, amount, request date, discount description, net amount, host code (eight: the
// reprint), which may add the line's status (nine: "REVOKED", or "DISCOUNT" for the slip's
// discount line). The row is always the calling connection's, whatever host code is passed.
db::Recordset saveChargeSlip(db::Connection& c, const db::Params& p)
{
    if (p.size() != 5 && p.size() != 6 && p.size() != 8 && p.size() != 9)
        throw db::Error(kSave, "takes 5, 6, 8 or 9 values");
    QVariant discount = nullText();
    QVariant net = nullText();
    QVariant discountAmount = nullText();
    const QString status = p.size() == 9 ? trimmed(p[8]) : QString();
    if (!status.isEmpty() && status != kRevoked && status != kDiscountLine)
        throw db::Error(kSave, "a line status is \"REVOKED\", \"DISCOUNT\" or empty");
    if (p.size() >= 8) {
        discount = trimmed(p[5]);
        const Currency amount = money(kSave, p[3]);
        if (status != kDiscountLine) {
            // A line without a discount is due in full, whatever net it carries (out-patient lines
            // without one carry 0); with a discount, its net as given.
            const Currency n = blank(p[5]) ? amount : blank(p[6]) ? Currency() : money(kSave, p[6]);
            net = n.toText();
            discountAmount = (amount - n).toText();
        }
    }
    insertRow(c, kSave, QString(), p[0], p[1], p[2], p[3], p[4], discount, net, discountAmount, QString(), status);
    return db::Recordset();
}

// The lines of the request master rows that `where` picks, each with the description it prints:
// the typed one of the free-text item, else the name of the item, the doctor of a doctor's line,
// or the medicine or supply; with its status, department and reader.
db::Recordset masterLines(db::Connection& c, const QString& where, const QString& value)
{
    return c.query("SELECT m.TransDate AS TransDate, m.Refnum AS Refnum, m.DiscountType AS DiscountType, m.ItemID AS ItemID, "
                   "COALESCE(NULLIF(m.Description, ''), r.OtherRevenue, d.LastName || ', ' || d.FirstName, i.DrugName, m.ItemID) "
                   "AS Examination, m.Quantity AS Quantity, m.Amount AS Amount, m.NetAmount AS NetAmount, m.PatientType AS PatientType, "
                   "m.UserID AS UserID, m.requeststatus AS requeststatus, m.RevenueID AS RevenueID, m.ReaderID AS ReaderID, "
                   "m.DoctorsFee AS DoctorsFee, rd.LastName AS ReaderLast, rd.FirstName AS ReaderFirst FROM Clinical_area..tbQuarnMaster m "
                   "LEFT JOIN Build_File..tbCoOtherRevenue r ON r.OtherRevenueid = m.ItemID AND r.othersectionid = m.RevenueID "
                   "LEFT JOIN Build_File..tbCoDoctor d ON d.DoctorID = m.ItemID AND m.RevenueID = ? "
                   "LEFT JOIN Build_File..tbCoDoctor rd ON rd.DoctorID = m.ReaderID "
                   "LEFT JOIN Inventory..tbInvMaster i ON i.ItemID = m.ItemID "
                   "WHERE " + where + " = ? ORDER BY LENGTH(m.requestnum), m.requestnum",
                   {"MD", value});
}

// One line of a slip as every slip prints it.
struct SlipLine {
    QVariant code, examination, quantity, requestDate;
    Currency amount;
    std::optional<Currency> net;  // none: the discount line, which adds nothing more
    QString discountType;         // the discount the line was billed under
    QString status;               // "", kRevoked or kDiscountLine
};

struct Slip {
    QVariant transDate, refNum, discountType;
    std::vector<SlipLine> lines;
};

// The lines billed under a charge slip: each charged line, the reader's fee billed after a
// section exam, and the slip's discount as billed (its reversals included). A line whose request
// was revoked keeps its amounts and is marked revoked, its reader's fee with it.
Slip slipLines(db::Connection& c, const QString& refNum)
{
    Slip slip;
    const db::Recordset rs = masterLines(c, "m.Refnum", refNum);
    if (rs.RecordCount() == 0)
        return slip;
    slip.transDate = rs.value(0, "TransDate");
    slip.refNum = rs.value(0, "Refnum");
    slip.discountType = rs.value(0, "DiscountType");
    const db::Recordset readers = c.query("SELECT ItemID, Amount FROM Billing..tbBillDetail WHERE RefNum = ? AND RevenueID = ? "
                                          "AND OtherSectionID = ? AND DrCr <> ? ORDER BY BillID",
                                          {refNum, "MD", "QN", "C"});
    std::vector<bool> readerUsed(size_t(readers.RecordCount()), false);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString discountType = rs.text(r, "DiscountType").trimmed();
        const QString revenue = rs.text(r, "RevenueID").trimmed();
        const QString status = rs.text(r, "requeststatus").trimmed() == "R" ? kRevoked : QString();
        const Currency amount = rs.toCurrency(r, "Amount");
        // A line without a discount of its own is due in full (an out-patient line carries net 0,
        // and so does a doctor's line of a discounted slip, whose bill carries its whole amount).
        const bool discounted = !discountType.isEmpty() && revenue != "MD" && !rs.isNull(r, "NetAmount");
        slip.lines.push_back({rs.value(r, "ItemID"), rs.value(r, "Examination"), rs.value(r, "Quantity"), rs.value(r, "TransDate"),
                              amount, discounted ? rs.toCurrency(r, "NetAmount") : amount, discountType, status});
        // The reader's fee billed for this exam: its positive row under the reader's code.
        const QString reader = rs.text(r, "ReaderID").trimmed();
        if (revenue != "QN" || reader.isEmpty())
            continue;
        const Currency fee = rs.toCurrency(r, "DoctorsFee");
        for (int b = 0; b < readers.RecordCount(); ++b) {
            if (readerUsed[size_t(b)] || readers.text(b, "ItemID").trimmed() != reader || readers.toCurrency(b, "Amount") != fee
                || fee <= Currency())
                continue;
            readerUsed[size_t(b)] = true;
            const QString name = rs.isNull(r, "ReaderLast") ? reader : rs.text(r, "ReaderLast") + ", " + rs.text(r, "ReaderFirst");
            slip.lines.push_back({reader, "READER'S FEE - DR. " + name, rs.value(r, "Quantity"), rs.value(r, "TransDate"), fee, fee,
                                  discountType, status});
            break;
        }
    }
    // The discount as the bill holds it: the credit rows of the slip, less their reversals.
    const db::Recordset credit = c.query("SELECT Amount, DiscountType FROM Billing..tbBillDetail WHERE RefNum = ? AND DrCr = ? "
                                         "AND DiscountType IS NOT NULL ORDER BY BillID",
                                         {refNum, "C"});
    Currency discount;
    QString code;
    for (int b = 0; b < credit.RecordCount(); ++b) {
        discount += credit.toCurrency(b, "Amount");
        code = credit.text(b, "DiscountType").trimmed();
    }
    if (discount != Currency()) {
        const db::Recordset name = c.query("SELECT ItemName FROM Build_File..tbcorevenuecode WHERE RevenueID = ?", {code});
        const QString label = name.RecordCount() && !name.text(0, "ItemName").trimmed().isEmpty() ? name.text(0, "ItemName") : code;
        slip.lines.push_back({code, "LESS DISCOUNT: " + label, 1, slip.transDate, -discount, std::nullopt, code, kDiscountLine});
    }
    return slip;
}

// Charge slip number. One row per line of the slip with its header: "trans. date", "charge slip
// no.", HostCode (the caller's workstation key) and DiscountType; Code, Examination, Quantity,
// Amount, NetAmount, RequestDate and LineStatus of the line. No slip, no row.
db::Recordset chargeSlipByRefNum(db::Connection& c, const db::Params& p)
{
    requireValues(kByRefNum, p, 1);
    const QString refNum = trimmed(p[0]);
    const Slip slip = refNum.isEmpty() ? Slip() : slipLines(c, refNum);
    std::vector<db::Row> rows;
    for (const SlipLine& l : slip.lines)
        rows.push_back({slip.transDate, slip.refNum, c.hostId(), slip.discountType, l.code, l.examination, l.quantity, l.amount.toText(),
                        l.net ? QVariant(l.net->toText()) : nullText(), l.requestDate, l.status});
    return db::Recordset({"trans. date", "charge slip no.", "HostCode", "DiscountType", "Code", "Examination", "Quantity", "Amount",
                          "NetAmount", "RequestDate", "LineStatus"},
                         std::move(rows));
}

// Admission or registration number. One row per charge slip of it, the oldest first: column 1
// the slip number, column 3 what it charged, column 6 its request date.
db::Recordset chargeSlipList(db::Connection& c, const db::Params& p)
{
    requireValues(kList, p, 1);
    const db::Recordset rs = masterLines(c, "m.idnum", trimmed(p[0]));
    struct Slip {
        QDateTime requested;
        QString refNum, type, user;
        QStringList items;
        Currency amount;
    };
    std::vector<Slip> slips;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString refNum = rs.text(r, "Refnum").trimmed();
        if (refNum.isEmpty())
            continue;
        auto it = std::find_if(slips.begin(), slips.end(), [&](const Slip& s) { return s.refNum == refNum; });
        if (it == slips.end()) {
            slips.push_back({rs.toDateTime(r, "TransDate"), refNum, rs.text(r, "PatientType"), rs.text(r, "UserID"), {}, {}});
            it = slips.end() - 1;
        }
        it->requested = std::min(it->requested, rs.toDateTime(r, "TransDate"));
        it->items << rs.text(r, "Examination");
        it->amount += rs.toCurrency(r, "Amount");
    }
    std::stable_sort(slips.begin(), slips.end(), [](const Slip& a, const Slip& b) { return a.requested < b.requested; });
    std::vector<db::Row> rows;
    for (const Slip& s : slips)
        rows.push_back({s.requested.date().toString("MM/dd/yyyy"), s.refNum, s.type, s.items.join(", "), ui::moneyText(s.amount), s.user,
                        s.requested});
    return db::Recordset({"Date", "Charge Slip No.", "Type", "Examinations", "Amount", "Prepared By", "Date Requested"}, std::move(rows));
}

// Charge slip number, user. Replaces the caller's temporary rows with the lines of the slip,
// each with its discount's name, its net amount and its discount.
db::Recordset generateChargeSlip(db::Connection& c, const db::Params& p)
{
    requireValues(kGenerate, p, 2);
    const QString refNum = trimmed(p[0]);
    c.Execute("DELETE FROM Clinical_area..tbQuarnChargeSlip WHERE HostID = Host_ID()");
    if (refNum.isEmpty())
        return db::Recordset();
    const Slip slip = slipLines(c, refNum);
    for (const SlipLine& l : slip.lines) {
        QString discount;
        if (!l.discountType.isEmpty()) {
            const db::Recordset name = c.query("SELECT ItemName FROM Build_File..tbcorevenuecode WHERE RevenueID = ?", {l.discountType});
            discount = name.RecordCount() ? name.text(0, "ItemName") : l.discountType;
        }
        insertRow(c, kGenerate, refNum, l.code, l.examination, l.quantity, l.amount.toText(), l.requestDate, discount,
                  l.net ? QVariant(l.net->toText()) : nullText(), l.net ? QVariant((l.amount - *l.net).toText()) : nullText(),
                  trimmed(p[1]), l.status);
    }
    return db::Recordset();
}

// Description, charge slip, admission, item, request number. The typed description of the
// free-text item on its own master row: two such lines of one slip each keep their own.
db::Recordset setFreeTextDescription(db::Connection& c, const db::Params& p)
{
    requireValues(kFreeText, p, 5);
    c.Execute("UPDATE Clinical_area..tbQuarnMaster SET Description = ? WHERE Refnum = ? AND idnum = ? AND ItemID = ? AND requestnum = ?",
              {p[0].toString(), trimmed(p[1]), trimmed(p[2]), trimmed(p[3]), trimmed(p[4])});
    return db::Recordset();
}

}  // namespace

void addChargeSlip(db::schema::Schema& s)
{
    // The lines of the slip a workstation prints now, by its workstation key; the rows of its last
    // print stay until its next one.
    Table slip{"Clinical_area",
               "tbQuarnChargeSlip",
               {{"LineID", Type::BigInt, kVersion},
                {"HostID", Type::Text, kVersion, true},
                {"RefNum", Type::Text, kVersion},
                {"ItemID", Type::Text, kVersion},
                {"Description", Type::Text, kVersion},
                {"Quantity", Type::Real, kVersion},
                {"Amount", Type::Money, kVersion},
                {"RequestDate", Type::Timestamp, kVersion},
                {"DiscountDescription", Type::Text, kVersion},
                {"NetAmount", Type::Money, kVersion},
                {"DiscountAmount", Type::Money, kVersion},
                {"UserID", Type::Text, kVersion},
                // "REVOKED", or "DISCOUNT" for the slip's discount line; Null for a charge.
                {"LineStatus", Type::Text, 31}},
               {"LineID"},
               {Index{"ix_tbQuarnChargeSlip_HostID", {"HostID"}, false, kVersion}},
               kVersion};
    slip.autoKey = true;
    s.add(std::move(slip));
}

void registerChargeSlipProcedures()
{
    db::registerProcedure(kSave, saveChargeSlip);
    db::registerProcedure(kByRefNum, chargeSlipByRefNum);
    db::registerProcedure(kList, chargeSlipList);
    db::registerProcedure(kGenerate, generateChargeSlip);
    db::registerProcedure(kFreeText, setFreeTextDescription);
}

}  // namespace hospitaldb::tables
