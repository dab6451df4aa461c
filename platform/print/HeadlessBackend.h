// platform/print/HeadlessBackend.h -- the backend of tests: printers are declared, jobs
// are kept, the printer dialog and the preview are scripted.
//
//     print::HeadlessBackend backend;
//     backend.Installed = {{"Laser"}, {"Labels"}};
//     backend.DefaultName = "Laser";
//     print::SetBackend(&backend);
//     backend.ExpectPrinterDialog([](print::PrinterDialog& d) { d.Copies = 2; return true; });
//     ... print ...
//     ASSERT_EQ(backend.Printed.size(), 1u);
//     print::SetBackend(nullptr);
//
// A printer dialog that the test did not expect throws UnexpectedDialog, so that a test
// fails with the dialog's title rather than going on with a guess.
#pragma once

#include "platform/print/Printer.h"

#include <deque>
#include <functional>
#include <stdexcept>

namespace print {

class UnexpectedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A job sent or previewed without a name: a print queue (a PDF printer above all) needs one
// to tell the jobs apart, so every printout of the programs names its document.
class UnnamedJob : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class HeadlessBackend : public Backend {
public:
    // One installed printer named "Printer" and the default; tests replace them.
    HeadlessBackend();

    std::vector<PrinterInfo> Installed;
    std::string DefaultName;
    // Throw UnnamedJob for a document without a Title; off only for tests of the printer
    // object itself.
    bool RequireTitles = true;

    // Every submitted job, in order, and every previewed document.
    std::vector<Document> Printed;
    std::vector<Document> Previewed;

    // What the operator does at the next printer dialog: change the fields and return
    // true for OK, false for Cancel. Answers are used in order.
    using DialogAnswer = std::function<bool(PrinterDialog&)>;
    void ExpectPrinterDialog(DialogAnswer answer) { dialogAnswers_.push_back(std::move(answer)); }
    // Dialogs shown so far, as they were filled by the caller (before the answer).
    std::vector<PrinterDialog> DialogsShown;
    size_t PendingDialogAnswers() const { return dialogAnswers_.size(); }

    // What the operator does in the next preview window; without one the preview just
    // closes. The action may submit the document (printing from the preview) and set
    // the window's final state.
    using PreviewAction = std::function<void(const Document&, PreviewWindow&, Backend&)>;
    void ExpectPreview(PreviewAction action) { previewActions_.push_back(std::move(action)); }

    std::vector<PrinterInfo> InstalledPrinters() override { return Installed; }
    std::string DefaultPrinterName() override { return DefaultName; }
    void Submit(Document doc) override;
    bool ShowPrinterDialog(PrinterDialog& dialog) override;
    void ShowPreview(const Document& doc, PreviewWindow& window) override;

private:
    std::deque<DialogAnswer> dialogAnswers_;
    std::deque<PreviewAction> previewActions_;
};

} // namespace print
