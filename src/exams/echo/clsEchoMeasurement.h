#pragma once
// The echo measurements of one request (Cardio..tbHrt_EchoPartnerMeasurement): the M-mode frames,
// spectral Doppler, others, color flow and abnormal color flow of the echo measurement dialog,
// used through one program-wide instance, gEchoMeasurement. Every value is typed text.
#include "exams/common/exam_record.h"
#include "platform/session.h"

class clsEchoMeasurement : public exams::ExamRecord {
public:
    clsEchoMeasurement();

    QN_EXAM_FIELD(LPVW_PEPost)
    QN_EXAM_FIELD(LVDiameter_EFsim)
    QN_EXAM_FIELD(RequestNum)
    QN_EXAM_FIELD(FileNum)
    QN_EXAM_FIELD(TapeNum)
    QN_EXAM_FIELD(ResultDate)
    QN_EXAM_FIELD(ExamID)
    QN_EXAM_FIELD(RVWall_Dia)
    QN_EXAM_FIELD(RVWall_Sys)
    QN_EXAM_FIELD(RVDiameter_Dia)
    QN_EXAM_FIELD(RVDiameter_Sys)
    QN_EXAM_FIELD(IVSThickness_Dia)
    QN_EXAM_FIELD(IVSThickness_Sys)
    QN_EXAM_FIELD(IVSThickness_Frac)
    QN_EXAM_FIELD(LVDiameter_Dia)
    QN_EXAM_FIELD(LVDiameter_Sys)
    QN_EXAM_FIELD(LVDiameter_Frac)
    QN_EXAM_FIELD(LVDiameter_DiaVol)
    QN_EXAM_FIELD(LVDiameter_SysVol)
    QN_EXAM_FIELD(LVDiameter_SV)
    QN_EXAM_FIELD(LVDiameter_EFT)
    QN_EXAM_FIELD(LVDiameter_EF)
    QN_EXAM_FIELD(LVDiameter_CO)
    QN_EXAM_FIELD(LPVW_Dia)
    QN_EXAM_FIELD(LPVW_Sys)
    QN_EXAM_FIELD(LPVW_Frac)
    QN_EXAM_FIELD(LPVW_IVS)
    QN_EXAM_FIELD(LPVW_PE)
    QN_EXAM_FIELD(Mitral_DE)
    QN_EXAM_FIELD(Mitral_EF)
    QN_EXAM_FIELD(Mitral_ESeptal)
    QN_EXAM_FIELD(Aortic_AoDia)
    QN_EXAM_FIELD(Aortic_LaDia)
    QN_EXAM_FIELD(Aortic_La)
    QN_EXAM_FIELD(Aortic_AoCusp)
    QN_EXAM_FIELD(Aortic_Lvet)
    QN_EXAM_FIELD(Aortic_Lvpep)
    QN_EXAM_FIELD(Aortic_HR)
    QN_EXAM_FIELD(Spectral1)
    QN_EXAM_FIELD(Spectral2)
    QN_EXAM_FIELD(Spectral3)
    QN_EXAM_FIELD(Spectral4)
    QN_EXAM_FIELD(Spectral5)
    QN_EXAM_FIELD(Spectral6)
    QN_EXAM_FIELD(Spectral7)
    QN_EXAM_FIELD(Spectral8)
    QN_EXAM_FIELD(Spectral9)
    QN_EXAM_FIELD(Spectral10)
    QN_EXAM_FIELD(Spectral11)
    QN_EXAM_FIELD(Spectral12)
    QN_EXAM_FIELD(Spectral13)
    QN_EXAM_FIELD(Others1)
    QN_EXAM_FIELD(Others2)
    QN_EXAM_FIELD(Others3)
    QN_EXAM_FIELD(Others4)
    QN_EXAM_FIELD(Others5)
    QN_EXAM_FIELD(ColorFlow1)
    QN_EXAM_FIELD(ColorFlow2)
    QN_EXAM_FIELD(ColorFlow3)
    QN_EXAM_FIELD(ColorFlow4)
    QN_EXAM_FIELD(OtherAbs1)
    QN_EXAM_FIELD(OtherAbs2)
    QN_EXAM_FIELD(OtherAbs3)
    QN_EXAM_FIELD(OtherAbs4)
    QN_EXAM_FIELD(OtherAbs5)
    QN_EXAM_FIELD(OtherAbs6)
    QN_EXAM_FIELD(OtherAbs7)
    QN_EXAM_FIELD(OtherAbs8)

    // Adds or replaces the request's row with 66 values. Outside a transaction a failure shows
    // "Error : " and its description and gives false; inside one it reaches the caller.
    bool SaveECHOMeasurement();
    // True when the request's row exists; the fields then hold it, else they are all empty.
    bool SearchECHOMeasurement(const QString& strRequestNumber2find) { return search(strRequestNumber2find); }
};

namespace modHeartStart {
inline clsEchoMeasurement& gEchoMeasurement() { return session::instance<clsEchoMeasurement>(); }
}  // namespace modHeartStart
