// Pages of a report. The first pass lays out every section once to know its height and breaks the
// pages; the second lays each out again and paints it, with "page n of N" known. Both are linear
// in the rows: only the HTML and the height of a section are kept between them. Page 1 opens with
// the report header and has the page header under it; every later page opens with the page header.
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>
#include <map>
#include <thread>

#include "platform/report/flow.h"
#include "platform/report/report_data.h"

namespace report {
namespace {

constexpr qreal kGap = 6;  // between the page header, the body and the page footer
constexpr qreal kEps = 0.01;

// The rows of one group and what its sections print of them.
struct Range {
    int first = 0;
    int last = 0;
    std::vector<double> sums;
    std::vector<int> counts;
};

struct Block {
    enum Kind { GroupHeader, Detail, GroupFooter, ReportFooter } kind;
    int level = -1;  // of a group header or footer
    int range = -1;  // its group
    int context = 0;  // the open group headers when it comes
    QString html;
    qreal height = 0;
};

struct Place {
    int block;
    bool continued;  // a group header printed again on the next page of its group
    qreal y;
    qreal top;  // the part of a block taller than a page that this page shows
    qreal height;
};

class Engine {
public:
    Engine(Report::Data& d, QPagedPaintDevice& device) : d(d), device(device), flow(d.style) {}

    void run()
    {
        const qreal dpi = Flow::layoutDpi();
        sx = device.logicalDpiX() / dpi;
        sy = device.logicalDpiY() / dpi;
        pageW = device.width() / sx;
        pageH = device.height() / sy;
        if (pageW <= 1 || pageH <= 1)
            d.fail("the page has no room to print on");
        base = d.base();
        aggregate();
        build();
        measure();
        if (!reportHeader.isEmpty())
            reportHeaderH = flow.layout(reportHeader, pageW);

        // Page header and footer are measured with the page count they will print; when that
        // changes their height, the pages are broken again.
        int pages = 1;
        for (int round = 0; round < 3; ++round) {
            headerH = std::max(headerH, measureMargin(d.pageHeader, pages, pages));
            footerH = std::max(footerH, measureMargin(d.pageFooter, pages, pages));
            bodyTop = headerH > 0 ? headerH + kGap : 0;
            bodyH = pageH - bodyTop - (footerH > 0 ? footerH + kGap : 0);
            if (bodyH < pageH / 8)
                d.fail("the page header and footer leave no room for the body");
            firstTop = reportHeaderH > 0 ? reportHeaderH + kGap : 0;
            if (bodyH - firstTop < pageH / 8)
                d.fail("the report header leaves no room for the body on page 1");
            paginate();
            if (int(this->pages.size()) == pages)
                break;
            pages = int(this->pages.size());
        }
        paint();

        d.pageCount = int(this->pages.size());
        d.groupIndex.clear();
        for (const Start& s : starts)
            d.groupIndex.push_back({s.level, s.key, s.block >= 0 ? firstPage[size_t(s.block)] : 1});
    }

private:
    struct Start {
        int block;
        int level;
        QString key;
    };

    // Group ranges per level and the sums and counts of each group and of the report.
    void aggregate()
    {
        const db::Recordset& rs = d.rows;
        const int n = rs.RecordCount();
        const size_t levels = d.groups.size();
        ranges.assign(levels, {});
        keyCol.clear();
        for (const Group& g : d.groups)
            keyCol.push_back(rs.column(g.key));
        std::vector<QString> prev(levels);
        total = newRange(d.sums, d.counts, 0);
        for (int r = 0; r < n; ++r) {
            size_t change = levels;
            for (size_t l = 0; l < levels; ++l) {
                const QString key = rs.text(r, keyCol[l]);
                if (change == levels && (r == 0 || key != prev[l]))
                    change = l;
                prev[l] = key;
            }
            for (size_t l = change; l < levels; ++l)
                ranges[l].push_back(newRange(d.groups[l].sums, d.groups[l].counts, r));
            for (size_t l = 0; l < levels; ++l) {
                Range& g = ranges[l].back();
                g.last = r;
                add(g, d.groups[l].sums, d.groups[l].counts, r);
            }
            total.last = r;
            add(total, d.sums, d.counts, r);
        }
    }

