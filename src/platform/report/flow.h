#pragma once
// One section of a report laid out for the page. Qt reads the HTML into its document model; the
// placing of blocks, tables and rules is ours, and the lines are QTextLayout's. Laying out a table
// through QTextDocument's own layout costs several times more per cell, and a report has a table
// row per detail.
#include <QBrush>
#include <QPointF>
#include <QRectF>
#include <QTextDocument>
#include <QTextFrame>
#include <vector>

class QPainter;
class QTextLayout;
class QTextTable;

namespace report {

class Flow {
public:
    explicit Flow(const QString& styleSheet = {});
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;

    // Replaces the content and lays it out at `width` layout units; returns the height.
    qreal layout(const QString& html, qreal width);
    qreal height() const { return m_height; }
    // Paints what was laid out last with its top left corner at `at`.
    void paint(QPainter& p, const QPointF& at) const;

    // The units a section is laid out in: the resolution Qt's text engine uses without a device.
    static qreal layoutDpi();

private:
    struct Op {
        enum Kind { Text, Fill, Frame, Line } kind;
        QRectF rect;  // Text: its position in rect.topLeft(); Line: from topLeft to topRight
        QBrush brush;
        qreal width = 0;
        QTextLayout* text = nullptr;
    };
    using Ops = std::vector<Op>;

    qreal layoutFlow(QTextFrame::iterator it, qreal x, qreal y, qreal width, Ops& ops);
    qreal layoutBlock(const QTextBlock& b, qreal x, qreal y, qreal width, Ops& ops);
    qreal layoutTable(QTextTable* t, qreal x, qreal y, qreal width, Ops& ops);
    qreal layoutFrame(QTextFrame* f, qreal x, qreal y, qreal width, Ops& ops);
    qreal naturalWidth(QTextFrame::iterator it);
    qreal naturalWidth(QTextTable* t);

    QTextDocument m_doc;
    Ops m_ops;
    qreal m_height = 0;
};

}  // namespace report
