// platform/qt/Dialogs.cpp -- the boxes the model asks for and waits on: message boxes, the
// input box, the file dialogs and the printer dialog.
#include "platform/qt/Impl.h"

#include "platform/print/Printer.h"
#include "platform/qt/QtPrint.h"
#include "platform/qt/Text.h"
#include "platform/ui/Controls.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>

#include <algorithm>

namespace qt {

MsgBoxShape MsgBoxShapeOf(int buttons) {
    using B = QMessageBox;
    MsgBoxShape s;
    std::vector<int> order;
    switch (buttons & 7) {
    case ui::vbOKCancel: order = {B::Ok, B::Cancel}; s.EscapeButton = B::Cancel; break;
    case ui::vbAbortRetryIgnore: order = {B::Abort, B::Retry, B::Ignore}; break;
    case ui::vbYesNoCancel: order = {B::Yes, B::No, B::Cancel}; s.EscapeButton = B::Cancel; break;
    case ui::vbYesNo: order = {B::Yes, B::No}; break;
    case ui::vbRetryCancel: order = {B::Retry, B::Cancel}; s.EscapeButton = B::Cancel; break;
    default: order = {B::Ok}; s.EscapeButton = B::Ok; break;
    }
    for (int b : order) s.Buttons |= b;
    size_t def = static_cast<size_t>((buttons >> 8) & 3);
    s.DefaultButton = order[def < order.size() ? def : 0];
    switch (buttons & 0x70) {
    case ui::vbCritical: s.Icon = B::Critical; break;
    case ui::vbQuestion: s.Icon = B::Question; break;
    case ui::vbExclamation: s.Icon = B::Warning; break;
    case ui::vbInformation: s.Icon = B::Information; break;
    default: s.Icon = B::NoIcon; break;
    }
    return s;
}

int MsgBoxResult(int standardButton) {
    switch (standardButton) {
    case QMessageBox::Ok: return ui::vbOK;
    case QMessageBox::Cancel: return ui::vbCancel;
    case QMessageBox::Abort: return ui::vbAbort;
    case QMessageBox::Retry: return ui::vbRetry;
    case QMessageBox::Ignore: return ui::vbIgnore;
    case QMessageBox::Yes: return ui::vbYes;
    case QMessageBox::No: return ui::vbNo;
    default: return ui::vbCancel;
    }
}

namespace {

// Esc and the close box do nothing on a box without a cancelling button (Yes/No,
// Abort/Retry/Ignore), as on Windows.
class NoEscape : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close) { e->ignore(); return true; }
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) return true;
        return false;
    }
};

} // namespace

int QtBackend::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    impl_->SyncAll();
    MsgBoxShape s = MsgBoxShapeOf(buttons);
    QMessageBox box(static_cast<QMessageBox::Icon>(s.Icon), FromCp1252(title), ToWidgetLines(prompt),
                    static_cast<QMessageBox::StandardButtons>(s.Buttons), impl_->ActiveWindow());
    box.setDefaultButton(static_cast<QMessageBox::StandardButton>(s.DefaultButton));
    NoEscape guard;
    if (s.EscapeButton) box.setEscapeButton(static_cast<QMessageBox::StandardButton>(s.EscapeButton));
    else box.installEventFilter(&guard);
    if (buttons & ui::vbSystemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The box takes the keyboard, also where no window manager would give it the focus.
    QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
    ++impl_->depth;
    box.exec();
    --impl_->depth;
    QAbstractButton* clicked = box.clickedButton();
    int pressed = clicked ? static_cast<int>(box.standardButton(clicked)) : s.EscapeButton;
    impl_->SyncAll();
    return MsgBoxResult(pressed ? pressed : s.DefaultButton);
}

std::optional<std::string> QtBackend::InputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText) {
    impl_->SyncAll();
    QInputDialog dlg(impl_->ActiveWindow());
    dlg.setWindowTitle(FromCp1252(title));
    dlg.setLabelText(ToWidgetLines(prompt));
    dlg.setTextValue(FromCp1252(defaultText));
    ++impl_->depth;
    int result = dlg.exec();
    --impl_->depth;
    impl_->SyncAll();
    if (result != QDialog::Accepted) return std::nullopt;
    return ToCp1252(dlg.textValue());
}