    static Range newRange(const QStringList& sums, const QStringList& counts, int first)
    {
        Range g;
        g.first = g.last = first;
        g.sums.assign(size_t(sums.size()), 0);
        g.counts.assign(size_t(counts.size()), 0);
        return g;
    }

    void add(Range& g, const QStringList& sums, const QStringList& counts, int r) const
    {
        for (int i = 0; i < sums.size(); ++i) {
            bool ok = false;
            const double x = d.rows.value(r, sums[i]).toDouble(&ok);
            if (ok)
                g.sums[size_t(i)] += x;
        }
        for (int i = 0; i < counts.size(); ++i)
            if (!d.rows.value(r, counts[i]).isNull())
                ++g.counts[size_t(i)];
    }

    // sum.X, count.X and RecordCount of a group or of the report.
    mustache::data totals(const Range& g, const QStringList& sums, const QStringList& counts, int rows) const
    {
        mustache::data t;
        mustache::data s;
        for (int i = 0; i < sums.size(); ++i) {
            // Printed through the column's format; 15 significant digits drop binary noise.
            const double x = g.sums[size_t(i)];
            s.set(utf8(sums[i]), utf8(d.print(QString::number(x, 'g', 15).toDouble(), sums[i])));
        }
        t.set("sum", s);
        mustache::data c;
        for (int i = 0; i < counts.size(); ++i)
            c.set(utf8(counts[i]), utf8(QString::number(g.counts[size_t(i)])));
        t.set("count", c);
        t.set("recordcount", utf8(QString::number(rows)));
        t.set("norows", rows == 0);
        t.set("onerow", rows == 1);
        return t;
    }

    mustache::data rowData(int r) const
    {
        mustache::data row;
        const db::Recordset& rs = d.rows;
        for (int c = 0; c < rs.columnCount(); ++c) {
            const QString col = rs.columnName(c).toLower();
            row.set(utf8(col), textValue(d.print(rs.value(r, c), col)));
        }
        return row;
    }

    QString groupHtml(const Section& s, int level, int range, int row, bool continued) const
    {
        const Group& g = d.groups[size_t(level)];
        const Range& rg = ranges[size_t(level)][size_t(range)];
        mustache::data t = totals(rg, g.sums, g.counts, rg.last - rg.first + 1);
        t.set("continued", continued);
        const mustache::data r = rowData(row);
        return s.render(base, &t, &r);
    }

    void push(Block::Kind kind, int level, int range, const QString& html)
    {
        if (html.trimmed().isEmpty())
            return;
        blocks.push_back({kind, level, range, int(contexts.size()) - 1, html, 0});
    }

    // The body in order: report header, groups with their details, report footer.
    void build()
    {
        const int n = d.rows.RecordCount();
        const int levels = int(d.groups.size());
        const mustache::data reportTotals = totals(total, d.sums, d.counts, n);
        std::vector<int> open(size_t(levels), -1);  // header block of each open group
        std::vector<int> at(size_t(levels), -1);    // range index of each open group
        contexts.assign(1, open);
        if (d.reportHeader.present()) {
            reportHeader = d.reportHeader.render(base, &reportTotals);
            if (reportHeader.trimmed().isEmpty())
                reportHeader.clear();
        }

        auto closeFrom = [&](int from) {
            for (int l = levels - 1; l >= from; --l) {
                if (at[size_t(l)] < 0)
                    continue;
                const Range& rg = ranges[size_t(l)][size_t(at[size_t(l)])];
                if (d.groups[size_t(l)].footer.present())
                    push(Block::GroupFooter, l, at[size_t(l)], groupHtml(d.groups[size_t(l)].footer, l, at[size_t(l)], rg.last, false));
                open[size_t(l)] = -1;
            }
        };

        std::vector<size_t> next(size_t(levels), 0);
        for (int r = 0; r < n; ++r) {
            int change = levels;
            for (int l = 0; l < levels; ++l) {
                if (next[size_t(l)] < ranges[size_t(l)].size() && ranges[size_t(l)][next[size_t(l)]].first == r) {
                    change = l;
                    break;
                }
            }
            if (change < levels) {
                closeFrom(change);
                const size_t firstHeader = blocks.size();
                for (int l = change; l < levels; ++l) {
                    at[size_t(l)] = int(next[size_t(l)]++);
                    const size_t before = blocks.size();
                    if (d.groups[size_t(l)].header.present())
                        push(Block::GroupHeader, l, at[size_t(l)], groupHtml(d.groups[size_t(l)].header, l, at[size_t(l)], r, false));
                    open[size_t(l)] = blocks.size() > before ? int(before) : -1;
                    // The group's place in the index is that of its first block, header or not.
                    starts.push_back({int(blocks.size() > before ? before : blocks.size()), l,
                                      d.print(d.rows.value(r, keyCol[size_t(l)]), d.groups[size_t(l)].key)});
                }
                contexts.push_back(open);
                for (size_t b = firstHeader; b < blocks.size(); ++b)
                    blocks[b].context = int(contexts.size()) - 1;
            }
            if (d.details.present()) {
                const mustache::data row = rowData(r);
                push(Block::Detail, -1, -1, d.details.render(base, &row));
            }
        }
        closeFrom(0);
        contexts.push_back(open);
        if (d.reportFooter.present())
            push(Block::ReportFooter, -1, -1, d.reportFooter.render(base, &reportTotals));
        // A group whose blocks are all empty still has a place: the next block's page.
        for (Start& s : starts)
            s.block = std::min(s.block, int(blocks.size()) - 1);
    }

