// testing/PrintedPdf.h -- a printout as it comes out of the PDF printer, on every paper and
// margin a shop may have: Letter and A4, each with a printer that cannot mark 0, 4.2 mm, a
// quarter inch or half an inch at the edges. Each document is written as PDF once; its words
// are read back with one pdftotext -bbox call and its ink with one pdftoppm call, and both are
// checked against the printable area of their page.
//
//     testsupport::PrintedPdfs pdfs("orders");
//     for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
//         SCOPED_TRACE(paper.Name);
//         testsupport::UsePaper(backend, paper);
//         ... print ...
//         const testsupport::PdfText text = pdfs.Check("orders", paper, backend.Printed);
//         EXPECT_EQ(testsupport::RecordsNotOnceIn(text, orderNumbers), "");
//     }
//
// The test needs poppler-utils (pdftotext, pdftoppm).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/Process.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/qt/QtPrint.h"
#include "testing/FileBytes.h"
#include "testing/TempFolder.h"

namespace testsupport {

struct Paper {
    std::string Name;         // "A4 0.25in", also the PDF's file-name part
    int PaperSize = print::vbPRPSLetter;
    double Margin = 0;        // twips the printer cannot mark on each edge
};

// Letter and A4 at margins of 0, 4.2 mm, a quarter inch and half an inch.
inline const std::vector<Paper>& EveryPaper() {
    static const std::vector<Paper> papers = [] {
        std::vector<Paper> list;
        const std::pair<const char*, double> margins[] = {
            {"0", 0}, {"4.2mm", 4.2 * print::TwipsPerInch / 25.4}, {"0.25in", 360}, {"0.5in", 720}};
        for (auto [paper, size] : {std::pair{"Letter", print::vbPRPSLetter}, std::pair{"A4", print::vbPRPSA4}})
            for (auto [name, margin] : margins) list.push_back({std::string(paper) + " " + name, size, margin});
        return list;
    }();
    return papers;
}

// Every printer of the test's backend gets that paper and margins, the jobs printed so far
// are forgotten, and the current printer is made afresh on it.
inline void UsePaper(print::HeadlessBackend& backend, const Paper& paper) {
    if (backend.Installed.empty()) backend.Installed.push_back(print::PrinterInfo{"Printer"});
    for (print::PrinterInfo& info : backend.Installed) {
        info.PaperSize = paper.PaperSize;
        info.MarginLeft = info.MarginTop = info.MarginRight = info.MarginBottom = paper.Margin;
    }
    backend.Printed.clear();
    backend.Previewed.clear();
    print::SetBackend(&backend);
}

struct PdfWord {
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;   // points from the sheet's top-left corner
    std::string Text;                                 // UTF-8, as pdftotext gives it
};

struct PdfPage {
    double Width = 0, Height = 0;   // points
    std::vector<PdfWord> Words;
};

struct PdfText {
    std::vector<PdfPage> Pages;
    // Every word of every page, counted.
    std::map<std::string, int> Count() const {
        std::map<std::string, int> n;
        for (const PdfPage& p : Pages)
            for (const PdfWord& w : p.Words) ++n[w.Text];
        return n;
    }
};

namespace pdfdetail {

inline double Attribute(const std::string& tag, const std::string& name) {
    const size_t at = tag.find(" " + name + "=\"");
    return at == std::string::npos ? 0 : std::stod(tag.substr(at + name.size() + 3));
}

inline std::string Unescape(std::string s) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (auto [from, to] : entities)
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::string(from).size(), to);
    return s;
}

} // namespace pdfdetail

