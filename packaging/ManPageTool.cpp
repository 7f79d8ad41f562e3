// Writes the program's manual page, made from its --help text, to a file.
#include <cstdio>
#include <fstream>

#include "app/CommandLine.h"
#include "app/ManPage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: kw_manpage DATE FILE\n", stderr);
        return 2;
    }
    std::ofstream out(argv[2]);
    out << kw::ManPageFromHelp(kw::UsageText(), argv[1]);
    return out.flush() ? 0 : 1;
}
