// The common writer pattern, shown with a tiny writer over a table of a throwaway database:
// status "2" then the final status, lines assembled by the layout, problems logged, progress
// per row, cancel at the end of the file, and never half a file under the real name.
#include "sagres/Escritor.h"

#include "core/Erros.h"
#include "sagres/FuncoesTCE.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe::sagres;
using tcepe::testing::TempDatabase;

namespace {

// Records every progress callback in call order so the tests can compare labels, per-row steps and
// overall counts exactly. Setting cancelar makes cancelRequested report true to the writer code.
class ProgressoGravado : public tcepe::Progress {
public:
    QStringList rotulos;
    std::vector<std::pair<int, int>> passos;
    std::vector<std::pair<int, int>> geral;
    bool cancelar = false;

    void setLabel(const QString &text) override { rotulos << text; }
    void setStep(int position, int maximum) override { passos.emplace_back(position, maximum); }
    void setOverall(int position, int maximum) override { geral.emplace_back(position, maximum); }
    bool cancelRequested() const override { return cancelar; }
};

// Builds one field from a 1-based start column and a width. For example, campo(7, 4, Year, "ano")
// covers columns 7 to 10, so the next field must start at 11.
FieldLayout campo(int posicao, int largura, FieldKind tipo, const char *nome)
{
    FieldLayout f;
    f.name = QString::fromLatin1(nome);
    f.position = posicao;
    f.width = largura;
    f.kind = tipo;
    return f;
}

FieldLayout moldura(int posicao)
{
    // A six-wide Constant field that always holds "000000". The test layout uses it to open and
    // close each record, at columns 1 and 60.
    FieldLayout f = campo(posicao, 6, FieldKind::Constant, "frame");
    f.constant = QStringLiteral("000000");
    return f;
}

// A writer as the later files will be: its layout, its query, its check, its fields.
class EscritorTeste : public Escritor {
public:
    // The fields touch end to end: 1+6=7, 7+4=11, 11+5=16, 16+20=36, 36+16=52, 52+8=60, and 60+6
    // ends the record after 65 characters, before the line end. The failure test relies on this
    // chain when it shortens the name field.
    explicit EscritorTeste(const EstadoExecucao &estado) : Escritor(estado)
    {
        layout_.number = 99;
        layout_.fileName = QStringLiteral("Teste.txt");
        layout_.title = QStringLiteral("99. TESTE");
        layout_.fields = {moldura(1),
                          campo(7, 4, FieldKind::Year, "ano"),
                          campo(11, 5, FieldKind::Digits, "codigo"),
                          campo(16, 20, FieldKind::CleanText, "nome"),
                          campo(36, 16, FieldKind::SignedAmount, "valor"),
                          campo(52, 8, FieldKind::Date, "data"),
                          moldura(60)};
    }

    FileLayout layout_;
    // codigoMinimo is bound to the query's only placeholder, pular makes the writer ignored,
    // pularCodigo names a row for valida to reject, and falharNaLinha names a row on which campos
    // throws; -1 matches no row.
    int codigoMinimo = 1;
    bool pular = false;
    int pularCodigo = -1;
    int falharNaLinha = -1;
    // These are mutable because consulta and campos are const overrides that still have to count
    // calls and record what they see.
    mutable int consultas = 0;
    mutable QStringList statusDuranteEscrita;
    // This is set in SetUp. When it is non-null, campos reads the current status line, so the
    // tests can check which code a file carries while its rows are being formed.
    const ListaStatus *status = nullptr;

