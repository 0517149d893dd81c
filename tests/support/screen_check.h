#pragma once
// How a window shows on the 1024 x 768 screen the windows are laid out for, at the program's own
// look: whether it fits (a top-level window with a title bar of 30 px and borders of 4 px, an MDI
// child within the main window's workspace), and on every tab of it, which texts are cut and which
// labels overlap. Each finding is one line naming the control and its text.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <set>

#include "platform/ui/look.h"
#include "platform/ui/placement.h"

namespace screencheck {

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;
inline constexpr int kTitleBar = 30;
inline constexpr int kBorder = 4;

// "" when the font the program asks for is the one found; else what to install.
inline QString fontProblem()
{
    const QString found = QFontInfo(QApplication::font()).family();
    if (found.compare(ui::programFontFamily(), Qt::CaseInsensitive) == 0)
        return {};
    return QString("The program's font %1 is not installed (%2 was found instead): install the package fonts-dejavu-core "
                   "(scripts/install-deps.sh) so the windows are measured as they show")
        .arg(ui::programFontFamily(), found);
}

// The text as drawn: a mnemonic ampersand is not shown, a doubled one shows once.
inline QString shownText(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&') {
                out += text[i];
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

inline int textWidth(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    for (const QString& line : text.split('\n'))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

inline QString named(const QWidget* w, const QString& text)
{
    return QString("%1 %2 \"%3\"").arg(w->metaObject()->className(), w->objectName(), text);
}

inline bool tipCarries(const QWidget* w, const QString& text)
{
    return !text.trimmed().isEmpty() && w->toolTip().contains(text.trimmed());
}

// The rect a label's text takes within the label (in the label's coordinates), and its width.
inline QRect labelTextRect(const QLabel* l, int* needed = nullptr)
{
    QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QFontMetrics fm(l->font());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = fm.horizontalAdvance('x') / 2;
    if (indent > 0) {
        if (l->alignment() & Qt::AlignLeft)
            cr.setLeft(cr.left() + indent);
        if (l->alignment() & Qt::AlignRight)
            cr.setRight(cr.right() - indent);
    }
    int width = 0;
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        width = int(std::ceil(doc.idealWidth()));
    } else {
        width = textWidth(fm, l->buddy() ? shownText(l->text()) : l->text());
    }
    if (needed)
        *needed = width;
    if (l->wordWrap())
        return cr;
    return QStyle::alignedRect(Qt::LeftToRight, l->alignment(), QSize(std::min(width, cr.width()), std::min(fm.height(), cr.height())), cr);
}

inline void checkLabel(const QLabel* l, std::set<QString>& out)
{
    if (l->text().trimmed().isEmpty() || tipCarries(l, l->text()))
        return;
    int needed = 0;
    labelTextRect(l, &needed);
    QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    if (l->wordWrap()) {
        if (l->heightForWidth(l->width()) > l->height())
            out.insert(QString("cut: %1 needs %2 px of height, has %3").arg(named(l, l->text())).arg(l->heightForWidth(l->width())).arg(l->height()));
        return;
    }
    const QFontMetrics fm(l->font());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = fm.horizontalAdvance('x') / 2;
    // The indent is kept on the side the text is aligned to only.
    const int room = cr.width() - ((l->alignment() & (Qt::AlignLeft | Qt::AlignRight)) ? std::max(indent, 0) : 0);
    if (needed > room)
        out.insert(QString("cut: %1 needs %2 px, has %3").arg(named(l, l->text())).arg(needed).arg(room));
}

inline void checkButton(const QAbstractButton* b, std::set<QString>& out)
{
    const QString text = shownText(b->text());
    // A button that shows only a picture says in its tooltip what it does.
    const auto* tool = qobject_cast<const QToolButton*>(b);
    const bool pictureOnly = !b->icon().isNull() && (text.trimmed().isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly));
    if (pictureOnly && b->toolTip().trimmed().isEmpty())
        out.insert(QString("no tooltip: %1 shows only a picture").arg(named(b, text)));
    if (text.trimmed().isEmpty() || tipCarries(b, text))
        return;
    if (auto* t = qobject_cast<const QToolButton*>(b); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    QStyle* s = b->style();
    const QFontMetrics fm(b->font());
    int room = b->width();
    if (qobject_cast<const QCheckBox*>(b))
        room -= s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) + s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    else if (qobject_cast<const QRadioButton*>(b))
        room -= s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) + s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
    else {
        room -= 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        auto* t = qobject_cast<const QToolButton*>(b);
        // A picture beside the text takes its share of the width; one above it does not.
        if (!b->icon().isNull() && (!t || t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon))
            room -= b->iconSize().width() + 4;
    }
    const int needed = textWidth(fm, text);
    if (needed > room)
        out.insert(QString("cut: %1 needs %2 px, has %3").arg(named(b, text)).arg(needed).arg(room));
}

inline void checkHeader(const QHeaderView* h, std::set<QString>& out)
{
    const QAbstractItemModel* m = h->model();
    if (!m)
        return;
    const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) <= 0)
            continue;
        const QString text = m->headerData(i, h->orientation(), Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty() || m->headerData(i, h->orientation(), Qt::ToolTipRole).toString().contains(text.trimmed()))
            continue;
        QFont f = h->font();
        const QVariant fv = m->headerData(i, h->orientation(), Qt::FontRole);
        if (fv.canConvert<QFont>())
            f = fv.value<QFont>();
        const int needed = textWidth(QFontMetrics(f), text) + margin;
        if (needed > h->sectionSize(i))
            out.insert(QString("cut: header of %1 section %2 \"%3\" needs %4 px, has %5")
                           .arg(h->parentWidget() ? h->parentWidget()->objectName() : QString())
                           .arg(i)
                           .arg(text)
                           .arg(needed)
                           .arg(h->sectionSize(i)));
    }
}

