// The in-patient save: every line of the grid posted in one transaction, with its request number,
// request master row, nurse rows and billing rows, stock card or cash receipt use. Nothing in the
// transaction asks the user anything; the outcome is told after the commit or the rollback.
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "charging/frmRequest.h"
#include "charging/request_window.h"
#include "components/sennavic/clscodesearch.h"
#include "components/varnex_user/clsCurrentUser.h"
#include "platform/db/connection.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/vbconst.h"
#include "platform/vb/vb.h"
#include "platform/widgets/entrygrid.h"
#include "platform/session_state.h"
#include "common/shared_routines.h"

namespace {

enum Col {
    colDept = 1,
    colCode = 2,
    colDescription = 3,
    colQuantity = 5,
    colAmount = 6,
    colRevenue = 8,
    colDoctorID = 9,
    colDoctorsFee = 11,
    colLocation = 13,
    colInvCode = 14,
};

// One grid line as the save posts it.
struct Line {
    QString code;  // trimmed
    QString dept;
    QString description;
    QString quantityText;  // plain decimal text
    double quantity = 0;
    vb::Currency amount;
    QString reader;
    vb::Currency readerFee;
    QString revenue;
    QString location;
    QString invCode;
    QString wardRequest;  // the ward request number of a pre-filled line, else empty
};

// The number a numeric cell holds, its thousands separators read as such ("1,500.50" is
// 1500.5, not the 1 that Val stops at); none when the cell is not numeric.
std::optional<vb::Currency> numericCell(const QString& cell)
{
    QString t = cell.trimmed();
    if (!vb::IsNumeric(t))
        return std::nullopt;
    t.remove(',');
    return vb::Currency::fromText(t).value_or(vb::Currency(vb::Val(t)));
}

// A Quantity or Amount cell that holds no number fails the save, never posts 0.
double numberOf(const QString& cell, const char* what)
{
    const QString t = cell.trimmed();
    if (!vb::IsNumeric(t))
        throw db::Error("request line", QString("the %1 is not a number").arg(what));
    return vb::Val(QString(t).remove(','));
}

}  // namespace

QList<frmRequest::SaveLine> frmRequest::linesInUse() const
{
    QList<SaveLine> out;
    if (!isLoaded())
        return out;
    for (int row = 1; row < grdInput->Rows(); ++row) {
        const QString code = grdInput->CellText(row, colCode);
        if (code.isEmpty())
            break;
        out << SaveLine{row, code};
    }
    return out;
}

