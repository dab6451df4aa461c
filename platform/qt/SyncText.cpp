// platform/qt/SyncText.cpp -- labels, text boxes and rich text boxes, model to widgets.
#include "platform/qt/Internal.h"
#include "platform/qt/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>

namespace qt {

namespace {

// A caption with '&' access keys as rich text with the key underlined.
QString MnemonicHtml(const std::string& caption) {
    // "&Save && Exit" becomes "<u>S</u>ave &amp; Exit". An '&' at the very end has nothing to mark
    // and is escaped as an ordinary character.
    QString out;
    for (size_t i = 0; i < caption.size(); ++i) {
        char c = caption[i];
        if (c == '&' && i + 1 < caption.size()) {
            ++i;
            QString ch = FromCp1252(std::string(1, caption[i])).toHtmlEscaped();
            out += caption[i] == '&' ? QStringLiteral("&amp;") : QStringLiteral("<u>") + ch + QStringLiteral("</u>");
            continue;
        }
        // Dropping the carriage return leaves one break for a CR LF pair.
        if (c == '\r') continue;
        if (c == '\n') { out += QStringLiteral("<br>"); continue; }
        out += FromCp1252(std::string(1, c)).toHtmlEscaped();
    }
    return out;
}

QString PlainLines(const std::string& s) { return ToWidgetLines(s); }

// Start and length count the model's characters, where CR LF is two; the widget counts one. In
// "ab\r\ncd", start 4 and length 2 become anchor 3 and position 5. Both ends are converted
// separately, since a line break inside the selection shortens it.
template <class Edit>
void SetEditSelection(Edit* e, const std::string& text, int start, int length) {
    QTextCursor cur = e->textCursor();
    int a = ToWidgetPos(text, start), b = ToWidgetPos(text, start + length);
    if (cur.anchor() == a && cur.position() == b) return;
    // The first call moves anchor and position together, the second only the position, which
    // leaves the range selected.
    cur.setPosition(a);
    cur.setPosition(b, QTextCursor::KeepAnchor);
    e->setTextCursor(cur);
}

// Asks the model which control is active, not Qt, so the answer does not depend on whether the
// widget has received the keyboard focus yet.
bool HasFocus(const ui::Control& c) { return c.Parent().ActiveControl() == &c; }

// The runs of a text loaded from RTF as the character formats of the widget's document.
void ApplyLook(QTextEdit* te, const ui::RichTextBox& t) {
    if (t.Runs().empty()) return;
    // A separate cursor on the document does the formatting, so the widget's own selection is not
    // used for it.
    QTextCursor cur(te->document());
    cur.beginEditBlock();
    for (const ui::TextRun& run : t.Runs()) {
        cur.setPosition(ToWidgetPos(t.Text(), run.Start));
        cur.setPosition(ToWidgetPos(t.Text(), run.Start + run.Length), QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setFontWeight(run.Bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(run.Italic);
        f.setFontUnderline(run.Underline);
        // The format is merged, so a run without a size keeps the size the text already has.
        if (run.Size > 0) f.setFontPointSize(run.Size);
        cur.mergeCharFormat(f);
    }
    cur.endEditBlock();
    // Otherwise the user's first undo could strip the formatting.
    te->document()->clearUndoRedoStacks();
}

} // namespace

void SyncLabel(ControlView& cv) {
    auto& l = static_cast<ui::Label&>(*cv.c);
    auto* q = static_cast<QLabel*>(cv.w);
    bool mnemonic = l.UseMnemonic && l.Caption.find('&') != std::string::npos;
    QString text = mnemonic ? MnemonicHtml(l.Caption) : PlainLines(l.Caption);
    // A caption without access keys is shown literally, even if it contains something like "<b>";
    // with access keys, MnemonicHtml has escaped such characters.
    q->setTextFormat(mnemonic ? Qt::RichText : Qt::PlainText);
    if (q->text() != text) q->setText(text);
    // The cast requires that the label was created as a CutLabel.
    static_cast<CutLabel*>(q)->plain = ToWidgetLines(mnemonic ? ui::DrawnCaption(l.Caption) : l.Caption);
    Qt::Alignment a = AlignOf(l.Alignment);
    // AlignOf centres vertically, so only its horizontal part is kept and the text starts at the
    // top.
    q->setAlignment((a & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    q->setWordWrap(true);
    q->setAutoFillBackground(l.BackStyle == 1);
    q->setFrameStyle(l.BorderStyle == 1 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    if (l.AutoSize) {
        // The label takes the size of its caption, as Visual Basic's AutoSize does.
        q->setWordWrap(l.WordWrap);
        QSize hint = q->sizeHint();
        // Here the size flows back into the model. Without wrapping both sides follow the caption;
        // with wrapping the width stays and only the height is worked out from it. The text,
        // wrapping and frame are set beforehand because the hint depends on them.
        if (!l.WordWrap) l.Width = PixelsToTwips(hint.width());
        l.Height = PixelsToTwips(l.WordWrap ? q->heightForWidth(q->width()) : hint.height());
        q->resize(TwipsToPixels(l.Width), TwipsToPixels(l.Height));
    }
}

void SyncTextBox(ControlView& cv) {
    auto& t = static_cast<ui::TextBox&>(*cv.c);
    // The widget's class, chosen when it was built, tells the two cases apart: a QLineEdit, or
    // else a QPlainTextEdit.
    if (auto* le = qobject_cast<QLineEdit*>(cv.w)) {
        QString text = FromCp1252(t.Text());
        // setText moves the caret to the end and clears the undo history, so it runs only on a
        // real difference.
        if (le->text() != text) le->setText(text);
        le->setEchoMode(t.PasswordChar.empty() ? QLineEdit::Normal : QLineEdit::Password);
        le->setAlignment(AlignOf(t.Alignment));
        le->setReadOnly(t.Locked);
        le->setFrame(t.BorderStyle != 0);
        // As on Windows, only the box with the focus shows its selection, so that never
        // several boxes look selected at once.
        int start = t.SelStart(), len = HasFocus(t) ? t.SelLength() : 0;
        // Positions need no conversion here, since FromCp1252 yields one character per byte and
        // this branch removes no line ends.
        if (len > 0) {
            if (le->selectionStart() != start || le->selectionLength() != len) le->setSelection(start, len);
        } else if (le->hasSelectedText() || le->cursorPosition() != start) {
            le->deselect();
            le->setCursorPosition(start);
        }
    } else {
        auto* pe = static_cast<QPlainTextEdit*>(cv.w);
        QString text = ToWidgetLines(t.Text());
        if (pe->toPlainText() != text) pe->setPlainText(text);
        pe->setReadOnly(t.Locked);
        // Bit 1 turns wrapping off and bit 2 keeps the vertical bar shown, so a value of 3 does
        // both.
        pe->setLineWrapMode(t.ScrollBars & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        pe->setVerticalScrollBarPolicy(t.ScrollBars & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        SetEditSelection(pe, t.Text(), t.SelStart(), HasFocus(t) ? t.SelLength() : 0);
    }
}

void SyncRichTextBox(ControlView& cv) {
    auto& t = static_cast<ui::RichTextBox&>(*cv.c);
    auto* te = static_cast<QTextEdit*>(cv.w);
    QString text = ToWidgetLines(t.Text());
    // Formatting can change while the text stays the same, so the revision last applied is kept on
    // the widget as a property. On a new widget the property is unset, which differs from any
    // revision and forces the first load.
    const QVariant look = QVariant::fromValue<qulonglong>(t.LookRevision());
    if (te->toPlainText() != text || te->property("quorlixLook") != look) {
        te->setPlainText(text);
        // setPlainText discards the character formats, so the runs must be applied again after it.
        ApplyLook(te, t);
        te->setProperty("quorlixLook", look);
    }
    te->setReadOnly(t.Locked);
    // This comes last because loading the text resets the cursor.
    SetEditSelection(te, t.Text(), t.SelStart(), HasFocus(t) ? t.SelLength() : 0);
}

} // namespace qt
