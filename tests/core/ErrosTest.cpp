// The application-wide classification of errors, as one table of cases typed from the
// system's messages, and the same rules fed by real engine and data-layer errors.
#include "core/DataPacket.h"
#include "core/Erros.h"
#include "core/Session.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

// Readable QStrings in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe;

namespace {

// Passed as the site in the support data. The structure texts built below spell the site out in
// their literals, so those literals must change along with this value.
const QString site = QStringLiteral("www.exemplo.com.br");

// Support contact given to every classification. Only the corruption row shows the name and email
// in its text.
DadosSuporte suporte()
{
    return {QStringLiteral("Fulano de Tal"), QStringLiteral("fulano@exemplo.com.br"), site};
}

// Expected box text for a field the data layer could not find. An empty tabela leaves nothing
// after "na tabela " but the "!!", which is what the row without a table expects.
QString estruturaCampo(const QString &campo, const QString &tabela)
{
    return QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela ") + tabela
           + QStringLiteral("!! \rAtualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-"
                            "\"Atualização da Base de Dados\" !!!\r\rCaso a atualização não resolver o problema, atualize "
                            "a \"Definição das tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no "
                            "site \"www.exemplo.com.br\" - \"Downloads\".");
}

// Expected text for a table the engine doesn't know. Its wording differs from the field texts and
// it ends with a blank, so the helpers can't share one template.
QString tabelaDesconhecida(const QString &tabela)
{
    return QStringLiteral("A Tabela \"") + tabela
           + QStringLiteral("\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\rComo: "
                            "\"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\rCaso a "
                            "atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
                            "atualizador automático ou pela internet no site \"www.exemplo.com.br\" - \"Downloads\". ");
}

// Expected text for a column the engine doesn't know. No table is named in it, and any alias stays
// part of the name, as in A.NAOEXISTE.
QString colunaDesconhecida(const QString &coluna)
{
    return QStringLiteral("O Campo \"") + coluna
           + QStringLiteral("\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\rComo: \"Módulo "
                            "Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\rCaso a atualização "
                            "não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" através do módulo "
                            "\"atualizador automático via internet\" ou pelo site \"www.exemplo.com.br\" - \"Downloads\".");
}

// An engine message as delivered. The table's name sits alone on the line after "Table unknown",
// and the classifier must take it from there.
const QString tabelaFirebird = QStringLiteral(
    "Dynamic SQL Error\nSQL error code = -204\nTable unknown\nNAOEXISTE\nAt line 1, column 15");
// Same layout for a column: the line after "Column unknown" holds the alias and name together.
const QString colunaFirebird = QStringLiteral(
    "Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nA.NAOEXISTE\nAt line 1, column 8");
// Used twice in the table: once with a code that gets a fixed server-not-found sentence in front
// of it, and once under the engine-code rules.
const QString semRede = QStringLiteral("Unable to complete network request to host \"srv\".\nFailed to establish a connection.");

// One row of the rule table: the described error going in (kind, code, message) and the box
// expected out (title, text, icon, reconnect flag).
struct Caso {
    const char *nome;
    TipoErro tipo;
    // Engine code. It is 0 in every non-engine row, and a code missing from the engine table falls
    // through to the message rules.
    long codigo;
    // The error's text as delivered. Rules match on parts of it, and many boxes append it after
    // their own text.
    QString mensagem;
    // "Atenção" for most rows. "ERRO DE ESTRUTURA" for unknown tables and columns, fields not
    // found and changed field types.
    QString titulo;
    QString texto;
    // Information on every row except the exact text "Key violation", which gets Warning.
    Icon icone;
    // True only for the connection-failure rows, whose text starts with "FALHA DE CONEXÃO. TENTE
    // NOVAMENTE!!" followed by the message.
    bool reconectar;
};

const QString atencao = QStringLiteral("Atenção");
const QString estrutura = QStringLiteral("ERRO DE ESTRUTURA");
// Prefix of the catch-all box. The classified text is this followed directly by the message, and
// for an empty message it is this alone, so no box is ever blank.
const QString generico = QStringLiteral("O seguinte erro ocorreu...\rErro:");

// All rules sit in one table so that their order shows. A code outside the engine table still
// reaches the table, column, connection and generic rules. The structure rule for fields matches
// "Field" only with a capital F. "Key violation" alone and "Key violation" with more text give
// different boxes.
TEST(ClassificaErro, EveryRuleInItsOrder)
{
    // The range rows show that PercPerda and PercConsumo are shown under descriptive names, while
    // any other field keeps its own name. A '%' is added after the value and the maximum whatever
    // the field. Texts are compared character for character, including the '\r' breaks.
    const Caso casos[] = {
        // Engine codes, with and without the engine's message after the fixed text.
        {"chave primaria", TipoErro::Banco, 335544665,
         QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\""), atencao,
         QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"), Icon::Information, false},
        {"dependentes", TipoErro::Banco, 335544466, QStringLiteral("violation of FOREIGN KEY constraint"), atencao,
         QStringLiteral("Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram "
                        "excluídos"),
         Icon::Information, false},
        {"servidor de rede com mensagem", TipoErro::Banco, 335544721, semRede, atencao,
         QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") + semRede, Icon::Information,
         false},
        {"internal error", TipoErro::Banco, 335544415, QStringLiteral("bugcheck"), atencao,
         QStringLiteral("Internal ERROR. bugcheck"), Icon::Information, false},
        {"servico desligado", TipoErro::Banco, 335544375, QStringLiteral("unavailable database"), atencao,
         QStringLiteral("O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi "
                        "instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server "
                        "não está sendo ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço "
                        "INTERBASE SERVER está ativo"),
         Icon::Information, false},
        {"corrupcao com o contato do suporte", TipoErro::Banco, 335544404, QStringLiteral("database corrupted"), atencao,
         QStringLiteral("Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate Fulano de "
                        "Tal\rou email fulano@exemplo.com.br"),
         Icon::Information, false},
        // A code outside the table goes on to the general rules instead of showing nothing.
        {"codigo desconhecido: tabela", TipoErro::Banco, 335544569, tabelaFirebird, estrutura,
         tabelaDesconhecida(QStringLiteral("NAOEXISTE")), Icon::Information, false},
        {"codigo desconhecido: coluna", TipoErro::Banco, 335544569, colunaFirebird, estrutura,
         colunaDesconhecida(QStringLiteral("A.NAOEXISTE")), Icon::Information, false},
        {"codigo desconhecido: conexao perdida", TipoErro::Banco, 335544856,
         QStringLiteral("connection shutdown\nUnable to complete network request"), atencao,
         QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!connection shutdown\nUnable to complete network request"),
         Icon::Information, true},
        {"codigo desconhecido: generico", TipoErro::Banco, 335544347,
         QStringLiteral("validation error for column \"T\".\"C\", value \"*** null ***\""), atencao,
         generico + QStringLiteral("validation error for column \"T\".\"C\", value \"*** null ***\""), Icon::Information,
         false},
        // The data layer's own texts.
        {"campo sem tabela", TipoErro::Dataset, 0, QStringLiteral("Field 'NOME' not found"), estrutura,
         estruturaCampo(QStringLiteral("NOME"), QString()), Icon::Information, false},
        {"campo com tabela", TipoErro::Dataset, 0, QStringLiteral("cdsAGENTE: Field 'NOME' not found"), estrutura,
         estruturaCampo(QStringLiteral("NOME"), QStringLiteral("cdsAGENTE")), Icon::Information, false},
        {"field em minusculas nao e estrutura", TipoErro::Dataset, 0, QStringLiteral("field 'NOME' not found"), atencao,
         QStringLiteral("field 'NOME' not found"), Icon::Information, false},
        {"tipo do campo", TipoErro::Dataset, 0, QStringLiteral("Field 'VALOR' is not of the expected type"), estrutura,
         QStringLiteral("O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre no "
                        "\"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da "
                        "Estrutura\"!!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                        "tabelas\" pela internet no site \"www.exemplo.com.br\" - \"Downloads\"."),
         Icon::Information, false},
        {"key violation exato", TipoErro::Dataset, 0, QStringLiteral("Key violation"), atencao,
         QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), Icon::Warning, false},
        {"key violation com mais texto", TipoErro::Dataset, 0, QStringLiteral("Key violation.\nCódigo 5"), atencao,
         QStringLiteral("Violação de chave primária! Código já existe! Verifique! \rKey violation.\nCódigo 5"),
         Icon::Information, false},
        {"mestre com detalhes", TipoErro::Dataset, 0, QStringLiteral("Master has detail records. Cannot delete or modify."),
         atencao,
         QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique "
                        "e tente novamente..."),
         Icon::Information, false},
        {"data invalida", TipoErro::Dataset, 0, QStringLiteral("'31/02/2024' is not a valid date"), atencao,
         QStringLiteral("Data inválida, favor redigitá-la."), Icon::Information, false},
        {"campo obrigatorio", TipoErro::Dataset, 0, QStringLiteral("Field 'NOME' must have a value"), atencao,
         QStringLiteral("O Campo 'NOME' deve ser preenchido!!"), Icon::Information, false},
        {"registro bloqueado", TipoErro::Dataset, 0, QStringLiteral("Record locked by another user."), atencao,
         QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais "
                        "tarde."),
         Icon::Information, false},
        {"registro excluido", TipoErro::Dataset, 0, QStringLiteral("Record/Key deleted"), atencao,
         QStringLiteral("Este registro foi excluído por outro usuário!!"), Icon::Information, false},
        {"valor requerido", TipoErro::Dataset, 0, QStringLiteral("Field value required. Field: CPF"), atencao,
         QStringLiteral("O Campo CPF deve ser preenchido!!"), Icon::Information, false},
        {"tabela fechada", TipoErro::Dataset, 0, QStringLiteral("Cannot perform this operation on a closed dataset"),
         atencao, QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"), Icon::Information, false},
        {"impressora", TipoErro::Dataset, 0, QStringLiteral("There is no default printer currently selected"), atencao,
         QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."), Icon::Information, false},
        {"arquivo inexistente", TipoErro::Dataset, 0, QStringLiteral("Table does not exist. File: AGENTES.DB"), atencao,
         QStringLiteral("O Arquivo não existe. -> AGENTES.DB"), Icon::Information, false},
        {"fora de edicao", TipoErro::Dataset, 0, QStringLiteral("Dataset not in edit or insert mode"), atencao,
         QStringLiteral("O Arquivo não está em modo edição ou inserção!!"), Icon::Information, false},
        {"foco", TipoErro::Dataset, 0, QStringLiteral("Cannot focus a disabled or invisible window"), atencao,
         QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"), Icon::Information, false},
        {"tabela vazia", TipoErro::Dataset, 0, QStringLiteral("Cannot perform this operation on an empty dataset"), atencao,
         QStringLiteral("Operação inválida em uma tabela vazia!!"), Icon::Information, false},
        {"datalink", TipoErro::Dataset, 0, QStringLiteral("Circular datalinks are not allowed"), atencao,
         QStringLiteral("Ocorreu um Circular Datalink!!"), Icon::Information, false},
        {"ponto flutuante", TipoErro::Dataset, 0, QStringLiteral("'1,2,3' is not a valid floating point value"), atencao,
         QStringLiteral("Número inválido favor redigitá-lo!"), Icon::Information, false},
        {"entrada invalida", TipoErro::Dataset, 0, QStringLiteral("Invalid input value.  Use escape key to abandon changes"),
         atencao,
         QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo "
                        "anterior"),
         Icon::Information, false},
        {"faixa PercPerda", TipoErro::Dataset, 0,
         QStringLiteral("150 is not a valid value for field 'PercPerda'. The allowed range is 0 to 100"), atencao,
         QStringLiteral("O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar "
                        "entre  <0>  e  <100%>"),
         Icon::Information, false},
        {"faixa PercConsumo", TipoErro::Dataset, 0,
         QStringLiteral("-1 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 50"), atencao,
         QStringLiteral("O Valor Informado de: <-1%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar "
                        "entre  <0>  e  <50%>"),
         Icon::Information, false},
        {"faixa de outro campo", TipoErro::Dataset, 0,
         QStringLiteral("7 is not a valid value for field 'Custo'. The allowed range is 1 to 5"), atencao,
         QStringLiteral("O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <Custo>  deve estar entre  <1>  e  "
                        "<5%>"),
         Icon::Information, false},
        {"dataset sem conexao", TipoErro::Dataset, 0, QStringLiteral("unable to complete network request"), atencao,
         QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete network request"), Icon::Information,
         true},
        {"mensagem propria", TipoErro::Dataset, 0, QStringLiteral("A transação não está ativa."), atencao,
         QStringLiteral("A transação não está ativa."), Icon::Information, false},
        {"mensagem vazia nunca e silenciosa", TipoErro::Dataset, 0, QString(), atencao, generico, Icon::Information, false},
        // Conversions and the general rules.
        {"conversao", TipoErro::Conversao, 0, QStringLiteral("'ab/cd' não é uma data válida"), atencao,
         QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O "
                        "seguinte Erro Ocorreu:'ab/cd' não é uma data válida"),
         Icon::Information, false},
        {"outro: tabela na mesma linha", TipoErro::Outro, 0, QStringLiteral("Table unknown TABX\nmais"), estrutura,
         tabelaDesconhecida(QStringLiteral("TABX")), Icon::Information, false},
        {"outro: conexao", TipoErro::Outro, 0, QStringLiteral("Unable to complete"), atencao,
         QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete"), Icon::Information, true},
        {"outro: generico", TipoErro::Outro, 0, QStringLiteral("Não é possível criar o diretório: /x"), atencao,
         generico + QStringLiteral("Não é possível criar o diretório: /x"), Icon::Information, false},
    };
    // Every row uses an empty fourth field and the same support data, so only the kind, code and
    // message decide the box.
    for (const Caso &c : casos) {
        const MensagemErro m = classificaErro({c.tipo, c.codigo, c.mensagem, {}}, suporte());
        // The row's name tags each failure, so a broken rule is found by name rather than by
        // position.
        EXPECT_EQ(m.titulo, c.titulo) << c.nome;
        EXPECT_EQ(m.texto, c.texto) << c.nome;
        EXPECT_EQ(m.icone, c.icone) << c.nome;
        EXPECT_EQ(m.reconectar, c.reconectar) << c.nome;
    }
}

