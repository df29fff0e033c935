// Runs tcepe-cli as the accountant does and waits for it to end, however long that takes
// (ctest's timeout is the only one): its exit code, standard output and standard error.
// The test binary defines TCEPE_CLI, the program's path in the build tree.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace tcepe::testing {

struct SaidaCli {
    int codigo = -1; // the exit code; -1 when the program did not start or crashed
    QString out;
    QString err;
};

inline QString programaCli()
{
    return QStringLiteral(TCEPE_CLI);
}

inline SaidaCli executaCli(const QStringList &args,
                           const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(programaCli(), args);
    SaidaCli s;
    if (!p.waitForStarted(-1)) {
        s.err = QStringLiteral("tcepe-cli não iniciou: ") + p.errorString();
        return s;
    }
    p.waitForFinished(-1);
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    if (p.exitStatus() == QProcess::NormalExit)
        s.codigo = p.exitCode();
    else
        s.err += QStringLiteral("\ntcepe-cli terminou de forma anormal: ") + p.errorString();
    return s;
}

} // namespace tcepe::testing
