// What the server tests share: the private server of the test command (TCEPE_SERVIDOR_TESTE),
// a private server of one test alone (scripts/servidor-firebird-teste.sh), the sample on a
// server, the unattended answers of `tcepe-cli export --yes` and the remittance files of a run.
#pragma once

#include "core/Prompter.h"
#include "core/db/Database.h"
#include "sagres/Exportacao.h"
#include "support/ExecutaCli.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace tcepe::testing {

struct Servidor {
    QString endereco; // "127.0.0.1/PORTA"
    QString senha;
    QString erro;     // why the server is not there
};

inline QString lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// The server whose folder the start script filled (its address and SYSDBA's password).
inline Servidor servidorDaPasta(const QString &pasta)
{
    Servidor s;
    s.endereco = lerArquivo(pasta + QStringLiteral("/endereco"));
    s.senha = lerArquivo(pasta + QStringLiteral("/senha"));
    if (pasta.isEmpty() || s.endereco.isEmpty() || s.senha.isEmpty())
        s.erro = QStringLiteral("o servidor Firebird de teste não está no ar (TCEPE_SERVIDOR_TESTE=%1). Rode pelo ctest, "
                                "que o inicia, ou: scripts/servidor-firebird-teste.sh start PASTA e "
                                "TCEPE_SERVIDOR_TESTE=PASTA")
                     .arg(pasta);
    return s;
}

inline Servidor servidorDeTeste()
{
    return servidorDaPasta(qEnvironmentVariable("TCEPE_SERVIDOR_TESTE"));
}

// The user and password reach the program as the session reads them: from the environment.
inline QProcessEnvironment ambiente(const Servidor &s)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), s.senha);
    return env;
}

inline db::ConnectionSettings credenciais(const Servidor &s)
{
    db::ConnectionSettings c;
    c.user = QStringLiteral("SYSDBA");
    c.password = s.senha;
    return c;
}

inline QStringList argsExportacao(const QString &home, const QString &remessa)
{
    QDir().mkpath(remessa);
    return {QStringLiteral("--home"), home, QStringLiteral("export"), QStringLiteral("--month"), QStringLiteral("05"),
            QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--folder"), remessa + QLatin1Char('/'),
            QStringLiteral("--yes")};
}

// A private server of one test (the test stops it while a run uses it): started by the script
// the test command uses, stopped and its folder removed when the object goes.
class ServidorProprio {
public:
    explicit ServidorProprio(QString pasta) : pasta_(std::move(pasta)) {}
    ~ServidorProprio() { para(); }
    ServidorProprio(const ServidorProprio &) = delete;
    ServidorProprio &operator=(const ServidorProprio &) = delete;

    // Empty when it answers; otherwise what the script said.
    QString inicia()
    {
        const QString saida = script(QStringLiteral("start"));
        dados = servidorDaPasta(pasta_);
        return dados.erro.isEmpty() ? QString() : saida;
    }
    // Ends the server (the script waits until its process is gone).
    void para()
    {
        if (!parado_)
            script(QStringLiteral("stop"));
        parado_ = true;
    }
    const QString &pasta() const { return pasta_; }

    Servidor dados;

private:
    QString script(const QString &acao)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral(TCEPE_SCRIPT_SERVIDOR), acao, pasta_});
        p.waitForFinished(-1);
        return QString::fromUtf8(p.readAll());
    }

    QString pasta_;
    bool parado_ = false;
};

// Answers as `tcepe-cli export --yes` does, and keeps every text to show when a run stops.
class PrompterSimRegistra : public Prompter {
public:
    QStringList textos;
    void message(const QString &, const QString &texto, Icon) override { textos << texto; }
    bool question(const QString &, const QString &texto) override
    {
        textos << texto;
        return true;
    }
    int choice(const QString &, const QString &texto, const QStringList &, Icon) override
    {
        textos << texto;
        return 1; // the payment-allocation dialog: "&Já efetuei!"
    }
    std::string todos() const { return textos.join(QStringLiteral("\n---\n")).toStdString(); }
};

