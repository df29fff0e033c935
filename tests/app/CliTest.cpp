// tcepe-cli as the accountant runs it: its help, its messages and its exit codes, and the end
// of a run interrupted by Ctrl+C or SIGTERM; and the desktop program ended by SIGTERM.
#include "support/AmostraCompartilhada.h"
#include "support/ExecutaCli.h"
#include "support/InstalacaoMinima.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <signal.h>

using tcepe::testing::executaCli;
using tcepe::testing::SaidaCli;

namespace {

TEST(Cli, HelpListsTheCommands)
{
    const SaidaCli s = executaCli({QStringLiteral("--help")});
    EXPECT_EQ(s.codigo, 0);
    EXPECT_TRUE(s.out.contains(QStringLiteral("demo create PASTA"))) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("\n  info\n"))) << s.out.toStdString();
    const SaidaCli desconhecido = executaCli({QStringLiteral("exportar-tudo")});
    EXPECT_EQ(desconhecido.codigo, 3);
    EXPECT_EQ(desconhecido.err.trimmed(), QStringLiteral("[TCE-PE] Comando desconhecido: exportar-tudo (veja --help)"));
}

// The parser's cases are OpcoesExportacaoTest's; here the process: help on standard output with
// exit 0, a usage error on standard error with exit 3, both before any session is opened.
TEST(Cli, ExportHelpAndUsageErrors)
{
    const SaidaCli ajuda = executaCli({QStringLiteral("export"), QStringLiteral("--help")});
    EXPECT_EQ(ajuda.codigo, 0) << ajuda.err.toStdString();
    EXPECT_TRUE(ajuda.out.startsWith(QStringLiteral("Uso: tcepe-cli [--home PASTA] export --month MM"))) << ajuda.out.toStdString();
    EXPECT_TRUE(ajuda.out.contains(QStringLiteral("--no-initial        grava os arquivos iniciais vazios")))
        << ajuda.out.toStdString();
    EXPECT_TRUE(ajuda.err.isEmpty()) << ajuda.err.toStdString();

    QTemporaryDir vazio;
    const SaidaCli erro = executaCli({QStringLiteral("--home"), vazio.path(), QStringLiteral("export"),
                                      QStringLiteral("--month"), QStringLiteral("05"), QStringLiteral("--entity"),
                                      QStringLiteral("1")});
    EXPECT_EQ(erro.codigo, 3);
    EXPECT_TRUE(erro.err.startsWith(QStringLiteral("[TCE-PE] --month, --entity e --folder são obrigatórios.\nUso: tcepe-cli export ")))
        << erro.err.toStdString();
    EXPECT_TRUE(erro.out.isEmpty()) << erro.out.toStdString();
}

TEST(Cli, SampleInstallationOpensAndIsNotOverwrittenByAccident)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("instalacao"));
    const SaidaCli criada = executaCli({QStringLiteral("demo"), QStringLiteral("create"), pasta});
    ASSERT_EQ(criada.codigo, 0) << criada.err.toStdString();
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/ARQ2024/ORVA2024.FDB")));

    const SaidaCli info = executaCli({QStringLiteral("--home"), pasta, QStringLiteral("info")});
    EXPECT_EQ(info.codigo, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Exercício: 2024"))) << info.out.toStdString();

    const SaidaCli denovo = executaCli({QStringLiteral("demo"), QStringLiteral("create"), pasta});
    EXPECT_EQ(denovo.codigo, 3);
    EXPECT_TRUE(denovo.err.startsWith(QStringLiteral("[TCE-PE] A pasta já contém uma instalação (ORVA.INI)")))
        << denovo.err.toStdString();
}

TEST(Cli, MissingDatabaseIsAMessageAndExitCode4)
{
    QTemporaryDir vazio;
    const SaidaCli s = executaCli({QStringLiteral("--home"), vazio.path(), QStringLiteral("info")});
    EXPECT_EQ(s.codigo, 4);
    // The system's words, then why (no ORVA.INI: no year, so no such file) and where.
    EXPECT_TRUE(s.err.startsWith(QStringLiteral("[Erro na Base de Dados] Base de Dados do sistema não encontrada !!! O "
                                                 "Sistema será finalizado.\n\no arquivo não existe (")))
        << s.err.toStdString();
}

// The export of May on the sample, interrupted once its first file is done: the status list
// shows it on standard output while the run writes the next ones.
struct Interrompida {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int codigo = -1;
    QString out;
    QString err;
    QStringList naPasta; // what the remittance folder holds afterwards
};