    int numero() const override { return layout_.number; }
    const FileLayout &layout() const override { return layout_; }
    bool ignorado() const override { return pular; }
    // ORDER BY COD makes the rows arrive as 1, 2, 3, which is the order of kLinha1..kLinha3 in the
    // expected content.
    Consulta consulta() const override
    {
        ++consultas;
        return {QStringLiteral("SELECT COD, NOME, VALOR, DATA FROM TESTE_FICHA WHERE COD >= ? ORDER BY COD"),
                {codigoMinimo}};
    }
    // A blank or NULL name is logged but does not decide the result. Only a COD equal to
    // pularCodigo returns false, and the tests show that such a row is left out of the file. So
    // row 2 (NULL name) is both logged and written.
    bool valida(const tcepe::db::Row &linha, ContextoEscrita &, Validacao &v) override
    {
        if (linha["NOME"].toString().trimmed().isEmpty())
            v.ESCREVE_ERRO(QStringLiteral("TESTE"), QStringLiteral("INFORME O NOME NO CADASTRO"),
                           QStringLiteral("NOME INVALIDO"), QStringLiteral("CÓDIGO: ") + VAZIO(linha["COD"].toString()));
        return linha["COD"].intOr() != pularCodigo;
    }
    // Returns the values in the order of the non-constant fields: year, code, name, amount, date.
    // The two frame fields come from the layout, not from here.
    QList<Campo> campos(const tcepe::db::Row &linha) const override
    {
        if (status)
            statusDuranteEscrita << status->linha(status->linhaAtual()).codigo;
        // Throwing here, after earlier rows were formed, exercises a failure in the middle of a
        // file.
        if (linha["COD"].intOr() == falharNaLinha)
            throw std::runtime_error("falha no meio do arquivo");
        return {estado_.ANO, linha["COD"], linha["NOME"], linha["VALOR"], linha["DATA"]};
    }
};

// The table of the tiny writer, filled before the test's snapshot is taken.
struct BaseTeste {
    // Row 2 has a NULL name and a negative amount. Row 3 has a zero amount and a NULL date. Each
    // of these cases has its own expected line below.
    BaseTeste()
    {
        db.run(QStringLiteral(
            "CREATE TABLE TESTE_FICHA (COD INTEGER, NOME VARCHAR(60), VALOR NUMERIC(15,2), DATA DATE);\n"
            "INSERT INTO TESTE_FICHA VALUES (1, 'Ação - Saúde', 1234.50, '2015-05-02');\n"
            "INSERT INTO TESTE_FICHA VALUES (2, NULL, -10.00, '2015-05-31');\n"
            "INSERT INTO TESTE_FICHA VALUES (3, 'Educação', 0, NULL);\n"));
    }
    TempDatabase db;
};

// Members are built in declaration order, and that order matters. leitura needs base's connection,
// log needs programa, contexto holds references to leitura, progresso, log and status, and
// escritor needs estado. Reordering them would hand out references to objects not yet built.
class WriterPatternTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash is needed because caminho appends the file name directly to pasta.
        estado.pasta = exportacao.path() + QLatin1Char('/');
        estado.PREFIXO = prefixoDosArquivos(QStringLiteral("123"), 5, QStringLiteral("2015"));
        estado.ANO = QStringLiteral("2015");
        // With 41 files in total, one finished file shows as overall progress {1, 41}.
        contexto.totalArquivos = 41;
        contexto.pastaTrabalho = exportacao.path();
        status.limpar(estado.pasta);
        escritor.status = &status;
    }
    // The prefix for unit "123", month 5 and year 2015 is "000123052015", followed by the layout's
    // file name.
    QString caminho() const { return estado.pasta + QStringLiteral("000123052015Teste.txt"); }
    QByteArray conteudo() const
    {
        QFile f(caminho());
        // Returns a marker instead of an empty array when the file is missing, so a missing file
        // is never mistaken for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    // Hidden files are listed too, so a leftover hidden temporary file would also make the
    // comparison fail.
    QStringList arquivosNaPasta() const { return QDir(exportacao.path()).entryList(QDir::Files | QDir::Hidden); }

    BaseTeste base;
    QTemporaryDir exportacao;
    QTemporaryDir programa;
    ProgressoGravado progresso;
    ListaStatus status;
    LogErros log{programa.filePath(QStringLiteral("LOG_ERROS.XML"))};
    tcepe::db::Transaction leitura{base.db.connection(), tcepe::db::TransactionOptions::snapshotReadOnly()};
    ContextoEscrita contexto{leitura, progresso, log, status};
    EstadoExecucao estado;
    EscritorTeste escritor{estado};
};

