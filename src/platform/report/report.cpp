/*
 * Turns a JSON report definition into rows and template data ready for printing. Loading finds and
 * reads the file, adds the parts it includes and checks names, templates and placeholders, so a
 * bad file stops there with an Error. The report's state lives in one Data object: the first query
 * supplies the printed rows, and each later query supplies a lookup of which the first row is
 * used. Queries must have run before the template data is built, and setting or clearing a
 * parameter marks the results as out of date, so the next PDF runs them again.
 */
#include "platform/report/report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QRegularExpression>
#include <cmath>

#include "platform/db/connection.h"
#include "platform/report/report_data.h"
#include "platform/settings.h"
#include "platform/vb/vb.h"

namespace report {

// The size is passed along, so a NUL character inside the text does not cut it short.
std::string utf8(const QString& s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), size_t(b.size()));
}

// Empty text becomes false, so a section tag on the name is skipped and an inverted one is
// printed. A template can thus leave out a label whose value is missing.
mustache::data textValue(const QString& text) { return text.isEmpty() ? mustache::data(false) : mustache::data(utf8(text)); }

// A tag is looked up in the innermost data first, then in `inner`, then in `outer`, so a nearer
// value hides one of the same name further out. The context keeps pointers, so the data must
// outlive the call. The section must have a template; one left out of the file has none.
QString Section::render(const mustache::data& outer, const mustache::data* inner, const mustache::data* innermost) const
{
    mustache::context<std::string> ctx(&outer);
    if (inner)
        ctx.push(inner);
    if (innermost)
        ctx.push(innermost);
    return QString::fromStdString(tmpl->render(ctx));
}

namespace {

// Both marks are compared exactly, case included, so a part cannot be opened as a report and a
// report cannot be included as a part.
const QString kFormat = "quarnelle-report/1";
const QString kPartFormat = "quarnelle-report-part/1";

// Tag names are matched in any letter case: values are keyed in lower case, and so are the tags.
QString lowerTags(const QString& in)
{
    QString out;
    out.reserve(in.size());
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = in.indexOf("{{", pos);
        // Without a further complete tag the rest is copied as it stands, and an unclosed tag is
        // left for the template parser to judge.
        if (open < 0)
            break;
        const qsizetype close = in.indexOf("}}", open + 2);
        if (close < 0)
            break;
        // Copies the text up to and including the opening braces unchanged; only what is between
        // the braces is lowered. For "A {{Name}} B" this adds "A {{", the next line adds "name",
        // and the tail "}} B" follows after the loop.
        out += QStringView(in).mid(pos, open + 2 - pos);
        out += QStringView(in).mid(open + 2, close - open - 2).toString().toLower();
        // The closing braces are not copied yet: they start the next stretch of plain text.
        pos = close;
    }
    out += QStringView(in).mid(pos);
    return out;
}

// A text value of the file: a string, or an array of lines.
QString textOf(const QJsonValue& v)
{
    // JSON strings cannot span lines, so long SQL or markup may be given as an array with one
    // string for each line.
    if (v.isArray()) {
        QStringList lines;
        for (const QJsonValue& line : v.toArray())
            lines << line.toString();
        return lines.join('\n');
    }
    // A missing value, or one that is not a string, gives empty text; callers that must tell these
    // apart check the type first.
    return v.toString();
}

// Column names are lowered to match the keys used for formats and tags. A missing value gives an
// empty list.
QStringList lowerList(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& x : v.toArray())
        out << x.toString().trimmed().toLower();
    return out;
}

// Placeholders outside quoted text.
int placeholders(const QString& sql)
{
    int n = 0;
    // Holds the quote character that opened the current text, and is null outside quotes. Only the
    // same character closes it, so an apostrophe within double quotes changes nothing. In "a = ?
    // and b = '?'" the count is 1.
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            // A doubled quote closes the text and opens it again at once, so 'it''s ?' still
            // counts no placeholder.
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?') {
            ++n;
        }
    }
    return n;
}

