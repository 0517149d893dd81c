#pragma once
// What a report file holds once read, and the rows of its last run. Shared by report.cpp (file,
// parameters, queries) and render.cpp (pages).
#include <QHash>
#include <QStringList>
#include <kainjow/mustache.hpp>
#include <memory>
#include <string>

#include "platform/db/recordset.h"
#include "platform/report/report.h"

namespace report {

namespace mustache = kainjow::mustache;

// One section of the layout; absent when the file has none.
struct Section {
    std::unique_ptr<mustache::mustache> tmpl;
    bool present() const { return bool(tmpl); }
    // The section's HTML for these values (the innermost first in lookup).
    QString render(const mustache::data& outer, const mustache::data* inner = nullptr,
                   const mustache::data* innermost = nullptr) const;
};

struct Query {
    QString name;
    QString sql;
    std::vector<int> parameters;  // by index, one per `?`
};

struct Group {
    QString key;  // lower case, as columns are matched
    QStringList sums;
    QStringList counts;
    Section header;
    Section footer;
};

struct Report::Data {
    QString filePath;
    QString title;
    QString style;
    QString companyName;
    std::vector<Parameter> parameters;
    std::vector<QVariant> values;  // a null QVariant: no value, binds NULL
    std::vector<Query> queries;    // the first gives the detail rows, the others one row each
    std::vector<Group> groups;     // outermost first
    QStringList sums;              // over the whole report
    QStringList counts;
    QHash<QString, QString> formats;  // lower-case column or parameter name -> pattern
    QHash<QString, QString> partials; // lower-case name -> template text, shown by {{> name}}
    Section reportHeader, pageHeader, pageFooter, details, reportFooter;

    bool ran = false;
    db::Recordset rows;
    std::vector<db::Recordset> lookups;

    int pageCount = 0;
    std::vector<GroupEntry> groupIndex;

    QString fileName() const;
    [[noreturn]] void fail(const QString& what) const;
    // A value as the layout prints it, through the format of `name` when the file gives one.
    QString print(const QVariant& v, const QString& name) const;
    // Values every section sees: CompanyName, param.X, the one-row queries, the partials, the
    // report totals.
    mustache::data base() const;
};

std::string utf8(const QString& s);
// A printed value for the templates: empty text is false, so {{#x}} shows only when x has text.
mustache::data textValue(const QString& text);

}  // namespace report