// The pages and word boxes of pdftotext -bbox's XHTML.
inline PdfText ParseBbox(const std::string& html) {
    PdfText text;
    size_t at = 0;
    while ((at = html.find('<', at)) != std::string::npos) {
        const size_t end = html.find('>', at);
        if (end == std::string::npos) break;
        const std::string tag = html.substr(at, end - at + 1);
        if (tag.starts_with("<page ")) {
            text.Pages.push_back({pdfdetail::Attribute(tag, "width"), pdfdetail::Attribute(tag, "height"), {}});
        } else if (tag.starts_with("<word ") && !text.Pages.empty()) {
            const size_t close = html.find("</word>", end);
            if (close == std::string::npos) break;
            text.Pages.back().Words.push_back({pdfdetail::Attribute(tag, "xMin"), pdfdetail::Attribute(tag, "yMin"),
                                               pdfdetail::Attribute(tag, "xMax"), pdfdetail::Attribute(tag, "yMax"),
                                               pdfdetail::Unescape(html.substr(end + 1, close - end - 1))});
        }
        at = end + 1;
    }
    return text;
}

// A binary PGM (P5, 8 bits) as pdftoppm -gray writes it.
struct Gray {
    int Width = 0, Height = 0;
    std::string Pixels;
    bool Read(const std::string& bytes) {
        std::istringstream in(bytes);
        std::string magic;
        int max = 0;
        in >> magic >> Width >> Height >> max;
        in.get();
        if (magic != "P5" || max != 255 || Width <= 0 || Height <= 0) return false;
        Pixels = bytes.substr(static_cast<size_t>(in.tellg()));
        return Pixels.size() >= static_cast<size_t>(Width) * static_cast<size_t>(Height);
    }
    int At(int x, int y) const { return static_cast<unsigned char>(Pixels[static_cast<size_t>(y) * Width + x]); }
};

// The Qt application of the tests that draw through Qt (PDF files, window pictures), made once,
// offscreen, by the first call (testing/PrintedPdf_test.cpp).
void StartQtApplication();

// Writes each document as PDF into a folder of its own (named from `prefix`, removed with it)
// and reads it back.
class PrintedPdfs {
public:
    explicit PrintedPdfs(const std::string& prefix) : folder_(MakeTempFolder(prefix)) { StartQtApplication(); }
    ~PrintedPdfs() { RemoveFolder(folder_); }
    PrintedPdfs(const PrintedPdfs&) = delete;
    PrintedPdfs& operator=(const PrintedPdfs&) = delete;

    // How far past the printable area a word box or ink may reach, in points: pdftotext's box
    // reaches a twentieth of its height below the line a run stands on (the face's descent is
    // deeper than the line's), and the rendering rounds to pixels and draws half of a pen that
    // straddles an edge outside it.
    static constexpr double WordSlack = 0.3;
    static double WordSlackBelow(const PdfWord& w) { return 0.1 + 0.05 * (w.YMax - w.YMin); }
    static constexpr double InkSlack = 1.0;

    // Writes the documents (normally one) as `name` on `paper`, fails the test for every word
    // and every patch of ink outside the printable area of its page, and gives the words of all
    // the documents' pages in order.
    PdfText Check(const std::string& name, const Paper& paper, const std::vector<print::Document>& docs) {
        PdfText all;
        EXPECT_FALSE(docs.empty()) << name << " printed nothing";
        for (size_t d = 0; d < docs.size(); ++d) {
            std::string file = name + " " + paper.Name + (docs.size() > 1 ? " " + std::to_string(d + 1) : "");
            std::replace(file.begin(), file.end(), ' ', '_');
            PdfText one = CheckOne(folder_ + "/" + file, docs[d]);
            for (PdfPage& p : one.Pages) all.Pages.push_back(std::move(p));
        }
        return all;
    }

private:
    PdfText CheckOne(const std::string& base, const print::Document& doc) {
        const std::string pdf = base + ".pdf";
        EXPECT_TRUE(qt::WritePdf(doc, pdf)) << pdf;
        EXPECT_EQ(os::RunAndWait({"pdftotext", "-bbox", pdf, base + ".html"}), 0) << pdf;
        PdfText text = ParseBbox(ReadFileBytes(base + ".html"));
        EXPECT_EQ(text.Pages.size(), doc.Pages.size()) << pdf;
        for (size_t i = 0; i < std::min(text.Pages.size(), doc.Pages.size()); ++i) {
            const Area a = AreaOf(doc.Pages[i]);
            int outside = 0;
            std::string worst;
            double worstBy = 0;
            for (const PdfWord& w : text.Pages[i].Words) {
                const double by = std::max({a.Left - WordSlack - w.XMin, w.XMax - a.Right - WordSlack,
                                            a.Top - WordSlack - w.YMin, w.YMax - a.Bottom - WordSlackBelow(w)});
                if (by <= 0) continue;
                ++outside;
                if (by <= worstBy) continue;
                worstBy = by;
                std::ostringstream o;
                o << "\"" << w.Text << "\" at (" << w.XMin << ", " << w.YMin << ")-(" << w.XMax << ", " << w.YMax << ")";
                worst = o.str();
            }
            EXPECT_EQ(outside, 0) << pdf << " page " << i + 1 << ": words outside (" << a.Left << ", " << a.Top
                                  << ")-(" << a.Right << ", " << a.Bottom << "), the farthest " << worst << ", "
                                  << worstBy << " pt past";
        }
        CheckInk(base, doc);
        return text;
    }