// Gives an invalid QDateTime for whatever is not a date or a text in one of the listed forms; a
// number is refused too.
QDateTime toDateTime(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: return v.toDateTime();
    // startOfDay gives the first moment that exists on that day, even where a clock change skips
    // midnight.
    case QMetaType::QDate: return v.toDate().startOfDay();
    case QMetaType::QString: break;
    default: return {};
    }
    const QString s = v.toString().trimmed();
    // The forms are tried in this order and the first that fits the whole text wins. Dates with
    // slashes are month first: 03/04/2024 is March 4.
    static const char* const forms[] = {"MM/dd/yyyy",          "M/d/yyyy",          "MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm:ss AP",
                                        "MM/dd/yyyy hh:mm AP", "M/d/yyyy h:mm AP",  "MM/dd/yyyy hh:mm:ss",    "yyyy-MM-dd",
                                        "yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss"};
    for (const char* f : forms) {
        const QDateTime d = QDateTime::fromString(s, QString::fromLatin1(f));
        if (d.isValid())
            return d;
        const QDate day = QDate::fromString(s, QString::fromLatin1(f));
        if (day.isValid())
            return day.startOfDay();
    }
    return {};
}


// The value a parameter of this type takes from `v`; a null QVariant when it refuses it.
QVariant accept(ParameterType type, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (type) {
    case ParameterType::Text:
        return v.metaType().id() == QMetaType::QString ? v : QVariant(db::Recordset::textOf(v));
    case ParameterType::Number: {
        // Whole numbers are passed on as integers: 5.0 becomes 5, while 2.5 stays a double. The
        // limit lies below 2^53, up to which a double holds every whole number exactly, so the
        // conversion loses nothing.
        if (vb::holdsNumber(v))
            return v.toDouble() == std::floor(v.toDouble()) && std::fabs(v.toDouble()) < 9e15 ? QVariant(qlonglong(v.toDouble())) : QVariant(v.toDouble());
        if (v.metaType().id() != QMetaType::QString)
            return {};
        bool ok = false;
        const QString s = v.toString().trimmed();
        const qlonglong i = s.toLongLong(&ok);
        if (ok)
            return i;
        const double d = s.toDouble(&ok);
        return ok && std::isfinite(d) ? QVariant(d) : QVariant();
    }
    case ParameterType::Date: {
        const QDateTime d = toDateTime(v);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    }
    return {};
}

// Every {{> name}} of a template names a partial the report has: an unknown one would print
// nothing where a whole block of the page belongs.
void requirePartials(const Report::Data& d, const QString& tmpl, const QString& what)
{
    static const QRegularExpression tag(R"(\{\{>\s*([^}\s]+)\s*\}\})");
    for (auto it = tag.globalMatch(tmpl); it.hasNext();) {
        // The template has been through lowerTags, so the name can be compared directly with the
        // lower-case keys of the partials.
        const QString name = it.next().captured(1);
        if (!d.partials.contains(name))
            d.fail(QString("%1 names the unknown partial %2").arg(what, name));
    }
}

// Needs the partials of the report and its parts to be read already, since the template is checked
// against them. A section missing from the file gives a Section without a template, which is not
// an error.
Section section(const Report::Data& d, const QJsonValue& v, const QString& name)
{
    Section s;
    if (v.isUndefined() || v.isNull())
        return s;
    // Without this check a number or an object would become empty text, and the section would
    // print nothing without a message.
    if (!v.isString() && !v.isArray())
        d.fail(QString("the section %1 is not text").arg(name));
    const QString text = lowerTags(textOf(v));
    s.tmpl = std::make_unique<mustache::mustache>(utf8(text));
    if (!s.tmpl->is_valid())
        d.fail(QString("the section %1 is not a valid template: %2").arg(name, QString::fromStdString(s.tmpl->error_message())));
    requirePartials(d, text, "the section " + name);
    return s;
}

// The queries of a report or a part, appended; `where` names the part in a message.
void readQueries(Report& r, Report::Data& d, const QJsonValue& v, const QString& where)
{
    // Parameters must be read before this, as each query stores indexes into them instead of
    // names.
    for (const QJsonValue& qv : v.toArray()) {
        const QJsonObject q = qv.toObject();
        Query query;
        query.name = q.value("name").toString().trimmed();
        query.sql = textOf(q.value("sql"));
        if (query.name.isEmpty() || query.sql.trimmed().isEmpty())
            d.fail(where + "a query has no name or no sql");
        // The list already holds the queries read earlier, so names are unique across the report
        // and its parts. Letter case is ignored because the template data is keyed by the
        // lower-case name.
        for (const Query& other : d.queries)
            if (other.name.compare(query.name, Qt::CaseInsensitive) == 0)
                d.fail(where + "two queries are named " + query.name);
        for (const QJsonValue& n : q.value("parameters").toArray()) {
            // The names stand in the order of the placeholders, and one may occur more than once:
            // from, to, from fills three placeholders with parameters 0, 1 and 0.
            const int i = r.parameterIndex(n.toString());
            if (i < 0)
                d.fail(QString("%1the query %2 names the unknown parameter %3").arg(where, query.name, n.toString()));
            query.parameters.push_back(i);
        }
        // Values are bound by position, so a differing count is refused here, before a database is
        // involved.
        if (placeholders(query.sql) != int(query.parameters.size()))
            d.fail(QString("%1the query %2 has %3 placeholders but names %4 parameters")
                       .arg(where, query.name)
                       .arg(placeholders(query.sql))
                       .arg(query.parameters.size()));
        d.queries.push_back(query);
    }
}

// Formats a report does not give itself, and partials, of a report or a part.
void readFormatsAndPartials(Report::Data& d, const QJsonObject& o, const QString& where)
{
    const QJsonObject formats = o.value("formats").toObject();
    for (auto it = formats.begin(); it != formats.end(); ++it)
        if (!d.formats.contains(it.key().toLower()))
            d.formats.insert(it.key().toLower(), it.value().toString());
    const QJsonObject partials = o.value("partials").toObject();
    for (auto it = partials.begin(); it != partials.end(); ++it) {
        const QString name = it.key().trimmed().toLower();
        // Unlike a format, a partial cannot be given twice: a repeated name is an error even
        // between the report and a part.
        if (name.isEmpty() || d.partials.contains(name))
            d.fail(QString("%1two partials are named %2").arg(where, it.key()));
        const QString text = lowerTags(textOf(it.value()));
        // Parsed only to check it. The text is what is kept, and base() hands that to the
        // templates.
        const mustache::mustache tmpl(utf8(text));
        if (!tmpl.is_valid())
            d.fail(QString("%1the partial %2 is not a valid template: %3").arg(where, it.key(), QString::fromStdString(tmpl.error_message())));
        d.partials.insert(name, text);
    }
}

// A part a report includes: found beside the report in any letter case; its one-row queries
// come after the report's own, its formats and partials join the report's.
void include(Report& r, Report::Data& d, const QString& name)
{
    const QDir dir = QFileInfo(d.filePath).dir();
    QString path;
    // Plain file names are compared, so a part name that contains a folder matches nothing.
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            path = dir.filePath(entry);
    if (path.isEmpty())
        d.fail(QString("the part %1 was not found in %2").arg(name, dir.path()));
    const QString where = QString("the part %1: ").arg(QFileInfo(path).fileName());
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        d.fail(where + "the file cannot be read: " + f.errorString());
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (doc.isNull() || doc.object().value("format").toString() != kPartFormat)
        d.fail(where + QString("not a part file (\"format\" is not \"%1\")").arg(kPartFormat));
    const QJsonObject o = doc.object();
    // Only queries, formats and partials are taken from a part. Its queries therefore name the
    // report's parameters, and an include list inside a part has no effect.
    readQueries(r, d, o.value("queries"), where);
    readFormatsAndPartials(d, o, where);
}

}  // namespace