// Cells in sight: each text within its column, or carried whole by the cell's tooltip.
inline void checkCells(const QTableView* v, std::set<QString>& out)
{
    const QAbstractItemModel* m = v->model();
    if (!m)
        return;
    const int margin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    for (int r = 0; r < m->rowCount() && r < 40; ++r) {
        if (v->isRowHidden(r))
            continue;
        for (int c = 0; c < m->columnCount(); ++c) {
            // A column a few pixels wide is the grid's way of keeping a value out of sight.
            if (v->isColumnHidden(c) || v->columnWidth(c) <= 4)
                continue;
            const QModelIndex i = m->index(r, c);
            const QString text = i.data(Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty() || i.data(Qt::ToolTipRole).toString().contains(text.trimmed()))
                continue;
            QFont f = v->font();
            if (const QVariant fv = i.data(Qt::FontRole); fv.canConvert<QFont>())
                f = fv.value<QFont>();
            const int needed = textWidth(QFontMetrics(f), text.trimmed()) + margin;
            if (needed > v->columnWidth(c))
                out.insert(QString("cut: cell of %1 column %2 \"%3\" needs %4 px, has %5")
                               .arg(v->objectName())
                               .arg(c)
                               .arg(text.trimmed())
                               .arg(needed)
                               .arg(v->columnWidth(c)));
        }
    }
}

// The findings on what shows now.
inline void checkShown(QWidget* window, std::set<QString>& out)
{
    std::vector<std::pair<QRect, const QLabel*>> texts;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !w->isVisible())
            continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->pixmap().isNull() && !l->text().trimmed().isEmpty()) {
                checkLabel(l, out);
                texts.push_back({QRect(l->mapTo(window, labelTextRect(l).topLeft()), labelTextRect(l).size()), l});
            }
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            checkButton(b, out);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // A box the user cannot type into cannot be scrolled along: it shows its text whole.
            if (e->isReadOnly() && !e->text().trimmed().isEmpty() && !tipCarries(e, e->text())) {
                const int needed = e->fontMetrics().horizontalAdvance(e->text()) + 8;
                if (needed > e->width())
                    out.insert(QString("cut: %1 needs %2 px, has %3").arg(named(e, e->text())).arg(needed).arg(e->width()));
            }
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            if (h->orientation() == Qt::Horizontal)
                checkHeader(h, out);
        }
        if (auto* v = qobject_cast<QTableView*>(w)) {
            checkCells(v, out);
        }
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            // A label under its twin of the same text is its shadow.
            if (texts[i].first.intersects(texts[j].first) && texts[i].second->text() != texts[j].second->text())
                out.insert(QString("overlap: %1 and %2")
                               .arg(named(texts[i].second, texts[i].second->text()), named(texts[j].second, texts[j].second->text())));
}

// Every finding of the window, on every tab of its tab controls (each put back as it was).
inline QStringList problems(QWidget* window)
{
    std::set<QString> out;
    checkShown(window, out);
    for (QTabWidget* t : window->findChildren<QTabWidget*>()) {
        const int was = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i) || i == was)
                continue;
            t->setCurrentIndex(i);
            checkShown(window, out);
        }
        t->setCurrentIndex(was);
    }
    return QStringList(out.begin(), out.end());
}

// "" when the window fits the screen: a top-level one with its frame, an MDI child within the
// main window's workspace.
inline QString fitProblem(QWidget* window)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        QMdiArea* area = frame->mdiArea();
        const QRect room(QPoint(0, 0), area->viewport()->size());
        if (!room.contains(frame->geometry()))
            return QString("%1 shows at %2,%3 %4 x %5 in a workspace of %6 x %7")
                .arg(window->objectName())
                .arg(frame->x())
                .arg(frame->y())
                .arg(frame->width())
                .arg(frame->height())
                .arg(room.width())
                .arg(room.height());
        return {};
    }
    const QRect g = window->geometry();
    const QRect framed = g.adjusted(-kBorder, -kTitleBar, kBorder, kBorder);
    if (framed.width() > kScreenWidth || framed.height() > kScreenHeight)
        return QString("%1 is %2 x %3 with its frame, on a screen of %4 x %5")
            .arg(window->objectName())
            .arg(framed.width())
            .arg(framed.height())
            .arg(kScreenWidth)
            .arg(kScreenHeight);
    if (const int title = ui::titleBarWidth(window->windowTitle()); framed.width() < title)
        return QString("%1's title \"%2\" needs %3 px, the window is %4").arg(window->objectName(), window->windowTitle()).arg(title).arg(framed.width());
    return {};
}

// The index of the tab each tab control shows, by its name.
inline QStringList currentTabs(QWidget* window)
{
    QStringList out;
    for (QTabWidget* t : window->findChildren<QTabWidget*>())
        if (t->isVisibleTo(window))
            out << QString("%1 %2").arg(t->objectName()).arg(t->currentIndex());
    return out;
}

}  // namespace screencheck