// "Ação - Saúde" is expected as "ACAO SAUDE" padded to 20: accents and the dash are gone and the
// spaces are collapsed. 1234.50 becomes 16 zero-padded characters with a comma, and 2015-05-02
// becomes 02052015. Each line ends with CRLF.
const QByteArray kLinha1 = "000000" "2015" "00001" "ACAO SAUDE          " "0000000001234,50" "02052015" "000000" "\r\n";
// A NULL name gives 20 spaces. The minus sign of -10.00 takes the first column and the zeros
// follow it.
const QByteArray kLinha2 = "000000" "2015" "00002" "                    " "-000000000010,00" "31052015" "000000" "\r\n";
// A zero amount is all zeros with ",00", and the NULL date is expected as 30121899.
const QByteArray kLinha3 = "000000" "2015" "00003" "EDUCACAO            " "0000000000000,00" "30121899" "000000" "\r\n";

} // namespace

// The unit code is padded to six digits and the month to two. A seven-digit unit is kept whole,
// which makes the prefix 13 characters. Months 0 and 14 throw, while 13 is accepted.
TEST(WriterPattern, RunPrefix)
{
    EXPECT_EQ(prefixoDosArquivos(QStringLiteral("123"), 5, QStringLiteral("2015")), QStringLiteral("000123052015"));
    EXPECT_EQ(prefixoDosArquivos(QStringLiteral("123"), 13, QStringLiteral("2015")), QStringLiteral("000123132015"));
    EXPECT_EQ(prefixoDosArquivos(QStringLiteral("1234567"), 1, QStringLiteral("2016")), QStringLiteral("1234567012016"))
        << "a longer unit code stays whole";
    EXPECT_THROW(prefixoDosArquivos(QStringLiteral("123"), 0, QStringLiteral("2015")), std::invalid_argument);
    EXPECT_THROW(prefixoDosArquivos(QStringLiteral("123"), 14, QStringLiteral("2015")), std::invalid_argument);
}

TEST(WriterPattern, LayoutOfAFileByNumber)
{
    EXPECT_EQ(layoutDoArquivo(5).fileName, QStringLiteral("Dotacao.txt"));
    EXPECT_EQ(layoutDoArquivo(14).number, 14);
    EXPECT_THROW(layoutDoArquivo(9), ErroLayout) << "files 9 and 10 do not exist as files";
}

