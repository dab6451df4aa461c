// platform/qt/Style.cpp -- the desktop's own style, with the marks of Windows drawn on it
// and its slow spots drawn another way.
#include "platform/qt/Impl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>

namespace qt {

namespace {

// The desktop's own style with a focus mark on the button that has the keyboard, as on
// Windows: a dotted rectangle inside it, whatever colour the button has.
class FocusMarkStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton || !(option->state & State_HasFocus)) return;
        painter->save();
        QPen pen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(3, 3, -4, -4));
        painter->restore();
    }
    // A tall vertical scroll bar (a grid's, a long list's) is drawn a band of lines at a
    // time: the raster engine hands each fill over 96 lines to its thread pool in pieces,
    // and waiting for them cost more than the fills. Each band is the whole bar drawn into an
    // image as high as the band, whose edges cut it; the groove is opaque, so a band holds
    // what the bar would have left on the window.
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        constexpr int Band = 64;
        const QRect r = option->rect;
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        const bool banded = cc == CC_ScrollBar && bar && bar->orientation == Qt::Vertical && r.height() > Band && r.width() > 0 &&
                            painter->transform().type() <= QTransform::TxTranslate && painter->device() &&
                            painter->device()->devicePixelRatio() == 1 && painter->opacity() == 1.0 &&
                            painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
                            option->palette.button().color().alpha() == 255 && !styleHint(SH_ScrollBar_Transient, option, widget);
        if (!banded) {
            QProxyStyle::drawComplexControl(cc, option, painter, widget);
            return;
        }
        QImage band(r.width(), Band, QImage::Format_ARGB32_Premultiplied);
        for (int y = r.top(); y <= r.bottom(); y += Band) {
            band.fill(Qt::transparent);
            {
                QPainter p(&band);
                p.setRenderHints(painter->renderHints());
                p.setPen(painter->pen());
                p.setBrush(painter->brush());
                p.setFont(painter->font());
                p.translate(-r.left(), -y);
                QProxyStyle::drawComplexControl(cc, option, &p, widget);
            }
            painter->drawImage(QPoint(r.left(), y), band, QRect(0, 0, r.width(), std::min(Band, r.bottom() + 1 - y)));
        }
    }
};

} // namespace

void UseFocusMarkStyle() {
    if (!dynamic_cast<FocusMarkStyle*>(QApplication::style())) QApplication::setStyle(new FocusMarkStyle);
}

} // namespace qt