QString Report::Data::fileName() const { return QFileInfo(filePath).fileName(); }

// Always throws, so the code after a failed check can rely on what was checked.
void Report::Data::fail(const QString& what) const { throw Error(QString("Report %1: %2").arg(fileName(), what)); }

// `name` must be lower case, like the keys of the formats. A null gives empty text whatever the
// format, and a name without a format falls back to the plain text of the value.
QString Report::Data::print(const QVariant& v, const QString& name) const
{
    if (v.isNull())
        return {};
    const QString pattern = formats.value(name);
    return pattern.isEmpty() ? db::Recordset::textOf(v) : vb::Format(v, pattern);
}

// Builds the data that sections see outermost: parameters are reached as param.name and lookups as
// query.column, all in lower case. With more than one query, run() must have filled the lookups
// first.
mustache::data Report::Data::base() const
{
    mustache::data b;
    b.set("companyname", textValue(companyName));
    b.set("title", textValue(title));
    mustache::data params;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const QString name = parameters[i].name.toLower();
        QString text;
        // A date parameter with no format of its own is printed as a plain date, such as
        // 03/05/2024 for March 5, so its time of day is not shown.
        if (!values[i].isNull() && parameters[i].type == ParameterType::Date && !formats.contains(name))
            text = vb::Format(values[i].toDateTime(), "mm/dd/yyyy");
        else
            text = print(values[i], name);
        params.set(utf8(name), textValue(text));
    }
    b.set("param", params);
    // Query 0 supplies the printed rows and is skipped here, which is why query q is found at
    // lookups[q - 1].
    for (size_t q = 1; q < queries.size(); ++q) {
        const db::Recordset& rs = lookups[q - 1];
        mustache::data row;
        for (int c = 0; c < rs.columnCount(); ++c) {
            const QString col = rs.columnName(c).toLower();
            // Only the first row is used. When the query found none, its columns are still set,
            // but to false, so sections that depend on them are left out.
            row.set(utf8(col), textValue(rs.RecordCount() > 0 ? print(rs.value(0, c), col) : QString()));
        }
        b.set(utf8(queries[q].name.toLower()), row);
    }
    for (auto it = partials.begin(); it != partials.end(); ++it) {
        const std::string text = utf8(it.value());
        // The lambda holds its own copy of the text, because it is called during rendering, after
        // this loop has ended.
        b.set(utf8(it.key()), mustache::partial([text] { return text; }));
    }
    return b;
}

