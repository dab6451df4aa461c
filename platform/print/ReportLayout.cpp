#include "platform/print/ReportLayout.h"

#include "platform/basic/Errors.h"
#include "platform/data/Recordset.h"
#include "platform/fonts/FontMetrics.h"

#include <algorithm>
#include <limits>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>

namespace print {

// ---- Controls and sections ------------------------------------------------------------------

namespace {

ReportControl Placed(std::string name, ControlKind kind, double left, double top, double width,
                     double height) {
    ReportControl c;
    c.Name = std::move(name);
    c.Kind = kind;
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
    return c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

ReportControl MakeLabel(std::string name, double left, double top, double width, double height,
                        std::string caption, int alignment) {
    ReportControl c = Placed(std::move(name), ControlKind::Label, left, top, width, height);
    c.Caption = std::move(caption);
    c.Alignment = alignment;
    return c;
}

ReportControl MakeTextBox(std::string name, double left, double top, double width, double height,
                          std::string dataField, int alignment) {
    ReportControl c = Placed(std::move(name), ControlKind::TextBox, left, top, width, height);
    c.DataField = std::move(dataField);
    c.Alignment = alignment;
    return c;
}

ReportControl MakeFunction(std::string name, double left, double top, double width, double height,
                           std::string dataField, FunctionKind function, int alignment) {
    ReportControl c = Placed(std::move(name), ControlKind::Function, left, top, width, height);
    c.DataField = std::move(dataField);
    c.Function = function;
    c.Alignment = alignment;
    return c;
}

ReportControl MakeLine(std::string name, double x1, double y1, double x2, double y2) {
    return Placed(std::move(name), ControlKind::Line, x1, y1, x2 - x1, y2 - y1);
}

ReportControl MakeShape(std::string name, double left, double top, double width, double height) {
    return Placed(std::move(name), ControlKind::Shape, left, top, width, height);
}

ReportControl MakeImage(std::string name, double left, double top, double width, double height,
                        Picture picture) {
    ReportControl c = Placed(std::move(name), ControlKind::Image, left, top, width, height);
    c.Picture = std::move(picture);
    return c;
}

ReportControl& Section::Add(ReportControl control) {
    Controls.push_back(std::move(control));
    return Controls.back();
}

ReportControl& Section::Control(std::string_view name) {
    for (ReportControl& c : Controls)
        if (SameName(c.Name, name)) return c;
    basic::Raise(basic::ErrSubscript);
}

// ---- Text helpers -----------------------------------------------------------------------------

std::vector<std::string> WrapText(std::string_view text, double width, const Font& font) {
    std::vector<std::string_view> paragraphs;
    for (size_t start = 0;;) {
        size_t lf = text.find('\n', start);
        std::string_view para = text.substr(start, lf == std::string_view::npos ? text.npos : lf - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        paragraphs.push_back(para);
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    // A break at the very end opens no further line.
    if (paragraphs.size() > 1 && paragraphs.back().empty()) paragraphs.pop_back();

    std::vector<std::string> lines;
    for (std::string_view para : paragraphs) {
        if (para.empty()) {
            lines.emplace_back();
            continue;
        }
        while (!para.empty() && TextWidthTwips(para, font) > width + 1e-6) {
            size_t fit = 0;
            double used = 0;
            while (fit < para.size()) {
                double w = TextWidthTwips(para.substr(fit, 1), font);
                if (used + w > width + 1e-6) break;
                used += w;
                ++fit;
            }
            size_t cut = fit;
            if (fit < para.size() && para[fit] != ' ') {
                size_t blank = para.substr(0, fit).find_last_of(' ');
                if (blank != std::string_view::npos && blank > 0) cut = blank;
            }
            if (cut == 0) cut = 1;
            std::string_view head = para.substr(0, cut);
            while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
            lines.emplace_back(head);
            para.remove_prefix(cut);
            while (!para.empty() && para.front() == ' ') para.remove_prefix(1);
        }
        if (!para.empty()) lines.emplace_back(para);
    }
    return lines;
}

namespace {

void CivilFromSerial(long serial, int& y, int& m, int& d) {
    long z = serial - 25569 + 719468;   // days since 0000-03-01
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

std::string DateText(double now) {
    int y, m, d;
    CivilFromSerial(static_cast<long>(std::floor(now)), y, m, d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", m, d, y);
    return buf;
}

std::string TimeText(double now) {
    long minutes = static_cast<long>(std::floor((now - std::floor(now)) * 1440 + 1e-6));
    int hour = static_cast<int>(minutes / 60) % 24, minute = static_cast<int>(minutes % 60);
    int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d %s", hour12, minute, hour < 12 ? "AM" : "PM");
    return buf;
}

// A number as the report prints it: with DataFormat "0", "0.00" ... fixed decimals,
// otherwise a whole number without decimals and any other value in its shortest form.
std::string FormatNumber(double v, const std::string& format) {
    char buf[64];
    if (!format.empty() && format[0] == '0') {
        size_t point = format.find('.');
        int decimals = point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        std::string s = buf;
        if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
        return s;
    }
    if (v == std::floor(v) && std::fabs(v) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", v);
    else std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// The numeric reading of a value for sums: blank and Null count for nothing, so does a
// text that is not a number.
bool NumberOf(const data::Value& v, double& out) {
    if (v.IsNull()) return false;
    if (v.Kind() == data::ValueKind::Text) {
        std::string t = v.Text();
        if (t.find_first_not_of(' ') == std::string::npos) return false;
    }
    try {
        out = v.Double();
        return true;
    } catch (const basic::RuntimeError&) {
        return false;
    }
}

} // namespace

// ---- Layout --------------------------------------------------------------------------------------

namespace {

// The left margin and scale that fit a layout's width into the printable area. A layout
// that fits beside its left margin prints as made (its right margin may lie past the
// printable edge, as the layouts made for Letter have it); one that does not gets the left
// margin that is left over, down to the printable edge; one wider than the printable area
// itself is scaled down to it.
struct Fit {
    double leftMargin;
    double scale = 1;
};

// How far right the layout reaches: its design width, or a control that stands past it.
double ExtentOf(const ReportLayout& r) {
    double right = r.ReportWidth;
    for (const Section* s : {&r.ReportHeader, &r.PageHeader, &r.GroupHeader, &r.Detail, &r.GroupFooter,
                             &r.PageFooter, &r.ReportFooter})
        for (const ReportControl& c : s->Controls)
            if (c.Visible) right = std::max(right, c.Left + std::max(c.Width, 0.0));
    return right;
}

Fit FitWidth(const ReportLayout& layout, double printableWidth) {
    if (layout.ReportWidth <= 0) return {layout.LeftMargin};
    const double width = ExtentOf(layout);
    if (layout.LeftMargin + width <= printableWidth + 1e-6) return {layout.LeftMargin};
    if (width <= printableWidth) return {printableWidth - width};
    return {0, printableWidth / width};
}

// Scales a page's items by `k` about (x0, y0).
void ScaleItems(Page& page, double x0, double y0, double k) {
    auto x = [&](double v) { return x0 + (v - x0) * k; };
    auto y = [&](double v) { return y0 + (v - y0) * k; };
    // A page holds few fonts: each scaled once.
    std::vector<std::pair<FontRef, FontRef>> scaled;
    auto scaledFont = [&](FontRef f) {
        for (const auto& [from, to] : scaled)
            if (from == f) return to;
        Font bigger = *f;
        bigger.Size *= k;
        scaled.emplace_back(f, FontRef(bigger));
        return scaled.back().second;
    };
    for (Item& item : page.Items) {
        if (auto* t = std::get_if<Text>(&item)) {
            t->X = x(t->X);
            t->Y = y(t->Y);
            t->Width *= k;
            t->Height *= k;
            t->Font = scaledFont(t->Font);
        } else if (auto* l = std::get_if<Line>(&item)) {
            l->X1 = x(l->X1);
            l->Y1 = y(l->Y1);
            l->X2 = x(l->X2);
            l->Y2 = y(l->Y2);
        } else if (auto* b = std::get_if<Box>(&item)) {
            b->Left = x(b->Left);
            b->Top = y(b->Top);
            b->Width *= k;
            b->Height *= k;
        } else if (auto* im = std::get_if<Image>(&item)) {
            im->Left = x(im->Left);
            im->Top = y(im->Top);
            im->Width *= k;
            im->Height *= k;
        }
    }
}

// One layout pass over the data: builds the pages of the document.
class Pass {
public:
    Pass(const ReportLayout& layout, const Page& shape, int totalPages, double now)
        : r_(layout), shape_(shape), totalPages_(totalPages), now_(now) {
        if (layout.MarginsFromSheetEdge) {
            // Label stock: its rows stand where the sheet has them.
            left_ = layout.LeftMargin;
            top_ = layout.TopMargin;
            bottom_ = shape.Height - layout.BottomMargin;
        } else {
            const Fit fit = FitWidth(layout, shape.PrintableWidth);
            scale_ = fit.scale;
            left_ = shape.PrintableLeft + fit.leftMargin;
            top_ = shape.PrintableTop + layout.TopMargin;
            bottom_ = shape.PrintableTop + shape.PrintableHeight - layout.BottomMargin;
            // A scaled layout is laid out at its own size on a page as much taller.
            bottom_ = top_ + (bottom_ - top_) / scale_;
        }
        rs_ = layout.DataSource;
        rows_ = rs_ ? rs_->RecordCount() : 0;
        if (!layout.GroupField.empty() && rs_) groupField_ = FieldOf(layout.GroupField);
    }

    std::vector<Page> Run() {
        OpenPage();
        long groupStart = 0;
        for (long row = 0; row < rows_; ++row) {
            bool newGroup = groupField_ >= 0 && (row == 0 || GroupKey(row) != GroupKey(row - 1));
            if (newGroup && row > 0) Place(r_.GroupFooter, row - 1, groupStart);
            // A full sheet moves on before the next group's header, so that it stays
            // with its first detail.
            if (r_.DetailsPerPage > 0 && detailsOnPage_ >= r_.DetailsPerPage) {
                ClosePage();
                OpenPage();
            }
            if (newGroup) {
                groupStart = row;
                Place(r_.GroupHeader, row, row);
            }
            if (Place(r_.Detail, row, groupStart)) ++detailsOnPage_;
            lastRow_ = row;
        }
        if (groupField_ >= 0 && rows_ > 0) Place(r_.GroupFooter, rows_ - 1, groupStart);
        Place(r_.ReportFooter, rows_ - 1, 0);
        ClosePage();
        if (scale_ != 1)
            for (Page& page : pages_) ScaleItems(page, left_, top_, scale_);
        return std::move(pages_);
    }

private:
    int FieldOf(const std::string& name) const {
        int index = rs_->FieldIndex(name);
        if (index < 0) basic::Raise(data::ErrItemNotFound, "DataField '" + name + "' not found");
        return index;
    }
    // What a pass keeps of a control, found once: a long report asks at every row.
    struct Known {
        const ReportControl* control;
        Font font;
        FontRef ref;   // the same font as runs name it
        double lineHeight;
        fonts::TextMeter meter;
        int field = -1;   // looked up when first asked for, so that an unbound box never raises
    };
    Known& KnownOf(const ReportControl& c) const {
        // Bands draw their controls in turn: the one asked for last, or the one after it.
        if (lastKnown_ < known_.size() && known_[lastKnown_]->control == &c) return *known_[lastKnown_];
        if (lastKnown_ + 1 < known_.size() && known_[lastKnown_ + 1]->control == &c) return *known_[++lastKnown_];
        for (size_t i = 0; i < known_.size(); ++i)
            if (known_[i]->control == &c) return *known_[lastKnown_ = i];
        Font font = c.Font ? *c.Font : r_.BaseFont;
        const double lineHeight = LineHeightTwips(font);
        const fonts::TextMeter meter(font.Name, font.Size, font.Bold);
        const FontRef ref(font);
        known_.push_back(std::make_unique<Known>(Known{&c, std::move(font), ref, lineHeight, meter}));
        lastKnown_ = known_.size() - 1;
        return *known_.back();
    }
    // The Known of each visible text control of a band, by the control's place (null for the
    // others): a band draws the same boxes at every row.
    const std::vector<Known*>& KnownsOf(const Section& s) const {
        for (const auto& [section, knowns] : sectionKnowns_)
            if (section == &s) return *knowns;
        auto knowns = std::make_unique<std::vector<Known*>>();
        for (const ReportControl& c : s.Controls) knowns->push_back(c.Visible && IsText(c) ? &KnownOf(c) : nullptr);
        sectionKnowns_.emplace_back(&s, std::move(knowns));
        return *sectionKnowns_.back().second;
    }
    int FieldOf(const ReportControl& c) const {
        Known& k = KnownOf(c);
        if (k.field < 0) k.field = FieldOf(c.DataField);
        return k.field;
    }

    std::string GroupKey(long row) const { return rs_->ValueAt(row, groupField_).Text(); }

    const Font& FontOf(const ReportControl& c) const { return KnownOf(c).font; }

    std::string Caption(const std::string& caption) const {
        std::string out;
        for (size_t i = 0; i < caption.size(); ++i) {
            if (caption[i] != '%' || i + 1 == caption.size()) {
                out += caption[i];
                continue;
            }
            switch (caption[i + 1]) {
            case 'p': out += std::to_string(pages_.size()); break;
            case 'P': out += totalPages_ > 0 ? std::to_string(totalPages_) : std::string(); break;
            case 'd': out += DateText(now_); break;
            case 't': out += TimeText(now_); break;
            case '%': out += '%'; break;
            default: out += caption[i]; continue;   // not a code: keep it as it stands
            }
            ++i;
        }
        return out;
    }

    // The text a control shows for `row`; `first` is the first row its function covers.
    std::string TextOf(const ReportControl& c, long row, long first) const {
        switch (c.Kind) {
        case ControlKind::Label: return Caption(c.Caption);
        case ControlKind::TextBox: {
            if (!rs_ || row < 0 || row >= rows_) return "";
            const data::Value& v = rs_->ValueAt(row, FieldOf(c));
            double n;
            if (!c.DataFormat.empty() && v.Kind() != data::ValueKind::Text && NumberOf(v, n))
                return FormatNumber(n, c.DataFormat);
            return v.Text();
        }
        case ControlKind::Function: {
            double sum = 0;
            long count = 0;
            if (rs_) {
                int field = FieldOf(c);
                for (long i = std::max(first, 0L); i <= row && i < rows_; ++i) {
                    const data::Value& v = rs_->ValueAt(i, field);
                    double n;
                    if (!v.IsNull()) ++count;
                    if (NumberOf(v, n)) sum += n;
                }
            }
            return FormatNumber(c.Function == FunctionKind::Count ? count : sum, c.DataFormat);
        }
        default: return "";
        }
    }

    static bool IsText(const ReportControl& c) {
        return c.Kind == ControlKind::Label || c.Kind == ControlKind::TextBox || c.Kind == ControlKind::Function;
    }

    // What a band's controls say of every row, found once: a long report asks at every row.
    struct Band {
        bool grows = false;   // a visible text control can grow
        bool shown = false;   // a control is visible
        double top = 0;       // the highest visible control's top within the band
    };
    Band BandOf(const Section& s) const {
        for (const auto& [section, band] : bands_)
            if (section == &s) return band;
        Band band;
        band.top = std::numeric_limits<double>::max();
        for (const ReportControl& c : s.Controls) {
            if (!c.Visible) continue;
            band.shown = true;
            band.grows = band.grows || (c.CanGrow && IsText(c));
            band.top = std::min(band.top, std::min(c.Top, c.Top + c.Height));
        }
        bands_.emplace_back(&s, band);
        return band;
    }

    double Height(const Section& s, long row, long first) const {
        if (!s.Visible) return 0;
        if (!BandOf(s).grows) return s.Height + 0.0;
        double growth = 0;
        for (const ReportControl& c : s.Controls) {
            if (!c.Visible || !c.CanGrow || !IsText(c)) continue;
            const Font& font = FontOf(c);
            double needed = WrapText(TextOf(c, row, first), c.Width, font).size() * LineHeightTwips(font);
            growth = std::max(growth, needed - c.Height);
        }
        return s.Height + growth;
    }

    // Label stock keeps each label where the sheet has it, but its texts stay where the
    // printer can mark: a band whose top lies in the unprintable strip moves down by what is
    // missing (a label has room below its lines), a text that would start left of the
    // printable edge starts at it, and one that would run past the right edge is cut there
    // rather than moved onto the next label.
    double SheetBandShift(const Section& s, double y) const {
        if (!r_.MarginsFromSheetEdge) return 0;
        const Band band = BandOf(s);
        if (!band.shown) return 0;
        // y + the highest top is the highest of y + each top: rounding keeps the order.
        const double top = y + band.top;
        return top < shape_.PrintableTop ? shape_.PrintableTop - top : 0;
    }

    void DrawSheetText(Page& page, const Known& known, std::string_view value, double x, double top) {
        const ReportControl& c = *known.control;
        const double left = std::max(x, shape_.PrintableLeft);
        const double right = std::min(x + c.Width, shape_.PrintableLeft + shape_.PrintableWidth);
        if (right <= left) return;
        DrawText(page, known, value, left, top, right - left);
    }

    // A rule of a layout placed from the sheet's edges ends where the printer can mark, as its
    // texts do: the part of it inside the printable area (Liang-Barsky), or nothing.
    void DrawSheetLine(Page& page, const ReportControl& c, double x, double top) {
        const double dx = c.Width, dy = c.Height;
        double from = 0, to = 1;
        const double left = shape_.PrintableLeft, right = left + shape_.PrintableWidth;
        const double high = shape_.PrintableTop, low = high + shape_.PrintableHeight;
        for (auto [p, q] : {std::pair{-dx, x - left}, std::pair{dx, right - x}, std::pair{-dy, top - high},
                            std::pair{dy, low - top}}) {
            if (p == 0) {
                if (q < 0) return;
                continue;
            }
            const double t = q / p;
            if (p < 0) from = std::max(from, t);
            else to = std::min(to, t);
            if (from > to) return;
        }
        page.Items.push_back(Line{x + from * dx, top + from * dy, x + to * dx, top + to * dy, c.LineWidth, c.ForeColor});
    }

    void Draw(const Section& s, long row, long first, double y) {
        Page& page = pages_.back();
        y += SheetBandShift(s, y);
        // The row's cells, checked once for all its boxes.
        const data::Value* cells = rs_ && row >= 0 && row < rows_ ? rs_->RowValues(row) : nullptr;
        const std::vector<Known*>& knowns = KnownsOf(s);
        for (size_t i = 0; i < s.Controls.size(); ++i) {
            const ReportControl& c = s.Controls[i];
            if (!c.Visible) continue;
            double x = left_ + c.Left, top = y + c.Top;
            if (IsText(c)) {
                Known& known = knowns[i] ? *knowns[i] : KnownOf(c);
                const std::string* bound = BoundText(known, cells);
                std::string computed;
                if (!bound) computed = TextOf(c, row, first);
                const std::string_view text = bound ? std::string_view(*bound) : std::string_view(computed);
                if (r_.MarginsFromSheetEdge) DrawSheetText(page, known, text, x, top);
                else DrawText(page, known, text, x, top, c.Width);
                continue;
            }
            switch (c.Kind) {
            case ControlKind::Line:
                if (r_.MarginsFromSheetEdge) DrawSheetLine(page, c, x, top);
                else page.Items.push_back(Line{x, top, x + c.Width, top + c.Height, c.LineWidth, c.ForeColor});
                break;
            case ControlKind::Shape: {
                Box box;
                box.Left = std::min(x, x + c.Width);
                box.Top = std::min(top, top + c.Height);
                box.Width = std::fabs(c.Width);
                box.Height = std::fabs(c.Height);
                box.LineWidth = c.LineWidth;
                box.Color = c.ForeColor;
                box.Filled = c.Filled;
                box.FillColor = c.BackColor;
                page.Items.push_back(box);
                break;
            }
            case ControlKind::Image:
                if (c.Picture.Png.empty() && c.Picture.Path.empty()) break;
                page.Items.push_back(Image{x, top, c.Width, c.Height, c.Picture.Png, c.Picture.Path});
                break;
            default: break;
            }
        }
    }

    // A text box's text where its field holds a text, as TextOf gives it, without a copy.
    // `cells` are the row's, null without a row.
    const std::string* BoundText(Known& known, const data::Value* cells) const {
        const ReportControl& c = *known.control;
        if (c.Kind != ControlKind::TextBox || !cells) return nullptr;
        if (known.field < 0) known.field = FieldOf(c.DataField);
        return cells[known.field].TextIf();
    }

    // The control's text in a box `width` wide from `x` (narrower than the control where the
    // printable area ends first).
    void DrawText(Page& page, const Known& known, std::string_view value, double x, double top, double width) {
        // Most boxes hold one line that fits: measured once, as WrapText would keep it, a line
        // break looked for alongside.
        bool breaks = false;
        const long units = known.meter.Units(value, breaks);
        if (!breaks) {
            if (value.empty()) return;
            const double shown = known.meter.Twips(units);
            if (shown <= width + 1e-6) {
                const ReportControl& c = *known.control;
                double left = x;
                if (c.Alignment == rptJustifyRight) left = x + width - shown;
                else if (c.Alignment == rptJustifyCenter) left = x + (width - shown) / 2;
                // Made where it is kept, whole: a run made aside and moved in costs as much again.
                Text& t = std::get<Text>(page.Items.emplace_back(std::in_place_type<Text>));
                t.X = left;
                t.Y = top;
                t.Width = shown;
                t.Height = known.lineHeight;
                t.Value = value;
                t.Font = known.ref;
                t.Color = c.ForeColor;
                return;
            }
        }
        DrawWrapped(page, known, value, x, top, width);
    }

    // DrawText of a text that breaks or does not fit, kept apart so that the one-line runs
    // of a long report stay short.
    [[gnu::noinline]] void DrawWrapped(Page& page, const Known& known, std::string_view value, double x,
                                       double top, double width) {
        const ReportControl& c = *known.control;
        const Font& font = known.font;
        double lh = known.lineHeight;
        std::vector<std::string> lines = WrapText(value, width, font);
        if (!c.CanGrow) {
            double room = lh > 0 ? std::floor(c.Height / lh + 1e-6) : 1;
            size_t fits = room >= 1 && room < 1e6 ? static_cast<size_t>(room) : 1;
            if (lines.size() > fits) lines.resize(fits);
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            Text t;
            t.Width = TextWidthTwips(lines[i], font);
            t.Height = lh;
            t.X = x;
            if (c.Alignment == rptJustifyRight) t.X = x + width - t.Width;
            else if (c.Alignment == rptJustifyCenter) t.X = x + (width - t.Width) / 2;
            t.Y = top + static_cast<double>(i) * lh;
            t.Value = lines[i];
            t.Font = known.ref;
            t.Color = c.ForeColor;
            page.Items.push_back(std::move(t));
        }
    }

    // The row that bound fields of the page bands show: the last one laid out.
    long PageRow() const { return lastRow_ >= 0 ? lastRow_ : (rows_ > 0 ? 0 : -1); }

    void OpenPage() {
        // A page holds about what the one before it held: room made once.
        const size_t items = pages_.empty() ? 0 : pages_.back().Items.size();
        pages_.push_back(shape_);
        pages_.back().Items.reserve(items);
        y_ = top_;
        if (pages_.size() == 1) {
            double h = Height(r_.ReportHeader, PageRow(), 0);
            if (h > 0) Draw(r_.ReportHeader, PageRow(), 0, y_);
            y_ += h;
        }
        double h = Height(r_.PageHeader, PageRow(), 0);
        if (h > 0) Draw(r_.PageHeader, PageRow(), 0, y_);
        y_ += h;
        bodyStart_ = y_;
        detailsOnPage_ = 0;
    }

    void ClosePage() {
        double h = Height(r_.PageFooter, PageRow(), 0);
        if (h > 0) Draw(r_.PageFooter, PageRow(), 0, bottom_ - h);
    }

    // Places a band below the last one, on a new page when it does not fit above the page
    // footer; a band that fits on no page goes on a page of its own. False when the band
    // takes no room (hidden or empty).
    bool Place(const Section& s, long row, long first) {
        double h = Height(s, row, first);
        if (h <= 0) return false;
        double limit = bottom_ - Height(r_.PageFooter, PageRow(), 0);
        if (y_ + h > limit + 1e-6 && y_ > bodyStart_) {
            ClosePage();
            OpenPage();
        }
        Draw(s, row, first, y_);
        y_ += h;
        return true;
    }

    const ReportLayout& r_;
    const Page& shape_;
    int totalPages_;
    double now_;
    double left_, top_, bottom_;
    double scale_ = 1;
    data::Recordset* rs_;
    long rows_;
    int groupField_ = -1;
    long lastRow_ = -1;
    double y_ = 0, bodyStart_ = 0;
    int detailsOnPage_ = 0;
    std::vector<Page> pages_;
    mutable std::vector<std::unique_ptr<Known>> known_;
    mutable std::vector<std::pair<const Section*, std::unique_ptr<std::vector<Known*>>>> sectionKnowns_;
    mutable std::vector<std::pair<const Section*, Band>> bands_;
    mutable size_t lastKnown_ = 0;
};

} // namespace

// ---- The layout object -------------------------------------------------------------------------

ReportLayout::ReportLayout() = default;

ReportLayout::~ReportLayout() {
    if (!initialized_ || !DataReport_Terminate) return;
    try {
        DataReport_Terminate(*this);
    } catch (...) {
        // A layout going away has no one left to tell.
    }
}

Section& ReportLayout::Sections(std::string_view name) {
    for (Section* s : {&ReportHeader, &PageHeader, &GroupHeader, &Detail, &GroupFooter, &PageFooter,
                       &ReportFooter})
        if (SameName(s->Name, name)) return *s;
    basic::Raise(basic::ErrSubscript);
}

void ReportLayout::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    if (DataReport_Initialize) DataReport_Initialize(*this);
}

Document ReportLayout::Render() { return Render(CurrentPrinter()); }

template <class F>
auto ReportLayout::ReportingErrors(F&& run) -> decltype(run()) {
    Initialize();
    try {
        return run();
    } catch (const basic::RuntimeError& e) {
        if (DataReport_Error) DataReport_Error(*this, e);
        throw;
    }
}

Document ReportLayout::Render(const Printer& printer) {
    return ReportingErrors([&] { return RenderFor(printer); });
}

Document ReportLayout::RenderFor(const Printer& printer) {
    return RenderOn(printer.Device(), printer.PaperSize(), Orientation ? Orientation : printer.Orientation());
}

namespace {

// Whether a caption asks for the page count; without one a single pass lays the report out.
bool UsesPageCount(const ReportLayout& r) {
    for (const Section* s : {&r.ReportHeader, &r.PageHeader, &r.GroupHeader, &r.Detail, &r.GroupFooter,
                             &r.PageFooter, &r.ReportFooter})
        for (const ReportControl& c : s->Controls)
            if (c.Kind == ControlKind::Label && c.Caption.find("%P") != std::string::npos) return true;
    return false;
}

} // namespace

Document ReportLayout::RenderOn(const PrinterInfo& device, int paperSize, int orientation) {
    Initialize();
    Page shape = PageShape(device, paperSize, orientation);
    double now = ClockNow();
    // "%P" needs the page count: lay out until the count stands still (the count
    // only changes what a caption holding it wraps into).
    std::vector<Page> pages = Pass(*this, shape, 0, now).Run();
    for (int tries = 0; tries < 3 && UsesPageCount(*this); ++tries) {
        int total = static_cast<int>(pages.size());
        pages = Pass(*this, shape, total, now).Run();
        if (static_cast<int>(pages.size()) == total) break;
    }
    Document doc;
    doc.Title = Caption;
    doc.DeviceName = device.DeviceName;
    doc.Pages = std::move(pages);
    return doc;
}

bool ReportLayout::PrintReport(bool showDialog, int range, int pageFrom, int pageTo) {
    return ReportingErrors([&] {
        RefreshDefaultPrinter();
        Printer& current = CurrentPrinter();
        Document doc = RenderFor(current);
        int copies = 1, duplex = current.Duplex();
        int pages = static_cast<int>(doc.Pages.size());
        int from = range == rptRangeFromTo ? pageFrom : 1;
        int to = range == rptRangeFromTo && pageTo > 0 ? pageTo : pages;

        if (showDialog) {
            PrinterDialog dialog;
            std::vector<PrinterInfo> printers = Printers();
            for (size_t i = 0; i < printers.size(); ++i)
                if (printers[i].DeviceName == current.DeviceName()) dialog.PrinterIndex = static_cast<int>(i);
            dialog.Copies = 1;
            dialog.Orientation = Orientation ? Orientation : current.Orientation();
            dialog.PaperSize = current.PaperSize();
            dialog.AllPages = range != rptRangeFromTo;
            dialog.MinPage = 1;
            dialog.MaxPage = pages;
            dialog.FromPage = from;
            dialog.ToPage = to;
            if (!ShowPrinterDialog(dialog)) return false;
            if (dialog.PrinterIndex < 0 || dialog.PrinterIndex >= static_cast<int>(printers.size()))
                basic::Raise(basic::ErrSubscript);
            // The choice holds for this print only; the current printer stays as it was.
            const PrinterInfo& chosen = printers[dialog.PrinterIndex];
            int orientation = dialog.Orientation == vbPRORLandscape ? vbPRORLandscape : vbPRORPortrait;
            // Another printer prints on its own paper, not on the current printer's.
            const bool same = chosen.DeviceName == current.DeviceName();
            doc = RenderOn(chosen, same ? current.PaperSize() : chosen.PaperSize, orientation);
            duplex = chosen.DeviceName == current.DeviceName() ? current.Duplex() : vbPRDPSimplex;
            pages = static_cast<int>(doc.Pages.size());
            copies = std::max(1, dialog.Copies);
            from = dialog.AllPages ? 1 : dialog.FromPage;
            to = dialog.AllPages ? pages : dialog.ToPage;
        }

        from = std::max(from, 1);
        to = std::min(to, pages);
        if (from > to) return false;
        doc.Pages.erase(doc.Pages.begin() + to, doc.Pages.end());
        doc.Pages.erase(doc.Pages.begin(), doc.Pages.begin() + (from - 1));
        doc.Copies = copies;
        doc.Duplex = duplex;
        CurrentBackend().Submit(std::move(doc));
        return true;
    });
}

void ReportLayout::Show() {
    ReportingErrors([&] {
        RefreshDefaultPrinter();
        Document doc = RenderFor(CurrentPrinter());
        Window.Caption = Caption;
        CurrentBackend().ShowPreview(doc, Window);
    });
}

} // namespace print
