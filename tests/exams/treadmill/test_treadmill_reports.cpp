// The four treadmill reports: one layout, each with its protocol's stage rows, printed from a
// result's log book row and protocol record.
#include "exams/exam_test.h"
#include "exams/treadmill/treadmill_records.h"

namespace {

struct Report {
    const char* file;
    exams::TreadmillRecord& (*record)();
    int stages;  // data rows: REST, the stages, the stop row and three recovery rows
    QString protocol;
    QStringList labels;  // as printed, in order
};

template <class R, R& (*g)()>
exams::TreadmillRecord& recordOf()
{
    return g();
}

const QStringList kEnd = {"Stop Exercise @", "Recovery @2:00 min.", "Recovery @6:00 min.", "Recovery @10:00 min."};

const std::vector<Report> kReports{
    {"\\ResultTreadMill_Bruce.rpt", recordOf<clsTreadmillBruce, modHeartStart::gTreadmillBruce>, 12, "BRUCE PROTOCOL",
     QStringList{"REST", "Stage 1 1.75 10", "Stage 2 2.5 12", "Stage 7 6.0 22"} + kEnd},
    {"\\ResultTreadMill_ModBruce.rpt", recordOf<clsTreadmillModBruce, modHeartStart::gTreadmillModBruce>, 14,
     "MODIFIED BRUCE PROTOCOL", QStringList{"REST", "Stage 1 1.7 0", "Stage 3 1.7 10", "Stage 9 6.0 22"} + kEnd},
    {"\\ResultTreadMill_LowPerf.rpt", recordOf<clsTreadmillLowPerf, modHeartStart::gTreadmillLowPerf>, 15, "LOW PERFORMANCE PROTOCOL",
     QStringList{"REST", "Stage 1 1.1 1", "Stage 9 4.0 10", "Stage 10 4.5 10"} + kEnd},
    {"\\ResultTreadMill_Elderly.rpt", recordOf<clsTreadmillElderly, modHeartStart::gTreadmillElderly>, 16, "PROTOCOL FOR THE ELDERLY",
     QStringList{"REST", "Stage 1 1.0 0", "Stage 8 3.4 26.0", "Stage 9 3.4 26.0", "Stage 11 6.0 22.0"} + kEnd},
};

class TreadmillReports : public examstest::ExamFixture {
protected:
    // The report of a request as the viewer shows it: its PDF text.
    QString printed(const QString& file, const QString& request)
    {
        modHeartStart::Open_Report(settings::current().programFolder + file, {request});
        return currentReportText();
    }
};

TEST_F(TreadmillReports, EachProtocolPrintsItsStageRowsWithTheResultAroundThem)
{
    for (size_t k = 0; k < kReports.size(); ++k) {
        const Report& rep = kReports[k];
        SCOPED_TRACE(rep.file);
        const QString request = QString("Q24-07%1").arg(k + 1, 2, 10, QChar('0'));
        logBookRow(request, {{"HospNum", "100262"}, {"IdNum", "2400125"}, {"FormType", "E"}, {"TreadmillType", QString::number(k + 1)},
                             {"ItemID", "4"}, {"DoctorID", "1005"}, {"CardioId", "1001"}, {"UserID", "TECH1"}, {"VerifyByID", "READER1"},
                             {"TransDate", resultstest::daysAgo(1, 9, 0)}, {"ResultDate", resultstest::daysAgo(0, 10, 30)}});
        exams::TreadmillRecord& r = rep.record();
        r.clear();
        r.setRequestNum(request);
        r.setFileNum("TM-77");
        r.setAgeTake("41");
        r.setClinicalImpression("CHEST PAIN ON EXERTION");
        r.setRestNormal("1");
        r.setRestAbnormal("0");
        r.setRestNonSpecify("1");
        r.setNonSpecific("T WAVE FLATTENING");
        r.setTagetHR100("179");
        r.setTagetHR85("152");
        r.setTagetHR70("125");
        r.setHRBPM(1, "78");
        r.setBPmmhg(1, "120/80");
        r.setHRBPM(rep.stages, "92");
        r.setSTLevel(rep.stages, "0.5");
        r.setBPmmhg(rep.stages, "124/82");
        r.setComments(rep.stages, "RECOVERED WELL");
        r.setExerciseDuration("9");
        r.setExerciseMin("30");
        r.setPercentPMHR("87");
        r.setRest2("64");
        r.setInterpretation("NEGATIVE FOR ISCHEMIA.");
        if (auto* elderly = dynamic_cast<clsTreadmillElderly*>(&r)) {
            elderly->setTypeMaximal("1");
            elderly->setTypeSubMaximal("0");
            elderly->setWorkload("10.1");
            elderly->setMAXPHR("160");
            elderly->setReasonForStop("FATIGUE");
            // Kept as a search read them; no control feeds them.
            elderly->setAMPHR("171");
            elderly->setExerciseSec("45");
            elderly->setMETS("11.2");
            elderly->setVO2("39.2");
        } else {
            auto& w = dynamic_cast<exams::TreadmillWorkloadRecord&>(r);
            w.setAchieved("10.1");
            w.setMaxHR("160");
            w.setReasonForStopping("FATIGUE");
        }
        r.SaveTreadmill();

        const QString text = printed(rep.file, request);
        const auto has = [&](const QString& part) { EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString(); };
        has("TREADMILL EXERCISE TEST " + rep.protocol);
        has("NAVARRO");
        has(request);
        has("TM-77");
        has("CHEST PAIN ON EXERTION");
        has("Normal; Non-specific (T WAVE FLATTENING)");
        has("179 (100%) 152 (85%) 125 (70%)");
        // The stage table: the labels in order, the rest row and the last recovery row with their values.
        qsizetype at = 0;
        for (const QString& label : rep.labels) {
            const qsizetype found = text.indexOf(label, at);
            EXPECT_GE(found, 0) << label.toStdString() << " after " << at << "\n" << text.toStdString();
            at = std::max(at, found);
        }
        has("REST 78 120/80");
        has("Recovery @10:00 min. 92 0.5 124/82 RECOVERED WELL");
        has("Workload (METS) Achieved: 10.1 Maximum heart Rate: 160");
        has(k == 3 ? "Exercise Duration: 9 min. 30 sec. 45 Percentage PMHR: 87" : "Exercise Duration: 9 min. 30 Percentage PMHR: 87");
        has("Reason(s) for Stopping: FATIGUE");
        has("Resting HR %: 64");
        if (k == 3)
            for (const char* part : {"METS: 11.2", "Max. Predicted HR (AMPHR): 171", "VO2: 39.2"})
                has(part);
        has("NEGATIVE FOR ISCHEMIA.");
        has("DELA CRUZ, ROBERTO");
        has("VILLANUEVA, ANNA MARIE");
        EXPECT_EQ(text.contains("Type: Maximal"), k == 3) << text.toStdString();
        // No more stage rows than the protocol has.
        EXPECT_EQ(text.count("Stage "), rep.stages - 5) << text.toStdString();
    }
}

}  // namespace