bool frmRequest::Save_request()
{
    if (!isLoaded())
        return false;
    // 1. A paying patient's ward request names a reader on every exam.
    if (NurseCommnunication && optPay->isChecked() && !ValidatePayPatient()) {
        MsgBox("Please fill up the readers name of each exams.", vbInformation, "Message");
        return false;
    }
    const QList<SaveLine> inUse = linesInUse();
    if (inUse.isEmpty()) {
        MsgBox(charging::kNothingToSave, vbInformation, "Message");
        return false;
    }
    if (Refuse_UnknownItem())
        return false;
    QList<int> rowsInUse;
    for (const SaveLine& l : inUse)
        rowsInUse << l.row;
    if (const QString refused = Check_Lines(rowsInUse); !refused.isEmpty()) {
        MsgBox(refused, vbInformation, "Message");
        return false;
    }

    const QString hospNum = txtHospNum->text();
    const QString idNumShown = txtIdNum->text();
    const QString idNum = vb::Trim(idNumShown);
    const QString room = txtRoom->text();
    const QString user = modHeartStart::state().gCurrentUser ? modHeartStart::state().gCurrentUser->EmployeeCode : QString();

    db::Connection& c = modHeartStart::gConnection();
    // The save looks the form values up in search mode; the window's own lookups go on in the mode
    // they had, whether the save went through or not.
    Sennavic::clscodesearch* const codeSearch = modHeartStart::state().gCodeSearch.get();
    const bool searchMode = codeSearch && codeSearch->SearchMode;
    QString refNum;
    const bool saved = Post_Lines([&](const QDateTime& serverDate) {
        const QString billDate = vb::Format(serverDate, "mm/dd/yyyy hh:mm:ss AMPM");

        // The charge slip number; a cash-basis save is referenced by its official receipt.
        refNum = CashBasis ? CashOrNum : charging::NextChargeSlip(c);

        Sennavic::clscodesearch* cs = modHeartStart::state().gCodeSearch.get();
        for (const SaveLine& l : inUse) {
            const int row = l.row;
            Line line;
            line.code = vb::Trim(l.code);
            line.dept = grdInput->CellText(row, colDept);
            line.description = grdInput->CellText(row, colDescription);
            line.quantity = numberOf(grdInput->CellText(row, colQuantity), "quantity");
            line.quantityText = db::plainNumber(line.quantity);
            const auto amount = numericCell(grdInput->CellText(row, colAmount));
            if (!amount)
                throw db::Error("request line", "the amount is not a number");
            line.amount = *amount;
            line.reader = grdInput->CellText(row, colDoctorID);
            // A typed fee that is no number is no fee.
            line.readerFee = numericCell(grdInput->CellText(row, colDoctorsFee)).value_or(vb::Currency());
            line.revenue = grdInput->CellText(row, colRevenue);
            // A doctor's line is a professional fee, whatever revenue its department's lookup wrote.
            if (vb::Trim(line.dept) == "MD") {
                line.dept = "MD";
                line.revenue = "MD";
            }
            line.location = grdInput->CellText(row, colLocation);
            line.invCode = grdInput->CellText(row, colInvCode);
            // A line added below a ward request's lines is charged as a direct line.
            if (NurseCommnunication && !CashBasis && row < NurseRequestNums.size())
                line.wardRequest = NurseRequestNums.at(row);
            const bool fromWard = !line.wardRequest.isEmpty();
            const bool section = line.dept == "QN";
            const QString flag = line.revenue == "QN" ? "0" : "1";
            const QString drCr = line.revenue == "MD" ? "P" : "D";

            const QString requestNum = charging::NextRequestNum(c);

            // The line's own form value, from its own item: never one left by an earlier line.
            QString formType;
            if (section && cs) {
                cs->OtherSectionID = "QN";
                cs->SearchMode = true;
                if (cs->SearchListing(line.code, 21))
                    formType = "K";
            }

            const QString nurseNum = CashBasis ? QString() : (fromWard ? line.wardRequest : requestNum);
            c.proc("Clinical_area..sp_Quarnaddrequest",
                   {vb::Trim(hospNum), idNum, requestNum, line.code, line.amount.toText(), RequestDoctorID, "I", refNum, user, nurseNum,
                    formType, line.quantityText, flag, line.reader, line.readerFee.toText(), QString(), QString(), line.dept});

            if (section) {
                if (fromWard) {
                    charging::TakeOver_WardLine(c, {"I", line.code, PatIdNum, idNumShown, line.wardRequest}, refNum, user, serverDate);
                } else {
                    c.proc("Clinical_area..sp_Quarnaddnurselogbook",
                           {hospNum, PatIdNum, line.code, vb::Trim(line.description), line.amount.toText(), user, user, refNum, "QN", "I",
                            requestNum, line.quantityText});
                }
            }

            if (CashBasis) {
                c.proc("Clinical_area..spQuarn_UpdateCash", {CashOrNum, line.code, line.revenue, QString()});
            } else if (section) {
                c.proc("Clinical_area..sp_addbillQuarn", {"I", idNumShown, billDate, refNum, line.code, line.amount.toText(), line.revenue,
                                                          user, line.quantityText, QString(), drCr});
                if (!line.reader.isEmpty())
                    c.proc("Clinical_area..sp_addbillQuarn", {"I", idNumShown, billDate, refNum, vb::Trim(line.reader),
                                                              line.readerFee.toText(), "MD", user, line.quantityText, "QN", drCr});
            } else if (line.dept == "MD") {
                c.proc("Clinical_area..sp_addbillQuarn",
                       {"I", idNumShown, billDate, refNum, line.code, line.amount.toText(), "MD", user, line.quantityText, "QN", drCr});
            } else if (vb::Trim(line.location).isEmpty()) {
                c.proc("Clinical_area..sp_addbillQuarn", {"I", idNumShown, billDate, refNum, line.code, line.amount.toText(), line.revenue,
                                                          user, line.quantityText, QString(), drCr});
            } else {
                modHeartStart::Save_StockCard(line.invCode, hospNum, idNumShown, line.code, refNum, line.quantity, line.amount, QString(),
                                              line.location, room, "I", 0);
            }

            // On this line's own row: a second free-text line of the slip keeps its own description.
            if (line.code == "36" && section)
                c.proc("Clinical_area..spQuarn_SetFreeTextDescription", {line.description, refNum, idNum, line.code, requestNum});
        }
    });
    if (codeSearch)
        codeSearch->SearchMode = searchMode;
    if (!saved)
        return false;
    SaveRefNum = refNum;
    ChargeSlip = refNum;
    // The posted lines are charged: they are not posted a second time from this opening.
    Lines_Posted();
    return true;
}
