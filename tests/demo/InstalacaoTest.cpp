// The sample installation as a whole: same arguments give the same rows, bad input is refused
// with a clear message and leaves nothing behind, an existing installation is kept unless
// forced, and --faults adds exactly the problems it lists, each shown by an export where its
// line says.
#include "Amostra.h"
#include "support/ExecutaCli.h"

#include "core/DataPacket.h"
#include "demo/Documentos.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <QRegularExpression>

#include <map>
#include <set>

using namespace tcepe;
using tcepe::testing::AmostraConstruida;
using tcepe::testing::construirAmostra;
using tcepe::testing::executaCli;
using tcepe::testing::SaidaCli;

namespace {

// Lists every entry of a folder, hidden and system ones included but not "." and "..", sorted by
// name. Two listings compare equal only when nothing was added, removed or renamed in between; a
// missing folder gives an empty list.
QStringList entradas(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Reads a whole file; a missing or unreadable file gives an empty array, so two missing files read
// as equal.
QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Known cases show that both the punctuated and the bare form are accepted, and that a wrong last
// digit, a number of one repeated digit, a short number and an empty string are refused.
TEST(DocumentosDaAmostra, CheckDigitsFollowThePublishedRules)
{
    struct Caso {
        const char *documento;
        bool valido;
    } cpfs[] = {{"529.982.247-25", true}, {"52998224725", true},    {"529.982.247-26", false},
                {"111.111.111-11", false}, {"529.982.247-2", false}, {"", false}},
      cnpjs[] = {{"11.222.333/0001-81", true}, {"11222333000181", true},  {"11.222.333/0001-80", false},
                 {"00.000.000/0000-00", false}, {"11.222.333/0001-8", false}};
    for (const Caso &c : cpfs)
        EXPECT_EQ(demo::cpfValido(QString::fromUtf8(c.documento)), c.valido) << c.documento;
    for (const Caso &c : cnpjs)
        EXPECT_EQ(demo::cnpjValido(QString::fromUtf8(c.documento)), c.valido) << c.documento;

    demo::Aleatorio rng(7, "teste");
    demo::GeradorDocumentos g(rng);
    // Generated documents must pass the same validators and come punctuated: 11 CPF digits plus
    // two dots and a dash make 14 characters, and 14 CNPJ digits plus four separators make 18.
    for (int i = 0; i < 200; ++i) {
        const QString cpf = g.cpf(), cnpj = g.cnpj();
        EXPECT_TRUE(demo::cpfValido(cpf) && cpf.size() == 14) << cpf.toStdString();
        EXPECT_TRUE(demo::cnpjValido(cnpj) && cnpj.size() == 18) << cnpj.toStdString();
        // Each value meant to be invalid must fail the CPF check on every one of the 200 rounds.
        EXPECT_FALSE(demo::cpfValido(g.cpfInvalido()));
    }
}

// Two samples are built from the same year and scale. Each table of the 2024 base and of the 2023
// base, which the summary lists as the previous year, must hold the same rows in both.
TEST(InstalacaoDeExemplo, SameArgumentsGiveTheSameRowsAndTheSummaryCountsThem)
{
    const AmostraConstruida a = construirAmostra(2024, 1);
    const AmostraConstruida b = construirAmostra(2024, 1);
    for (int ano : {2023, 2024}) {
        db::Connection ca = db::Connection::open(a.base(ano));
        db::Connection cb = db::Connection::open(b.base(ano));
        const auto ta = tcepe::testing::conteudo(ca);
        const auto tb = tcepe::testing::conteudo(cb);
        // The sizes are compared first because at() throws on a table name missing from the second
        // build.
        ASSERT_EQ(ta.size(), tb.size());
        long linhas = 0;
        for (const auto &[tabela, conteudo] : ta) {
            EXPECT_TRUE(conteudo == tb.at(tabela)) << ano << " " << tabela.toStdString();
            linhas += conteudo.size();
        }
        // Each year must exceed 50000 rows in all, so matching contents are not matching
        // near-empty bases.
        EXPECT_GT(linhas, 50000) << ano;
    }
    // Only the .XML files at the top of the folder are compared byte for byte. A file missing in
    // the second build reads as empty there and fails unless it is empty in the first too.
    for (const QString &lista : entradas(a.pasta)) {
        if (lista.endsWith(QLatin1String(".XML"))) {
            EXPECT_EQ(ler(a.pasta + u'/' + lista), ler(b.pasta + u'/' + lista)) << lista.toStdString();
        }
    }
    // Only the line counts of the two summaries are compared, because the lines carry each build's
    // own folder path.
    EXPECT_EQ(a.resumo.size(), b.resumo.size());

    // What was made, with the row counts of each table.
    const QString resumo = a.resumo.join(u'\n');
    for (const QString &esperado :
         {QStringLiteral("Exercício 2024: ") + a.pasta + QStringLiteral("/ARQ2024/ORVA2024.FDB"),
          QStringLiteral("Exercício 2023 (anterior): ") + a.pasta + QStringLiteral("/ARQ2023/ORVA2023.FDB"),
          QStringLiteral("Tabelas compartilhadas: ") + a.pasta + QStringLiteral("/TCE_PCASP.FDB"),
          QStringLiteral("VUZUD_ELEMENTODESP_2015.XML"), QStringLiteral("VUZUD_SUBELEMDESP_2015.XML"),
          QStringLiteral("VUZUD_FONTE_RECURSO_2015.XML"), QStringLiteral("VUZUD_DESPESAEXT_2015.XML"),
          QStringLiteral("VUZUD_RECEITAEXT_2015.XML"), QStringLiteral("VUZUD_RECEITAORC_2014.XML"),
          QStringLiteral("Configuração: ") + a.pasta + QStringLiteral("/ORVA.INI")})
        EXPECT_TRUE(resumo.contains(esperado)) << esperado.toStdString() << "\n" << resumo.toStdString();
    // The count printed for a table is the table's.
    db::Connection c = db::Connection::open(a.base(2024));
    // The count is formatted with the Brazilian locale to match the summary's text, where 12345
    // prints as "12.345".
    const QString despes = QLocale(QLocale::Portuguese, QLocale::Brazil)
                               .toString(qlonglong(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES")).intOr()));
    bool achou = false;
    bool noAno = false;
    // Lines before the "Exercício 2024" heading are skipped. From that heading on, each DESPES
    // line overwrites achou, so the last one seen decides.
    for (const QString &l : a.resumo) {
        if (l.startsWith(QStringLiteral("Exercício 2024")))
            noAno = true;
        if (noAno && l.trimmed().startsWith(QStringLiteral("DESPES.")))
            achou = l.trimmed().endsWith(QLatin1Char(' ') + despes);
    }
    EXPECT_TRUE(achou) << resumo.toStdString();
    // Nothing of the construction is left beside the installation.
    EXPECT_EQ(entradas(QFileInfo(a.pasta).path()), QStringList{QStringLiteral("amostra")});
    EXPECT_FALSE(QFile::exists(a.pasta + QStringLiteral("/HOST.FDB")));
}

TEST(InstalacaoDeExemplo, BadInputIsRefusedWithAMessageAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("um-arquivo"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Each case names its own subfolder of the temporary dir, so one refusal cannot leave a folder
    // that affects the next case.
    struct Caso {
        const char *nome;
        QString pasta;
        int ano, escala;
        QString mensagem;
    } casos[] = {
        {"ano de dois dígitos", dir.filePath(QStringLiteral("a")), 24, 1,
         QStringLiteral("Ano inválido: 24. Informe o exercício com quatro dígitos, por exemplo 2024.")},
        {"ano de cinco dígitos", dir.filePath(QStringLiteral("b")), 20245, 1,
         QStringLiteral("Ano inválido: 20245. Informe o exercício com quatro dígitos, por exemplo 2024.")},
        {"escala zero", dir.filePath(QStringLiteral("c")), 2024, 0,
         QStringLiteral("Escala inválida: 0. Informe um número inteiro de 1 a 100.")},
        {"pasta dentro de um arquivo", arquivo + QStringLiteral("/amostra"), 2024, 1,
         QStringLiteral("Não é possível criar o diretório: ") + arquivo + QStringLiteral("/amostra")},
        {"pasta que não pode ser criada", QStringLiteral("/proc/tcepe-amostra"), 2024, 1,
         QStringLiteral("Não é possível criar o diretório: /proc/tcepe-amostra")},
        {"arquivo no lugar da pasta", arquivo, 2024, 1, QStringLiteral("Não é possível gravar na pasta: ") + arquivo},
    };
    // The dir's listing is taken before each attempt and must be identical afterwards. The target
    // also must not exist as a directory; in the last case it exists only as the plain file, which
    // stays.
    for (const Caso &c : casos) {
        const QStringList antes = entradas(dir.path());
        demo::OpcoesInstalacao op;
        op.pasta = c.pasta;
        op.ano = c.ano;
        op.escala = c.escala;
        QString mensagem;
        // If nothing is thrown, mensagem stays empty and fails against the expected text.
        try {
            // The progress callback ignores every line, since only the thrown message matters
            // here.
            demo::criarInstalacao(op, [](const QString &) {});
        } catch (const demo::InstalacaoError &e) {
            mensagem = e.mensagem;
        }
        EXPECT_EQ(mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(entradas(dir.path()), antes) << c.nome;
        EXPECT_FALSE(QFileInfo::exists(c.pasta) && QFileInfo(c.pasta).isDir()) << c.nome;
    }

    // The command line refuses what is not four digits or a whole scale, before building.
    struct CasoCli {
        QStringList args;
        QString erro;
    } linhas[] = {
        {{QStringLiteral("--year"), QStringLiteral("24")},
         QStringLiteral("[TCE-PE] Ano inválido: 24. Informe o exercício com quatro dígitos, por exemplo 2024.")},
        {{QStringLiteral("--year"), QStringLiteral("02024")},
         QStringLiteral("[TCE-PE] Ano inválido: 02024. Informe o exercício com quatro dígitos, por exemplo 2024.")},
        {{QStringLiteral("--year"), QStringLiteral("dois mil")},
         QStringLiteral("[TCE-PE] Ano inválido: dois mil. Informe o exercício com quatro dígitos, por exemplo 2024.")},
        {{QStringLiteral("--scale"), QStringLiteral("0")},
         QStringLiteral("[TCE-PE] Escala inválida: 0. Informe um número inteiro de 1 a 100.")},
        {{QStringLiteral("--scale"), QStringLiteral("1.5")},
         QStringLiteral("[TCE-PE] Escala inválida: 1.5. Informe um número inteiro de 1 a 100.")},
        {{QStringLiteral("--scale"), QStringLiteral("101")},
         QStringLiteral("[TCE-PE] Escala inválida: 101. Informe um número inteiro de 1 a 100.")},
        {{QStringLiteral("--scale")}, QStringLiteral("[TCE-PE] --scale exige um valor.")},
    };
    // Every command-line case targets the same "cli" folder. Exit code 3 and the "[TCE-PE]"
    // message are expected on stderr, and the folder must not exist afterwards. Text such as
    // "02024" (five characters) and "1.5" (not whole) is refused even though it parses as a
    // number.
    for (const CasoCli &c : linhas) {
        const QString pasta = dir.filePath(QStringLiteral("cli"));
        const SaidaCli s = executaCli(QStringList{QStringLiteral("demo"), QStringLiteral("create"), pasta} + c.args);
        EXPECT_EQ(s.codigo, 3) << c.args.join(u' ').toStdString();
        EXPECT_EQ(s.err.trimmed(), c.erro);
        EXPECT_FALSE(QFileInfo::exists(pasta)) << c.args.join(u' ').toStdString();
    }
}

TEST(InstalacaoDeExemplo, ExistingInstallationIsKeptUnlessForcedAndTheUsersFilesStay)
{
    // A first build stands in for an existing installation. The two files written next are the
    // user's, and a forced rebuild must not touch them.
    AmostraConstruida a = construirAmostra(2024, 1);
    // What the user made there: export parameters and a report layout.
    const QString parametros = a.pasta + QStringLiteral("/ARQ2024/TCEPEPARAM.INI");
    const QString layout = a.pasta + QStringLiteral("/RTM/VUZUD_TFrmAnexo_I.RTM");
    for (const QString &arquivo : {parametros, layout}) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("do usuário");
    }
    // Only the folder is set, so the refusal has to come from the ORVA.INI already there.
    demo::OpcoesInstalacao op;
    op.pasta = a.pasta;
    QString mensagem;
    try {
        demo::criarInstalacao(op, [](const QString &) {});
    } catch (const demo::InstalacaoError &e) {
        mensagem = e.mensagem;
    }
    EXPECT_EQ(mensagem, QStringLiteral("A pasta já contém uma instalação (ORVA.INI): ") + a.pasta
                            + QStringLiteral(". Use --force para substituí-la."));

    // Forced: the databases are rebuilt (here for another year), the user's files stay.
    op.substituir = true;
    // Switching to 2025 makes the rebuilt base distinguishable. ORVA.INI must now carry ano=2025
    // with a CRLF line end.
    op.ano = 2025;
    demo::criarInstalacao(op, [](const QString &) {});
    EXPECT_EQ(ler(parametros), QByteArray("do usuário"));
    EXPECT_EQ(ler(layout), QByteArray("do usuário"));
    EXPECT_TRUE(QFile::exists(a.base(2025)));
    EXPECT_TRUE(ler(a.pasta + QStringLiteral("/ORVA.INI")).contains("ano=2025\r\n"));
    // The forced rebuild must leave nothing beside the installation either.
    EXPECT_EQ(entradas(QFileInfo(a.pasta).path()), QStringList{QStringLiteral("amostra")});
}

TEST(InstalacaoDeExemplo, FaultsAddTheProblemsTheyList)
{
    // The third argument builds the sample with faults. Every summary line after the faults
    // heading is taken as one listed problem.
    const AmostraConstruida a = construirAmostra(2024, 1, true);
    const qsizetype inicio = a.resumo.indexOf(QStringLiteral("Problemas incluídos de propósito (--faults):"));
    ASSERT_GE(inicio, 0) << a.resumo.join(u'\n').toStdString();
    // mid(inicio + 1) runs to the end of the summary, so any line printed after the faults heading
    // counts as a problem.
    const QStringList problemas = a.resumo.mid(inicio + 1);
    EXPECT_GE(problemas.size(), 10);

    db::Connection c = db::Connection::open(a.base(2024));
    auto contar = [&](const QString &sql) { return c.scalar(sql).intOr(); };
    // Each case pairs a phrase that some listed problem must contain with a query counting the
    // rows that carry it. Cases with no query are only checked for being listed; the check-digit
    // one is counted separately below.
    struct Caso {
        const char *anunciado;
        const char *sql;
        long esperado;
    } casos[] = {
        {"elemento de despesa 69", "SELECT COUNT(*) FROM DESPES WHERE ELEMENTO = '69'", 1},
        {"histórico com menos de 50 caracteres", "SELECT COUNT(*) FROM DESPES WHERE CHAR_LENGTH(PRODU) < 50", 1},
        {"com dígito verificador errado", nullptr, -1}, // counted below with the check digits
        {"Unidade orçamentária 09001 sem nome", "SELECT COUNT(*) FROM TABUNIDADE WHERE NOME IS NULL", 1},
        {"sem o código do TCE", "SELECT COUNT(*) FROM VINCODIGO WHERE VINCODIGO_TCE IS NULL", 1},
        {"com o nome FNDE", "SELECT COUNT(*) FROM VINCODIGO WHERE CHAR_LENGTH(VINCODIGONOME) < 5", 1},
        {"Programa 0060 sem nome", "SELECT COUNT(*) FROM TABPROGRAMA WHERE NOME IS NULL", 1},
        {"com a função 30", "SELECT COUNT(*) FROM DESDIS WHERE FUNCAO = '30'", 1},
        {"código TCE 20000099", "SELECT COUNT(*) FROM DESDIS WHERE COD_TCE = '20000099'", 1},
        {"sem cidade", "SELECT COUNT(*) FROM DESFOR WHERE CEPCI = ''", 1},
        {"título de menos de 5 caracteres", "SELECT COUNT(*) FROM DESCON WHERE CHAR_LENGTH(RECUR) < 5", 1},
        {"classificação PE 9", "SELECT COUNT(*) FROM DESCON WHERE CLASSPI = '9'", 1},
        {"com número de 14 caracteres", "SELECT COUNT(*) FROM DESCON WHERE CHAR_LENGTH(CONTA) > 12", 1},
        {"cadastrada com menos de 9 dígitos", "SELECT COUNT(*) FROM CONPLA_TCE WHERE CHAR_LENGTH(BALCO) < 9", 1},
        {"sem e-mail", "SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO WHERE EMAIL IS NULL", 1},
        {"digitado sem pontuação", "SELECT COUNT(*) FROM DESFOR WHERE CHAR_LENGTH(INSMF) = 11", 1},
        {"cadastrado outra vez",
         "SELECT COUNT(*) FROM (SELECT INSMF FROM DESFOR WHERE INSMF IS NOT NULL GROUP BY INSMF HAVING COUNT(*) > 1)", 1},
        {"de restos a pagar da Prefeitura sem histórico", nullptr, -1},
        {"com dois ordenadores de despesa",
         "SELECT COUNT(*) FROM TCEPI_ORDENADOR A WHERE EXISTS (SELECT 1 FROM TCEPI_ORDENADOR B WHERE B.UNIDADE = A.UNIDADE "
         "AND B.CODIGO <> A.CODIGO AND B.DTINI <= A.DTFIM AND B.DTFIM >= A.DTINI)",
         2},
        {"paga com dois cheques",
         "SELECT COUNT(*) FROM (SELECT ORDPG FROM RATEIO_PAGAMENTO WHERE CHEQN <> 'DESCONTO' "
         "GROUP BY ORDPG, PKEMP, NUMSUB HAVING COUNT(*) > 1)",
         1},
    };
    // A case passes once any problem line contains its phrase; the || stops further matching after
    // the first hit.
    for (const Caso &caso : casos) {
        bool listado = false;
        for (const QString &p : problemas)
            listado = listado || p.contains(QString::fromUtf8(caso.anunciado));
        EXPECT_TRUE(listado) << caso.anunciado;
        if (caso.sql) {
            EXPECT_EQ(contar(QString::fromUtf8(caso.sql)), caso.esperado) << caso.anunciado;
        }
    }
    // DESFOR values of length 14 are punctuated CPFs. Exactly one of them must fail the check
    // digit, which is the "dígito verificador errado" fault.
    long invalidos = 0;
    for (const db::Row &r : c.query(QStringLiteral("SELECT INSMF FROM DESFOR WHERE CHAR_LENGTH(INSMF) = 14")))
        invalidos += demo::cpfValido(r[0].toString()) ? 0 : 1;
    EXPECT_EQ(invalidos, 1);
    // std::set::insert reports false in .second for a key already present, so duplicadas counts
    // the accounts whose key from chaveContaTce repeats an earlier one. Accounts whose BALCO_TCE
    // starts with 111110100 are left out.
    std::set<QString> chaves;
    long duplicadas = 0;
    for (const db::Row &r : c.query(QStringLiteral("SELECT CONTA FROM DESCON WHERE BALCO_TCE NOT LIKE '111110100%'")))
        duplicadas += chaves.insert(tcepe::testing::chaveContaTce(r[0].toString())).second ? 0 : 1;
    EXPECT_EQ(duplicadas, 1);
    // The order's two cheques are two six-digit numbers of the account's book.
    const db::Rows cheques = c.query(QStringLiteral(
        "SELECT R.CHEQN FROM RATEIO_PAGAMENTO R WHERE R.CHEQN <> 'DESCONTO' AND EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO X "
        "WHERE X.ORDPG = R.ORDPG AND X.PKEMP = R.PKEMP AND X.NUMSUB = R.NUMSUB AND X.CHEQN <> 'DESCONTO' AND X.ID <> R.ID)"));
    ASSERT_EQ(cheques.size(), 2u);
    EXPECT_NE(cheques[0][0].toString(), cheques[1][0].toString());
    for (const db::Row &r : cheques)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(r[0].toString()).hasMatch()) << r[0].toString().toStdString();

    // The problems touch no amount: the totals still match the journal and the allocations
    // still add up to the parcels paid.
    for (int mes = 1; mes <= 12; ++mes) {
        // i and f span one calendar month of 2024, for example 1 to 29 February. That month's
        // commitments of entity 1's budget fichas must sum to the net movement of the journal
        // accounts starting with 52292 in UG 1 with IE below 32, compared as text.
        const QDate i(2024, mes, 1), f(2024, mes, i.daysInMonth());
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT SUM(D.VADEM) FROM DESPES D INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
                                          "WHERE F.EXTRA = 'N' AND F.EMPRESA = 1 AND D.DATAE >= ? AND D.DATAE <= ?"),
                           {i, f})
                      .toString(),
                  c.scalar(QStringLiteral("SELECT SUM(DEBIT - CREDI) FROM CONDIA_TCE WHERE BALCO LIKE '52292%' AND UG = 1 "
                                          "AND IE < 32 AND DATAE >= ? AND DATAE <= ?"),
                           {i, f})
                      .toString())
            << mes;
    }
    // All allocations dated 2024 must total the parcels paid in 2024, so the two-cheque fault
    // splits a payment without changing its amount.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO WHERE EXTRACT(YEAR FROM DTLAN) = 2024")).toString(),
              c.scalar(QStringLiteral("SELECT SUM(VAPAG) FROM DESSUB WHERE EXTRACT(YEAR FROM DTPAG) = 2024")).toString());
}

