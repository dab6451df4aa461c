// platform/qt/DateEdit.h -- the date picker's edit, typed as a clerk types a date.
//
// The stock edit moves on to the next section by itself once a section is full ("12" fills
// the month), and then moves on once more for the "/" typed after it, so "12/21/2026" typed
// key by key lands the day in the year. Here a separator right after such a move is taken
// as the one the clerk meant, and a one- or two-digit year left in the box is read as the
// programs read typed dates (0-29 the 2000s, 30-99 the 1900s). The digits alone
// ("12212026") go on working as before.
#pragma once

#include <QDateTimeEdit>

namespace qt {

class DateEdit : public QDateTimeEdit {
public:
    explicit DateEdit(QWidget* parent);

    // A short year typed into the year section, made the year it stands for; called before
    // the typed date is taken (Enter, Tab, the focus leaving).
    void SettleShortYear();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool movedOn_ = false;   // the last digit filled its section and the edit moved on
};

} // namespace qt
