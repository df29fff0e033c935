// The smallest installation the program opens: ORVA.INI without a server, the year's and the
// previous year's databases with the host schema, CADCLI and three entities, and TCE_PCASP.FDB.
// For tests of the session and the main window, where the sample's year of data only costs time.
#pragma once

#include "core/db/Database.h"
#include "core/db/SqlScript.h"

#include <QDir>
#include <QFile>

namespace tcepe::testing {

inline void criaBaseMinima(const QString &arquivo, int ano)
{
    QDir().mkpath(QFileInfo(arquivo).path());
    db::Connection c = db::Connection::create(arquivo);
    db::runScriptFile(c, QStringLiteral(TCEPE_DB_DIR "/host/schema.sql"));
    c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, ?, '1', 1101)"),
              {QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO ARARIPE")});
    c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, ?, '2', 1102)"),
              {QStringLiteral("CÂMARA MUNICIPAL DE SÃO BENTO DO ARARIPE")});
    c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, ?, '8', 1101)"),
              {QStringLiteral("FUNDO DE PREVIDÊNCIA DE SÃO BENTO DO ARARIPE")});
    c.execute(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, EST, EMPRESA, FORMATO_EMP, PCASP) "
                             "VALUES (?, ?, 'PE', 1, 'P', 'S')"),
              {QString::number(ano), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO ARARIPE")});
    c.close();
}

// Builds the installation in `pasta` (which must exist); year 2024.
inline void criaInstalacaoMinima(const QString &pasta)
{
    const QString raiz = QDir(pasta).absolutePath() + QLatin1Char('/');
    criaBaseMinima(raiz + QStringLiteral("ARQ2024/ORVA2024.FDB"), 2024);
    criaBaseMinima(raiz + QStringLiteral("ARQ2023/ORVA2023.FDB"), 2023);
    db::Connection p = db::Connection::create(raiz + QStringLiteral("TCE_PCASP.FDB"));
    db::runScriptFile(p, QStringLiteral(TCEPE_DB_DIR "/pcasp/schema.sql"));
    db::runScriptFile(p, QStringLiteral(TCEPE_DB_DIR "/pcasp/data.sql"));
    p.close();
    QFile ini(raiz + QStringLiteral("ORVA.INI"));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[ORVA]\r\nano=2024\r\nServidor=\r\nCaminho_Base_Dados=%1\r\nDiretorio_Servidor=%1\r\n")
                  .arg(raiz)
                  .toUtf8());
}

} // namespace tcepe::testing
