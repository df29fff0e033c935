/*
 * Runs the main window's start-up work on the database and the program folder: reading the client
 * row and fiscal year, the one-time data migrations, the managers register check, the window
 * caption and starting the duplicate-merging tool. Database functions take an open db::Connection:
 * each code move runs in its own transaction, while the other statements run straight on the
 * connection. Every message goes through the Prompter passed in, so nothing here needs a widget.
 */
#include "Inicializacao.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

namespace tcepe {

DadosPrincipal lerDadosPrincipal(db::Connection &conexao)
{
    DadosPrincipal d;
    // Only the first row of the join is used; the query has no ORDER BY, so with several client
    // rows the database's return order decides which one that is.
    const db::Rows rows = conexao.query(QStringLiteral(
        "SELECT TABEMPRESA.TIPO, CADCLI.CLNT1, CADCLI.MEXER FROM CADCLI "
        "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    // With no row the defaults stand: EntidadeTipo2 false, exercicio and cliente empty.
    if (rows.empty())
        return d;
    const db::Row &r = rows.front();
    // Only the exact text "2" sets the flag; any other TIPO leaves it false.
    d.EntidadeTipo2 = r[QStringLiteral("TIPO")].toString() == QLatin1String("2");
    d.exercicio = r[QStringLiteral("MEXER")].toString();
    d.cliente = r[QStringLiteral("CLNT1")].toString();
    return d;
}

namespace {

// Moves a table's court codes once: only while no row has a COD_TCE yet.
void moverCodigosTCE(db::Connection &conexao, const QString &tabela)
{
    // The count, both updates and the commit share one transaction, so the check and the move are
    // judged and written together.
    db::Transaction tx(conexao);
    // The table name is one of the program's own constants, never outside input.
    const auto total = tx.scalar(QStringLiteral("SELECT COUNT(*) AS TOT FROM %1 WHERE COALESCE(COD_TCE, '') <> ''")
                                     .arg(tabela))
                           .intOr();
    // A single row with a non-blank COD_TCE marks the table as already moved. After the first run
    // COD_TCE holds the codes, so later starts skip both updates.
    if (total == 0) {
        // The copy must run before BALCO_TCE is cleared; in the other order the codes would be
        // lost.
        tx.execute(QStringLiteral("UPDATE %1 SET COD_TCE = BALCO_TCE").arg(tabela));
        tx.execute(QStringLiteral("UPDATE %1 SET BALCO_TCE = NULL").arg(tabela));
    }
    tx.commit();
}

} // namespace

void executarMigracoes(db::Connection &conexao)
{
    // Turning '' into NULL can repeat on every start with no further effect, so this statement
    // needs no once-only check.
    conexao.execute(QStringLiteral("UPDATE TCEPI_ORDENADOR SET UNIDADE = NULL WHERE UNIDADE = ''"));
    moverCodigosTCE(conexao, QStringLiteral("DESDIS"));
    moverCodigosTCE(conexao, QStringLiteral("RECDIS"));
}

void verificaCadastroGestores(db::Connection &conexao, Prompter &prompter)
{
    const auto total = conexao.scalar(QStringLiteral("SELECT COUNT(*) TOT FROM TCEPI_GESTOR")).intOr();
    // An empty register skips the second count and the message.
    if (total <= 0)
        return;
    const auto semUnidade =
        conexao.scalar(QStringLiteral("SELECT COUNT(*) TOT FROM TCEPI_GESTOR WHERE UNIDADE IS NULL OR UNIDADE = ''"))
            .intOr();
    // Only when some manager row lacks a unit is the user told and are those rows removed.
    if (semUnidade <= 0)
        return;
    prompter.information(
        QStringLiteral("Atenção"),
        QStringLiteral("Foi Necessário mudar a Estrutura do Arquivo de Gestores,\ragora os Gestores são cadastros "
                       "como os Ordenadores de despesa\rpor Período e por Unidade Orçamentária, Portanto será "
                       "necessário refazer esse Cadastro!\rClique no Botão \"Excluir Todos\""));
    // Only the rows of the old layout go: periods already registered per unit stay.
    conexao.execute(QStringLiteral("DELETE FROM TCEPI_GESTOR WHERE UNIDADE IS NULL OR UNIDADE = ''"));
}

QString textoVersao()
{
    // TCEPE_VERSION is a build-time macro, so the text is fixed when the program is compiled.
    return QStringLiteral(TCEPE_VERSION);
}

QString legendaPrincipal(const QString &pastaPrograma)
{
    const QDir dir(pastaPrograma);
    // Without vuzud2014.exe beside the program the caption is only the court's name.
    if (!QFileInfo::exists(dir.filePath(QStringLiteral("vuzud2014.exe"))))
        return QStringLiteral("Tribunal de Contas do Estado de Pernambuco");
    const QFileInfo atualizado(dir.filePath(QStringLiteral("vuzud2015.exe")));
    // Without vuzud2015.exe there is no date to show; the rest of the caption stays.
    const QString data = atualizado.exists()
                             ? QLocale::system().toString(atualizado.lastModified(), QLocale::ShortFormat)
                             : QString();
    // With both files present the caption is the module text, the short locale date of
    // vuzud2015.exe, three spaces, then "Versão : " and the version; with only vuzud2014.exe the
    // date part is empty.
    return QStringLiteral("ORVA 8.0 - MODULO TCE-PE - Atualizado dia ") + data + QStringLiteral("   ")
           + QStringLiteral("Versão : ") + textoVersao();
}

void acertaCadastrosDuplicados(const QString &pastaPrograma, Prompter &prompter)
{
    const QString titulo = QStringLiteral("Atenção");
    const QString programa = QDir(pastaPrograma).filePath(QStringLiteral("UnificaCadastros.exe"));
    // A missing tool gives a message with the download location and the folder to save it in, and
    // nothing is started.
    if (!QFileInfo::exists(programa)) {
        prompter.information(
            titulo, QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\rArquivo: "
                                   "\"UnificaCadastros.exe\"\r\rFaça um Donwload do Arquivo em: \"")
                        + QStringLiteral("https://www.corvane.com.br/downloads/UnificaCadastros.exe")
                        + QStringLiteral("\"!\r\rSalve em: ") + QDir::toNativeSeparators(pastaPrograma));
        return;
    }
    // The program path goes to the system as a path, never through a shell.
    if (!QProcess::startDetached(programa, {}, pastaPrograma))
        prompter.information(titulo, QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" "
                                                    "!\r\r               Favor Verificar !!!               "));
}

} // namespace tcepe
