#pragma once
// "Build File ": the section's exams with their tags in the exam code table. A double click on a
// tag changes it and a group code typed into the entry box is stored on Enter, each at once.
#include <QString>
#include <optional>

#include "platform/db/recordset.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
namespace widgets { class ListGrid; }

class frmBuildFileTagging : public ui::Form {
    Q_OBJECT
public:
    frmBuildFileTagging();
    static frmBuildFileTagging& Default() { return session::instance<frmBuildFileTagging>(); }

    // The exams the search procedure finds for the text; none when it finds none or fails (a
    // failure is told).
    std::optional<db::Recordset> Search_ExamsCardio(const QString& strExam);

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cmdSearch_Click();
    void cmdExit_Click();
    void gridData_DblClick();
    void gridData_EnterCell();

private:
    void fillGrid(const QString& text);
    void PlaceEntryBox();
    void hideEntryBox();
    void saveGroupCode();
    // Sets the column of the current row's exam; false when nothing was stored.
    bool updateExam(const char* column, const QString& value);

    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    widgets::ListGrid* gridData = nullptr;
    QLineEdit* txtEntry = nullptr;
    QPushButton* cmdExit = nullptr;
    bool m_moving = false;  // the window itself moves the current cell
};