// descreveErro turns a thrown exception into the description the classifier reads, or into nothing
// when the error must stay silent.
TEST(DescreveErro, KindsOfWhatWasThrown)
{
    // make_exception_ptr wraps the value without a try block, so each kind of thrown object can be
    // fed in directly.
    auto descreve = [](auto erro) { return descreveErro(std::make_exception_ptr(erro)); };
    // An engine error with a code: the kind is Banco, the code is kept, and the message list is
    // joined with '\n'. The first argument, "x", doesn't appear in the message.
    const auto banco = descreve(db::DatabaseError(QStringLiteral("x"), 335544665, -803, {QStringLiteral("a"), QStringLiteral("b")}));
    ASSERT_TRUE(banco);
    EXPECT_EQ(banco->tipo, TipoErro::Banco);
    EXPECT_EQ(banco->codigo, 335544665);
    EXPECT_EQ(banco->mensagem, QStringLiteral("a\nb"));

    // The same error type with code 0 counts as a data-layer failure, so its text meets the
    // dataset rules.
    const auto camada = descreve(db::DatabaseError(QStringLiteral("ler coluna"), 0, 0, {QStringLiteral("Field 'X' not found")}));
    ASSERT_TRUE(camada);
    EXPECT_EQ(camada->tipo, TipoErro::Dataset);

    // Errors from the data packets and the dataset error type are both Dataset, and their text
    // passes through unchanged.
    EXPECT_EQ(descreve(DataPacketError(QStringLiteral("Field 'Y' not found")))->tipo, TipoErro::Dataset);
    EXPECT_EQ(descreve(ErroDataset(QStringLiteral("Key violation")))->mensagem, QStringLiteral("Key violation"));
    EXPECT_EQ(descreve(ErroConversao(QStringLiteral("x")))->tipo, TipoErro::Conversao);
    // A standard exception's what() becomes the message.
    EXPECT_EQ(descreve(std::runtime_error("falhou"))->mensagem, QStringLiteral("falhou"));
    // A thrown value of no known type still gets kind Outro and a non-empty message, so the
    // catch-all box has something to show.
    EXPECT_EQ(descreve(42)->tipo, TipoErro::Outro);
    EXPECT_FALSE(descreve(42)->mensagem.isEmpty());
    // Cancellation and an ended session give no description at all, so no box follows.
    EXPECT_FALSE(descreve(Cancelled{})) << "the user's cancellation is never reported";
    EXPECT_FALSE(descreve(SessionEnded(QStringLiteral("fim")))) << "its message was already shown";
}

