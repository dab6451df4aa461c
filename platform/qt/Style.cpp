// platform/qt/Style.cpp -- the desktop's own style, with the marks of Windows drawn on it
// and its slow spots drawn another way.
#include "platform/qt/Impl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace qt {

void DrawFocusMark(QPainter& painter, const QRect& r, const QColor& colour) {
    painter.save();
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
    painter.restore();
}

namespace {

// One palette for each set of colours seen, the newest first. Equal palettes draw alike
// in any style; the few sets a program uses are kept, the oldest dropped past a bound.
class SharedPalettes {
public:
    const QPalette& SharedCopy(const QPalette& p) {
        for (size_t i = 0; i < seen_.size(); ++i) {
            if (seen_[i].cacheKey() != p.cacheKey() && !(seen_[i] == p)) continue;
            if (i > 0) std::rotate(seen_.begin(), seen_.begin() + static_cast<std::ptrdiff_t>(i), seen_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return seen_.front();
        }
        if (seen_.size() == Kept) seen_.pop_back();
        seen_.insert(seen_.begin(), p);
        return seen_.front();
    }

private:
    static constexpr size_t Kept = 32;
    std::vector<QPalette> seen_;
};

// A mark on a chosen (highlighted) item shows in light, elsewhere in the control's text colour.
QColor MarkColour(const QStyleOption& option) {
    const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(&option);
    if (focus && focus->backgroundColor.isValid())
        return qGray(focus->backgroundColor.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
    return option.palette.color(QPalette::WindowText);
}

// The desktop's own style with Windows' focus mark on the control that has the keyboard: a
// dotted rectangle inside a button, around the caption of a check box, an option button or
// a tab, around the current item of a list, a grid or a calendar, inside the field of a
// drop-down list. The desktop draws its own mark only after a Tab that Qt moved itself,
// and here the keys are the model's.
class FocusMarkStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_HeaderSection) {
            DrawHeaderSection(option, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        if (!(option->state & State_HasFocus)) return;
        if (element == CE_PushButton)
            DrawFocusMark(*painter, option->rect.adjusted(3, 3, -4, -4), option->palette.color(QPalette::ButtonText));
        else if (element == CE_TabBarTabLabel)
            DrawFocusMark(*painter, TabCaptionRect(option, widget), option->palette.color(QPalette::WindowText));
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelItemViewRow && BarePanel(option)) return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // A button has its mark from drawControl.
        if (element == PE_FrameFocusRect && !qobject_cast<const QPushButton*>(widget))
            DrawFocusMark(*painter, option->rect.adjusted(0, 0, -1, -1), MarkColour(*option));
    }
    // A tall vertical scroll bar (a grid's, a long list's) is drawn a band of lines at a
    // time: the raster engine hands each fill over 96 lines to its thread pool in pieces,
    // and waiting for them cost more than the fills. Each band is the bar's groove drawn into
    // an image as high as the band, whose edges cut it; the groove is opaque, so a band holds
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
            if (cc == CC_ComboBox) MarkComboBox(option, painter, widget);
            return;
        }
        // Only the groove runs the bar's length: the arrows' buttons and a handle shorter than
        // a band are drawn once, over the groove's bands, as the style draws them after the
        // groove. A taller handle is drawn in the bands with the groove.
        constexpr auto Groove = SC_ScrollBarGroove | SC_ScrollBarAddPage | SC_ScrollBarSubPage;
        QStyleOptionSlider groove(*bar), rest(*bar);
        groove.subControls &= Groove;
        rest.subControls &= ~Groove;
        const bool shortRest = groove.subControls && rest.subControls &&
                               (!(rest.subControls & SC_ScrollBarSlider) || subControlRect(cc, bar, SC_ScrollBarSlider, widget).height() < Band);
        if (!shortRest) {
            DrawInBands(*bar, painter, widget, Band);
            return;
        }
        // The groove is the same wherever the handle is: a bar of a look already drawn takes
        // its groove's bands from the last one.
        const QImage& bands = GrooveBands(groove, painter, widget, Band);
        for (int y = 0; y < r.height(); y += Band)
            painter->drawImage(QPoint(r.left(), r.top() + y), bands, QRect(0, y, r.width(), std::min(Band, r.height() - y)));
        QProxyStyle::drawComplexControl(cc, &rest, painter, widget);
    }