// A writer that reports itself ignored still produces a file: here the file is named from layout
// 47, has zero bytes and gets status "3".
TEST_F(WriterPatternTest, FileAlwaysWrittenEmpty)
{
    struct Remuneracao : EscritorTeste {
        using EscritorTeste::EscritorTeste;
        int numero() const override { return 47; }
        const FileLayout &layout() const override { return layoutDoArquivo(47); }
        bool ignorado() const override { return true; }
    } escritor47{estado};
    EXPECT_EQ(escreveArquivo(estado, contexto, escritor47), QStringLiteral("3"));
    QFile f(estado.pasta + QStringLiteral("000123052015RemuneracaoAgentesEletivos.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 0);
}

TEST_F(WriterPatternTest, WritesEveryRowLogsItsProblemsAndEndsWithItsStatus)
{
    // Status "0" is expected when rows were written and at least one problem was logged.
    EXPECT_EQ(escreveArquivo(estado, contexto, escritor), QStringLiteral("0"));
    EXPECT_EQ(conteudo(), kLinha1 + kLinha2 + kLinha3) << "a row with a problem is still written";
    EXPECT_EQ(arquivosNaPasta(), QStringList{QStringLiteral("000123052015Teste.txt")}) << "no temporary file left";

    EXPECT_EQ(escritor.statusDuranteEscrita, QStringList(3, QStringLiteral("2"))) << "\"2\" while the rows are written";
    ASSERT_EQ(status.quantidade(), 1);
    EXPECT_EQ(status.linha(0).nome, QStringLiteral("000123052015Teste.txt"));
    EXPECT_EQ(status.linha(0).codigo, QStringLiteral("0"));
    EXPECT_EQ(status.linha(0).linhas, 3);
    EXPECT_EQ(status.linha(0).caminho, caminho());

    // The log entry's seq is the writer's number (99), and its id is the text built in valida for
    // row 2.
    ASSERT_EQ(log.quantidade(), 1);
    EXPECT_EQ(log.erro(0).seq, 99);
    EXPECT_EQ(log.erro(0).id, QStringLiteral("CÓDIGO: 2"));
    EXPECT_TRUE(contexto.ARQUIVOEXPORTAR);

    EXPECT_EQ(progresso.rotulos, QStringList{QStringLiteral("99. TESTE")});
    // Steps start at {0, 3} and advance once per row. The overall count advances once for the
    // file.
    const std::vector<std::pair<int, int>> passos{{0, 3}, {1, 3}, {2, 3}, {3, 3}};
    EXPECT_EQ(progresso.passos, passos);
    EXPECT_EQ(progresso.geral, (std::vector<std::pair<int, int>>{{1, 41}}));
}

TEST_F(WriterPatternTest, CleanRowsGiveStatusOneAndNoRowsGiveThree)
{
    // Only row 3 matches, and it has no problem, so the status is "1".
    escritor.codigoMinimo = 3; // a bound parameter of the writer's query
    EXPECT_EQ(escreveArquivo(estado, contexto, escritor), QStringLiteral("1"));
    EXPECT_EQ(conteudo(), kLinha3);
    EXPECT_EQ(log.quantidade(), 0);

    // The flag is reset so the next check can show that a run with no rows does not set it again.
    contexto.ARQUIVOEXPORTAR = false;
    escritor.codigoMinimo = 10;
    EXPECT_EQ(escreveArquivo(estado, contexto, escritor), QStringLiteral("3"));
    EXPECT_EQ(conteudo(), QByteArray()) << "the last run's file is replaced by an empty one";
    EXPECT_FALSE(contexto.ARQUIVOEXPORTAR);
    ASSERT_EQ(status.quantidade(), 2);
    EXPECT_EQ(status.linha(1).codigo, QStringLiteral("3"));
    // The count includes both runs, the empty one as well.
    EXPECT_EQ(contexto.arquivosGerados, 2);
}

TEST_F(WriterPatternTest, SkippedFileIsWrittenEmptyWithoutItsQuery)
{
    escritor.pular = true;
    EXPECT_EQ(escreveArquivo(estado, contexto, escritor), QStringLiteral("3"));
    // A count of zero shows that the query of an ignored writer is never even built.
    EXPECT_EQ(escritor.consultas, 0);
    EXPECT_EQ(conteudo(), QByteArray());
    EXPECT_FALSE(contexto.ARQUIVOEXPORTAR);
}

TEST_F(WriterPatternTest, RowsLeftOutByTheirCheck)
{
    escritor.pularCodigo = 2;
    EXPECT_EQ(escreveArquivo(estado, contexto, escritor), QStringLiteral("0"));
    EXPECT_EQ(conteudo(), kLinha1 + kLinha3);
}

TEST_F(WriterPatternTest, RecordWithoutLineEnd)
{
    // Without a line end the record is just the 65 characters, and it still counts as one line in
    // the status.
    escritor.layout_.lineEnd = LineEnd::None;
    escritor.codigoMinimo = 3;
    EXPECT_EQ(escreveArquivo(estado, contexto, escritor), QStringLiteral("1"));
    EXPECT_EQ(conteudo(), kLinha3.chopped(2));
    EXPECT_EQ(status.linha(0).linhas, 1);
}

TEST_F(WriterPatternTest, AFailureNeverLeavesHalfAFileUnderTheRealName)
{
    // Writes the previous run's file so each failure can be shown to leave it exactly as it was.
    const auto gravaVelho = [this] {
        QFile velho(caminho());
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("linha da remessa anterior\r\n");
    };

    // Each failure names the file and keeps its cause, and leaves the file under its name as it
    // was: no half file, no temporary file beside it.
    const auto falha = [this](Escritor &e) -> std::exception_ptr {
        try {
            escreveArquivo(estado, contexto, e);
        } catch (const tcepe::ErroComContexto &erro) {
            EXPECT_EQ(erro.contexto(), QStringLiteral("ao gerar Teste.txt"));
            EXPECT_EQ(arquivosNaPasta(), QStringList{QStringLiteral("000123052015Teste.txt")});
            EXPECT_EQ(conteudo(), QByteArray("linha da remessa anterior\r\n"));
            return erro.causa();
        }
        ADD_FAILURE() << "no failure";
        return {};
    };
    // Maps a failure's cause to a short name. A runtime_error gives back its own message, so the
    // text thrown in campos can be compared directly.
    const auto tipoDe = [](std::exception_ptr causa) -> std::string {
        try {
            std::rethrow_exception(causa);
        } catch (const ErroLayout &) {
            return "layout";
        } catch (const tcepe::db::DatabaseError &) {
            return "banco";
        } catch (const std::runtime_error &e) {
            return e.what();
        } catch (...) {
            return "?";
        }
    };

    gravaVelho();
    // Failing on row 2 leaves the old file in place, the status line stuck at "2", and no overall
    // progress recorded.
    escritor.falharNaLinha = 2;
    EXPECT_EQ(tipoDe(falha(escritor)), "falha no meio do arquivo");
    EXPECT_EQ(status.linha(0).codigo, QStringLiteral("2")) << "the line keeps \"being written\"";
    EXPECT_TRUE(progresso.geral.empty());

    escritor.falharNaLinha = -1;
    // With a width of 19 the name ends at column 34 while the amount starts at 36, so column 35
    // belongs to no field and the layout is rejected.
    escritor.layout_.fields[3].width = 19; // a gap before the amount: no line could have the right length
    EXPECT_EQ(tipoDe(falha(escritor)), "layout") << "refused before anything is touched";

    escritor.layout_.fields[3].width = 20;
    struct ConsultaErrada : EscritorTeste {
        using EscritorTeste::EscritorTeste;
        Consulta consulta() const override { return {QStringLiteral("SELECT COD FROM TABELA_QUE_NAO_EXISTE"), {}}; }
    } quebrado{estado};
    EXPECT_EQ(tipoDe(falha(quebrado)), "banco");
}

TEST_F(WriterPatternTest, AFolderThatCantBeWrittenIsReported)
{
    // The file is written under pastaTrabalho, so pointing it at a folder that does not exist
    // makes writing fail. The message is expected to name the full path.
    contexto.pastaTrabalho = exportacao.path() + QStringLiteral("/nao/existe");
    try {
        escreveArquivo(estado, contexto, escritor);
        ADD_FAILURE() << "no failure";
    } catch (const tcepe::ErroComContexto &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("ao gerar Teste.txt: Não foi possível gravar o arquivo ")))
            << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("/nao/existe/000123052015Teste.txt")))
            << e.mensagem().toStdString();
    }
}