// Runs real statements on a temporary database, so the rules are checked against texts the engine
// and data layer really produce, not only typed copies.
TEST(ClassificaErro, RealEngineAndDataLayerErrors)
{
    tcepe::testing::TempDatabase base;
    base.run(QStringLiteral("CREATE TABLE AGENTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10));"));
    // Row 1 exists before the checks, so inserting id 1 again breaks the primary key further down.
    base.connection().execute(QStringLiteral("INSERT INTO AGENTE VALUES (1, 'A')"));
    // Runs the action and classifies whatever it throws. When nothing is thrown it records a
    // failure and returns an empty box, so the checks after it fail too.
    auto caixa = [&](const std::function<void()> &acao) {
        try {
            acao();
        } catch (...) {
            return classificaErro(*descreveErro(std::current_exception()), suporte());
        }
        ADD_FAILURE() << "no error";
        return MensagemErro{};
    };

    const MensagemErro tabela = caixa([&] { base.connection().query(QStringLiteral("SELECT * FROM NAOEXISTE")); });
    EXPECT_EQ(tabela.titulo, estrutura);
    EXPECT_EQ(tabela.texto, tabelaDesconhecida(QStringLiteral("NAOEXISTE")));

    // Here the expected name is the bare SUMIDA, with no alias in front.
    const MensagemErro coluna = caixa([&] { base.connection().query(QStringLiteral("SELECT SUMIDA FROM AGENTE")); });
    EXPECT_EQ(coluna.titulo, estrutura);
    EXPECT_EQ(coluna.texto, colunaDesconhecida(QStringLiteral("SUMIDA")));

    const MensagemErro chave = caixa([&] { base.connection().execute(QStringLiteral("INSERT INTO AGENTE VALUES (1, 'B')")); });
    EXPECT_EQ(chave.texto, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));

    // NOME is VARCHAR(10) and the new value has 17 characters, so the update fails on length.
    const MensagemErro truncado =
        caixa([&] { base.connection().execute(QStringLiteral("UPDATE AGENTE SET NOME = 'NOME LONGO DEMAIS'")); });
    EXPECT_EQ(truncado.texto, QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte"));

    // Reading a column the fetched row lacks raises a data-layer error, shown as a structure error
    // with no table name.
    const MensagemErro campo = caixa([&] {
        const db::Rows r = base.connection().query(QStringLiteral("SELECT * FROM AGENTE"));
        (void)r.front()[QStringLiteral("CPF")];
    });
    EXPECT_EQ(campo.titulo, estrutura);
    EXPECT_EQ(campo.texto, estruturaCampo(QStringLiteral("CPF"), QString()));

    // A writer's failure reaches the user with the file it was writing, before the box's own
    // text, however deep the context; the box is still chosen by the cause.
    const MensagemErro contexto = caixa([&] {
        // The inner wrap adds the record and the outer one the file. The expected text puts the
        // outer context first, joins the contexts with ", ", then adds ": " and the box text of
        // the cause.
        try {
            try {
                const db::Rows r = base.connection().query(QStringLiteral("SELECT * FROM AGENTE"));
                (void)r.front()[QStringLiteral("G.CPF")];
            } catch (...) {
                throw ErroComContexto(QStringLiteral("empenho 123"), std::current_exception());
            }
        } catch (...) {
            throw ErroComContexto(QStringLiteral("ao gerar Empenhos.txt"), std::current_exception());
        }
    });
    // The title still comes from the innermost cause, not from the wrapping.
    EXPECT_EQ(contexto.titulo, estrutura);
    EXPECT_EQ(contexto.texto, QStringLiteral("ao gerar Empenhos.txt, empenho 123: ") +
                                  estruturaCampo(QStringLiteral("G.CPF"), QString()));
    // Context doesn't hide a cancellation: a wrapped Cancelled still yields no description.
    EXPECT_FALSE(descreveErro(std::make_exception_ptr(ErroComContexto(QStringLiteral("ao gerar Empenhos.txt"),
                                                                       std::make_exception_ptr(Cancelled{})))))
        << "the user's cancellation stays quiet whatever context it crossed";
}

} // namespace