// Only the file name of the caller's path counts; its folder is dropped. "C:\Old\Sales.rpt"
// becomes "C:/Old/Sales.rpt" and then "Sales.rpt", which is looked for in the reports folder in
// any letter case. An empty result means that nothing was found.
QString findReportFile(const QString& callerPath)
{
    QString name = callerPath.trimmed();
    name.replace('\\', '/');
    name = name.section('/', -1);
    if (name.isEmpty())
        return {};
    const QDir dir(QDir(settings::current().programFolder).filePath("reports"));
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

QPageSize reportPageSize()
{
    const QString s = settings::current().reportPageSize.trimmed();
    if (s.compare("A4", Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::A4);
    if (s.compare("Legal", Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::Legal);
    // An empty or unknown setting also ends here, so there is always a page size.
    return QPageSize(QPageSize::Letter);
}

void applyPageSetup(QPagedPaintDevice& device)
{
    device.setPageSize(reportPageSize());
    device.setPageOrientation(QPageLayout::Portrait);
    // 12.7 mm is half an inch on each side.
    device.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
}

Report::Report() : d(std::make_unique<Data>()) {}
// Defined here, where Data is a complete type, as unique_ptr needs that to delete it.
Report::~Report() = default;

std::unique_ptr<Report> Report::open(const QString& callerPath)
{
    const QString path = findReportFile(callerPath);
    if (path.isEmpty()) {
        QString name = callerPath.trimmed();
        name.replace('\\', '/');
        throw Error(QString("Report %1: the file was not found in %2")
                        .arg(name.section('/', -1), QDir(settings::current().programFolder).filePath("reports")));
    }
    return load(path);
}

// The order of the steps matters: parameters before the queries that name them, then partials and
// parts, and sections last because they are checked against the partials. Column names are not
// checked here, as they are known only once the queries have run.
std::unique_ptr<Report> Report::load(const QString& filePath)
{
    std::unique_ptr<Report> r(new Report);
    Data& d = *r->d;
    // Set before the first check, since fail() puts the file name in its message and include()
    // looks in this folder.
    d.filePath = filePath;
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        d.fail("the file cannot be read: " + f.errorString());
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (doc.isNull())
        d.fail(QString("not a report file (%1 at offset %2)").arg(err.errorString()).arg(err.offset));
    const QJsonObject o = doc.object();
    if (o.value("format").toString() != kFormat)
        d.fail(QString("not a report file (\"format\" is not \"%1\")").arg(kFormat));

    d.title = o.value("title").toString();
    d.style = textOf(o.value("style"));

    for (const QJsonValue& pv : o.value("parameters").toArray()) {
        const QJsonObject p = pv.toObject();
        Parameter par;
        par.name = p.value("name").toString().trimmed();
        if (par.name.isEmpty())
            d.fail("a parameter has no name");
        // A parameter without a type is a text parameter.
        const QString type = p.value("type").toString("text").toLower();
        if (type == "text")
            par.type = ParameterType::Text;
        else if (type == "number")
            par.type = ParameterType::Number;
        else if (type == "date")
            par.type = ParameterType::Date;
        else
            d.fail(QString("the parameter %1 has the unknown type \"%2\"").arg(par.name, type));
        const QJsonValue def = p.value("default");
        if (!def.isUndefined() && !def.isNull()) {
            // The default is converted like a value set later, so "12" for a number parameter is
            // kept as the integer 12.
            par.defaultValue = accept(par.type, def.toVariant());
            if (par.defaultValue.isNull())
                d.fail(QString("the default of parameter %1 is not a %2").arg(par.name, type));
        }
        for (const Parameter& other : d.parameters)
            if (other.name.compare(par.name, Qt::CaseInsensitive) == 0)
                d.fail("two parameters are named " + par.name);
        d.parameters.push_back(par);
        // Runs parallel to the parameters: values[i] belongs to parameters[i], and a null means
        // that no value is set.
        d.values.push_back(par.defaultValue);
    }

    readQueries(*r, d, o.value("queries"), {});
    // Tested before the parts are included, so a part's query can never become the one that
    // supplies the rows.
    if (d.queries.empty())
        d.fail("the file has no query");
    readFormatsAndPartials(d, o, {});
    for (const QJsonValue& part : o.value("include").toArray())
        include(*r, d, part.toString());
    // Waits until all parts are read, because a partial may use another that comes from a later
    // file.
    for (auto it = d.partials.begin(); it != d.partials.end(); ++it)
        requirePartials(d, it.value(), "the partial " + it.key());

    for (const QJsonValue& gv : o.value("groups").toArray()) {
        const QJsonObject g = gv.toObject();
        Group group;
        group.key = g.value("key").toString().trimmed().toLower();
        if (group.key.isEmpty())
            d.fail("a group has no key column");
        group.sums = lowerList(g.value("sums"));
        group.counts = lowerList(g.value("counts"));
        group.header = section(d, g.value("header"), "header of group " + group.key);
        group.footer = section(d, g.value("footer"), "footer of group " + group.key);
        // Moved because the sections own their templates, which cannot be copied.
        d.groups.push_back(std::move(group));
    }
    d.sums = lowerList(o.value("sums"));
    d.counts = lowerList(o.value("counts"));

    const QJsonObject layout = o.value("layout").toObject();
    d.reportHeader = section(d, layout.value("reportHeader"), "reportHeader");
    d.pageHeader = section(d, layout.value("pageHeader"), "pageHeader");
    d.details = section(d, layout.value("details"), "details");
    d.pageFooter = section(d, layout.value("pageFooter"), "pageFooter");
    d.reportFooter = section(d, layout.value("reportFooter"), "reportFooter");
    return r;
}

const QString& Report::filePath() const { return d->filePath; }
QString Report::fileName() const { return d->fileName(); }
const QString& Report::title() const { return d->title; }
void Report::setCompanyName(const QString& name) { d->companyName = name; }
const QString& Report::companyName() const { return d->companyName; }
int Report::parameterCount() const { return int(d->parameters.size()); }
const Parameter& Report::parameter(int i) const { return d->parameters.at(size_t(i)); }

// Stored names are already trimmed, so only the name asked for is trimmed. Returns -1 when there
// is no such parameter.
int Report::parameterIndex(const QString& name) const
{
    for (size_t i = 0; i < d->parameters.size(); ++i)
        if (d->parameters[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant Report::value(int i) const
{
    const QVariant& v = d->values.at(size_t(i));
    if (!v.isNull())
        return v;
    // An unset parameter gives a null that still carries a type, so the query is given a typed
    // null. For a number this is a double, although a whole value that has been set is held as an
    // integer.
    switch (d->parameters.at(size_t(i)).type) {
    case ParameterType::Number: return QVariant(QMetaType(QMetaType::Double));
    case ParameterType::Date: return QVariant(QMetaType(QMetaType::QDateTime));
    default: return QVariant(QMetaType(QMetaType::QString));
    }
}

// Leaves the parameter null; the default from the file does not come back.
void Report::clearParameter(int i)
{
    d->values.at(size_t(i)) = QVariant();
    d->ran = false;
}

bool Report::setParameter(int i, const QVariant& v)
{
    const QVariant accepted = accept(d->parameters.at(size_t(i)).type, v);
    // A refused value changes nothing: the earlier value stays, and results already fetched remain
    // current.
    if (accepted.isNull())
        return false;
    d->values[size_t(i)] = accepted;
    d->ran = false;
    return true;
}

void Report::setParameterValues(const QList<QVariant>& values)
{
    // Values are matched by position. Surplus ones are ignored, and parameters beyond the end of
    // the list keep what they have.
    for (int i = 0; i < parameterCount() && i < values.size(); ++i) {
        clearParameter(i);
        setParameter(i, values[i]);  // a refused value leaves the parameter cleared
    }
}

void Report::run(db::Connection& c)
{
    // Results are gathered here and moved into the report only after every query and column check
    // has passed, so a failure leaves the earlier rows and lookups in place.
    std::vector<db::Recordset> results;
    for (const Query& q : d->queries) {
        db::Params params;
        for (int i : q.parameters)
            params << value(i);
        try {
            results.push_back(c.query(q.sql, params));
        } catch (const std::exception& e) {
            // Rethrown as a report error, so the message names the file and the query as well as
            // the database's reason.
            d->fail(QString("the query %1 failed: %2").arg(q.name, QString::fromUtf8(e.what())));
        }
    }
    // load() refuses a report without a query, so there is a first result. This reference must not
    // be used for reading rows after the move below.
    const db::Recordset& rows = results.front();
    // Group keys, sums and counts are taken from the first query's rows, so the columns are looked
    // for there only.
    auto require = [&](const QString& col, const QString& use) {
        if (!rows.hasColumn(col))
            d->fail(QString("the query %1 has no column %2 (%3)").arg(d->queries.front().name, col, use));
    };
    for (const Group& g : d->groups) {
        require(g.key, "group key");
        for (const QString& s : g.sums)
            require(s, "sum");
        for (const QString& s : g.counts)
            require(s, "count");
    }
    for (const QString& s : d->sums)
        require(s, "sum");
    for (const QString& s : d->counts)
        require(s, "count");
    d->rows = std::move(results.front());
    // With three queries, result 0 has become the rows, and results 1 and 2 become lookups 0 and
    // 1, the offset that base() counts on.
    d->lookups.assign(std::make_move_iterator(results.begin() + 1), std::make_move_iterator(results.end()));
    d->ran = true;
}

bool Report::hasRun() const { return d->ran; }

// Queries run only if there are no current results, so rendering again with unchanged parameters
// uses the same rows.
void Report::renderPdf(db::Connection& c, const QString& pdfPath)
{
    if (!d->ran)
        run(c);
    QPdfWriter writer(pdfPath);
    writer.setTitle(d->title.isEmpty() ? fileName() : d->title);
    writer.setCreator("Quarnelle");
    // Done before drawing starts, so that the first page already has this size and these margins.
    applyPageSetup(writer);
    render(writer);
}

int Report::pageCount() const { return d->pageCount; }
const std::vector<GroupEntry>& Report::groupIndex() const { return d->groupIndex; }

}  // namespace report
