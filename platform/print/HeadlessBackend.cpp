/*
 * Stands in for real printers: documents are kept in vectors, and operator behaviour comes from
 * two queues of scripted callbacks, used front first, one per call.
 */
#include "platform/print/HeadlessBackend.h"

namespace print {

HeadlessBackend::HeadlessBackend() {
    Installed.push_back(PrinterInfo{"Printer"});
    DefaultName = "Printer";
}

void HeadlessBackend::Submit(Document doc) {
    if (RequireTitles && doc.Title.empty()) throw UnnamedJob("a print job without a name");
    Printed.push_back(std::move(doc));
}

bool HeadlessBackend::ShowPrinterDialog(PrinterDialog& dialog) {
    // Recorded before the answer runs or the throw, so DialogsShown holds the caller's own field
    // values, even for an unexpected dialog.
    DialogsShown.push_back(dialog);
    if (dialogAnswers_.empty())
        throw UnexpectedDialog("unexpected printer dialog \"" + dialog.Title + "\"");
    DialogAnswer answer = std::move(dialogAnswers_.front());
    dialogAnswers_.pop_front();
    return answer(dialog);
}

void HeadlessBackend::ShowPreview(const Document& doc, PreviewWindow& window) {
    if (RequireTitles && doc.Title.empty()) throw UnnamedJob("a preview of a document without a name");
    Previewed.push_back(doc);
    if (previewActions_.empty()) return;
    // Taken off the queue before it runs, so the action can queue another preview or submit
    // through this backend.
    PreviewAction action = std::move(previewActions_.front());
    previewActions_.pop_front();
    action(doc, window, *this);
}

} // namespace print
