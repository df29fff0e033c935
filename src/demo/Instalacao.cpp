#include "Instalacao.h"

#include "core/db/Database.h"
#include "core/db/SqlScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QStringEncoder>

namespace tcepe::demo {

namespace {

QString comBarra(const QString &pasta)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

void gravarArquivo(const QString &caminho, const QByteArray &conteudo)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw InstalacaoError(QStringLiteral("Não foi possível gravar o arquivo: ") + caminho);
}

void removerBase(const QString &caminho)
{
    if (QFile::exists(caminho) && !QFile::remove(caminho))
        throw InstalacaoError(QStringLiteral("Não foi possível substituir o arquivo: ") + caminho);
}

// The host's client record and its entities: enough for the program to start.
void preencherCadastroMinimo(db::Connection &c, int ano)
{
    db::Transaction tx(c);
    tx.execute(QStringLiteral(
                   "INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC, EST, CID, EMPRESA, FORMATO_EMP, PREN, PRE, "
                   "TESN, TES, CONN, CON, PCASP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {QString::number(ano), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO ARARIPE"),
                QStringLiteral("RUA DA MATRIZ, 100 - CENTRO"), QStringLiteral("11.222.333/0001-81"),
                QStringLiteral("PE"), QStringLiteral("SÃO BENTO DO ARARIPE"), 1, QStringLiteral("P"),
                QStringLiteral("JOSÉ CARLOS DE ALBUQUERQUE"), QStringLiteral("PREFEITO"),
                QStringLiteral("MARIA DAS GRAÇAS LIMA"), QStringLiteral("SECRETÁRIA DE FINANÇAS"),
                QStringLiteral("ANTÔNIO FERREIRA D'ÁVILA"), QStringLiteral("CONTADOR CRC-PE 012345/O-1"),
                QStringLiteral("S")});
    const struct {
        int empresa;
        const char *nome;
        const char *tipo;
        int unidade;
    } entidades[] = {
        {1, "PREFEITURA MUNICIPAL DE SÃO BENTO DO ARARIPE", "1", 1101},
        {2, "CÂMARA MUNICIPAL DE SÃO BENTO DO ARARIPE", "2", 1102},
        {3, "FUNDO DE PREVIDÊNCIA DOS SERVIDORES DE SÃO BENTO DO ARARIPE", "8", 1101},
    };
    for (const auto &e : entidades)
        tx.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (?, ?, ?, ?)"),
                   {e.empresa, QString::fromUtf8(e.nome), QString::fromUtf8(e.tipo), e.unidade});
    tx.commit();
}

QString criarBaseHost(const QString &pasta, int ano, const std::function<void(const QString &)> &registro)
{
    const QString arq = comBarra(pasta) + QStringLiteral("ARQ%1").arg(ano);
    if (!QDir().mkpath(arq))
        throw InstalacaoError(QStringLiteral("Não é possível criar o diretório: ") + arq);
    const QString base = arq + QStringLiteral("/ORVA%1.FDB").arg(ano);
    removerBase(base);
    db::Connection c = db::Connection::create(base);
    db::runScriptFile(c, pastaEsquemas() + QStringLiteral("/host/schema.sql"));
    preencherCadastroMinimo(c, ano);
    c.close();
    registro(QStringLiteral("  %1").arg(base));
    return base;
}

} // namespace

QString pastaEsquemas()
{
    const QString env = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TCEPE_DB_DIR"));
    return env.isEmpty() ? QStringLiteral(TCEPE_DB_DIR) : env;
}

void criarInstalacao(const OpcoesInstalacao &opcoes, const std::function<void(const QString &)> &registro)
{
    if (opcoes.pasta.trimmed().isEmpty())
        throw InstalacaoError(QStringLiteral("Informe a pasta da instalação."));
    const QString pasta = QDir(opcoes.pasta).absolutePath();
    const QString ini = comBarra(pasta) + QStringLiteral("ORVA.INI");
    if (QFileInfo::exists(ini) && !opcoes.substituir)
        throw InstalacaoError(QStringLiteral("A pasta já contém uma instalação (ORVA.INI): ") + pasta
                              + QStringLiteral(". Use --force para substituí-la."));
    if (!QDir().mkpath(pasta))
        throw InstalacaoError(QStringLiteral("Não é possível criar o diretório: ") + pasta);

    registro(QStringLiteral("Bases de dados:"));
    criarBaseHost(pasta, opcoes.ano, registro);
    criarBaseHost(pasta, opcoes.ano - 1, registro);

    // Without a server the shared tables live in Caminho_Base_Dados itself.
    const QString pcasp = comBarra(pasta) + QStringLiteral("TCE_PCASP.FDB");
    removerBase(pcasp);
    {
        db::Connection c = db::Connection::create(pcasp);
        db::runScriptFile(c, pastaEsquemas() + QStringLiteral("/pcasp/schema.sql"));
        db::runScriptFile(c, pastaEsquemas() + QStringLiteral("/pcasp/data.sql"));
        c.close();
    }
    registro(QStringLiteral("  %1").arg(pcasp));

    const QString rtm = comBarra(pasta) + QStringLiteral("RTM");
    if (!QDir().mkpath(rtm))
        throw InstalacaoError(QStringLiteral("Não é possível criar o diretório: ") + rtm);

    // The host writes ORVA.INI with CR LF lines.
    const QString linhas = QStringLiteral("[ORVA]\r\nano=%1\r\nDLL=\r\nTERMINAL_SERVICES=N\r\nServidor=\r\n"
                                          "SO_Servidor=LINUX\r\nCaminho_Base_Dados=%2\r\nDiretorio_Servidor=%2\r\n"
                                          "\r\n[VUZUD_2014]\r\nBLOCO_NOTAS=\r\n")
                               .arg(opcoes.ano)
                               .arg(comBarra(pasta));
    QStringEncoder cp1252("windows-1252");
    gravarArquivo(ini, cp1252(linhas));
    registro(QStringLiteral("Configuração: ") + ini);
}

} // namespace tcepe::demo
