// Another running copy of the program, as far as the instance lock is concerned: it takes the lock
// file it is given, says "HELD" and waits until it is ended (SIGTERM ends it).
#include "app/shell/SingleInstance.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: instance_lock_probe LOCKFILE\n", stderr);
        return 2;
    }
    SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    if (instance.TryAcquire() != SingleInstance::Result::Acquired) {
        std::puts("NOT HELD");
        return 1;
    }
    std::puts("HELD");
    std::fflush(stdout);
    for (;;)
        pause();
}
