// bench/BareWindowMain.cpp -- `bare_window /D=DIR`: the start-up benchmark's anchor. A plain
// Qt program that opens one form (a few labelled boxes and two buttons) and, once it is
// shown, writes "End of Main()." to DIR/XVBARE.LOG as the main program does to its log; then
// it waits in its event loop until it is ended.
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string dir;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("/D=", 0) == 0) dir = std::string(argv[i]).substr(3);
    if (dir.empty()) {
        std::fprintf(stderr, "usage: bare_window /D=DIR\n");
        return 2;
    }
    QApplication app(argc, argv);
    QWidget form;
    form.setWindowTitle("Bare window");
    auto* fields = new QFormLayout;
    for (const char* caption : {"Name", "Address", "City", "Phone"}) fields->addRow(caption, new QLineEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(new QPushButton("OK"));
    buttons->addWidget(new QPushButton("Cancel"));
    auto* all = new QVBoxLayout(&form);
    all->addLayout(fields);
    all->addLayout(buttons);
    form.resize(480, 200);
    form.show();

    if (std::FILE* log = std::fopen((dir + "/XVBARE.LOG").c_str(), "wb")) {
        std::fputs("End of Main().\r\n", log);
        std::fclose(log);
    }
    return app.exec();
}