    // The heights of the body's sections. Sections are independent, so a long report measures
    // them on several threads, each with its own document; painting stays on this thread.
    void measure()
    {
        const size_t n = blocks.size();
        const size_t threads = n < 500 ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
        auto work = [this](size_t from, size_t to) {
            Flow f(d.style);
            for (size_t i = from; i < to; ++i)
                blocks[i].height = f.layout(blocks[i].html, pageW);
        };
        if (threads == 1) {
            work(0, n);
            return;
        }
        std::vector<std::thread> pool;
        for (size_t t = 0; t < threads; ++t)
            pool.emplace_back(work, n * t / threads, n * (t + 1) / threads);
        for (std::thread& t : pool)
            t.join();
    }

    QString marginHtml(const Section& s, int page, int pages) const
    {
        mustache::data p;
        p.set("pagenumber", utf8(QString::number(page)));
        p.set("pagecount", utf8(QString::number(pages)));
        const mustache::data t = totals(total, d.sums, d.counts, d.rows.RecordCount());
        return s.render(base, &t, &p);
    }

    qreal measureMargin(const Section& s, int page, int pages)
    {
        if (!s.present())
            return 0;
        const QString html = marginHtml(s, page, pages);
        return html.trimmed().isEmpty() ? 0 : flow.layout(html, pageW);
    }

    const QString& continuedHtml(int block)
    {
        auto it = continued.find(block);
        if (it == continued.end()) {
            const Block& b = blocks[size_t(block)];
            const Range& rg = ranges[size_t(b.level)][size_t(b.range)];
            const QString html = groupHtml(d.groups[size_t(b.level)].header, b.level, b.range, rg.first, true);
            it = continued.emplace(block, std::make_pair(html, flow.layout(html, pageW))).first;
        }
        return it->second.first;
    }

    qreal continuedHeight(int block)
    {
        continuedHtml(block);
        return continued[block].second;
    }

