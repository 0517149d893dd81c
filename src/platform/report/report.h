#pragma once
// A report file of reports/ (its format is in docs/REPORTS.md): parameters, queries, groups and a
// Mustache HTML layout. The report runs its queries on the connection it is given, paginates
// itself (two passes, so "page n of N" is right) and paints onto a paged device: a QPdfWriter for
// the viewer, the QPrinter when printing, so print output is vector.
#include <QList>
#include <QPageSize>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

class QPagedPaintDevice;

namespace db {
class Connection;
}

namespace report {

// A report that cannot be found, read or run. The message names the file.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

enum class ParameterType { Text, Number, Date };

struct Parameter {
    QString name;
    ParameterType type = ParameterType::Text;
    QVariant defaultValue;  // null when the file gives none
};

// Where a group starts: the viewer's group tree. Pages count from 1.
struct GroupEntry {
    int level = 0;  // 0 for the outermost group
    QString key;    // the group's key as printed
    int page = 1;
};

// The file that a caller's path names: its last part ("\" or "/" separated), looked up in any
// letter case in the reports/ folder of the program folder. Empty when there is none.
QString findReportFile(const QString& callerPath);

// The page size of the settings ("Letter" unless "A4" or "Legal") and the report margins.
QPageSize reportPageSize();
void applyPageSetup(QPagedPaintDevice& device);

class Report {
public:
    // Finds the file as findReportFile does and reads it; throws Error.
    static std::unique_ptr<Report> open(const QString& callerPath);
    // Reads the report file at this exact path; throws Error.
    static std::unique_ptr<Report> load(const QString& filePath);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& filePath() const;
    QString fileName() const;
    const QString& title() const;

    // The institution's name, printed by the layouts as {{CompanyName}}.
    void setCompanyName(const QString& name);
    const QString& companyName() const;

    // Parameters in the file's order.
    int parameterCount() const;
    const Parameter& parameter(int i) const;
    int parameterIndex(const QString& name) const;  // -1 when there is none
    // What the parameter binds now: its value, or NULL when it has none (cleared, or no default).
    QVariant value(int i) const;
    // Drops the value: the parameter binds NULL and prints as "".
    void clearParameter(int i);
    // Sets a value the parameter accepts: any value but Null for text; a number or numeric text
    // for a number; a date, date-time or date text (MM/dd/yyyy, yyyy-MM-dd, with or without a
    // time) for a date. Returns false and leaves the parameter as it was when it refuses.
    bool setParameter(int i, const QVariant& v);
    // Values by position: each parameter that a value reaches is cleared and then given the
    // value, which it may refuse and stay cleared; later parameters keep what they had; surplus
    // values are unused.
    void setParameterValues(const QList<QVariant>& values);

    // Runs the queries with the parameters' values and keeps their rows; throws Error.
    void run(db::Connection& c);
    bool hasRun() const;
    // Paginates and paints the rows of the last run on the device (runs nothing); throws Error.
    // The device's page size and margins are used as they are.
    void render(QPagedPaintDevice& device);
    // Runs when not yet run, then renders into a PDF file with the report page setup.
    void renderPdf(db::Connection& c, const QString& pdfPath);

    // Of the last render.
    int pageCount() const;
    const std::vector<GroupEntry>& groupIndex() const;

    struct Data;  // the engine's own

private:
    Report();
    std::unique_ptr<Data> d;
};

}  // namespace report
