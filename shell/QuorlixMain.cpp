// shell/QuorlixMain.cpp -- entry point of the main program.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string dataDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("/D=", 0) == 0 || a.rfind("/d=", 0) == 0) dataDir = a.substr(3);
    }
    std::printf("Quorlix 6.0.0, the shop office program. Data directory: %s\n",
                dataDir.empty() ? "(none)" : dataDir.c_str());
    return 0;
}