private:
    // A grid asks for a row's panel under every cell. The desktop's style shows one only
    // under a chosen or alternate row, and works out its frame colours before it looks.
    bool BarePanel(const QStyleOption* option) const {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        return item && !(item->state & State_Selected) && !(item->features & QStyleOptionViewItem::Alternate) && BaseIsFusion();
    }
    // Asked under every cell of a grid: the name is looked at once for each base style.
    bool BaseIsFusion() const {
        QStyle* base = baseStyle();
        if (base != namedStyle_) {
            namedStyle_ = base;
            fusion_ = base->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
        }
        return fusion_;
    }
    // The bar drawn into an image as high as a band, a band at a time.
    void DrawInBands(const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget, int height) const {
        const QRect r = bar.rect;
        QImage band(r.width(), height, QImage::Format_ARGB32_Premultiplied);
        for (int y = r.top(); y <= r.bottom(); y += height) {
            DrawBand(bar, painter, widget, y, band);
            painter->drawImage(QPoint(r.left(), y), band, QRect(0, 0, r.width(), std::min(height, r.bottom() + 1 - y)));
        }
    }
    // The band of the bar from line y down, as the style draws it on a clear image.
    void DrawBand(const QStyleOptionSlider& bar, const QPainter* painter, const QWidget* widget, int y, QImage& band) const {
        band.fill(Qt::transparent);
        QPainter p(&band);
        p.setRenderHints(painter->renderHints());
        p.setPen(painter->pen());
        p.setBrush(painter->brush());
        p.setFont(painter->font());
        p.translate(-bar.rect.left(), -y);
        QProxyStyle::drawComplexControl(CC_ScrollBar, &bar, &p, widget);
    }
    // The groove's bands one under another, as high as the bar: kept for the last few looks
    // (size, colours, state and the painter's settings), the newest first.
    const QImage& GrooveBands(const QStyleOptionSlider& groove, const QPainter* painter, const QWidget* widget, int height) const {
        GrooveLook look{groove.rect.size(),  groove.palette, groove.palette.currentColorGroup(), groove.state,
                        groove.direction,    groove.subControls, groove.activeSubControls,        painter->renderHints(),
                        painter->pen(),      painter->brush()};
        for (size_t i = 0; i < grooves_.size(); ++i) {
            if (!(grooves_[i].first == look)) continue;
            if (i > 0) std::rotate(grooves_.begin(), grooves_.begin() + static_cast<std::ptrdiff_t>(i), grooves_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return grooves_.front().second;
        }
        const QRect r = groove.rect;
        QImage bands(r.width(), r.height(), QImage::Format_ARGB32_Premultiplied), band(r.width(), height, QImage::Format_ARGB32_Premultiplied);
        const qsizetype line = static_cast<qsizetype>(r.width()) * 4;
        for (int y = 0; y < r.height(); y += height) {
            DrawBand(groove, painter, widget, r.top() + y, band);
            for (int k = 0; k < height && y + k < r.height(); ++k) std::memcpy(bands.scanLine(y + k), band.constScanLine(k), static_cast<size_t>(line));
        }
        // An opaque groove leaves its own pixels: copied, not blended.
        if (Opaque(bands)) bands = std::move(bands).convertToFormat(QImage::Format_RGB32);
        if (grooves_.size() == KeptGrooves) grooves_.pop_back();
        grooves_.insert(grooves_.begin(), {std::move(look), std::move(bands)});
        return grooves_.front().second;
    }
    // The desktop's style keeps a header section's picture under its palette's cache key,
    // and every control here has a palette of its own: each grid's header missed the cache
    // and drew its sections afresh, where the raster engine hands every line over 96 pixels
    // to its thread pool in pieces and waits for them. A section is drawn with one shared
    // palette for each set of colours, so a header of a look already shown is a copy.
    void DrawHeaderSection(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
        const QPalette& shared = palettes_.SharedCopy(option->palette);
        if (shared.cacheKey() == option->palette.cacheKey()) {
            QProxyStyle::drawControl(CE_HeaderSection, option, painter, widget);
        } else if (const auto* v2 = qstyleoption_cast<const QStyleOptionHeaderV2*>(option)) {
            QStyleOptionHeaderV2 o(*v2);
            o.palette = shared;
            o.palette.setCurrentColorGroup(option->palette.currentColorGroup());
            QProxyStyle::drawControl(CE_HeaderSection, &o, painter, widget);
        } else if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
            QStyleOptionHeader o(*header);
            o.palette = shared;
            o.palette.setCurrentColorGroup(option->palette.currentColorGroup());
            QProxyStyle::drawControl(CE_HeaderSection, &o, painter, widget);
        } else {
            QProxyStyle::drawControl(CE_HeaderSection, option, painter, widget);
        }
    }
    // Around a tab's caption, a pixel clear of its letters.
    QRect TabCaptionRect(const QStyleOption* option, const QWidget* widget) const {
        QRect text = subElementRect(SE_TabBarTabText, option, widget);
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            const QRect used = option->fontMetrics.boundingRect(text, Qt::AlignCenter | Qt::TextShowMnemonic, tab->text);
            if (!used.isEmpty()) text = used.adjusted(-2, -1, 1, 0) & option->rect.adjusted(1, 1, -2, -2);
        }
        return text;
    }
    // A drop-down list that has the focus; one that takes typing shows its caret instead.
    void MarkComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const {
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (!box || box->editable || !(box->state & State_HasFocus)) return;
        const QRect field = subControlRect(CC_ComboBox, box, SC_ComboBoxEditField, widget);
        DrawFocusMark(*painter, field.adjusted(-1, 1, -1, -2), box->palette.color(QPalette::ButtonText));
    }
    static bool Opaque(const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(line[x]) != 255) return false;
        }
        return true;
    }
    struct GrooveLook {
        QSize size;
        QPalette palette;
        QPalette::ColorGroup group;
        State state;
        Qt::LayoutDirection direction;
        SubControls subControls, activeSubControls;
        QPainter::RenderHints hints;
        QPen pen;
        QBrush brush;
        bool operator==(const GrooveLook& o) const {
            return size == o.size && group == o.group && state == o.state && direction == o.direction && subControls == o.subControls &&
                   activeSubControls == o.activeSubControls && hints == o.hints && pen == o.pen && brush == o.brush &&
                   (palette.cacheKey() == o.palette.cacheKey() || palette == o.palette);
        }
    };
    static constexpr size_t KeptGrooves = 8;
    mutable SharedPalettes palettes_;
    mutable std::vector<std::pair<GrooveLook, QImage>> grooves_;
    mutable QPointer<QStyle> namedStyle_;
    mutable bool fusion_ = false;
};

} // namespace

void UseFocusMarkStyle() {
    if (!dynamic_cast<FocusMarkStyle*>(QApplication::style())) QApplication::setStyle(new FocusMarkStyle);
}

} // namespace qt
