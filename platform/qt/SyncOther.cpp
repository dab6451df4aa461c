// platform/qt/SyncOther.cpp -- frames, tab controls, status bars, progress bars, month views
// and date pickers, model to widgets.
#include "platform/qt/Internal.h"
#include "platform/qt/Text.h"
#include "platform/ui/Controls.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabBar>

#include <algorithm>

namespace qt {

// Each function here copies one control's model state onto the Qt widgets that show it, in that
// direction only. The ControlView carries both sides: the model in c, the main widget in w, and
// extra parts such as the tab bar, panel labels, date check box and date edit. The casts are
// unchecked, so a view must reach the function that matches its control's kind. Texts pass through
// FromCp1252, lengths in twips through TwipsToPixels and date serials through SerialToDateTime.
// Several values are compared before they are set, so a repeated sync leaves those parts of the
// widget alone.
void SyncFrame(ControlView& cv) {
    auto& fr = static_cast<ui::Frame&>(*cv.c);
    auto* q = static_cast<QGroupBox*>(cv.w);
    QString text = FromCp1252(fr.Caption);
    if (q->title() != text) q->setTitle(text);
    q->setFlat(fr.BorderStyle == 0);
    q->setAutoFillBackground(true);
}

void SyncTabControl(ControlView& cv) {
    auto& t = static_cast<ui::TabControl&>(*cv.c);
    QTabBar* bar = cv.tabBar;
    while (bar->count() < t.TabCount()) bar->addTab(QString());
    while (bar->count() > t.TabCount()) bar->removeTab(bar->count() - 1);
    // The bar has as many tabs as the model by now, so one index serves both sides.
    for (int i = 0; i < t.TabCount(); ++i) {
        const ui::TabPage& page = t.Tabs(i);
        QString text = FromCp1252(page.Caption);
        if (bar->tabText(i) != text) bar->setTabText(i, text);
        bar->setTabEnabled(i, page.Enabled);
        bar->setTabVisible(i, page.Visible);
    }
    if (bar->currentIndex() != t.Tab() && t.Tab() < t.TabCount()) bar->setCurrentIndex(t.Tab());
    bar->setGeometry(0, 0, cv.w->width(), bar->sizeHint().height());
    // The bar goes beneath its sibling widgets, so that it does not cover them where they overlap.
    bar->lower();
}

void SyncStatusBar(ControlView& cv) {
    auto& sb = static_cast<ui::StatusBar&>(*cv.c);
    QWidget* box = cv.w;
    // The simple style needs a single label for the whole bar; otherwise there is one label per
    // panel, hidden panels included, so that panel i stays with label i - 1.
    int wanted = sb.Style == 1 ? 1 : sb.PanelCount();
    while (static_cast<int>(cv.panels.size()) < wanted) {
        auto* l = new QLabel(box);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // A child created after its parent is on screen stays hidden until it is shown.
        l->show();
        cv.panels.push_back(l);
    }
    while (static_cast<int>(cv.panels.size()) > wanted) {
        delete cv.panels.back();
        cv.panels.pop_back();
    }
    int h = box->height(), total = box->width();
    if (sb.Style == 1) {
        cv.panels[0]->setGeometry(0, 0, total, h);
        cv.panels[0]->setText(FromCp1252(sb.SimpleText));
        return;
    }
    // Fixed panels take their width; spring panels share what is left.
    int fixed = 0, springs = 0;
    for (int i = 1; i <= sb.PanelCount(); ++i) {
        const ui::Panel& p = sb.Panels(i);
        if (!p.Visible) continue;
        if (p.AutoSize == 1) ++springs;
        else fixed += TwipsToPixels(p.Width);
    }
    // With 600 pixels, 200 of them fixed, and two springs, each spring gets 200. If the fixed
    // panels alone overfill the bar, spare is 0 and the springs shrink to nothing.
    int spare = std::max(0, total - fixed);
    int x = 0;
    for (int i = 1; i <= sb.PanelCount(); ++i) {
        const ui::Panel& p = sb.Panels(i);
        QLabel* l = cv.panels[static_cast<size_t>(i - 1)];
        l->setVisible(p.Visible);
        if (!p.Visible) continue;
        int w = p.AutoSize == 1 ? spare / std::max(1, springs) : TwipsToPixels(p.Width);
        l->setGeometry(x, 0, w, h);
        l->setAlignment(AlignOf(p.Alignment));
        QString text = FromCp1252(sb.PanelText(i));
        if (l->text() != text) l->setText(text);
        x += w;
    }
}

void SyncProgressBar(ControlView& cv) {
    auto& pb = static_cast<ui::ProgressBar&>(*cv.c);
    double span = pb.Max() - pb.Min();
    // Maps Min..Max onto 0..10000, rounded: with a range of 0 to 3, a Value of 2 gives 6667. An
    // empty or reversed range gives 0 and avoids the division.
    int v = span > 0 ? static_cast<int>((pb.Value() - pb.Min()) / span * 10000.0 + 0.5) : 0;
    auto* q = static_cast<QProgressBar*>(cv.w);
    if (q->value() != v) q->setValue(v);
}

void SyncMonthView(ControlView& cv) {
    auto& m = static_cast<ui::MonthView&>(*cv.c);
    auto* cal = static_cast<QCalendarWidget*>(cv.w);
    QDate d = SerialToDateTime(m.Value()).date();
    if (cal->selectedDate() != d) cal->setSelectedDate(d);
}

void SyncDatePicker(ControlView& cv) {
    auto& p = static_cast<ui::DatePicker&>(*cv.c);
    QWidget* box = cv.w;
    int checkW = p.CheckBox ? box->height() : 0;
    cv.dateCheck->setVisible(p.CheckBox);
    cv.dateCheck->setGeometry(0, 0, checkW, box->height());
    cv.dateEdit->setGeometry(checkW, 0, std::max(0, box->width() - checkW), box->height());
    // Checked means that there is a date, so equal values here mean that the two disagree.
    if (cv.dateCheck->isChecked() == p.IsNull()) cv.dateCheck->setChecked(!p.IsNull());
    cv.dateEdit->setEnabled(!p.IsNull());
    // The range goes in before the value, because the editor bounds its value by the range in
    // force. For a MaxDate at midnight, the added fraction admits times on that last day up to
    // about 23:59:58.
    cv.dateEdit->setDateTimeRange(SerialToDateTime(p.MinDate), SerialToDateTime(p.MaxDate + 0.99998));
    QString format;
    switch (p.Format) {
    case 0: format = QStringLiteral("dddd, MMMM dd, yyyy"); break;
    case 2: format = QStringLiteral("h:mm:ss AP"); break;
    // Qt writes the AM/PM marker as AP, so "hh:mm tt" becomes "hh:mm AP".
    case 3: format = FromCp1252(p.CustomFormat).replace(QLatin1String("tt"), QLatin1String("AP")); break;
    default: format = QStringLiteral("M/d/yyyy"); break;
    }
    if (cv.dateEdit->displayFormat() != format) cv.dateEdit->setDisplayFormat(format);
    QDateTime dt = SerialToDateTime(p.Value());
    if (cv.dateEdit->dateTime() != dt) cv.dateEdit->setDateTime(dt);
}

} // namespace qt