namespace {

// "Text (*.txt)|*.txt|All files|*.*" as Qt's "Text (*.txt);;All files (*.*)".
QStringList NameFilters(const std::string& filter) {
    QStringList parts = FromCp1252(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out;
}

} // namespace

bool QtBackend::ShowDialog(ui::CommonDialog& d, ui::DialogKind kind) {
    impl_->SyncAll();
    QWidget* parent = impl_->ActiveWindow();
    if (kind == ui::DialogKind::Printer) {
        print::PrinterDialog pd;
        if (!d.DialogTitle.empty()) pd.Title = d.DialogTitle;
        std::vector<print::PrinterInfo> printers = print::Printers();
        std::string want = d.PrinterName.empty() ? print::CurrentPrinter().DeviceName() : d.PrinterName;
        for (size_t i = 0; i < printers.size(); ++i)
            if (printers[i].DeviceName == want) pd.PrinterIndex = static_cast<int>(i);
        if (d.PaperSize != 0) pd.PaperSize = d.PaperSize;
        else if (pd.PrinterIndex < static_cast<int>(printers.size()))
            pd.PaperSize = printers[static_cast<size_t>(pd.PrinterIndex)].PaperSize;
        pd.PrintSetup = (d.Flags & ui::cdlPDPrintSetup) != 0;
        pd.Copies = std::max(1, d.Copies);
        pd.Orientation = d.Orientation == print::vbPRORLandscape ? print::vbPRORLandscape : print::vbPRORPortrait;
        pd.AllPages = (d.Flags & 2) == 0; // cdlPDPageNums
        pd.MinPage = std::max(1, d.Min);
        pd.MaxPage = std::max(pd.MinPage, d.Max);
        pd.FromPage = std::max(pd.MinPage, d.FromPage);
        pd.ToPage = std::max(pd.FromPage, d.ToPage);
        ++impl_->depth;
        bool ok = RunPrinterDialog(pd);
        --impl_->depth;
        impl_->SyncAll();
        if (!ok) return false;
        if (pd.PrinterIndex >= 0 && pd.PrinterIndex < static_cast<int>(printers.size()))
            d.PrinterName = printers[static_cast<size_t>(pd.PrinterIndex)].DeviceName;
        d.Copies = pd.Copies;
        d.PaperSize = pd.PaperSize;
        d.Orientation = pd.Orientation;
        d.FromPage = pd.FromPage;
        d.ToPage = pd.ToPage;
        d.Flags = pd.AllPages ? (d.Flags & ~2) : (d.Flags | 2);
        return true;
    }
    QFileDialog dlg(parent, FromCp1252(d.DialogTitle), FromCp1252(d.InitDir));
    QStringList filters = NameFilters(d.Filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        int i = std::clamp(d.FilterIndex - 1, 0, static_cast<int>(filters.size()) - 1);
        dlg.selectNameFilter(filters[i]);
    }
    dlg.setAcceptMode(kind == ui::DialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(kind == ui::DialogKind::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!d.DefaultExt.empty()) dlg.setDefaultSuffix(FromCp1252(d.DefaultExt));
    if (!d.FileName.empty()) dlg.selectFile(FromCp1252(d.FileName));
    // A file the flags refuse keeps the dialog open, with Windows' words for why.
    QString chosen;
    for (;;) {
        ++impl_->depth;
        int result = dlg.exec();
        --impl_->depth;
        impl_->SyncAll();
        if (result != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
        chosen = dlg.selectedFiles().front();
        std::string problem = ui::FileChoiceProblem(d, kind, ToCp1252(chosen));
        if (problem.empty()) break;
        QMessageBox::warning(&dlg, dlg.windowTitle(), ToWidgetLines(problem));
    }
    d.FileName = ToCp1252(chosen);
    d.FileTitle = ToCp1252(QFileInfo(chosen).fileName());
    int fi = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
    if (fi >= 0) d.FilterIndex = fi + 1;
    return true;
}

} // namespace qt
