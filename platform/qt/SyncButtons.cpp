// platform/qt/SyncButtons.cpp -- command buttons, check boxes and option buttons, model to widgets.
#include "platform/qt/Internal.h"
#include "platform/qt/Text.h"
#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace qt {

namespace {

// A caption wider than its button breaks at its blanks, as the buttons of the original
// desktop wrap theirs; '&' marks stay where they are.
QString WrapButtonCaption(const QString& caption, const QFont& font, int width) {
    QFontMetrics fm(font);
    auto drawn = [](QString s) { return s.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&'); };
    const int room = width - 8; // frame and focus rectangle
    if (room <= 0 || fm.horizontalAdvance(drawn(caption)) <= room || caption.contains('\n')) return caption;
    QString out, line;
    for (const QString& word : caption.split(' ', Qt::SkipEmptyParts)) {
        QString trial = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && fm.horizontalAdvance(drawn(trial)) > room) {
            out += line + '\n';
            line = word;
        } else {
            line = trial;
        }
    }
    return out + line;
}

} // namespace

void SyncCommandButton(ControlView& cv) {
    auto& b = static_cast<ui::CommandButton&>(*cv.c);
    auto* q = static_cast<QPushButton*>(cv.w);
    // Measuring the caption is most of a button's sync: only a change measures it again.
    if (cv.captionWidth != q->width() || cv.caption != b.Caption || cv.captionFont != q->font()) {
        cv.caption = b.Caption;
        cv.captionWidth = q->width();
        cv.captionFont = q->font();
        QString text = WrapButtonCaption(FromCp1252(b.Caption), q->font(), q->width());
        if (q->text() != text) q->setText(text);
    }
    q->setDefault(b.Default);
    q->setAutoFillBackground(b.Style == 1);
    if (b.Style == 1) {
        const QImage& picture = PictureOf(cv, b.Picture);
        if (!cv.iconSet || cv.iconPath != cv.picturePath) {
            q->setIcon(QIcon(QPixmap::fromImage(picture)));
            cv.iconPath = cv.picturePath;
            cv.iconSet = true;
        }
    } else if (cv.iconSet) {
        q->setIcon(QIcon());
        cv.iconSet = false;
    }
}

void SyncCheckBox(ControlView& cv) {
    auto& b = static_cast<ui::CheckBox&>(*cv.c);
    auto* q = static_cast<QCheckBox*>(cv.w);
    QString text = FromCp1252(b.Caption);
    if (q->text() != text) q->setText(text);
    q->setTristate(b.Value() == ui::vbGrayed);
    Qt::CheckState s = b.Value() == ui::vbChecked ? Qt::Checked : b.Value() == ui::vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
    if (q->checkState() != s) q->setCheckState(s);
    q->setLayoutDirection(b.Alignment == ui::vbRightJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void SyncOptionButton(ControlView& cv) {
    auto& b = static_cast<ui::OptionButton&>(*cv.c);
    auto* q = static_cast<QRadioButton*>(cv.w);
    QString text = FromCp1252(b.Caption);
    if (q->text() != text) q->setText(text);
    if (q->isChecked() != b.Value()) q->setChecked(b.Value());
}

} // namespace qt
