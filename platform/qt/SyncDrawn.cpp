// platform/qt/SyncDrawn.cpp -- lines, shapes, images and picture boxes: the widgets that
// draw themselves, given what to paint from the model.
#include "platform/qt/Internal.h"
#include "platform/qt/Text.h"
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>

namespace qt {

// Turns the model's lines, shapes and pictures into paint closures that the drawn widgets run
// later, whenever they repaint. Each sync stores a new closure and then asks for an update. The
// closures keep pointers to the model control, the widget or the cached picture, so those must
// outlive them; the palette is a copy, so a changed one shows only after another sync. A picture
// is loaded again only when its path changes, and a failed load stays a null image until then.
const QImage& PictureOf(ControlView& cv, const std::string& path) {
    QString p = FromCp1252(path);
    if (p != cv.picturePath) {
        cv.picturePath = p;
        cv.picture = p.isEmpty() ? QImage() : QImage(p);
    }
    return cv.picture;
}

void SyncLine(ControlView& cv) {
    const QPalette app = QApplication::palette();
    auto* d = static_cast<DrawnWidget*>(cv.w);
    auto* l = static_cast<ui::Line*>(cv.c);
    // The line's ends are in the coordinates the widget is placed in, but the painter starts at
    // the widget's own corner: with the widget at x 98, an end at pixel 100 is drawn at 2. A moved
    // widget needs a new sync, as the origin is a copy.
    QPoint origin = d->geometry().topLeft();
    d->paint = [l, origin, app](QPainter& p) {
        if (l->BorderStyle == 0) return;
        QPen pen(ToQColor(l->BorderColor, app), std::max(1, l->BorderWidth));
        if (l->BorderStyle == 2) pen.setStyle(Qt::DashLine);
        else if (l->BorderStyle == 3) pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawLine(QPoint(TwipsToPixels(l->X1), TwipsToPixels(l->Y1)) - origin,
                   QPoint(TwipsToPixels(l->X2), TwipsToPixels(l->Y2)) - origin);
    };
    d->update();
}

void SyncShape(ControlView& cv) {
    const QPalette app = QApplication::palette();
    auto* d = static_cast<DrawnWidget*>(cv.w);
    auto* s = static_cast<ui::Shape*>(cv.c);
    d->paint = [s, d, app](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards puts a one-pixel outline on pixel centres, so antialiasing does not
        // smear it over two rows.
        QRectF r = QRectF(d->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (s->ShapeType == 1 || s->ShapeType == 3 || s->ShapeType == 5) {
            // These types take the largest centred square: a 100 by 60 widget gives a 99 by 59
            // rectangle, so a side of 59 starting at x 20.5.
            double side = std::min(r.width(), r.height());
            r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        auto draw = [&](QPainter& q) {
            if (s->ShapeType == 2 || s->ShapeType == 3) q.drawEllipse(r);
            else if (s->ShapeType >= 4) q.drawRoundedRect(r, r.width() / 8, r.height() / 8);
            else q.drawRect(r);
        };
        // Background, fill, outline, in this order: each covers the one before, and without a pen
        // the first two leave no edge of their own.
        p.setPen(Qt::NoPen);
        if (s->BackStyle == 1) { p.setBrush(ToQColor(s->BackColor, app)); draw(p); }
        if (s->FillStyle == 0) { p.setBrush(ToQColor(s->FillColor, app)); draw(p); }
        p.setBrush(Qt::NoBrush);
        if (s->BorderStyle != 0) {
            QPen pen(ToQColor(s->BorderColor, app), std::max(1, s->BorderWidth));
            if (s->BorderStyle == 2) pen.setStyle(Qt::DashLine);
            else if (s->BorderStyle == 3) pen.setStyle(Qt::DotLine);
            p.setPen(pen);
            draw(p);
        }
    };
    d->update();
}

void SyncPicture(ControlView& cv) {
    using K = ui::Kind;
    ui::Control& c = *cv.c;
    const QPalette app = QApplication::palette();
    auto* d = static_cast<DrawnWidget*>(cv.w);
    bool stretch = cv.kind == K::Image && static_cast<ui::Image&>(c).Stretch;
    bool border = cv.kind == K::PictureBox && static_cast<ui::PictureBox&>(c).BorderStyle == 1;
    const std::string& path = cv.kind == K::Image ? static_cast<ui::Image&>(c).Picture : static_cast<ui::PictureBox&>(c).Picture;
    // Points into the view's cache, not at a copy: the view must stay where it is while the
    // closure lives.
    const QImage* img = &PictureOf(cv, path);
    bool opaque = cv.kind == K::PictureBox;
    QColor bg = ToQColor(c.BackColor, app);
    d->paint = [d, img, stretch, border, opaque, bg](QPainter& p) {
        if (opaque) p.fillRect(d->rect(), bg);
        if (!img->isNull()) {
            if (stretch) p.drawImage(d->rect(), *img);
            else p.drawImage(QPoint(0, 0), *img);
        }
        if (border) {
            p.setPen(QPen(Qt::darkGray));
            // A one-pixel pen draws a rectangle's right and bottom edges one pixel beyond its
            // size, outside the widget if not pulled in.
            p.drawRect(d->rect().adjusted(0, 0, -1, -1));
        }
    };
    if (cv.kind == K::Image && static_cast<ui::Image&>(c).Picture.size() && !stretch && !img->isNull()) {
        // An image without Stretch takes its picture's size.
        c.Width = PixelsToTwips(img->width());
        c.Height = PixelsToTwips(img->height());
    }
    d->update();
}

} // namespace qt
