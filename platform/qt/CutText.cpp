// platform/qt/CutText.cpp -- boxes and labels whose text is wider than their room: the text
// ends in an ellipsis where it is cut, and the tip shows it whole.
#include "platform/qt/Internal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace qt {

namespace {

// What is cut shows whole in the tip; a control's own tip stands before it.
bool ShowWholeInTip(QWidget& w, QEvent* e, bool cut, const QString& whole) {
    if (e->type() != QEvent::ToolTip || !w.toolTip().isEmpty()) return false;
    auto* help = static_cast<QHelpEvent*>(e);
    if (!cut || whole.trimmed().isEmpty()) {
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), whole, &w, w.rect());
    return true;
}

} // namespace

// The line the box draws its text on, as the box itself places it.
QRect CutLineEdit::TextRoom() const {
    constexpr int HorizontalMargin = 2, VerticalMargin = 1; // the box's own, beside its text margins
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const QFontMetrics fm = fontMetrics();
    int top = r.y() + (r.height() - fm.height() + 1) / 2;
    if (alignment() & Qt::AlignTop) top = r.y() + VerticalMargin;
    else if (alignment() & Qt::AlignBottom) top = r.bottom() + 1 - fm.height() - VerticalMargin;
    return QRect(r.x() + HorizontalMargin, top, r.width() - 2 * HorizontalMargin, fm.height());
}

namespace {

// The width a box takes for `text`, as it reckons a text that fits: the laid-out text and a
// pixel for the caret.
int UsedWidth(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(static_cast<int>(text.size()));
    layout.endLayout();
    return qRound(line.naturalTextWidth()) + 1;
}

} // namespace

bool CutLineEdit::Cut() const {
    if (echoMode() != QLineEdit::Normal || text().isEmpty()) return false;
    return UsedWidth(text(), font()) > TextRoom().width();
}

void CutLineEdit::paintEvent(QPaintEvent* e) {
    if (hasFocus() || !Cut()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QRect line = TextRoom();
    const QFontMetrics fm = fontMetrics();
    // Shortened until the box would draw it as a text that fits, in the same place.
    QString shown;
    for (int room = line.width(); room > 0; --room) {
        shown = fm.elidedText(text(), Qt::ElideRight, room);
        if (UsedWidth(shown, font()) <= line.width()) break;
    }
    int x = line.x();
    if (alignment() & Qt::AlignRight) x += line.width() - UsedWidth(shown, font()) - 1;
    p.setClipRect(line.adjusted(0, -line.y(), 0, height()));
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QPoint(x, line.y() + fm.ascent()), shown);
}

bool CutLineEdit::event(QEvent* e) {
    if (ShowWholeInTip(*this, e, Cut(), text())) return true;
    return QLineEdit::event(e);
}

// The room the label draws its caption in: inside its frame, and indented from a frame on
// the sides the caption is aligned to, as the label does.
QRect CutLabel::TextRoom() const {
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int indent = this->indent();
    if (indent < 0) indent = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    if (indent > 0) {
        const Qt::Alignment a = alignment();
        if (a & Qt::AlignLeft) r.setLeft(r.left() + indent);
        if (a & Qt::AlignRight) r.setRight(r.right() - indent);
        if (a & Qt::AlignTop) r.setTop(r.top() + indent);
        if (a & Qt::AlignBottom) r.setBottom(r.bottom() - indent);
    }
    return r;
}

std::vector<CutLabel::Line> CutLabel::Lines(int width) const {
    QString text = plain;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const int leading = std::max(0, fontMetrics().leading());
    std::vector<Line> lines;
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Each line on a whole pixel below the one before, as the label sets its lines.
        if (!lines.empty()) y += leading;
        y = std::ceil(y);
        lines.push_back({line.textStart(), line.textLength(), static_cast<int>(y), line.naturalTextWidth() > width + 0.5});
        y += line.height();
    }
    layout.endLayout();
    return lines;
}

// The lines the label shows whole, and at least the first.
int CutLabel::LinesRoom(const std::vector<Line>& lines) const {
    const int bottom = TextRoom().height() + 1, height = fontMetrics().height();
    int whole = 0;
    while (whole < static_cast<int>(lines.size()) && lines[static_cast<size_t>(whole)].top + height <= bottom) ++whole;
    return std::max(1, whole);
}

bool CutLabel::Cut() const {
    if (plain.trimmed().isEmpty()) return false;
    const auto lines = Lines(TextRoom().width());
    if (static_cast<int>(lines.size()) > LinesRoom(lines)) return true;
    return std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.tooWide; });
}

void CutLabel::paintEvent(QPaintEvent* e) {
    if (!Cut()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const QRect room = TextRoom();
    const QFontMetrics fm = fontMetrics();
    const auto lines = Lines(room.width());
    const int shown = std::min(LinesRoom(lines), static_cast<int>(lines.size()));
    p.setClipRect(room.adjusted(0, 0, 0, fm.descent()));
    p.setPen(palette().color(foregroundRole()));
    for (int i = 0; i < shown; ++i) {
        const Line& l = lines[static_cast<size_t>(i)];
        // The last line shown holds the rest of the caption, cut where the room ends.
        const QString text = i + 1 == shown ? fm.elidedText(plain.mid(l.start).simplified(), Qt::ElideRight, room.width())
                                            : plain.mid(l.start, l.length).trimmed();
        const QRect line(room.x(), room.y() + l.top, room.width(), fm.height());
        p.drawText(line, static_cast<int>((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop), text);
    }
}

bool CutLabel::event(QEvent* e) {
    if (ShowWholeInTip(*this, e, Cut(), plain)) return true;
    return QLabel::event(e);
}

namespace {

// The cells of a list's columns and of a flex grid end a cut text in an ellipsis, as the
// view draws them; the tip shows it whole.
class WholeTipDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* e, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (e->type() != QEvent::ToolTip || !index.isValid()) return QStyledItemDelegate::helpEvent(e, view, option, index);
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QStyle* style = view ? view->style() : QApplication::style();
        const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QString text = item.text.trimmed();
        if (!text.isEmpty() && item.fontMetrics.horizontalAdvance(item.text) > room.width() - 2 * margin) {
            QToolTip::showText(e->globalPos(), text, view, option.rect);
            return true;
        }
        QToolTip::hideText();
        e->ignore();
        return true;
    }
};

} // namespace

QAbstractItemDelegate* NewWholeTipDelegate(QAbstractItemView* view) { return new WholeTipDelegate(view); }

} // namespace qt
