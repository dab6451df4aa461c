// platform/qt/DateEdit.cpp -- the date picker's edit.
#include "platform/qt/DateEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace qt {

namespace {

bool IsSeparator(const QString& text) {
    return text == QLatin1String("/") || text == QLatin1String("-") || text == QLatin1String(".");
}

// The first separator of a numeric date format ("/" of "M/d/yyyy"), or empty.
QString SeparatorOf(const QString& format) {
    for (QChar c : format)
        if (IsSeparator(QString(c))) return QString(c);
    return {};
}

bool IsDigit(const QString& text) { return text.size() == 1 && text[0].isDigit(); }

} // namespace

DateEdit::DateEdit(QWidget* parent) : QDateTimeEdit(parent) {}

void DateEdit::SettleShortYear() {
    if (!(displayedSections() & YearSection)) return;
    const QString typed = sectionText(YearSection).trimmed();
    if (typed.isEmpty() || typed.size() > 2) return;
    bool ok = false;
    const int n = typed.toInt(&ok);
    if (!ok) return;
    const QDate day(n < 30 ? 2000 + n : 1900 + n, date().month(), date().day());
    if (day.isValid()) setDate(day);
}

void DateEdit::keyPressEvent(QKeyEvent* e) {
    const QString text = e->text();
    if (IsSeparator(text)) {
        const bool swallow = movedOn_;
        movedOn_ = false;
        if (swallow) {
            e->accept();
            return;
        }
        // Any of the separators a typed date may hold moves on, whichever the format shows.
        const QString own = SeparatorOf(displayFormat());
        if (!own.isEmpty() && text != own) {
            QKeyEvent as(e->type(), own[0].unicode(), e->modifiers(), own);
            QDateTimeEdit::keyPressEvent(&as);
            e->setAccepted(as.isAccepted());
            return;
        }
    }
    if (IsDigit(text)) {
        const Section before = currentSection();
        QDateTimeEdit::keyPressEvent(e);
        movedOn_ = currentSection() != before;
        return;
    }
    movedOn_ = false;
    switch (e->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Tab: case Qt::Key_Backtab:
        SettleShortYear();
        break;
    default:
        break;
    }
    QDateTimeEdit::keyPressEvent(e);
}

void DateEdit::focusOutEvent(QFocusEvent* e) {
    movedOn_ = false;
    SettleShortYear();
    QDateTimeEdit::focusOutEvent(e);
}

} // namespace qt