// Runs an action once when the run starts a file (its title on the label): a point of the run
// the progress already reports, so "while the run runs" needs no clock.
class AoIniciarArquivo : public SemProgresso {
public:
    void em(const QString &titulo, std::function<void()> acao) { acoes_[titulo] = std::move(acao); }
    void setLabel(const QString &texto) override
    {
        const auto it = acoes_.find(texto);
        if (it == acoes_.end())
            return;
        const std::function<void()> acao = std::move(it->second);
        acoes_.erase(it);
        acao();
    }
    // The actions whose file the run never started.
    bool pendentes() const { return !acoes_.empty(); }

private:
    std::map<QString, std::function<void()>> acoes_;
};

// The city hall's run of `referencia` with the options the month box sets, as the command line
// chooses them.
inline sagres::EscolhasExportacao escolhas(int referencia, const QString &remessa)
{
    const sagres::PeriodoReferencia mes = sagres::periodoDaReferencia(referencia, 2024);
    sagres::EscolhasExportacao e;
    e.referencia = referencia;
    e.empresa = QStringLiteral("1");
    e.unidade = QStringLiteral("1101");
    e.pasta = remessa + QLatin1Char('/');
    e.chINICIAL = mes.chINICIAL;
    e.chElenco = mes.chElenco;
    return e;
}

// The files of a remittance folder by name.
inline QMap<QString, QByteArray> arquivosDaRemessa(const QString &pasta)
{
    QMap<QString, QByteArray> r;
    for (const QString &nome : QDir(pasta).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile f(QDir(pasta).filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            r.insert(nome, f.readAll());
    }
    return r;
}

// May's files of the embedded sample's first run (the sample made once per test binary).
inline QMap<QString, QByteArray> maioEmbarcado(const QString &amostra)
{
    static QTemporaryDir pasta;
    static QMap<QString, QByteArray> arquivos;
    if (arquivos.isEmpty()) {
        const QString remessa = pasta.filePath(QStringLiteral("maio"));
        const SaidaCli s = executaCli(argsExportacao(amostra, remessa));
        EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
        arquivos = arquivosDaRemessa(remessa);
    }
    return arquivos;
}

// The names of the files that differ between two remittances (or are in one only).
inline QStringList diferencas(const QMap<QString, QByteArray> &a, const QMap<QString, QByteArray> &b)
{
    QStringList r;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (b.value(it.key()) != it.value() || !b.contains(it.key()))
            r << it.key();
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()))
            r << it.key();
    return r;
}

class ServidorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        servidor = servidorDeTeste();
        ASSERT_TRUE(servidor.erro.isEmpty()) << servidor.erro.toStdString();
        // The export's own extra connections (the balances) read the session's settings.
        qputenv("ISC_USER", "SYSDBA");
        qputenv("ISC_PASSWORD", servidor.senha.toUtf8());
    }

    // `tcepe-cli demo create PASTA --servidor ENDERECO` in a new folder; empty (and a failure)
    // when it did not make one.
    QString amostraNoServidor(const Servidor &s, const QString &nome = QStringLiteral("servidor"))
    {
        const QString pasta = dir.filePath(nome);
        const SaidaCli r = executaCli({QStringLiteral("demo"), QStringLiteral("create"), pasta, QStringLiteral("--servidor"),
                                       s.endereco},
                                      ambiente(s));
        EXPECT_EQ(r.codigo, 0) << r.err.toStdString() << r.out.toStdString();
        return r.codigo == 0 ? pasta : QString();
    }
    QString amostraNoServidor() { return amostraNoServidor(servidor); }

    QString base(const QString &pasta) const { return base(servidor, pasta); }
    static QString base(const Servidor &s, const QString &pasta)
    {
        return s.endereco + QLatin1Char(':') + pasta + QStringLiteral("/ARQ2024/ORVA2024.FDB");
    }

    Servidor servidor;
    QTemporaryDir dir;
};

} // namespace tcepe::testing
