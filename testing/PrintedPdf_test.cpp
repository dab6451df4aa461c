// testing/PrintedPdf_test.cpp -- the Qt application the tests draw in, and how pdftotext's
// word boxes are read back.
#include "testing/PrintedPdf.h"

#include <QApplication>

#include <cstdlib>

namespace testsupport {

void StartQtApplication() {
    // Qt allows one application object per process, so one that already exists is kept, on
    // whatever platform it started with.
    if (QCoreApplication::instance()) return;
    // Qt picks its platform while the application is constructed, so this has to be set first.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication holds argc by reference and needs argv for its whole life, hence static
    // storage.
    static int argc = 1;
    static char name[] = "printouts";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);   // lives as long as the test program
}

namespace {

TEST(PrintedPdfTest, WordBoxesAreReadPerPageWithTheirEntities) {
    const PdfText text = ParseBbox(
        "<doc>\n<page width=\"612.000000\" height=\"792.000000\">\n"
        "<word xMin=\"18.000000\" yMin=\"20.500000\" xMax=\"61.206250\" yMax=\"29.562500\">A&amp;B</word>\n"
        "</page>\n<page width=\"595.275591\" height=\"841.889764\">\n"
        "<word xMin=\"1.5\" yMin=\"2\" xMax=\"3\" yMax=\"4.25\">&lt;000134&gt;</word>\n"
        "<word xMin=\"5\" yMin=\"2\" xMax=\"9\" yMax=\"4.25\">000134</word>\n</page>\n</doc>");
    ASSERT_EQ(text.Pages.size(), 2u);
    EXPECT_DOUBLE_EQ(text.Pages[1].Height, 841.889764);
    ASSERT_EQ(text.Pages[0].Words.size(), 1u);
    EXPECT_EQ(text.Pages[0].Words[0].Text, "A&B");
    EXPECT_DOUBLE_EQ(text.Pages[0].Words[0].XMax, 61.20625);
    EXPECT_DOUBLE_EQ(text.Pages[1].Words[0].YMax, 4.25);
    EXPECT_EQ(text.Pages[1].Words[0].Text, "<000134>");
    // Words are counted whole: the 000134 in angle brackets is another word than the bare one,
    // which therefore counts once, and only the absent 000135 is reported.
    EXPECT_EQ(RecordsNotOnceIn(text, {"000134", "A&B", "000135"}), "000135 x0");
}

} // namespace
} // namespace testsupport