    struct Area {
        double Left, Top, Right, Bottom;   // points
    };
    static Area AreaOf(const print::Page& p) {
        const double pt = print::TwipsPerPoint;
        return {p.PrintableLeft / pt, p.PrintableTop / pt, (p.PrintableLeft + p.PrintableWidth) / pt,
                (p.PrintableTop + p.PrintableHeight) / pt};
    }

    // Every page drawn at 72 dots per inch (a pixel a point): no dark pixel wholly outside the
    // printable area widened by InkSlack.
    void CheckInk(const std::string& base, const print::Document& doc) {
        namespace fs = std::filesystem;
        const std::string dir = base + ".ink";
        fs::create_directories(dir);
        EXPECT_EQ(os::RunAndWait({"pdftoppm", "-gray", "-r", "72", base + ".pdf", dir + "/p"}), 0) << base;
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().string());
        std::sort(files.begin(), files.end());   // p-01.pgm, p-02.pgm ...: one width of number
        EXPECT_EQ(files.size(), doc.Pages.size()) << base;
        for (size_t i = 0; i < std::min(files.size(), doc.Pages.size()); ++i) {
            Gray g;
            ASSERT_TRUE(g.Read(ReadFileBytes(files[i]))) << files[i];
            const Area a = AreaOf(doc.Pages[i]);
            int outside = 0, firstX = 0, firstY = 0;
            for (int y = 0; y < g.Height; ++y)
                for (int x = 0; x < g.Width; ++x) {
                    if (g.At(x, y) > 160) continue;
                    const bool in = x + 1 > a.Left - InkSlack && x < a.Right + InkSlack && y + 1 > a.Top - InkSlack &&
                                    y < a.Bottom + InkSlack;
                    if (in) continue;
                    if (outside++ == 0) firstX = x, firstY = y;
                }
            EXPECT_EQ(outside, 0) << base << ".pdf page " << i + 1 << ": ink outside (" << a.Left << ", " << a.Top
                                  << ")-(" << a.Right << ", " << a.Bottom << "), first at pixel (" << firstX << ", "
                                  << firstY << ")";
        }
        fs::remove_all(dir);
    }

    std::string folder_;
};

// The records (each a word the printout prints once per record) that are not on the pages
// exactly once, as "000134 x0, 000137 x2"; "" when every one is there once.
inline std::string RecordsNotOnceIn(const PdfText& text, const std::vector<std::string>& records) {
    const std::map<std::string, int> count = text.Count();
    std::string wrong;
    for (const std::string& r : records) {
        const auto it = count.find(r);
        const int n = it == count.end() ? 0 : it->second;
        if (n != 1) wrong += (wrong.empty() ? "" : ", ") + r + " x" + std::to_string(n);
    }
    return wrong;
}

} // namespace testsupport