// `pasta`: the remittance folder, a new one when empty.
Interrompida interrompeExportacao(int sinal, const QString &pasta = {})
{
    Interrompida r;
    const QString home = tcepe::testing::amostraCompartilhada();
    if (home.isEmpty())
        return r;
    QTemporaryDir nova;
    const QString remessa = pasta.isEmpty() ? nova.path() : pasta;
    QProcess p;
    p.start(tcepe::testing::programaCli(),
            {QStringLiteral("--home"), home, QStringLiteral("export"), QStringLiteral("--month"), QStringLiteral("05"),
             QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--folder"), remessa + QLatin1Char('/'),
             QStringLiteral("--yes")});
    if (!p.waitForStarted(-1)) {
        r.err = p.errorString();
        return r;
    }
    const QByteArray cabecalho = "Arquivo | Status | Linhas | Tamanho\n";
    QByteArray out;
    const auto arquivoPronto = [&] {
        const qsizetype i = out.indexOf(cabecalho);
        return i >= 0 && out.indexOf('\n', i + cabecalho.size()) >= 0;
    };
    while (!arquivoPronto() && p.waitForReadyRead(-1))
        out += p.readAllStandardOutput();
    if (arquivoPronto())
        ::kill(pid_t(p.processId()), sinal);
    else
        ADD_FAILURE() << "the run ended before a file was done";
    p.waitForFinished(-1);
    r.status = p.exitStatus();
    r.codigo = p.exitCode();
    r.out = QString::fromUtf8(out + p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    r.naPasta = QDir(remessa).entryList(QDir::Files | QDir::Hidden);
    return r;
}

TEST(Cli, CtrlCAndSigtermStopTheExportAtOnce)
{
    const struct {
        int sinal;
        int codigo;
    } casos[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sinal);
        const Interrompida r = interrompeExportacao(c.sinal);
        EXPECT_EQ(r.status, QProcess::NormalExit) << "no crash\n" << r.err.toStdString();
        EXPECT_EQ(r.codigo, c.codigo) << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith(QStringLiteral("[TCE-PE] Exportação interrompida.\n"))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("Base de Dados"))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("[Resultado"))) << "the run did not reach its end";
    }
}

// The run writes into a working folder and moves its files into the remittance folder only at
// its end: an interrupted run leaves no file of its remittance under its final name.
TEST(Cli, AnInterruptedExportLeavesNoRemittanceFile)
{
    const Interrompida r = interrompeExportacao(SIGINT);
    ASSERT_EQ(r.codigo, 130) << r.err.toStdString();
    for (const QString &arquivo : r.naPasta)
        EXPECT_FALSE(arquivo.startsWith(QStringLiteral("001101052024"))) << "left under its final name: "
                                                                          << arquivo.toStdString();
}

// A run killed outright (no handler runs) over an earlier remittance of the same prefix: the
// folder keeps the earlier files whole and alone, and the next run clears what the killed one
// left and puts its own set in place.
TEST(Cli, AKilledRunLeavesTheEarlierRemittanceWhole)
{
    QTemporaryDir remessa;
    const QStringList anteriores{QStringLiteral("001101052024Orcamento.txt"), QStringLiteral("001101052024Empenhos.txt"),
                                 QStringLiteral("001101052024RemuneracaoAgentesEletivos.txt")};
    for (const QString &nome : anteriores) {
        QFile f(remessa.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("remessa anterior\r\n");
    }
    const Interrompida morta = interrompeExportacao(SIGKILL, remessa.path());
    EXPECT_EQ(morta.status, QProcess::CrashExit);
    QStringList esperados = anteriores;
    esperados.sort();
    EXPECT_EQ(morta.naPasta, esperados) << "no file of the killed run beside the earlier ones";
    for (const QString &nome : anteriores) {
        QFile f(remessa.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("remessa anterior\r\n")) << nome.toStdString();
    }
    EXPECT_EQ(QDir(remessa.path()).entryList({QStringLiteral(".tcepe-*")}, QDir::Dirs | QDir::Hidden).size(), 1)
        << "the killed run's working folder";

    const tcepe::testing::SaidaCli depois = tcepe::testing::executaCli(
        {QStringLiteral("--home"), tcepe::testing::amostraCompartilhada(), QStringLiteral("export"),
         QStringLiteral("--month"), QStringLiteral("05"), QStringLiteral("--entity"), QStringLiteral("1"),
         QStringLiteral("--folder"), remessa.path() + QLatin1Char('/'), QStringLiteral("--yes")});
    EXPECT_EQ(depois.codigo, 0) << depois.err.toStdString();
    EXPECT_TRUE(QDir(remessa.path()).entryList({QStringLiteral(".tcepe-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFile::exists(remessa.filePath(QStringLiteral("001101052024RemuneracaoAgentesEletivos.txt"))))
        << "a file of the earlier set that this run does not write (an annual file) goes";
    QFile empenhos(remessa.filePath(QStringLiteral("001101052024Empenhos.txt")));
    ASSERT_TRUE(empenhos.open(QIODevice::ReadOnly));
    EXPECT_NE(empenhos.readAll(), QByteArray("remessa anterior\r\n"));
}

// Whether the process has a handler for SIGTERM (SigCgt of /proc/PID/status).
bool trataSigterm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith("SigCgt:"))
            return (linha.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

TEST(Desktop, SigtermClosesTheProgramAsSairDoes)
{
    QTemporaryDir dir;
    tcepe::testing::criaInstalacaoMinima(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TCEPE_DESKTOP), {QStringLiteral("--home"), dir.path(), QStringLiteral("OPERADOR")});
    ASSERT_TRUE(p.waitForStarted(-1)) << p.errorString().toStdString();
    // From the moment the program handles the signal, a SIGTERM ends it as "Sair" does, also one
    // that comes while the session is still opening.
    while (p.state() == QProcess::Running && !trataSigterm(p.processId()))
        QThread::msleep(5);
    ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
    ::kill(pid_t(p.processId()), SIGTERM);
    p.waitForFinished(-1);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

} // namespace