// Every place a fault's line names is where an export of the sample shows it, and every error
// the exports show is named by some line: the log of each reference, the checks before the
// files, `tcepe-cli check`, and the files this version does not write yet.
TEST(InstalacaoDeExemplo, EachFaultShowsWhereItsLineSaysAndNowhereElse)
{
    // This builds its own faulted sample, so exports here write only into this sample's folder and
    // log.
    const AmostraConstruida a = construirAmostra(2024, 1, true);
    const qsizetype inicio = a.resumo.indexOf(QStringLiteral("Problemas incluídos de propósito (--faults):"));
    ASSERT_GE(inicio, 0);
    const QStringList problemas = a.resumo.mid(inicio + 1);
    // Returns the one problem line containing the marker; a marker found on none or on several
    // lines fails. value(0) gives an empty string when nothing matched, so the checks that follow
    // fail too.
    auto linha = [&](const char *marca) {
        QStringList achadas;
        for (const QString &p : problemas)
            if (p.contains(QString::fromUtf8(marca)))
                achadas << p;
        EXPECT_EQ(achadas.size(), 1) << marca;
        return achadas.value(0);
    };

    // Holds, per month, the export run, the check run over its files, and the (SEQ, ERRO) pairs
    // read from LOG_ERROS.XML right after that export.
    struct Exportacao {
        SaidaCli exportacao, verificacao;
        std::set<std::pair<QString, QString>> log; // SEQ, ERRO
    };
    std::map<QString, Exportacao> feitas;
    // January last: its run marks every register as inserted on 1 January.
    for (const char *m : {"02", "03", "05", "01"}) {
        const QString mes = QString::fromLatin1(m);
        // Each month exports into its own R<month> folder in the sample's temporary dir, so check
        // reads only that month's files.
        const QString destino = a.dir->filePath(QStringLiteral("R") + mes) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(destino));
        Exportacao &e = feitas[mes];
        e.exportacao = executaCli({QStringLiteral("--home"), a.pasta, QStringLiteral("export"), QStringLiteral("--month"), mes,
                            QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--folder"), destino,
                            QStringLiteral("--no")});
        // Exit codes 0 and 1 are both accepted, because the faulted exports still have to write
        // files for the check step.
        ASSERT_TRUE(e.exportacao.codigo == 0 || e.exportacao.codigo == 1) << mes.toStdString() << e.exportacao.err.toStdString();
        e.verificacao = executaCli({QStringLiteral("check"), destino});
        // The log is loaded right after each export, so each month's set is what the file holds at
        // that point.
        const DataPacket log = DataPacket::load(a.pasta + QStringLiteral("/LOG_ERROS.XML"));
        for (int i = 0; i < log.rowCount(); ++i)
            e.log.insert({log.text(i, QStringLiteral("SEQ")), log.text(i, QStringLiteral("ERRO"))});
    }

    // The error log, reference by reference ("*": every reference).
    const struct {
        // Each row gives a marker, the month it shows in ("*" for every exported month), the
        // reference's SEQ and the exact error text. One fault can give several rows; the expense
        // element 69, for example, gives two errors in March.
        const char *marca, *mes, *seq, *erro;
    } noLog[] = {
        {"com dígito verificador errado", "*", "32", "CPF/CNPJ DO FORNECEDOR INVALIDO"},
        {"sem cidade", "*", "32", "CIDADE DO FORNECEDOR INVALIDO"},
        {"digitado sem pontuação", "*", "32", "CPF/CNPJ DO FORNECEDOR INVALIDO"},
        {"cadastrado outra vez", "*", "32", "FORNECEDOR EM DUPLICIDADE"},
        {"sem e-mail", "01", "36", "EMAIL NO CADASTRO INVALIDA"},
        {"elemento de despesa 69", "03", "14", "ELEMENTO DE DESPESA INVÁLIDO"},
        {"elemento de despesa 69", "03", "14", "SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.69 (999) ] NÃO É VÁLIDO"},
        {"histórico com menos de 50", "03", "14", "HISTÓRIO MENOR QUE 50 CARACTERES"},
        {"Unidade orçamentária 09001", "01", "2", "DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"},
        {"Programa 0060", "01", "3", "DENOMINACAO DO PROGRAMA INVALIDO"},
        {"com a função 30", "01", "6", "CODIGO DA FUNÇÃO INVÁLIDO-CONFORME TABELA INTERNA 05 DO TCE-PE"},
        {"título de menos de 5", "01", "7", "TITULO DA CONTA INVALIDO"},
        {"classificação PE 9", "01", "7", "CLASSIF. PE INVÁLIDA"},
        {"com número de 14 caracteres", "03", "7",
         "NÚMERO DA CONTA INVALIDO 12345678901234(MAIOR QUE 12 CARACTERES), CONSIDERAR NÚMEROS!"},
        {"com número de 14 caracteres", "01", "7",
         "NÚMERO DA CONTA INVALIDO 12345678901234(MAIOR QUE 12 CARACTERES), CONSIDERAR NÚMEROS!"},
        {"cadastrada com menos de 9 dígitos", "01", "6",
         "CONTA CONTÁBIL COM MENOS DE 9 DÍGITOS, NÍVEL E CONTA SUPERIOR NÃO IDENTIFICADOS"},
        {"sem o código do TCE", "01", "42", "RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDO OU INVÁLIDO"},
        {"com o nome FNDE", "05", "42", "NOME DADO AO VINCULO É MUITO CURTO, DEVE TER DE 5 A 80 CARACTERES"},
        {"com o nome FNDE", "01", "42", "NOME DADO AO VINCULO É MUITO CURTO, DEVE TER DE 5 A 80 CARACTERES"},
        {"de restos a pagar da Prefeitura sem histórico", "01", "24", "HISTÓRICO É DE PREENCHIMENTO OBRIGATÓRIO"},
        {"com dois ordenadores de despesa", "01", "24", "UNIDADE ORÇ. COM MAIS DE UM ORDENADOR DE DESPESA"},
    };
    // Expected pairs are built per exported month. A "*" row goes into 01, 02, 03 and 05, while
    // "sem e-mail" goes into 01 only. Each marker's line must name that scope and quote the error.
    std::map<QString, std::set<std::pair<QString, QString>>> esperado;
    for (const auto &c : noLog) {
        const QString l = linha(c.marca);
        const bool todas = qstrcmp(c.mes, "*") == 0;
        EXPECT_TRUE(l.contains(todas ? QStringLiteral("em toda referência") : QStringLiteral("referência ") + QLatin1String(c.mes)))
            << l.toStdString();
        EXPECT_TRUE(l.contains(u'"' + QString::fromUtf8(c.erro) + u'"')) << l.toStdString();
        for (const auto &[mes, e] : feitas)
            if (todas || mes == QLatin1String(c.mes))
                esperado[mes].insert({QLatin1String(c.seq), QString::fromUtf8(c.erro)});
    }
    // The extra-budget code shows from February on: every month passes on the last month's
    // consignments.
    const QString codigoExtra = linha("código TCE 20000099");
    // This fault is expected as SEQ 23 in 02, 03 and 05 and left out of 01's set.
    EXPECT_TRUE(codigoExtra.contains(QStringLiteral("referência 02 e as seguintes"))) << codigoExtra.toStdString();
    EXPECT_TRUE(codigoExtra.contains(QStringLiteral("\"CÓDIGO TCE INVÁLIDO\""))) << codigoExtra.toStdString();
    for (const char *mes : {"02", "03", "05"})
        esperado[QLatin1String(mes)].insert({QStringLiteral("23"), QStringLiteral("CÓDIGO TCE INVÁLIDO")});
    // The sets must match exactly, so an error logged in a month its line does not name fails as
    // surely as a missing one.
    for (const auto &[mes, e] : feitas)
        EXPECT_EQ(e.log, esperado[mes]) << "referência " << mes.toStdString();

    // The checks that run before the files.
    const QString duplicidade = linha("contas em duplicidade");
    const QString cheques = linha("paga com dois cheques");
    EXPECT_TRUE(cheques.contains(QStringLiteral("da referência 05"))) << cheques.toStdString();
    for (const auto &[mes, e] : feitas) {
        EXPECT_TRUE(e.exportacao.err.contains(QStringLiteral("Foram encontrado contas bancárias em duplicidade"))) << mes.toStdString();
        // Comparing the bool to mes == u"05" demands the warning in 05 and its absence in 01, 02
        // and 03.
        EXPECT_EQ(e.exportacao.err.contains(QStringLiteral("Reveja os pagamentos efetuado com vários cheque")), mes == u"05")
            << mes.toStdString();
    }
    // Both pre-export checks ask whether to interrupt, and their lines must quote that question.
    for (const QString &l : {duplicidade, cheques})
        EXPECT_TRUE(l.contains(QStringLiteral("\"Deseja interromper a exportação dos Arquivos ?\""))) << l.toStdString();

    // `tcepe-cli check`: the account classified 9 in the payment items of the months that pay
    // from it, in January's bank accounts and in the bank balance files, and nothing else.
    const QString classe = linha("classificação PE 9");
    EXPECT_TRUE(classe.contains(QStringLiteral("19. ITENS DOS PAGAMENTOS"))) << classe.toStdString();
    EXPECT_TRUE(classe.contains(QStringLiteral("31. SALDOMENSAL"))) << classe.toStdString();
    // Each check line containing ", linha " is counted as a violation. It must be a payment item's
    // "account classification", a January CadastroContas "classification", or a "classificação" in
    // one of the three bank balance files, and it must end with "9" in quotes.
    long violacoes = 0;
    for (const auto &[mes, e] : feitas) {
        for (const QString &v : e.verificacao.out.split(u'\n'))
            if (v.contains(QStringLiteral(", linha "))) {
                ++violacoes;
                const bool item = v.contains(QStringLiteral("ItemPagamento.txt")) && v.contains(QStringLiteral("\"account classification\""));
                const bool cadastro = mes == u"01" && v.contains(QStringLiteral("CadastroContas.txt"))
                                      && v.contains(QStringLiteral("\"classification\""));
                const bool saldo = (v.contains(QStringLiteral("ConciliacaoBancaria.txt")) ||
                                    v.contains(QStringLiteral("SaldoInicial.txt")) ||
                                    v.contains(QStringLiteral("SaldoMensal.txt"))) &&
                                   v.contains(QStringLiteral("\"classificação\""));
                EXPECT_TRUE((item || cadastro || saldo) && v.endsWith(QStringLiteral("\"9\""))) << v.toStdString();
            }
    }
    // linha was given 21 distinct markers: 18 from noLog, the extra-budget code, the duplicate
    // accounts and the two cheques. Together with the total of 21 required next, no listed problem
    // escapes these checks.
    EXPECT_GT(violacoes, 0);

    // Every line is one of those above.
    EXPECT_EQ(problemas.size(), 21) << problemas.join(u'\n').toStdString();
}

} // namespace