    // Breaks the body into pages. A group header goes to the next page with the block after it
    // rather than end a page; a group that goes on over a page break gets its header again (and
    // its outer groups' headers) at the top of the new page; a block taller than a page is cut.
    void paginate()
    {
        pages.assign(1, {});
        firstPage.assign(blocks.size(), 0);
        // Page 1's body is shorter by the report header above its page header.
        qreal y = firstTop;
        bool fresh = true;
        auto newPage = [&](int before) {
            pages.emplace_back();
            y = 0;
            fresh = true;
            if (before < 0)
                return;
            const Block& b = blocks[size_t(before)];
            int upTo = int(d.groups.size());
            if (b.kind == Block::GroupHeader)
                upTo = b.level;
            else if (b.kind == Block::GroupFooter)
                upTo = b.level + 1;
            else if (b.kind != Block::Detail)
                upTo = 0;
            const std::vector<int>& open = contexts[size_t(b.context)];
            for (int l = 0; l < upTo; ++l) {
                const int h = open[size_t(l)];
                if (h < 0)
                    continue;
                const qreal ch = continuedHeight(h);
                pages.back().push_back({h, true, y, 0, std::min(ch, bodyH - y)});
                y += ch;
            }
        };
        for (size_t i = 0; i < blocks.size(); ++i) {
            const Block& b = blocks[i];
            qreal need = b.height;
            if (b.kind == Block::GroupHeader)
                for (size_t j = i + 1; j < blocks.size(); ++j) {
                    need += blocks[j].height;
                    if (blocks[j].kind != Block::GroupHeader)
                        break;
                }
            if (!fresh && y + need > bodyH + kEps)
                newPage(int(i));
            firstPage[i] = int(pages.size());
            if (y + b.height <= bodyH + kEps) {
                pages.back().push_back({int(i), false, y, 0, b.height});
                y += b.height;
            } else {
                for (qreal top = 0; top < b.height - kEps;) {
                    const qreal take = std::min(b.height - top, bodyH - y);
                    if (take > kEps) {
                        pages.back().push_back({int(i), false, y, top, take});
                        top += take;
                        y += take;
                    }
                    if (top < b.height - kEps)
                        newPage(-1);
                }
            }
            fresh = false;
        }
    }

    void paintSection(QPainter& p, const QString& html, qreal y, qreal top, qreal height, qreal full)
    {
        flow.layout(html, pageW);
        const bool cut = top > kEps || height < full - kEps;
        if (cut) {
            p.save();
            p.setClipRect(QRectF(0, y, pageW, height));
        }
        flow.paint(p, QPointF(0, y - top));
        if (cut)
            p.restore();
    }

    void paint()
    {
        QPainter p;
        if (!p.begin(&device))
            d.fail("the printer or PDF file cannot be opened for painting");
        p.scale(sx, sy);
        p.setPen(Qt::black);
        const int count = int(pages.size());
        for (int n = 0; n < count; ++n) {
            if (n > 0 && !device.newPage())
                d.fail("the printer refused a new page");
            // Page 1: the report header, then the page header under it, then the body.
            const qreal top = n == 0 ? firstTop : 0;
            if (n == 0 && reportHeaderH > 0)
                paintSection(p, reportHeader, 0, 0, reportHeaderH, reportHeaderH);
            if (d.pageHeader.present())
                paintSection(p, marginHtml(d.pageHeader, n + 1, count), top, 0, headerH, headerH);
            for (const Place& pl : pages[size_t(n)]) {
                const QString& html = pl.continued ? continuedHtml(pl.block) : blocks[size_t(pl.block)].html;
                const qreal full = pl.continued ? continuedHeight(pl.block) : blocks[size_t(pl.block)].height;
                paintSection(p, html, bodyTop + pl.y, pl.top, pl.height, full);
            }
            if (d.pageFooter.present())
                paintSection(p, marginHtml(d.pageFooter, n + 1, count), pageH - footerH, 0, footerH, footerH);
        }
        p.end();
    }

    Report::Data& d;
    QPagedPaintDevice& device;
    Flow flow;
    mustache::data base;
    qreal sx = 1, sy = 1, pageW = 0, pageH = 0;
    qreal headerH = 0, footerH = 0, bodyTop = 0, bodyH = 0;
    QString reportHeader;     // rendered once, printed at the top of page 1
    qreal reportHeaderH = 0;
    qreal firstTop = 0;       // what the report header takes of page 1's body
    std::vector<int> keyCol;
    std::vector<std::vector<Range>> ranges;
    Range total;
    std::vector<Block> blocks;
    std::vector<std::vector<int>> contexts;
    std::vector<Start> starts;
    std::vector<std::vector<Place>> pages;
    std::vector<int> firstPage;
    std::map<int, std::pair<QString, qreal>> continued;
};

}  // namespace

void Report::render(QPagedPaintDevice& device)
{
    if (!d->ran)
        d->fail("the report has not been run");
    Engine(*d, device).run();
}

}  // namespace report
