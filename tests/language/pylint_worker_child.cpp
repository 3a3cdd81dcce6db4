// Second process of the worker-file test: starts a stand-in Maya on the
// preferences folder named by its argument, makes one pylint worker, prints
// "ready" and keeps the worker until its standard input closes.
#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

#include "language/PylintWorker.h"
#include "te2host/StandIn.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    te2host::StandInOptions options;
    options.prefsDir = argv[1];
    te2host::ScopedStandIn standIn(options);
    PylintWorker worker;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {}
    return 0;
}