// A writer's own rows in the host wait for the run: invisible until the run confirms them,
// and a confirmation that fails names the table.
TEST_F(WriterPatternTest, StoresWaitForTheRunAndAFailedConfirmationNamesTheTable)
{
    tcepe::db::Connection &c = base.db.connection();
    const auto quantas = [&] { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM TESTE_FICHA")).intOr(); };
    contexto.conexao = &c;
    const auto insere = [](tcepe::db::Transaction &tx) {
        tx.execute(QStringLiteral("INSERT INTO TESTE_FICHA (COD) VALUES (9)"));
    };
    // The insert is queued in its own transaction. The count stays at 3 until confirmaGravacoes
    // commits it; then it is 4 and the pending list is empty.
    contexto.gravaNoBanco(QStringLiteral("a tabela de teste (TESTE_FICHA)"), insere);
    EXPECT_EQ(quantas(), 3);
    contexto.confirmaGravacoes();
    EXPECT_EQ(quantas(), 4);
    EXPECT_TRUE(contexto.gravacoesPendentes.empty());

    contexto.gravaNoBanco(QStringLiteral("a tabela de teste (TESTE_FICHA)"), insere);
    // After the rollback the pending commit fails. The error carries "ao gravar " plus the given
    // table description, and the count stays at 4.
    contexto.gravacoesPendentes.back().transacao->rollback(); // the commit can only fail now
    try {
        contexto.confirmaGravacoes();
        ADD_FAILURE() << "the failed confirmation was not reported";
    } catch (const tcepe::ErroComContexto &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("ao gravar a tabela de teste (TESTE_FICHA): ")))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(quantas(), 4);
}

TEST_F(WriterPatternTest, CancelIsHonouredWhenTheFileIsWhole)
{
    // Cancel is requested from the start, yet the whole file is still written and given its
    // status, and one overall step is recorded, before Cancelled is thrown.
    progresso.cancelar = true;
    EXPECT_THROW(escreveArquivo(estado, contexto, escritor), tcepe::Cancelled);
    EXPECT_EQ(conteudo(), kLinha1 + kLinha2 + kLinha3) << "the file being written is completed";
    EXPECT_EQ(status.linha(0).codigo, QStringLiteral("0")) << "and its status set";
    EXPECT_EQ(progresso.geral.size(), 1u);
}
